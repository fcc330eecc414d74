/*
 * Checks how anchors, pivot, anchored position and size delta resolve to a rectangle in canvas
 * pixels, first against the canvas, then inside a parent, then after a canvas resize. Rectangles
 * are read straight after the setters, with no frame stepped in between, so layout has to follow
 * the current values on demand.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "tests/support/TestRuntime.h"

using namespace Engine;

namespace {

// Allows a thousandth of a pixel of rounding; the label tells which case failed.
void ExpectRect(const Rect& r, float x, float y, float w, float h, const char* what) {
    EXPECT_NEAR(r.x, x, 1e-3) << what;
    EXPECT_NEAR(r.y, y, 1e-3) << what;
    EXPECT_NEAR(r.width, w, 1e-3) << what;
    EXPECT_NEAR(r.height, h, 1e-3) << what;
}

}  // namespace

TEST(RectTransformLayout, AnchorsPivotAndSizeAgainstTheCanvas) {
    Tests::TestRuntime t;  // canvas 720x1280, origin top-left, y down
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, position, sizeDelta;
        Rect expected;
    };
    // The anchors span a rectangle, the size delta is added to its size, and the pivot is the
    // point placed. For the bottom-right case the anchor (720, 1280) moves by -10 to (710, 1270),
    // and subtracting the full size gives (610, 1220). For the inset case the size is 720 - 80 =
    // 640 by 1280 - 80 = 1200, centred, which leaves 40 on each side.
    const Case cases[] = {
        {"centred fixed size", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {260, 590, 200, 100}},
        {"top-left corner", {0, 0}, {0, 0}, {0, 0}, {20, 30}, {100, 50}, {20, 30, 100, 50}},
        {"bottom-right with pivot at its corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {610, 1220, 100, 50}},
        {"full stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 720, 1280}},
        {"top bar: stretched across, fixed height", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 120}, {0, 0, 720, 120}},
        {"stretch with 40 inset all round", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-80, -80}, {40, 40, 640, 1200}},
    };
    for (const Case& c : cases) {
        GameObject* o = t.World().CreateUiObject(c.what);
        RectTransform& rt = *o->GetRectTransform();
        rt.SetAnchors(c.anchorMin, c.anchorMax);
        rt.SetPivot(c.pivot);
        rt.SetAnchoredPosition(c.position);
        rt.SetSizeDelta(c.sizeDelta);
        ExpectRect(rt.CanvasRect(), c.expected.x, c.expected.y, c.expected.width, c.expected.height, c.what);
    }
}

TEST(RectTransformLayout, ChildrenLayOutInTheirParentAndScaleAboutEachPivot) {
    Tests::TestRuntime t;
    GameObject* panel = t.World().CreateUiObject("panel");
    panel->GetRectTransform()->Place({0.5f, 0.5f}, {0, 0}, {400, 600});
    GameObject* button = panel->CreateUiChild("button");
    // The panel covers (160, 340) to (560, 940). The button's bottom centre sits 20 above the
    // panel's bottom edge at (360, 920), so its top-left is (260, 840).
    button->GetRectTransform()->Place({0.5f, 1.0f}, {0, -20}, {200, 80}, {0.5f, 1.0f});
    ExpectRect(button->GetRectTransform()->CanvasRect(), 260, 840, 200, 80, "bottom-centre of the panel");

    GameObject* fill = panel->CreateUiChild("fill");
    // Insets go left, top, right, bottom: x = 160 + 10, y = 340 + 20, width = 400 - 40, height =
    // 600 - 60.
    fill->GetRectTransform()->Stretch(10, 20, 30, 40);
    ExpectRect(fill->GetRectTransform()->CanvasRect(), 170, 360, 360, 540, "stretched with insets");

    // A panel scaled to 0.5 about its centre (the appear effect) shrinks its children with it.
    panel->GetTransform().SetLocalScale({0.5f, 0.5f, 1});
    ExpectRect(panel->GetRectTransform()->CanvasRect(), 260, 490, 200, 300, "scaled panel");
    // Offsets from the panel's centre (360, 640) halve: the button's left edge goes from -100 to
    // -50 and its top from +200 to +100, giving (310, 740).
    ExpectRect(button->GetRectTransform()->CanvasRect(), 310, 740, 100, 40, "child of the scaled panel");
}

TEST(RectTransformLayout, StretchedRectsFollowTheCanvasSize) {
    Tests::TestRuntime t;
    GameObject* o = t.World().CreateUiObject("screen");
    o->GetRectTransform()->Stretch();
    t.World().SetCanvasSize({720, 1560});  // a taller phone
    ExpectRect(o->GetRectTransform()->CanvasRect(), 0, 0, 720, 1560, "tall canvas");
}

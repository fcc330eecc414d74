#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/render/UiBatch.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/TestRuntime.h"

using namespace Engine;

namespace {

class UiDrawListTest : public ::testing::Test {
protected:
    Tests::TestRuntime t;
    UiDrawList list;
    std::vector<UiDrawList::Item> items;

    GameObject* Root(const char* name, int order) {
        GameObject* o = t.World().CreateUiObject(name);
        o->AddComponent<Canvas>().SetSortingOrder(order);
        o->AddComponent<Image>();
        return o;
    }
    GameObject* Child(GameObject* parent, const char* name) {
        GameObject* o = parent->CreateUiChild(name);
        o->AddComponent<Image>();
        return o;
    }
    std::string Order() {
        list.Collect(t.World(), items);
        std::string out;
        for (const auto& item : items) out += (out.empty() ? "" : " ") + item.graphic->Owner().Name();
        return out;
    }
};

}  // namespace

TEST_F(UiDrawListTest, CanvasesBySortingOrderThenDepthFirstWithLaterSiblingsOnTop) {
    GameObject* popup = Root("popup", 10);
    GameObject* screen = Root("screen", 0);
    GameObject* hud = Root("hud", 0);
    GameObject* panel = Child(screen, "panel");
    Child(panel, "button");
    Child(screen, "footer");
    Child(popup, "dialog");
    Child(hud, "coins");
    t.World().CreateObject("board");  // not UI: never in the list
    EXPECT_EQ(Order(), "screen panel button footer hud coins popup dialog");

    panel->SetAsLastSibling();
    popup->GetComponent<Canvas>()->SetSortingOrder(-1);
    EXPECT_EQ(Order(), "popup dialog screen footer panel button hud coins");
}

TEST_F(UiDrawListTest, InactiveObjectsDisabledGraphicsAndDestroyedObjectsAreLeftOut) {
    GameObject* screen = Root("screen", 0);
    GameObject* hidden = Child(screen, "hidden");
    Child(hidden, "inside");
    Child(screen, "disabled")->GetComponent<Image>()->SetEnabled(false);
    GameObject* doomed = Child(screen, "doomed");
    Child(screen, "shown");
    hidden->SetActive(false);
    t.World().Destroy(doomed);
    EXPECT_EQ(Order(), "screen shown");
}

TEST_F(UiDrawListTest, AlphaFollowsCanvasGroupsExactlyAsEffectiveAlpha) {
    GameObject* screen = Root("screen", 0);
    screen->AddComponent<CanvasGroup>().SetAlpha(0.5f);
    GameObject* panel = Child(screen, "panel");
    panel->AddComponent<CanvasGroup>().SetAlpha(0.5f);
    Child(panel, "label");
    GameObject* badge = Child(panel, "badge");
    auto& own = badge->AddComponent<CanvasGroup>();
    own.SetAlpha(0.8f);
    own.SetIgnoreParentGroups(true);
    GameObject* off = Child(screen, "off");
    off->AddComponent<CanvasGroup>().SetAlpha(0.0f);
    GameObject* back = Child(off, "back");  // an ignoring group brings it back from zero
    auto& backGroup = back->AddComponent<CanvasGroup>();
    backGroup.SetIgnoreParentGroups(true);
    Child(off, "gone");
    GameObject* disabledGroup = Child(screen, "disabledGroup");
    auto& disabled = disabledGroup->AddComponent<CanvasGroup>();
    disabled.SetAlpha(0.1f);
    disabled.SetEnabled(false);

    EXPECT_EQ(Order(), "screen panel label badge back disabledGroup");
    for (const auto& item : items) EXPECT_FLOAT_EQ(item.alpha, CanvasGroup::EffectiveAlpha(item.graphic->Owner())) << item.graphic->Owner().Name();
}

TEST_F(UiDrawListTest, DrawingTheSameUiAgainAllocatesNothing) {
    GameObject* screen = Root("screen", 0);
    for (int i = 0; i < 20; ++i) {
        auto* image = Child(screen, "item")->GetComponent<Image>();
        image->SetCornerRadius(12);
        image->SetShadow({0, 0, 0, 0.3f}, {0, 4}, 6);
    }
    UiBatch batch;
    auto frame = [&] {
        list.Collect(t.World(), items);
        batch.Clear();
        for (const auto& item : items) dynamic_cast<const UiDrawable*>(item.graphic)->WriteQuads(batch, item.alpha);
    };
    frame();
    const size_t before = Tests::AllocationCount();
    frame();
    EXPECT_EQ(Tests::AllocationCount() - before, 0u);
    EXPECT_EQ(items.size(), 21u);
    EXPECT_EQ(batch.QuadCount(), 41u);  // the root's plain image and 20 shadowed, rounded ones
}

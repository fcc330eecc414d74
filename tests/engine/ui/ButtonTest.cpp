/*
 * Pointer events sent through a test runtime drive one button on a panel, and the tests check when
 * it reports a click and how it looks while held. SetUp builds the objects and subscribes a
 * counter to OnClick; Send passes a press, move or release on to the runtime. Tests that look at
 * scale or colour must also let time run, because the look changes over frames, whereas clicks are
 * read straight after the release.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/input/PointerInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "tests/support/TestRuntime.h"

using namespace Engine;

namespace {

// A 200x100 button centred at (360, 640) inside a full-canvas panel.
class ButtonTest : public ::testing::Test {
protected:
    Tests::TestRuntime t;
    GameObject* panel = nullptr;
    GameObject* object = nullptr;
    Button* button = nullptr;
    Graphic* graphic = nullptr;
    int clicks = 0;

    // The button covers x 260..460 and y 590..690, so (400, 660) in the slide case is still on it
    // while (100, 100) is well clear.
    static constexpr Vector2 kInside{360, 640};
    static constexpr Vector2 kOutside{100, 100};

    void SetUp() override {
        panel = t.World().CreateUiObject("Panel");
        panel->GetRectTransform()->Stretch();
        object = panel->CreateUiChild("Button");
        object->GetRectTransform()->Place({0, 0}, kInside, {200, 100});
        graphic = &object->AddComponent<Graphic>();
        graphic->SetColor({1.0f, 0.5f, 0.25f, 1.0f});
        button = &object->AddComponent<Button>();
        button->OnClick.Subscribe(object->Id(), [this] { ++clicks; });
        t.Step();
    }
    void Send(PointerInput::Phase phase, Vector2 p) { t.SendPointer(phase, p); }
};

TEST_F(ButtonTest, ClicksOnlyWhenReleasedOverIt) {
    struct Case {
        const char* name;
        std::vector<Vector2> path;  // down at the first point, moves, up at the last
        int expectedClicks;
    };
    const Case cases[] = {
        {"tap", {kInside, kInside}, 1},
        {"slideWithin", {kInside, {400, 660}}, 1},
        {"pressAndSlideOff", {kInside, kOutside}, 0},
        {"slideOffAndBack", {kInside, kOutside, kInside}, 1},
        {"pressOutsideReleaseOver", {kOutside, kInside}, 0},
    };
    for (const Case& c : cases) {
        // All cases share one button and one counter, so the count starts again for each.
        clicks = 0;
        Send(PointerInput::Phase::Down, c.path.front());
        // Starting at 1 includes the last point, so the finger has already moved to the place
        // where it is released. The tap therefore sends a move that goes nowhere.
        for (size_t i = 1; i < c.path.size(); ++i) Send(PointerInput::Phase::Move, c.path[i]);
        Send(PointerInput::Phase::Up, c.path.back());
        EXPECT_EQ(clicks, c.expectedClicks) << c.name;
        EXPECT_FALSE(button->IsPressed()) << c.name;
    }
}

TEST_F(ButtonTest, NotInteractableNeverClicks) {
    struct Case {
        const char* name;
        bool buttonInteractable;
        bool groupInteractable;
    };
    const Case cases[] = {{"ownFlag", false, true}, {"canvasGroupAbove", true, false}};
    for (const Case& c : cases) {
        clicks = 0;
        button->SetInteractable(c.buttonInteractable);
        CanvasGroup* group = panel->GetComponent<CanvasGroup>();
        // The first case adds the group and the second finds it again, so the panel never gets
        // two.
        if (!group) group = &panel->AddComponent<CanvasGroup>();
        group->SetInteractable(c.groupInteractable);
        Send(PointerInput::Phase::Down, kInside);
        EXPECT_FALSE(button->IsPressed()) << c.name;
        Send(PointerInput::Phase::Up, kInside);
        EXPECT_EQ(clicks, 0) << c.name;
        // Both flags go back on so that the next case is blocked by its own flag alone.
        button->SetInteractable(true);
        group->SetInteractable(true);
    }
}

TEST_F(ButtonTest, TurnedOffWhileHeldItDoesNotClick) {
    Send(PointerInput::Phase::Down, kInside);
    // The press began while the button was still interactable, so the flag has to count at release
    // too, not just at the press.
    button->SetInteractable(false);
    Send(PointerInput::Phase::Up, kInside);
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, ShrinksAndDarkensWhileHeldAndComesBack) {
    const Color normal = graphic->GetColor();
    Send(PointerInput::Phase::Down, kInside);
    // 0.3 seconds must be enough for the look to settle, since the scale is then compared to
    // within 1e-4.
    t.StepSeconds(0.3);
    EXPECT_NEAR(object->GetTransform().LocalScale().x, Button::PressedScale, 1e-4f);
    EXPECT_LT(graphic->GetColor().r, normal.r);
    EXPECT_EQ(graphic->GetColor().a, normal.a);

    Send(PointerInput::Phase::Move, kOutside);  // sliding off lets go of the look
    t.StepSeconds(0.3);
    EXPECT_NEAR(object->GetTransform().LocalScale().x, 1.0f, 1e-4f);
    // Exact equality means the fade has to end on the original colour itself, not merely close to
    // it.
    EXPECT_EQ(graphic->GetColor(), normal);

    // The finger never lifted, so coming back restores the pressed look without a new press.
    Send(PointerInput::Phase::Move, kInside);
    t.StepSeconds(0.3);
    EXPECT_NEAR(object->GetTransform().LocalScale().x, Button::PressedScale, 1e-4f);
    Send(PointerInput::Phase::Up, kInside);
    t.StepSeconds(0.3);
    EXPECT_NEAR(object->GetTransform().LocalScale().x, 1.0f, 1e-4f);
    EXPECT_EQ(graphic->GetColor(), normal);
}

TEST_F(ButtonTest, PressedLookWorksWhileTimeIsStopped) {
    // With a time scale of zero, scaled time stands still, so the look can only reach PressedScale
    // if it runs on unscaled time.
    t.Rt().GetTime().SetTimeScale(0.0f);
    Send(PointerInput::Phase::Down, kInside);
    t.StepSeconds(0.3);
    EXPECT_NEAR(object->GetTransform().LocalScale().x, Button::PressedScale, 1e-4f);
}

}  // namespace

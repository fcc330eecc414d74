/*
 * Checks a UI panel that slides between a shown and a hidden position, optionally fading its
 * CanvasGroup alongside. The fixture starts the panel hidden, and each test calls Appear, Hide or
 * HideForce and then steps time to sample position, alpha and touch blocking. The move and the
 * fade run for different lengths, and the end callback belongs to the move, so several samples are
 * placed in the gap between 0.4 s and 0.5 s.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/framework/AppearObject.h"
#include "tests/support/TestRuntime.h"

namespace {

using Common::BaseLogic::UISystem::GameScreen::GUIElements::AppearObject;

// A panel sliding between y 0 (shown) and y -400 (hidden) in 0.5 s, fading over 0.4 s.
class AppearObjectTest : public ::testing::Test {
protected:
    AppearObjectTest() {
        parent = t.World().CreateUiObject("Parent");
        panel = parent->CreateUiChild("Panel");
        parent->CreateUiChild("Sibling");
        group = &panel->AddComponent<Engine::CanvasGroup>();
        appear = &panel->AddComponent<AppearObject>();
        // The shown position comes first, the hidden one second.
        appear->SetPositions({0, 0}, {0, -400});
        // Records each finished move, true for shown and false for hidden, so tests can check both
        // the count and the order.
        appear->Init(0.5f, [this](bool shown) { ends.push_back(shown); });
        // Starts from a known state: y -400, alpha 0 and no touch blocking, with nothing added to
        // ends.
        appear->HideForce(true);
        t.Step();
    }
    float Y() const { return panel->GetRectTransform()->AnchoredPosition().y; }

    Tests::TestRuntime t;
    Engine::GameObject* parent = nullptr;
    Engine::GameObject* panel = nullptr;
    Engine::CanvasGroup* group = nullptr;
    AppearObject* appear = nullptr;
    std::vector<bool> ends;
};

TEST_F(AppearObjectTest, MovesOnRealTimeAndReportsEachEnd) {
    t.Rt().GetTime().SetTimeScale(0.0f);  // paused game: the panel still moves
    appear->Appear();
    t.StepSeconds(0.25);
    // The speed is 400 units in 0.5 s, or 800 a second, so the 15 unit tolerance allows for about
    // 19 ms of stepping error.
    EXPECT_NEAR(Y(), -200.0f, 15.0f);  // linear: halfway
    EXPECT_TRUE(ends.empty());
    t.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(Y(), 0.0f);
    EXPECT_EQ(ends, (std::vector<bool>{true}));

    appear->Hide(false);
    t.StepSeconds(0.6);
    EXPECT_FLOAT_EQ(Y(), -400.0f);
    EXPECT_EQ(ends, (std::vector<bool>{true, false}));
}

TEST_F(AppearObjectTest, AppearWithoutAlphaLeavesTheGroupAsItWas) {
    group->SetAlpha(0.3f);
    // Both values are tried, since a single one could match by chance if Appear set the flag
    // itself.
    for (bool blocks : {false, true}) {
        group->SetBlocksRaycasts(blocks);
        appear->Appear(false, false);
        t.StepSeconds(0.6);
        EXPECT_FLOAT_EQ(Y(), 0.0f);
        EXPECT_EQ(group->BlocksRaycasts(), blocks);
        EXPECT_FLOAT_EQ(appear->Alpha(), 0.3f);
        // Puts the panel back at y -400 for the next pass. Passing false leaves alpha alone, so
        // the 0.3 set before the loop still holds.
        appear->HideForce(false);
    }
}

TEST_F(AppearObjectTest, AppearWithAlphaTakesTouchesOnlyOnceFadedIn) {
    ASSERT_FALSE(group->BlocksRaycasts());
    ASSERT_FLOAT_EQ(group->Alpha(), 0.0f);
    appear->Appear(true, false);
    t.StepSeconds(0.2);
    // 0.2 s of a 0.4 s fade puts alpha near 0.5; the bounds leave room for frame steps.
    EXPECT_GT(group->Alpha(), 0.3f);
    EXPECT_LT(group->Alpha(), 0.7f);
    EXPECT_FALSE(group->BlocksRaycasts());
    t.StepSeconds(0.25);  // the fade (0.4 s) is over, the move (0.5 s) not yet
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
    EXPECT_TRUE(group->BlocksRaycasts());
    EXPECT_TRUE(ends.empty());
}

TEST_F(AppearObjectTest, HideStopsTouchesAtOnceAndFadesOut) {
    appear->Appear(true, false);
    t.StepSeconds(0.6);
    ASSERT_TRUE(group->BlocksRaycasts());
    // Drops the true reported by Appear, so what follows belongs to Hide.
    ends.clear();
    appear->Hide(true);
    EXPECT_FALSE(group->BlocksRaycasts());
    // At 0.45 s the fade is finished but the move is not; the extra 0.1 s takes it past 0.5 s and
    // brings the callback.
    t.StepSeconds(0.45);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
    EXPECT_TRUE(ends.empty());
    t.StepSeconds(0.1);
    EXPECT_EQ(ends, (std::vector<bool>{false}));
    EXPECT_FALSE(group->BlocksRaycasts());
}

TEST_F(AppearObjectTest, HideForceJumpsAndStopsTheRunningMoveWithoutCallback) {
    appear->Appear(true, false);
    t.StepSeconds(0.2);
    appear->HideForce(true);
    EXPECT_FLOAT_EQ(Y(), -400.0f);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
    // Longer than both the move and the fade, so one left running would have shifted the panel,
    // raised alpha or reported an end.
    t.StepSeconds(1.0);
    EXPECT_FLOAT_EQ(Y(), -400.0f);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
    EXPECT_FALSE(group->BlocksRaycasts());
    EXPECT_TRUE(ends.empty());
}

TEST_F(AppearObjectTest, PlainAppearDrawsThePanelOnTop) {
    ASSERT_EQ(panel->SiblingIndex(), 0);
    appear->Appear(false, false);
    EXPECT_EQ(panel->SiblingIndex(), 0);
    // Without arguments the panel also moves to the last sibling place, index 1 of two children.
    // Passing false as the second argument left it at 0.
    appear->Appear();
    EXPECT_EQ(panel->SiblingIndex(), 1);
    // An object made with CreateObject is not a UI object, and the component refuses it on being
    // added.
    EXPECT_THROW(t.World().CreateObject("Spatial")->AddComponent<AppearObject>(), std::logic_error);
}

}  // namespace

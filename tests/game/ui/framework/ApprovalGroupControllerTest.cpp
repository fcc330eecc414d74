/*
 * Checks a multiplier pop-up: the panel appears with its text, punches in scale, fades and hides
 * itself. ShowMultiApproval drives it all: values above 1 start or restart the timeline, while 1
 * or less shows nothing new and shortens a pop already running. Tests step to chosen moments of a
 * timeline that is over within 2.1 s and sample scale, alpha and panel state there.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "game/ui/framework/ApprovalGroupController.h"
#include "tests/support/TestRuntime.h"

namespace {

using Common::BaseLogic::UISystem::GameScreen::GUIElements::ApprovalGroupController;

// Approval (CanvasGroup, controller) > panel > text (Label).
class ApprovalGroupControllerTest : public ::testing::Test {
protected:
    ApprovalGroupControllerTest() {
        object = t.World().CreateUiObject("Approval");
        // Kept inactive while the hierarchy is built, so the controller is first enabled with its
        // panel, text and format in place.
        object->SetActive(false);
        group = &object->AddComponent<Engine::CanvasGroup>();
        panel = object->CreateUiChild("panel");
        label = &panel->CreateUiChild("text")->AddComponent<Engine::Label>();
        approval = &object->AddComponent<ApprovalGroupController>();
        // The number replaces {0}, so 3 reads as x3!.
        approval->SetMultiFormat("x{0}!");
        object->SetActive(true);
        t.Step();
    }
    // Hidden means all three together: panel inactive, alpha 0 and no animation running. An
    // inactive panel alone could still have a tween behind it.
    void ExpectHidden() {
        EXPECT_FALSE(panel->ActiveSelf());
        EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
        EXPECT_FALSE(approval->IsPlaying());
    }

    Tests::TestRuntime t;
    Engine::GameObject* object = nullptr;
    Engine::GameObject* panel = nullptr;
    Engine::CanvasGroup* group = nullptr;
    Engine::Label* label = nullptr;
    ApprovalGroupController* approval = nullptr;
};

TEST_F(ApprovalGroupControllerTest, MultiplierPopsWithAPunchThenFadesAndHides) {
    EXPECT_FALSE(panel->ActiveSelf());  // hidden when first enabled
    EXPECT_EQ(approval->Panel(), panel);
    EXPECT_EQ(approval->MultiText(), label);
    // The second pass starts from the state the first one left, so it also shows that a finished
    // pop can be played again.
    for (int multi : {3, 12}) {
        approval->ShowMultiApproval(multi);
        EXPECT_EQ(label->Text(), "x" + std::to_string(multi) + "!");
        EXPECT_TRUE(panel->ActiveSelf());
        EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
        t.StepSeconds(0.1);
        EXPECT_NE(panel->GetTransform().LocalScale().x, 1.0f);  // punched
        EXPECT_FLOAT_EQ(panel->GetTransform().LocalScale().z, 1.0f);
        t.StepSeconds(0.45);
        EXPECT_NEAR(panel->GetTransform().LocalScale().x, 1.0f, 1e-4f);  // springs back
        EXPECT_NEAR(group->Alpha(), 1.0f, 0.01f);  // InQuart: the fade starts slowly
        // Now 1.55 s in, with the fade partly done. The following 0.6 s goes past the end of the
        // timeline.
        t.StepSeconds(1.0);
        EXPECT_GT(group->Alpha(), 0.0f);
        EXPECT_LT(group->Alpha(), 0.9f);
        EXPECT_TRUE(panel->ActiveSelf());
        t.StepSeconds(0.6);
        ExpectHidden();
    }
}

TEST_F(ApprovalGroupControllerTest, NoMultiplierDuringAPopCutsItWithAShortFade) {
    approval->ShowMultiApproval(3);
    t.StepSeconds(0.6);
    // A value of 1 is no multiplier: the panel stays up for the moment and a short fade replaces
    // the rest of the pop.
    approval->ShowMultiApproval(1);
    EXPECT_TRUE(panel->ActiveSelf());
    t.StepSeconds(0.15);
    EXPECT_GT(group->Alpha(), 0.5f);  // fading from where it stood, not cut to nothing
    EXPECT_LT(group->Alpha(), 1.0f);
    // 0.35 s after the cut the panel is gone, where the full timeline would still be showing it at
    // this point, 0.95 s in.
    t.StepSeconds(0.2);
    ExpectHidden();
    t.StepSeconds(2.0);  // the cut animation never comes back
    ExpectHidden();
    EXPECT_EQ(label->Text(), "x3!");
}

TEST_F(ApprovalGroupControllerTest, NoMultiplierWhileIdleStaysHidden) {
    for (int multi : {1, 0, -4}) {
        approval->ShowMultiApproval(multi);
        EXPECT_FALSE(panel->ActiveSelf());
        // Longer than the 0.35 s within which the short fade finishes, so a fade started by
        // mistake would be over as well.
        t.StepSeconds(0.4);
        ExpectHidden();
        EXPECT_EQ(label->Text(), "");
    }
}

TEST_F(ApprovalGroupControllerTest, ANewMultiplierRestartsTheTimeline) {
    approval->ShowMultiApproval(2);
    t.StepSeconds(1.0);
    approval->ShowMultiApproval(5);
    EXPECT_EQ(label->Text(), "x5!");
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
    // The first pop would be at 2.2 s and hidden, while the second is at 1.2 s and still visible.
    // One more second takes the second past its own end.
    t.StepSeconds(1.2);  // past where the first one would have hidden the panel
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_GT(group->Alpha(), 0.0f);
    t.StepSeconds(1.0);
    ExpectHidden();
}

TEST_F(ApprovalGroupControllerTest, SwitchedOffMidwayLeavesNothingShowingAndWorksAgain) {
    approval->ShowMultiApproval(4);
    t.StepSeconds(0.3);
    // Hiding happens inside the deactivation itself; the check follows with no step between.
    object->SetActive(false);
    ExpectHidden();
    object->SetActive(true);
    t.Step();
    ExpectHidden();
    approval->ShowMultiApproval(6);
    EXPECT_TRUE(panel->ActiveSelf());
    t.StepSeconds(2.1);
    ExpectHidden();
}

TEST(ApprovalGroupControllerSetup, NeedsACanvasGroup) {
    Tests::TestRuntime t;
    // The controller fades through a CanvasGroup on its own object, so adding it without one
    // throws.
    EXPECT_THROW(t.World().CreateUiObject("Bare")->AddComponent<ApprovalGroupController>(), std::logic_error);
}

}  // namespace

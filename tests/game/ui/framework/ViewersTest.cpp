/*
 * Checks the money and rate displays and the animated panel. The viewers listen to the shared data
 * manager: a change there sets the target, and update calls bring the shown value to it, or it
 * jumps at once in fast mode. The panel moves between a shown and a hidden state, and a completion
 * callback counts the moves that finish.
 */
#include <gtest/gtest.h>

#include "game/data/DataManager.h"
#include "game/ui/framework/AnimationObject.h"
#include "game/ui/framework/MoneyViewer.h"
#include "game/ui/framework/RateViewer.h"
#include "tests/game/localization/FakeLabel.h"
#include "tests/support/TestRuntime.h"

namespace {

using Common::BaseLogic::Managers::DataSystem::DataManager;
using Common::BaseLogic::UISystem::GameScreen::GUIElements::MoneyViewer;
using Common::BaseLogic::UISystem::GameScreen::GUIElements::RateViewer;
using Common::BaseLogic::UISystem::MainScreen::GUIElements::AnimationObject;
using Tests::FakeLabel;

class ViewersTest : public ::testing::Test {
protected:
    // The data manager is a single shared instance, so it is initialised for each test, and the
    // tests set the money or score they start from.
    ViewersTest() {
        data = &DataManager::Instance();
        data->Init("MainProfile", false, Common::BaseLogic::Managers::DataSystem::DefaultProfile{}, "EN");
        label = &t.World().CreateUiObject("Label")->AddComponent<FakeLabel>();
    }
    Tests::TestRuntime t;
    DataManager* data = nullptr;
    FakeLabel* label = nullptr;
};

TEST_F(ViewersTest, MoneyCatchesUpAFifthPerFrameInPlainDigitsBelowAThousand) {
    data->SetMoney(0);
    MoneyViewer viewer(label);
    viewer.Init();
    EXPECT_EQ(label->text, "0");
    data->AddMoney(100);
    // Each update closes a fifth of the gap to 100: 0 + 20 = 20, then 80 / 5 = 16 gives 36, then
    // 64 / 5 = 12.8 gives 48 without the fraction.
    const char* expected[] = {"20", "36", "48"};
    for (const char* text : expected) {
        viewer.UpdateMoney();
        EXPECT_EQ(label->text, text);
    }
    for (int i = 0; i < 40; ++i) viewer.UpdateMoney();
    EXPECT_EQ(label->text, "100");
    const int writes = label->writes;
    viewer.UpdateMoney();  // landed: no rewrite
    EXPECT_EQ(label->writes, writes);
}

TEST_F(ViewersTest, MoneyViewerStopsListeningOnReleaseAndWorksWithoutALabel) {
    data->SetMoney(5);
    MoneyViewer silent;
    silent.Init();
    data->AddMoney(10);
    silent.UpdateMoney();
    EXPECT_GT(silent.ShownValue(), 5);
    silent.Release();
    data->AddMoney(1000);
    for (int i = 0; i < 60; ++i) silent.UpdateMoney();
    // 5 + 10 = 15; the 1000 added after Release must not reach the viewer, however often it is
    // updated.
    EXPECT_EQ(silent.ShownValue(), 15);
    EXPECT_THROW(MoneyViewer(t.World().CreateUiObject("NoLabel")->GetRectTransform()), std::logic_error);
}

TEST_F(ViewersTest, RateViewerEasesOrJumps) {
    for (bool fast : {false, true}) {
        data->SetScore(0);
        RateViewer viewer(label);
        // Set before Init, so the mode is in force when the score changes.
        viewer.SetFast(fast);
        viewer.Init();
        data->AddScore(2500);
        if (fast) {
            // No update call is made here: the change alone must write the final text.
            EXPECT_EQ(label->text, "2.50K");
        } else {
            viewer.UpdateRate();
            // A fifth of 2500 after one update.
            EXPECT_EQ(viewer.ShownValue(), 500);
        }
    }
}

TEST_F(ViewersTest, AnimationObjectMovesFromWhereItIsAndOnlyTheTimedMoveCompletes) {
    Engine::GameObject* panel = t.World().CreateUiObject("Panel");
    auto& anim = panel->AddComponent<AnimationObject>();
    // Shown is at y 0 and hidden at y 400, half a second apart, so a step of 0.25 seconds stops
    // the first move between the two.
    anim.SetStates(AnimationObject::State(0.5f, {0, 0}, Engine::Ease::Linear), AnimationObject::State(0.5f, {0, 400}, Engine::Ease::Linear));
    int completed = 0;
    anim.Init([&] { ++completed; });
    anim.HideObjectForce();
    EXPECT_EQ(panel->GetRectTransform()->AnchoredPosition(), Engine::Vector2(0, 400));
    anim.ShowObject();
    t.StepSeconds(0.25);
    const float midY = panel->GetRectTransform()->AnchoredPosition().y;
    EXPECT_GT(midY, 0.0f);
    EXPECT_LT(midY, 400.0f);
    anim.HideObject();  // the second move starts from wherever the first had got to
    t.Step();
    EXPECT_GT(panel->GetRectTransform()->AnchoredPosition().y, midY);
    EXPECT_LT(panel->GetRectTransform()->AnchoredPosition().y, 400.0f);
    t.StepSeconds(0.6);
    EXPECT_EQ(panel->GetRectTransform()->AnchoredPosition(), Engine::Vector2(0, 400));
    EXPECT_EQ(completed, 1);  // the cut move never completes
    // A forced change is immediate and must not call back, even after more than a full move's time
    // has passed.
    anim.ShowObjectForce();
    t.StepSeconds(0.6);
    EXPECT_EQ(completed, 1);
}

}  // namespace

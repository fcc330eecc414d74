/*
 * Exercises the main menu's entrance and exit, its buttons and the device's back request. Wire
 * gives the menu callbacks that count into `calls`, and the tests show the menu, step time past
 * the entrance and tap nodes by name. The order matters: until the entrance is over, and again
 * from the start of the exit, the menu is blocked and taps do nothing. The exit's end callback
 * runs on real time and is lost only with the menu itself.
 */
#include "game/ui/screens/home/ScreenMenu.h"

#include <array>

#include "game/localization/QLocalizationManager.h"
#include "game/ui/screens/home/ScreenMessageExit.h"
#include "game/ui/screens/home/ScreenTop.h"
#include "tests/game/ui/screens/MenuScreensFixture.h"

namespace MenuScreensTests {
namespace {

using Common::BaseLogic::UISystem::MainScreen::ScreenMessageExit;
using Common::BaseLogic::UISystem::MenuScreen::ScreenMenu;
using Common::BaseLogic::UISystem::MenuScreen::ScreenTop;

// Long enough for the whole entrance: OnShow, its delay, the panels and the main buttons.
constexpr double EntranceSec = 1.5;

class ScreenMenuTest : public MenuScreensFixture {
protected:
    // The values are indices into `calls`, so the array's size has to grow with this list.
    enum Callback { Start, Shop, Free, Arcade, Battle, Tickets };

    ScreenMenuTest() : menu(Create<ScreenMenu>("ScreenMenu")) {}

    // Calling it again sets the actions anew, which also lets Play start once more. The counts in
    // `calls` are kept.
    void Wire() {
        // `c` is captured by value, so each callback keeps its own index after Wire has returned.
        auto count = [this](Callback c) { return [this, c] { ++calls[c]; }; };
        menu->InitAction({.onStartPlayAction = count(Start),
                          .onOpenShopAction = count(Shop),
                          .onOpenFreeModeAction = count(Free),
                          .onOpenArcadeModeAction = count(Arcade),
                          .onOpenBattleModeAction = count(Battle),
                          .onOpenTicketAction = count(Tickets)});
    }
    // A missing panel gives -1, which matches neither the closed scale 0 nor the open scale 1, so
    // it fails either check.
    static float ScaleOf(const Engine::RectTransform* rect) { return rect ? rect->LocalScale().x : -1.0f; }

    ScreenMenu* menu;
    std::array<int, 6> calls{};
};

TEST_F(ScreenMenuTest, TheTemplateBindsEveryPartAndTheMenuStartsClosedAndBlocked) {
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Warnings("Screen ScreenMenu"), 0);
    EXPECT_EQ(ScaleOf(menu->LogoPanel()), 0.0f);
    EXPECT_EQ(ScaleOf(menu->LevelTextPanel()), 0.0f);
    EXPECT_TRUE(menu->IsBlocked());
    EXPECT_NE(menu->StartButtonAnimationObject(), nullptr);
    EXPECT_EQ(menu->MainButtonAnimationObjects().size(), 8u);
}

TEST_F(ScreenMenuTest, TheLevelTextIsTheLocalizedFormatWithTheLevelNumber) {
    const std::pair<const char*, const char*> cases[] = {{"EN", "Level 7"}, {"RU", "Уровень 7"}, {"CN", "第7关"}};
    for (const auto& [language, expected] : cases) {
        QTools::QLocalizationManager::Instance().ChangeLanguage(language);
        // Init runs after each change of language, so this covers the text that Init writes, not
        // one already on screen.
        menu->Init(7, 3);
        EXPECT_EQ(menu->LevelText(), expected) << language;
    }
}

TEST_F(ScreenMenuTest, ShowingOpensEverythingAndHidingClosesThePanelsAndCallsBackOnRealTime) {
    Show(*menu, 0.2);
    EXPECT_TRUE(menu->IsBlocked()) << "the entrance waits a quarter second after OnShow";
    run.StepSeconds(EntranceSec);
    EXPECT_FALSE(menu->IsBlocked());
    EXPECT_FLOAT_EQ(ScaleOf(menu->LogoPanel()), 1.0f);
    EXPECT_FLOAT_EQ(ScaleOf(menu->LevelTextPanel()), 1.0f);
    // Compares final positions with the animation's own show and hide states, so the test needs no
    // copy of the layout's numbers.
    const auto at = [](const ScreenMenu::AnimationObject* a) { return a->Owner().GetRectTransform()->AnchoredPosition(); };
    EXPECT_EQ(at(menu->StartButtonAnimationObject()), menu->StartButtonAnimationObject()->ShowState().LocalPosition());
    for (const auto& button : menu->MainButtonAnimationObjects()) EXPECT_EQ(at(button.Get()), button->ShowState().LocalPosition()) << button->Owner().Name();

    // Paused game: the panels and the end callback still run, on real time.
    run.Rt().GetTime().SetTimeScale(0.0f);
    int ended = 0;
    menu->HideAnimation([&] { ++ended; });
    EXPECT_TRUE(menu->IsBlocked());
    // The callback is due between 0.65 s and 0.75 s after the exit starts. Both panels are already
    // closed at the first of these.
    run.StepSeconds(0.65);
    EXPECT_EQ(ended, 0);
    EXPECT_FLOAT_EQ(ScaleOf(menu->LogoPanel()), 0.0f);
    EXPECT_FLOAT_EQ(ScaleOf(menu->LevelTextPanel()), 0.0f);
    run.StepSeconds(0.1);
    EXPECT_EQ(ended, 1);
    run.Rt().GetTime().SetTimeScale(1.0f);
    run.StepSeconds(0.5);
    // The buttons are checked after game time runs again; nothing is asserted about them during
    // the pause.
    EXPECT_EQ(at(menu->StartButtonAnimationObject()), menu->StartButtonAnimationObject()->HideState().LocalPosition());
    for (const auto& button : menu->MainButtonAnimationObjects()) EXPECT_EQ(at(button.Get()), button->HideState().LocalPosition()) << button->Owner().Name();
    EXPECT_EQ(ended, 1);
}

TEST_F(ScreenMenuTest, TheHideCallbackSurvivesAHiddenMenuButNotADestroyedOne) {
    Show(*menu, EntranceSec);
    int ended = 0;
    menu->HideAnimation([&] { ++ended; });
    controller->HideScreen(*menu);  // the flow may take the menu away before the delay is over
    run.StepSeconds(1.0);
    EXPECT_EQ(ended, 1);

    Show(*menu, EntranceSec);
    menu->HideAnimation([&] { ++ended; });
    // Removing the menu cancels the pending callback, so `ended` stays at 1 from the first half.
    // `menu` must not be used after this.
    controller->RemoveScreen<ScreenMenu>();
    run.StepSeconds(1.0);
    EXPECT_EQ(ended, 1);
}

TEST_F(ScreenMenuTest, EveryButtonClicksAndRaisesOnlyItsOwnCallback) {
    Wire();
    Show(*menu, EntranceSec);
    // -1 marks buttons that make the click but raise none of the six callbacks.
    const std::pair<const char*, int> cases[] = {
        {"playButton", Start},        {"shopButton", Shop},           {"openFreeModeButton", Free},
        {"openArcadeModeButton", Arcade}, {"openBattleModeButton", Battle}, {"openTicketsButton", Tickets},
        {"dailyQuestButton", -1},     {"singInServiceButton", -1},    {"buyNoAdsButton", -1},
    };
    // Grows along with the taps and is compared as a whole, so a button that also raised another's
    // callback would fail.
    std::array<int, 6> expected{};
    for (const auto& [node, callback] : cases) {
        const long clicks = Clicks();
        Tap(*menu, node);
        if (callback >= 0) ++expected[callback];
        EXPECT_EQ(Clicks(), clicks + 1) << node;
        EXPECT_EQ(calls, expected) << node;
    }
}

TEST_F(ScreenMenuTest, PlayPressedTwiceStartsOnceUntilTheActionsAreSetAgain) {
    Wire();
    Show(*menu, EntranceSec);
    Tap(*menu, "playButton");
    Tap(*menu, "playButton");
    EXPECT_EQ(calls[Start], 1);
    // The second press still clicks; it is only the start that is held back.
    EXPECT_EQ(Clicks(), 2);
    Wire();
    Tap(*menu, "playButton");
    EXPECT_EQ(calls[Start], 2);
}

TEST_F(ScreenMenuTest, ABlockedMenuTakesNoTaps) {
    Wire();
    // 0.1 s is less than the quarter second the entrance waits, so the menu is still blocked and
    // even the click is missing.
    Show(*menu, 0.1);  // before the entrance
    Tap(*menu, "playButton");
    EXPECT_EQ(calls[Start], 0);
    EXPECT_EQ(Clicks(), 0);

    run.StepSeconds(EntranceSec);
    menu->HideAnimation(nullptr);
    Tap(*menu, "playButton");  // still on its way out, under the blocker
    EXPECT_EQ(calls[Start], 0);

    Show(*menu, EntranceSec);
    // No time is stepped between this call and the checks, so everything must be in its closed
    // state when it returns.
    menu->HideForceAnimation();
    EXPECT_TRUE(menu->IsBlocked());
    EXPECT_EQ(ScaleOf(menu->LogoPanel()), 0.0f);
    EXPECT_EQ(ScaleOf(menu->LevelTextPanel()), 0.0f);
    const ScreenMenu::AnimationObject* start = menu->StartButtonAnimationObject();
    EXPECT_EQ(start->Owner().GetRectTransform()->AnchoredPosition(), start->HideState().LocalPosition());
    for (const auto& button : menu->MainButtonAnimationObjects())
        EXPECT_EQ(button->Owner().GetRectTransform()->AnchoredPosition(), button->HideState().LocalPosition()) << "at once";
}

TEST_F(ScreenMenuTest, DeviceBackOnTheMenuAsksFirstAndYesQuits) {
    ScreenTop* top = Create<ScreenTop>("ScreenTop");
    ASSERT_NE(top, nullptr);
    Show(*top, 0.1);  // the bar is drawn above the menu, yet the back request reaches the menu
    Show(*menu, EntranceSec);
    Back();
    Back();  // a second request while the prompt is still being made opens no second one
    run.StepSeconds(0.5);
    int prompts = 0;
    // Counted over the whole screen list, because FoundScreen returns a single prompt and would
    // hide a duplicate.
    for (GUIScreen* screen : controller->Screens()) prompts += dynamic_cast<ScreenMessageExit*>(screen) != nullptr;
    EXPECT_EQ(prompts, 1);
    EXPECT_EQ(Warnings("created twice"), 0) << "the second request started no second creation";
    ScreenMessageExit* prompt = controller->FoundScreen<ScreenMessageExit>();
    ASSERT_NE(prompt, nullptr);
    EXPECT_TRUE(prompt->IsShowed());
    EXPECT_EQ(run.Rt().GetTime().TimeScale(), 0.0f);
    EXPECT_FALSE(run.Rt().QuitRequested());

    Back();  // now the prompt is on top: back closes it
    EXPECT_FALSE(prompt->IsShowed());
    EXPECT_EQ(run.Rt().GetTime().TimeScale(), 1.0f);

    // Opens the prompt again; the pointer from the first time is still good, since closing only
    // hid it.
    Back();
    run.StepSeconds(0.5);
    ASSERT_TRUE(prompt->IsShowed());
    Tap(*prompt, "yesButton");
    EXPECT_TRUE(run.Rt().QuitRequested());
}

TEST_F(ScreenMenuTest, BackDuringTheMenusExitIsIgnored) {
    Show(*menu, EntranceSec);
    menu->HideAnimation(nullptr);
    Back();
    // As long as the wait that brings up the prompt in the test before, so its absence is not a
    // matter of timing.
    run.StepSeconds(0.5);
    EXPECT_EQ(controller->FoundScreen<ScreenMessageExit>(), nullptr);
}

}  // namespace
}  // namespace MenuScreensTests

/*
 * Runs one layout test for each pair of screen shape and place in the game. GoTo() boots the
 * scenes on the shape and plays its way to the place; the test then gathers the shown screens and
 * sorts their buttons and joysticks into those in play and those out of play. Only controls in
 * play are measured against the canvas, each other, the toast and the board, and a case names the
 * controls it expects, so one hidden by mistake is reported and not skipped. All rectangles are in
 * canvas units, taken once the screens have come to rest.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Label.h"
#include "game/core/LocalizationLink.h"
#include "game/localization/QLocalizeMe.h"
#include "game/modes/classic/BoardFraming.h"
#include "game/scenes/ConsentScene.h"
#include "game/ui/framework/AnimationObject.h"
#include "game/ui/framework/GUIScreen.h"
#include "game/ui/framework/LevelButton.h"
#include "game/ui/framework/ScreenRegistry.h"
#include "game/ui/screens/classic/ScreenGameDefaultMode.h"
#include "game/ui/screens/classic/ScreenGameFreeMode.h"
#include "game/ui/screens/classic/ScreenSelectFree.h"
#include "game/ui/screens/classic/ScreenTutor.h"
#include "game/ui/screens/classic/ScreenWin.h"
#include "game/ui/screens/home/PolicyView.h"
#include "game/ui/screens/home/PopupDailyQuest.h"
#include "game/ui/screens/home/ScreenAchievements.h"
#include "game/ui/screens/home/ScreenLeaderboard.h"
#include "game/ui/screens/home/ScreenMenu.h"
#include "game/ui/screens/home/ScreenShop.h"
#include "game/ui/screens/home/ScreenSignIn.h"
#include "game/ui/screens/home/ScreenMessageExit.h"
#include "game/ui/screens/home/ScreenTop.h"
#include "game/util/CustomToast.h"
#include "game/util/ToastMessage.h"
#include "tests/game/scenes/ClassicFlowFixture.h"
#include "game/modes/battle/FidgetBattleGame.h"
#include "game/modes/battle/LevelController.h"
#include "game/ui/screens/battle/ScreenExitBattleMode.h"
#include "game/ui/screens/battle/ScreenFailBattleMode.h"
#include "game/ui/screens/battle/ScreenGameBattleMode.h"
#include "game/ui/screens/home/ScreenFoundBot.h"
#include "game/ui/screens/home/ScreenInformationTickets.h"

// Every screen of the game, reached through the real scenes, at every screen shape from 9:21 to
// 21:9: each control (button, joystick) lies whole on the canvas and under no other, each shown
// text fits its box in every language, a toast shown there covers no control, and the board in
// play projects whole on the canvas, clear of every control and of the panels that sit beside it.

namespace {

using Common::BaseLogic::UISystem::GUIScreen;
using Common::BaseLogic::UISystem::ScreenRegistry;
using Common::BaseLogic::UISystem::GameScreen::ScreenGameDefaultMode;
using Common::BaseLogic::UISystem::GameScreen::ScreenGameFreeMode;
using Common::BaseLogic::UISystem::GameScreen::ScreenSelectFree;
using Common::BaseLogic::UISystem::GameScreen::ScreenTutor;
using Common::BaseLogic::UISystem::GameScreen::ScreenWin;
using Common::BaseLogic::UISystem::GameScreen::GUIElements::LevelButton;
using Common::BaseLogic::UISystem::MainScreen::ScreenMessageExit;
using Common::BaseLogic::UISystem::GameScreen::PopupDailyQuest;
using Common::BaseLogic::UISystem::GameScreen::ScreenShop;
using Common::BaseLogic::UISystem::MenuScreen::ScreenMenu;
using Common::BaseLogic::UISystem::MenuScreen::ScreenTop;
using Common::GameLogic::DefaultMode::ObjectSystem::BoardFraming;
using Engine::Rect;

// One screen ratio; the name becomes the last part of the test's name, so it may hold only
// letters, digits and underscores.
struct Shape {
    const char* name;
    float width, height;  // pixels: only the ratio counts
};

// Ordered from tall to wide. The underscore in 9x19_5 stands for the decimal point, which a test
// name cannot hold: 900 by 1950 is 9 to 19.5.
constexpr Shape Shapes[] = {
    {"9x21", 900, 2100}, {"9x19_5", 900, 1950}, {"9x16", 900, 1600}, {"3x4", 900, 1200},
    {"1x1", 1000, 1000}, {"4x3", 1200, 900},    {"16x9", 1600, 900}, {"21x9", 2100, 900},
};

// Where a route leaves the game, and what must be true of it.
enum class Place { Consent, FirstLevel, Win, Menu, MenuSettings, MenuLevel3, Level3, ExitPrompt, FreeSelect, FreeTutor, FreeLastBoard,
                   Leaderboard, Achievements, Account, TicketsInformation, BattleSearch, BattleRace, BattleExit, BattleFail, DailyQuest,
                   ShopWallpapers, ShopAvatars };

// One place together with what must be found there. The route itself is in GoTo(), so a new case
// needs a Place and a branch there as well as its row in the table.
struct ScreenCase {
    const char* name;
    Place place;
    // Shown screens that must be there (class names), so a route that went wrong fails as such.
    std::vector<std::string> screens;
    // Turns on the last part of the test, which needs a projected board; besideBoard is read only
    // when this is true.
    bool boardInPlay;
    // Panels (first active node of that name below a shown screen) that must stay clear of the board.
    std::vector<std::string> besideBoard;
    // Controls ("Screen/name") that must be in play there, so none can pass by being put away.
    std::vector<std::string> inPlay;
};

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. The names in it must match class names and object names letter for letter, odd
// spellings included.
const std::vector<ScreenCase>& Cases() {
    static const std::vector<ScreenCase> cases = {
        {"consent", Place::Consent, {"PolicyView"}, false, {}, {"PolicyView/okButton"}},
        {"first_level", Place::FirstLevel, {"ScreenGameDefaultMode", "ScreenTop"}, true, {"levelTextPanel", "scoreTextPanel"}, {}},
        {"win", Place::Win, {"ScreenWin"}, false, {}, {"ScreenWin/nextLevelButton", "ScreenWin/doubleRewardMoneyButton"}},
        {"menu", Place::Menu, {"ScreenMenu", "ScreenTop"}, true, {"logoPanel", "levelTextPanel"},
         {"ScreenMenu/playButton", "ScreenMenu/openFreeModeButton", "ScreenMenu/openTicketsButton", "ScreenMenu/singInServiceButton",
          "ScreenMenu/buyNoAdsButton", "ScreenTop/settingButton", "ScreenMenu/achievementsButton"}},
        {"menu_settings", Place::MenuSettings, {"ScreenMenu", "ScreenTop"}, true, {"logoPanel", "levelTextPanel"},
         {"ScreenTop/settingButton", "ScreenTop/musicButton", "ScreenTop/soundButton", "ScreenTop/vibrationButton", "ScreenTop/restoreButton"}},
        {"menu_level3", Place::MenuLevel3, {"ScreenMenu", "ScreenTop"}, true, {"logoPanel", "levelTextPanel"},
         {"ScreenMenu/playButton", "ScreenMenu/openTicketsButton", "ScreenMenu/singInServiceButton", "ScreenMenu/buyNoAdsButton"}},
        {"level3", Place::Level3, {"ScreenGameDefaultMode", "ScreenTop"}, true, {"levelTextPanel", "scoreTextPanel"}, {"ScreenTop/backButton"}},
        {"exit_prompt", Place::ExitPrompt, {"ScreenMessageExit"}, false, {}, {"ScreenMessageExit/yesButton", "ScreenMessageExit/noButton"}},
        {"free_select", Place::FreeSelect, {"ScreenSelectFree", "ScreenTop"}, false, {}, {"ScreenSelectFree/backButton"}},
        {"free_tutor", Place::FreeTutor, {"ScreenGameFreeMode", "ScreenTutor"}, true, {"scoreTextPanel", "hintCard"},
         {"ScreenGameFreeMode/moveJoystick"}},
        {"free_last_board", Place::FreeLastBoard, {"ScreenGameFreeMode"}, true, {"scoreTextPanel", "approvalGroupController"},
         {"ScreenGameFreeMode/moveJoystick", "ScreenTop/backButton"}},
        {"leaderboard", Place::Leaderboard, {"ScreenLeaderboard"}, false, {},
         {"ScreenLeaderboard/closeButton", "ScreenLeaderboard/achievementsButton", "ScreenLeaderboard/todayTab", "ScreenLeaderboard/weekTab",
          "ScreenLeaderboard/allTimeTab", "ScreenLeaderboard/accountButton"}},
        {"achievements", Place::Achievements, {"ScreenAchievements"}, false, {}, {"ScreenAchievements/closeButton"}},
        {"account", Place::Account, {"ScreenSignIn"}, false, {},
         {"ScreenSignIn/signInButton", "ScreenSignIn/secondaryButton", "ScreenSignIn/newNameButton"}},
        {"tickets_information", Place::TicketsInformation, {"ScreenInformationTickets"}, false, {},
         {"ScreenInformationTickets/closeButton", "ScreenInformationTickets/getAdsTicketsButton"}},
        {"battle_search", Place::BattleSearch, {"ScreenFoundBot"}, false, {}, {}},
        {"battle_race", Place::BattleRace, {"ScreenGameBattleMode", "ScreenTop"}, false, {}, {"ScreenTop/backButton"}},
        {"battle_exit", Place::BattleExit, {"ScreenExitBattleMode"}, false, {},
         {"ScreenExitBattleMode/closeButton", "ScreenExitBattleMode/exitBattleButton"}},
        {"battle_fail", Place::BattleFail, {"ScreenFailBattleMode"}, false, {},
         {"ScreenFailBattleMode/startForTicketButton", "ScreenFailBattleMode/menuButton"}},
        {"daily_quest", Place::DailyQuest, {"PopupDailyQuest", "ScreenTop"}, false, {},
         {"PopupDailyQuest/closeButton", "PopupDailyQuest/getRewardButton", "PopupDailyQuest/getTripleRewardButton",
          "PopupDailyQuest/updateQuestButton"}},
        {"shop_wallpapers", Place::ShopWallpapers, {"ScreenShop", "ScreenTop"}, false, {},
         {"ScreenShop/closeButton", "ScreenShop/avatarsButton", "ScreenShop/selectWallpaperButton0", "ScreenShop/selectWallpaperButton8",
          "ScreenShop/currencyPurchaseButton", "ScreenShop/adPurchaseButton"}},
        {"shop_avatars", Place::ShopAvatars, {"ScreenShop", "ScreenTop"}, false, {},
         {"ScreenShop/closeButton", "ScreenShop/wallpapersButton", "ScreenShop/selectAvatarButton0", "ScreenShop/selectAvatarButton11"}},
    };
    return cases;
}

std::string Describe(const Rect& r) {
    std::ostringstream out;
    out << "[" << r.x << ", " << r.y << " " << r.width << "x" << r.height << "]";
    return out.str();
}

// True when the rectangles share more than slack along both axes. With spans 0 to 100 and 99.7 to
// 200 the shared part is 0.3, which is within a slack of 0.5 and so no overlap. For rectangles
// that lie apart the difference is negative.
bool Overlap(const Rect& a, const Rect& b, float slack) {
    return std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x) > slack &&
           std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y) > slack;
}

// The canvas runs from 0,0 to its size. Each edge may stick out by up to slack; callers pass 0
// when no part may leave it.
bool Inside(const Rect& r, Engine::Vector2 canvas, float slack) {
    return r.x >= -slack && r.y >= -slack && r.x + r.width <= canvas.x + slack && r.y + r.height <= canvas.y + slack;
}

// Walks up the parents, starting with the object itself, so an object counts as below itself.
// Callers use this to leave out an object and its own parts with one test.
bool IsBelow(const Engine::GameObject& object, const Engine::GameObject& ancestor) {
    for (const Engine::GameObject* o = &object; o; o = o->Parent())
        if (o == &ancestor) return true;
    return false;
}

// The parameter is the pair of shape and case; gtest makes a new fixture for each pair, so no
// state of the run is carried in members from one pair to the next.
class ScreenShapes : public Tests::ClassicFlowTest, public ::testing::WithParamInterface<std::tuple<Shape, ScreenCase>> {
protected:
    // Half a canvas unit: rects that only touch do not overlap.
    static constexpr float Slack = 0.5f;

    const Shape& TheShape() const { return std::get<0>(GetParam()); }
    const ScreenCase& TheCase() const { return std::get<1>(GetParam()); }

    // Turns the pixel size into canvas units by the same scaler rule the game uses. Call it before
    // a scene is loaded, so that the screens are laid out on this size from the start.
    void ApplyShape() { run.World().SetCanvasSize(Engine::CanvasScaler::CanvasSizeFor(TheShape().width, TheShape().height)); }

    // The fixture's boots, on this shape (a restart makes a new world at the reference size).
    void BootShaped() {
        ApplyShape();
        BootHome();
    }
    // Boots twice: the first start creates a profile that can be changed and saved, and the second
    // reads it as a returning player would. The changes therefore reach the screens by way of the
    // save and not through memory alone.
    void BootShapedWithProgress(int32_t lastLevel, const std::function<void(DataManager&)>& more = {}) {
        BootShaped();
        // Lets the data load; the assertion below guards against changing a profile that is not
        // there yet.
        run.Step(2);
        DataManager& data = DataManager::Instance();
        ASSERT_TRUE(data.IsLoaded());
        // The index counts completed levels, so 1 puts the player at level 2 and 2 at level 3.
        data.SetIdLevel(lastLevel);
        // Marks the first daily quest display as seen; otherwise the popup would open before the
        // menu for this new profile.
        data.CompleteFirstDailyQuestShow();
        // The default is an empty function, and calling an empty std::function throws.
        if (more) more(data);
        ASSERT_TRUE(data.Save());
        run.Restart();
        BootShaped();
    }
    // Time for slides and fades to end. IsPutAway() recognises a hidden control only when it rests
    // at its hide position, so measuring in mid-slide would report it as off the canvas.
    void Settle() { run.StepSeconds(2.5); }

    void WinFirstLevel() {
        ASSERT_TRUE(WaitShown<ScreenGameDefaultMode>(HomeSceneTimeoutSec));
        for (int face = 0; face < 2 && State() == StateGameEnum::Game; ++face) {
            finger.SwipeRaisedRows();
            run.StepSeconds(1.2);
        }
        // Waits for the win screen whether or not the loop cleared both faces, so a level that was
        // not won fails here.
        ASSERT_TRUE(WaitShown<ScreenWin>(3.0));
    }
    void OpenFreeBoard(bool last) {
        ASSERT_TRUE(TapWhenReady<ScreenMenu>("openFreeModeButton"));
        ASSERT_TRUE(WaitShown<ScreenSelectFree>(1.0));
        if (last) {
            // The selection's last tile: reached only when it can be tapped where it shows.
            std::vector<LevelButton*> tiles = Screen<ScreenSelectFree>()->LevelButtons();
            ASSERT_FALSE(tiles.empty());
            // Locked tiles count as -1 and so lose to any open one: with open tiles 0 to 3 and a
            // locked tile 4, the comparison picks 3. If all were locked, the result would be a
            // locked tile and the route would fail on opening the board.
            auto open = std::max_element(tiles.begin(), tiles.end(), [](LevelButton* a, LevelButton* b) {
                return (a->IsLock() ? -1 : a->IndexLevel()) < (b->IsLock() ? -1 : b->IndexLevel());
            });
            ASSERT_TRUE(finger.TapObject((*open)->Owner())) << "the last open Free board can be tapped";
        } else {
            const std::vector<LevelButton*> tiles = Screen<ScreenSelectFree>()->LevelButtons();
            auto first = std::find_if(tiles.begin(), tiles.end(), [](LevelButton* t) { return t->IndexLevel() == 0; });
            ASSERT_NE(first, tiles.end());
            ASSERT_TRUE(finger.TapObject((*first)->Owner()));
        }
        // Reached on both branches; tapping a tile that does not open its board ends the route
        // here.
        ASSERT_TRUE(WaitShown<ScreenGameFreeMode>(2.0));
    }

    // Plays the route to one place and returns when the screen there has settled. Routes take the
    // player's own taps where they can, so a button that cannot be reached on this shape already
    // fails on the way. A failed assertion leaves only the function it stands in, which is why the
    // caller wraps the whole call in ASSERT_NO_FATAL_FAILURE.
    void GoTo(Place place) {
        switch (place) {
            case Place::Consent:
                ApplyShape();
                // This route starts at the game's first scene, where the other routes boot the
                // home scene directly, so the scenes have to be registered here before one can be
                // loaded by name.
                Game::Scenes::RegisterGameScenes(run.Rt().Scenes());
                run.Rt().Scenes().LoadScene(Game::Scenes::FirstSceneName());
                run.StepSeconds(1.5);
                return;
            case Place::FirstLevel:
                BootShaped();
                // Without saved progress a player goes straight into the first level and sees no
                // menu, so there is nothing to tap.
                ASSERT_TRUE(WaitShown<ScreenGameDefaultMode>(HomeSceneTimeoutSec));
                return Settle();
            case Place::Win:
                BootShaped();
                WinFirstLevel();
                return Settle();
            case Place::Menu:
            case Place::MenuLevel3:
                // The two menu cases share a route and differ only in progress: index 1 for the
                // plain menu, 2 for the one that offers level 3.
                BootShapedWithProgress(place == Place::Menu ? 1 : 2);
                ASSERT_TRUE(WaitShown<ScreenMenu>());
                return Settle();
            case Place::MenuSettings:
                BootShapedWithProgress(1);
                ASSERT_TRUE(WaitShown<ScreenMenu>());
                ASSERT_TRUE(TapWhenReady<ScreenTop>("settingButton"));
                return Settle();
            case Place::Level3:
                BootShapedWithProgress(2);
                ASSERT_TRUE(WaitShown<ScreenMenu>());
                ASSERT_TRUE(TapWhenReady<ScreenMenu>("playButton"));
                ASSERT_TRUE(WaitShown<ScreenGameDefaultMode>(2.0));
                return Settle();
            case Place::ExitPrompt:
                BootShapedWithProgress(1);
                ASSERT_TRUE(WaitShown<ScreenMenu>());
                run.StepSeconds(1.0);
                // Queues the device's back action instead of tapping a button; on the menu it
                // brings up the exit prompt.
                run.Rt().Input().EnqueueBack();
                ASSERT_TRUE(WaitShown<ScreenMessageExit>(2.0));
                return Settle();
            case Place::FreeSelect:
                BootShapedWithProgress(1);
                ASSERT_TRUE(WaitShown<ScreenMenu>());
                ASSERT_TRUE(TapWhenReady<ScreenMenu>("openFreeModeButton"));
                ASSERT_TRUE(WaitShown<ScreenSelectFree>(1.0));
                return Settle();
            case Place::FreeTutor:
                BootShapedWithProgress(1);
                ASSERT_TRUE(WaitShown<ScreenMenu>());
                OpenFreeBoard(false);
                // The profile's tutor is unfinished here, so the first board opens with the tutor
                // on it. The next case finishes it beforehand to see a board without the tutor.
                ASSERT_TRUE(WaitShown<ScreenTutor>(2.0));
                return Settle();
            case Place::FreeLastBoard:
                BootShapedWithProgress(1, [](DataManager& data) { data.FinishTutor(); });
                ASSERT_TRUE(WaitShown<ScreenMenu>());
                OpenFreeBoard(true);
                return Settle();
            case Place::Leaderboard:
            case Place::Achievements:
            case Place::Account:
                BootShapedWithProgress(1);
                ASSERT_TRUE(WaitShown<ScreenMenu>());
                ASSERT_TRUE(TapWhenReady<ScreenMenu>("singInServiceButton"));
                // The start-up sign-in has succeeded by default, so this button opens the
                // leaderboard and not the sign-in sheet. The achievements and the account view are
                // then opened from there.
                ASSERT_TRUE(WaitShown<Common::BaseLogic::UISystem::MenuScreen::ScreenLeaderboard>(2.0));
                if (place == Place::Achievements) {
                    ASSERT_TRUE(TapWhenReady<Common::BaseLogic::UISystem::MenuScreen::ScreenLeaderboard>("achievementsButton"));
                    ASSERT_TRUE(WaitShown<Common::BaseLogic::UISystem::MenuScreen::ScreenAchievements>(2.0));
                } else if (place == Place::Account) {
                    ASSERT_TRUE(TapWhenReady<Common::BaseLogic::UISystem::MenuScreen::ScreenLeaderboard>("accountButton"));
                    ASSERT_TRUE(WaitShown<Common::BaseLogic::UISystem::MenuScreen::ScreenSignIn>(2.0));
                }
                return Settle();
            case Place::TicketsInformation:
                BootShapedWithProgress(1, [](DataManager& data) { data.SpendTickets(1, 3); });
                ASSERT_TRUE(WaitShown<ScreenMenu>());
                ASSERT_TRUE(TapWhenReady<ScreenMenu>("openTicketsButton"));
                ASSERT_TRUE(WaitShown<Common::BaseLogic::UISystem::MainScreen::ScreenInformationTickets>(2.0));
                return Settle();
            case Place::BattleSearch:
                BootShapedWithProgress(1);
                ASSERT_TRUE(WaitShown<ScreenMenu>());
                ASSERT_TRUE(TapWhenReady<ScreenMenu>("openBattleModeButton"));
                ASSERT_TRUE(WaitShown<Common::BaseLogic::UISystem::MainScreen::ScreenFoundBot>(2.0));
                // Shorter than Settle(), because the search moves on to the race without another
                // tap and must still be on screen when it is measured.
                return run.StepSeconds(1.0);
            case Place::BattleRace:
            case Place::BattleExit:
            case Place::BattleFail:
                BootShapedWithProgress(1);
                ASSERT_TRUE(WaitShown<ScreenMenu>());
                ASSERT_TRUE(TapWhenReady<ScreenMenu>("openBattleModeButton"));
                // The opponent search comes first, so the wait is much longer than for a plain
                // screen. The game state and not a screen marks the start, because the search
                // screen is already showing.
                ASSERT_TRUE(StepUntil([this] { return GameManager::IsAwake() && State() == StateGameEnum::Game; }, 20.0));
                if (place == Place::BattleExit) {
                    ASSERT_TRUE(TapWhenReady<ScreenTop>("backButton"));
                    ASSERT_TRUE(WaitShown<Common::BaseLogic::UISystem::BattleScreen::ScreenExitBattleMode>(2.0));
                } else if (place == Place::BattleFail) {
                    auto* levels = run.World().FindObjectOfType<Common::GameLogic::BattleMode::LevelSystem::LevelController>();
                    ASSERT_TRUE(levels);
                    // Lets the bot finish: nothing is pressed until its remaining time and one
                    // more second have passed, which loses the race and brings the fail screen.
                    run.StepSeconds(levels->BotTimeLeft() + 1.0);
                    ASSERT_TRUE(WaitShown<Common::BaseLogic::UISystem::BattleScreen::ScreenFailBattleMode>(2.0));
                }
                return Settle();
            case Place::DailyQuest:
                // A completed quest waits to be collected, so every button of the popup is in play.
                BootShapedWithProgress(1, [](DataManager& data) {
                    using Common::GameLogic::DailyQuestSystem::DailyQuestTypeEnum;
                    // Only the first quest has its two counts equal, 3 and 3; the others stand at
                    // 1 and 4, and at 0 and 5. That gives the popup a quest to collect next to
                    // quests still running.
                    data.SetDailyQuestData({{0, DailyQuestTypeEnum::CompleteLevelClassicMode, 3, 3, -1, 50, true, false, true},
                                            {1, DailyQuestTypeEnum::CompleteLevelArcadeMode, 1, 4, -1, 120, false, false, true},
                                            {2, DailyQuestTypeEnum::CompleteLevelBattleMode, 0, 5, -1, 300, false, false, true}});
                });
                ASSERT_TRUE(WaitShown<ScreenMenu>());
                ASSERT_TRUE(TapWhenReady<ScreenMenu>("dailyQuestButton"));
                ASSERT_TRUE(WaitShown<PopupDailyQuest>(1.0));
                return Settle();
            case Place::ShopWallpapers:
            case Place::ShopAvatars:
                BootShapedWithProgress(1, [](DataManager& data) { data.SetMoney(1000); });
                ASSERT_TRUE(WaitShown<ScreenMenu>());
                ASSERT_TRUE(TapWhenReady<ScreenMenu>("shopButton"));
                ASSERT_TRUE(WaitShown<ScreenShop>(1.0));
                if (place == Place::ShopAvatars) ASSERT_TRUE(TapWhenReady<ScreenShop>("avatarsButton"));
                return Settle();
        }
    }

    // A screen must both call itself shown and be active with all its parents; either condition
    // alone would let in screens that cannot be seen.
    std::vector<const GUIScreen*> ShownScreens() {
        std::vector<const GUIScreen*> shown;
        for (const GUIScreen* screen : run.World().FindObjectsOfType<GUIScreen>())
            if (screen->IsShowed() && screen->Owner().ActiveInHierarchy()) shown.push_back(screen);
        return shown;
    }
    // Assigns an object to the nearest screen above it and accepts it only if that screen is in
    // the list. Objects under no screen are left out, and so is what has faded to an alpha of 0.01
    // or less, counted over the canvas groups above it.
    static bool IsShownPart(const Engine::GameObject& object, const std::vector<const GUIScreen*>& shown) {
        const GUIScreen* screen = object.GetComponentInParent<GUIScreen>();
        return screen && std::find(shown.begin(), shown.end(), screen) != shown.end() && object.ActiveInHierarchy() &&
               Engine::CanvasGroup::EffectiveAlpha(object) > 0.01f;
    }

    // The rectangle is a copy from the moment of gathering and the object pointer is not owned.
    // The toast and board checks reuse these copies later in the test, so the controls must not
    // move in between.
    struct Control {
        std::string name;
        const Engine::GameObject* object;
        Rect rect;
    };
    // Put away on purpose: slid off the canvas by an AnimationObject resting at its hide state
    // (the first level's back button), or stowed wholly under a control drawn over it (the
    // closed settings fan). Neither can be seen, so neither can be in the way.
    static bool IsPutAway(const Engine::GameObject& o, const Rect& rect, Engine::Vector2 canvas, const std::vector<Control>& all) {
        using Common::BaseLogic::UISystem::MainScreen::GUIElements::AnimationObject;
        // True only when no part is left on the canvas. A control that sticks out halfway stays in
        // play and fails the canvas check.
        const bool offCanvas = rect.x + rect.width <= 0 || rect.y + rect.height <= 0 || rect.x >= canvas.x || rect.y >= canvas.y;
        // Being off the canvas is not enough: without an AnimationObject above it the control was
        // laid out wrongly and must be reported. The slide may belong to a parent, so a whole
        // panel can carry its buttons away.
        if (const AnimationObject* slide = o.GetComponentInParent<AnimationObject>(); slide && offCanvas) {
            const Engine::Vector2 at = slide->Owner().GetRectTransform()->AnchoredPosition();
            // Half a unit of tolerance around the hide position; a slide still under way, or stuck
            // in between, does not count as put away.
            if (glm::length(at - slide->HideState().LocalPosition()) < 0.5f) return true;
        }
        for (const Control& other : all) {
            // A control cannot be hidden by itself, by its own children or by the parent that
            // holds it.
            if (other.object == &o || IsBelow(*other.object, o) || IsBelow(o, *other.object)) continue;
            const Rect& r = other.rect;
            const bool contained = rect.x >= r.x - Slack && rect.y >= r.y - Slack && rect.x + rect.width <= r.x + r.width + Slack &&
                                   rect.y + rect.height <= r.y + r.height + Slack;
            // Siblings are drawn in index order, so a higher index lies on top. The index says
            // nothing between different parents, hence the test for the same one. A control
            // covered only in part stays in play, and the overlap check reports it.
            if (contained && other.object->Parent() == o.Parent() && other.object->SiblingIndex() > o.SiblingIndex()) return true;
        }
        return false;
    }
    // A screen whose root takes the touch at a control's centre lies over it as a modal backdrop
    // (the exit prompt over the menu): such a control is out of play, not in the way.
    bool IsUnderModal(const Control& c) {
        // Asks the real input system what a touch at the centre would reach, so drawing order and
        // canvas groups count just as they do for a player.
        const Engine::GameObject* hit = run.Rt().Input().HitTestUi(c.rect.Center());
        // Nothing hit, or the control or one of its parts hit, means that no other screen lies
        // over it.
        if (!hit || IsBelow(*hit, *c.object)) return false;
        const GUIScreen* own = c.object->GetComponentInParent<GUIScreen>();
        const GUIScreen* over = hit->GetComponentInParent<GUIScreen>();
        // Another object of the same screen over the centre is a layout fault and not a modal, so
        // the control stays in play and the overlap shows up in the test.
        if (!over || over == own) return false;
        const Engine::Graphic* backdrop = over->Owner().GetComponent<Engine::Graphic>();
        // The covering screen's root must itself catch touches. If only one of its buttons lies
        // over the centre, that is a true overlap between screens and has to be reported.
        return backdrop && backdrop->RaycastTarget() && Engine::CanvasGroup::EffectiveBlocksRaycasts(over->Owner());
    }
    // The controls in play, and those put away or under a modal screen.
    void SortControls(const std::vector<const GUIScreen*>& shown, std::vector<Control>& inPlay, std::vector<Control>& outOfPlay) {
        // Gathers all controls before judging the first, because one may be stowed under another
        // that comes later in the list. The results are appended to both vectors, so the caller
        // passes them in empty.
        const std::vector<Control> all = AllControls(shown);
        for (const Control& c : all) {
            if (IsPutAway(*c.object, c.rect, run.World().CanvasSize(), all) || IsUnderModal(c)) outOfPlay.push_back(c);
            else inPlay.push_back(c);
        }
    }
    std::vector<Control> AllControls(const std::vector<const GUIScreen*>& shown) {
        std::vector<Control> controls;
        auto add = [&](const Engine::Component& c) {
            const Engine::GameObject& o = c.Owner();
            if (!IsShownPart(o, shown)) return;
            // Dereferencing inside typeid gives the screen's actual class and not GUIScreen. The
            // parent exists here, since IsShownPart() has already refused objects without one. The
            // joined name has the "Screen/name" form used by the case table.
            const std::string screen = ScreenRegistry::ShortClassName(typeid(*o.GetComponentInParent<GUIScreen>()));
            controls.push_back({screen + "/" + o.Name(), &o, o.GetRectTransform()->CanvasRect()});
        };
        for (const Engine::Button* b : run.World().FindObjectsOfType<Engine::Button>()) add(*b);
        for (const Engine::Joystick* j : run.World().FindObjectsOfType<Engine::Joystick>()) add(*j);
        return controls;
    }
};

TEST_P(ScreenShapes, ControlsAreWholeOnScreenApartAndClearOfTheBoard) {
    ASSERT_NO_FATAL_FAILURE(GoTo(TheCase().place));
    const Engine::Vector2 canvas = run.World().CanvasSize();
    const std::vector<const GUIScreen*> shown = ShownScreens();
    std::vector<std::string> shownNames;
    for (const GUIScreen* s : shown) shownNames.push_back(ScreenRegistry::ShortClassName(typeid(*s)));
    // Checked before anything is measured: on a wrong screen the layout checks could pass without
    // testing the intended place.
    for (const std::string& wanted : TheCase().screens)
        ASSERT_NE(std::find(shownNames.begin(), shownNames.end(), wanted), shownNames.end()) << wanted << " is not shown";

    std::vector<Control> controls, outOfPlay;
    SortControls(shown, controls, outOfPlay);
    // Collected only for the failure message, which then tells whether a wanted control was put
    // away or was not found at all.
    std::string putAway;
    for (const Control& c : outOfPlay) putAway += " " + c.name;
    for (const std::string& wanted : TheCase().inPlay)
        EXPECT_TRUE(std::any_of(controls.begin(), controls.end(), [&](const Control& c) { return c.name == wanted; }))
            << wanted << " is not in play (out of play:" << putAway << ")";
    for (size_t i = 0; i < controls.size(); ++i) {
        const Control& a = controls[i];
        EXPECT_TRUE(Inside(a.rect, canvas, Slack)) << a.name << " " << Describe(a.rect) << " leaves the canvas " << canvas.x << "x" << canvas.y;
        // Starting at i + 1 compares each pair once. Pairs where one control holds the other are
        // skipped, as those overlap by design.
        for (size_t j = i + 1; j < controls.size(); ++j) {
            const Control& b = controls[j];
            if (IsBelow(*a.object, *b.object) || IsBelow(*b.object, *a.object)) continue;
            EXPECT_FALSE(Overlap(a.rect, b.rect, Slack)) << a.name << " " << Describe(a.rect) << " overlaps " << b.name << " " << Describe(b.rect);
        }
    }

    // Every shown text fits its box (best fit included), on the canvas, in every language.
    for (const char* language : {"EN", "RU", "CN", "JP", "DE", "PT"}) {
        Common::BaseLogic::Managers::LocalizationLink::ChangeLanguage(language);
        // Labels take their text when they start; the game reloads its scene on a change of
        // language, here the shown labels take the new texts in place.
        for (QTools::QLocalizeMe* localized : run.World().FindObjectsOfType<QTools::QLocalizeMe>()) localized->Init();
        // Two frames let the labels and the layout that depends on them take in the new texts
        // before they are measured.
        run.Step(2);
        for (const Engine::Label* label : run.World().FindObjectsOfType<Engine::Label>()) {
            const Engine::GameObject& o = label->Owner();
            if (!IsShownPart(o, shown) || label->Text().empty()) continue;
            // Labels of controls that are put away may lie off the canvas, and those under a modal
            // are not in use, so neither is measured. Labels outside controls are still checked.
            if (std::any_of(outOfPlay.begin(), outOfPlay.end(), [&](const Control& c) { return IsBelow(o, *c.object); })) continue;
            EXPECT_TRUE(label->Layout().Fits()) << language << ": " << o.Name() << " does not fit its box: \"" << label->Text() << "\"";
            EXPECT_TRUE(Inside(o.GetRectTransform()->CanvasRect(), canvas, Slack))
                << o.Name() << " " << Describe(o.GetRectTransform()->CanvasRect()) << " leaves the canvas";
        }
    }
    // The loop ends on PT; going back to EN gives the toast below a fixed language and leaves none
    // behind for a later test.
    Common::BaseLogic::Managers::LocalizationLink::ChangeLanguage("EN");
    for (QTools::QLocalizeMe* localized : run.World().FindObjectsOfType<QTools::QLocalizeMe>()) localized->Init();
    run.Step(2);

    // A toast ("the video failed") shown now stands clear of every control, on the canvas.
    ToastMessage::ShowCustom("video_failed");
    run.StepSeconds(0.3);
    // The toast is measured only if one is showing after 0.3 seconds; where none appears, this
    // part checks nothing.
    if (const CustomToast* toast = run.World().FindObjectOfType<CustomToast>(); toast && toast->IsShowing()) {
        const Rect r = toast->Owner().GetRectTransform()->CanvasRect();
        EXPECT_TRUE(Inside(r, canvas, Slack)) << "the toast " << Describe(r) << " leaves the canvas";
        for (const Control& c : controls)
            EXPECT_FALSE(Overlap(c.rect, r, Slack)) << "the toast " << Describe(r) << " covers " << c.name << " " << Describe(c.rect);
    }

    // Cases without a board end here, for the board framing below is required to exist and to have
    // a board to project.
    if (!TheCase().boardInPlay) return;
    const BoardFraming* framing = run.World().FindObjectOfType<BoardFraming>();
    ASSERT_NE(framing, nullptr);
    Rect board;
    // Fills the rectangle only when there is a board to project, so the result must be tested
    // before the rectangle is used.
    ASSERT_TRUE(framing->ProjectedBoardRect(board)) << "no board in play";
    // No slack here, unlike the controls: the board must lie whole within the canvas to the last
    // fraction of a unit.
    EXPECT_TRUE(Inside(board, canvas, 0.0f)) << "the board " << Describe(board) << " leaves the canvas";
    for (const Control& c : controls)
        EXPECT_FALSE(Overlap(c.rect, board, Slack)) << c.name << " " << Describe(c.rect) << " lies over the board " << Describe(board);
    for (const std::string& name : TheCase().besideBoard) {
        const Engine::GameObject* panel = nullptr;
        // Takes the first match in the order of the shown screens; once a panel is found, the
        // remaining screens are not searched.
        for (const GUIScreen* s : shown)
            if (!panel) panel = Tests::Finger::FindActive(s->Owner(), name);
        ASSERT_NE(panel, nullptr) << name << " is not shown";
        const Rect r = panel->GetRectTransform()->CanvasRect();
        EXPECT_FALSE(Overlap(r, board, Slack)) << name << " " << Describe(r) << " lies over the board " << Describe(board);
        EXPECT_TRUE(Inside(r, canvas, Slack)) << name << " " << Describe(r) << " leaves the canvas";
    }
}

// Pairs the 22 places with the 8 shapes, which makes 176 tests. Shapes run in the inner loop, so
// the results of one place stand together.
std::vector<std::tuple<Shape, ScreenCase>> AllCases() {
    std::vector<std::tuple<Shape, ScreenCase>> all;
    for (const ScreenCase& c : Cases())
        for (const Shape& s : Shapes) all.emplace_back(s, c);
    return all;
}

INSTANTIATE_TEST_SUITE_P(EveryScreenAtEveryShape, ScreenShapes, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<std::tuple<Shape, ScreenCase>>& info) {
                             // Gives names such as menu_at_9x16. gtest requires them to be unique,
                             // so no two cases and no two shapes may share a name.
                             return std::string(std::get<1>(info.param).name) + "_at_" + std::get<0>(info.param).name;
                         });

}  // namespace

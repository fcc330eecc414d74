/*
 * Checks the daily quests from the save through the controller to the popup, the menu badge and
 * the paid coins. Most cases write a chosen set of quests and a refresh time into the save,
 * restart on it, then win levels, tap collect buttons or move the run's wall clock. The
 * controller's quests and the saved ones are both read, since a change has to reach the save to
 * outlive a restart. Refresh times are stored as text and compared with the wall clock, so
 * shifting that clock stands in for hours or days of waiting.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/time/Culture.h"
#include "game/progression/DailyQuestConfig.h"
#include "game/progression/DailyQuestController.h"
#include "game/ui/screens/classic/ScreenWin.h"
#include "game/ui/screens/home/PopupDailyQuest.h"
#include "game/ui/screens/home/PopupNewSkin.h"
#include "game/ui/screens/home/ScreenMenu.h"
#include "game/ui/screens/home/ScreenTop.h"
#include "game/util/ToastMessage.h"
#include "tests/game/scenes/ClassicFlowFixture.h"

// The daily quests played through the real home scene: a fresh profile's quests, progress from
// won Classic levels, the popup before the menu, collecting (plain and after a video), the
// refresh on the wall clock across restarts and a clock moved back.

namespace {

using Common::BaseLogic::Managers::DataSystem::DailyQuestData;
using Common::BaseLogic::UISystem::GameScreen::PopupDailyQuest;
using Common::BaseLogic::UISystem::GameScreen::PopupNewSkin;
using Common::GameLogic::AvatarSystem::AvatarVariantType;
using Common::BaseLogic::UISystem::GameScreen::ScreenWin;
using Common::BaseLogic::UISystem::MenuScreen::ScreenMenu;
using Common::GameLogic::DailyQuestSystem::DailyQuestConfig;
using Common::GameLogic::DailyQuestSystem::DailyQuestController;
using Common::GameLogic::DailyQuestSystem::DailyQuestLevelTypeEnum;
using Common::GameLogic::DailyQuestSystem::DailyQuestTypeEnum;

constexpr DailyQuestTypeEnum Arcade = DailyQuestTypeEnum::CompleteLevelArcadeMode;
constexpr DailyQuestTypeEnum Classic = DailyQuestTypeEnum::CompleteLevelClassicMode;
constexpr DailyQuestTypeEnum Battle = DailyQuestTypeEnum::CompleteLevelBattleMode;

// Completion is derived from the numbers, so a row cannot contradict itself: 3 of 3 is complete, 1
// of 3 is not. Collected is a separate flag and starts false. The result is also compared as a
// whole record with what the controller holds, so its fixed fields matter too.
DailyQuestData Quest(int32_t id, DailyQuestTypeEnum type, int32_t progress, int32_t need, int64_t reward, bool claimed = false) {
    return DailyQuestData{id, type, progress, need, -1, reward, progress >= need, claimed, true};
}

// Adds quest set-up and level-winning helpers to the fixture. Quests() searches the world on each
// call and can give null until the scene has its controller, so waits test it first; Config()
// dereferences it and needs a booted scene. Now() follows the wall clock that the cases shift, and
// TimeText() writes a time with the current culture, the same one the save check parses with.
class DailyQuestFlow : public Tests::ClassicFlowTest {
protected:
    DailyQuestController* Quests() { return run.World().FindObjectOfType<DailyQuestController>(); }
    const DailyQuestConfig& Config() { return Quests()->Config(); }
    Engine::DateTime Now() { return run.Wall().LocalNow(); }
    std::string TimeText(Engine::DateTime at) { return Engine::Culture::Current().FormatDateTime(at); }

    // A returning player (two levels won) whose saved quests are `quests`, refreshing at `nextRefresh`
    // (the stored text), who has seen the first popup; then a fresh start on that save.
    void BootWithQuests(std::vector<DailyQuestData> quests, const std::function<std::string(Engine::DateTime now)>& nextRefresh,
                        const std::function<void(DataManager&)>& more = {}) {
        // The callback runs during the first of two boots, so `nextRefresh` sees the clock before
        // the restart, and the time the second boot takes already counts against it. `more` runs
        // last and can override what was set before it, such as the level counter.
        BootHomeWithProgress(2, 0, [&](DataManager& data) {
            data.SetDailyQuestData(quests);
            data.SetTimeNextUpdateDailyQuest(nextRefresh(Now()));
            data.CompleteFirstDailyQuestShow();
            if (more) more(data);
        });
        // The quests may take some frames to appear after the boot. The wait sits here so that the
        // cases can index DailyQuests() straight away.
        ASSERT_TRUE(StepUntil([this] { return Quests() && !Quests()->DailyQuests().empty(); }, 3.0));
    }
    std::string InAnHour(Engine::DateTime now) { return TimeText(now.AddSeconds(3600)); }

    // Starts from the menu, unlike the Classic flow's helper, and stops with false at the first
    // step that fails. It swipes one face per pass, with 1.2 s for the board to turn in between,
    // and succeeds only when the level is won and its screen is shown.
    bool PlayLevelToWin() {
        if (!WaitShown<ScreenMenu>() || !TapWhenReady<ScreenMenu>("playButton") || !WaitForPlay()) return false;
        for (int face = 0; face < 2 && State() == StateGameEnum::Game; ++face) {
            finger.SwipeRaisedRows();
            run.StepSeconds(1.2);
        }
        return State() == StateGameEnum::Pause && WaitShown<ScreenWin>(2.0);
    }
    // Waits 2.2 s for the next button to fade in, taps it and returns once the home scene has been
    // loaded again. Controllers and screens should be fetched anew afterwards.
    bool TakeWinAndReload() {
        ScreenWin* win = Screen<ScreenWin>();
        if (!win) return false;
        run.StepSeconds(2.2);
        return win->NextLevelButton() && finger.TapObject(win->NextLevelButton()->Owner()) && WaitForReload();
    }
    // Counts lines and not occurrences: a line that holds the text twice still adds 1. The log has
    // to be cleared first for the count to cover one stretch of play.
    int CountLog(const std::string& part) {
        int n = 0;
        for (const auto& line : Engine::Log::Captured()) n += line.text.find(part) != std::string::npos;
        return n;
    }
};

TEST_F(DailyQuestFlow, FreshProfileGetsALowMiddleAndHardQuestOfThreeTypesRefreshingOneCooldownLater) {
    BootHome();
    ASSERT_TRUE(StepUntil([this] { return Quests() && !Quests()->DailyQuests().empty(); }, 3.0));
    const auto& quests = Quests()->DailyQuests();
    ASSERT_EQ(quests.size(), 3u);
    std::set<DailyQuestTypeEnum> types;
    for (size_t slot = 0; slot < quests.size(); ++slot) {
        const auto& quest = quests[slot];
        // The slot number serves as the quest's id and, a few lines below, as its difficulty
        // level, so this case relies on the level enum following the slot order.
        EXPECT_EQ(quest.ID(), static_cast<int32_t>(slot));
        types.insert(quest.DailyQuestType());
        // The slot's template is the one of its level and type: its reward and target range match.
        const auto level = static_cast<DailyQuestLevelTypeEnum>(slot);
        const auto& table = Config().DailyQuestTemplateDataset();
        const auto it = std::find_if(table.begin(), table.end(), [&](const auto& t) {
            return t.DailyQuestType() == quest.DailyQuestType() && t.DailyQuestLevelType() == level;
        });
        ASSERT_NE(it, table.end()) << "slot " << slot;
        EXPECT_EQ(quest.Reward(), it->RewardQuest()) << "slot " << slot;
        EXPECT_GE(quest.NeedProgress(), it->ProgressValue().first);
        // The upper end of the range is exclusive, and max() keeps at least one value in it. A
        // range of (2, 5) allows 2 to 4; for (3, 3) the limit becomes 4, so only 3 passes.
        EXPECT_LT(quest.NeedProgress(), std::max(it->ProgressValue().second, it->ProgressValue().first + 1));
        EXPECT_EQ(quest.CurrentProgress(), 0);
    }
    // A set drops duplicates, so three entries for three quests means no type was drawn twice.
    EXPECT_EQ(types.size(), 3u) << "three different types";
    ASSERT_TRUE(Quests()->NextRefresh());
    // The 2 s tolerance leaves room for the time that ran between the drawing of the quests and
    // this check.
    EXPECT_NEAR(Quests()->NextRefresh()->SecondsSince(Now()), Config().QuestCooldown(), 2.0);
    EXPECT_GE(Config().QuestCooldown(), 3600) << "the shipped cooldown is a real game's, not the two-minute default";
    EXPECT_EQ(Data().GetDailyQuestDataset().size(), 3u) << "the quests are saved";
}

TEST_F(DailyQuestFlow, WonClassicLevelsCountFromTheSecondWinOnAndACompletionOpensThePopupFirst) {
    // The first win of a new player does not count.
    BootHome();
    ASSERT_TRUE(WaitForPlay());
    // Played inline because PlayLevelToWin first waits for the menu, and a new player goes into
    // the first level without one.
    for (int face = 0; face < 2 && State() == StateGameEnum::Game; ++face) {
        finger.SwipeRaisedRows();
        run.StepSeconds(1.2);
    }
    ASSERT_EQ(Data().LastLevel(), 1);
    for (const auto& quest : Quests()->DailyQuests()) EXPECT_EQ(quest.CurrentProgress(), 0);

    // From the second win on each win counts once; the one that completes the quest asks for the
    // popup, which opens in place of the menu on the next load.
    Engine::Log::ClearCaptured();
    run.Restart();
    // The helper sets two won levels and the last argument lowers that to one, so the next win is
    // the player's second. Quest 0 needs two wins: the first brings it to 1 of 2 and asks for no
    // popup, the second completes it.
    BootWithQuests({Quest(0, Classic, 0, 2, 50), Quest(1, Arcade, 0, 3, 120), Quest(2, Battle, 0, 3, 300)}, [this](auto now) { return InAnHour(now); },
                   [](DataManager& data) { data.SetIdLevel(1); });
    ASSERT_TRUE(PlayLevelToWin());
    EXPECT_EQ(Quests()->DailyQuests()[0].CurrentProgress(), 1);
    EXPECT_FALSE(GameManager::Instance().NeedShowDailyQuest());
    ASSERT_TRUE(TakeWinAndReload());
    ASSERT_TRUE(WaitShown<ScreenMenu>()) << "no completion yet: the menu";
    ASSERT_TRUE(PlayLevelToWin());
    EXPECT_TRUE(Quests()->DailyQuests()[0].IsComplete());
    // Counts completed quests and not wins: two levels were won here, but only one quest was
    // finished.
    EXPECT_EQ(Data().CountCompleteForUnlock(), 1);
    EXPECT_TRUE(GameManager::Instance().NeedShowDailyQuest());
    ASSERT_TRUE(TakeWinAndReload());
    ASSERT_TRUE(WaitShown<PopupDailyQuest>()) << "a completed quest opens the popup before the menu";
    EXPECT_FALSE(Shown<ScreenMenu>());
    // The request is used up when the popup opens; left set, it would call for the popup again on
    // a later load.
    EXPECT_FALSE(GameManager::Instance().NeedShowDailyQuest()) << "once";
    EXPECT_EQ(Data().GetDailyQuestDataset()[1]._currentProgress, 0) << "Classic wins do not count toward Arcade";
    // Closing it leads to the menu, whose badge counts the quest waiting to be collected.
    ASSERT_TRUE(TapWhenReady<PopupDailyQuest>("closeButton"));
    ASSERT_TRUE(WaitShown<ScreenMenu>());
    // Only quest 0 is complete and uncollected; the other two stand at 0 of 3, so the badge reads
    // 1.
    EXPECT_TRUE(Screen<ScreenMenu>()->IsDailyQuestCountShown());
    EXPECT_EQ(Screen<ScreenMenu>()->DailyQuestCountText(), "1");
}

TEST_F(DailyQuestFlow, CollectPaysOnceWhateverIsPressedAndTheVideoPaysTheMultipliedReward) {
    BootWithQuests({Quest(0, Classic, 3, 3, 10), Quest(1, Arcade, 4, 4, 20), Quest(2, Battle, 5, 5, 30)}, [this](auto now) { return InAnHour(now); });
    ASSERT_TRUE(WaitShown<ScreenMenu>());
    ASSERT_TRUE(TapWhenReady<ScreenMenu>("dailyQuestButton"));
    ASSERT_TRUE(WaitShown<PopupDailyQuest>());
    const int64_t before = Data().Money(), scoreBefore = Data().Score();

    // A video that the player is still watching: the collect buttons wait for it.
    std::function<void()> finish;
    int videos = 0;
    // Keeps the success callback without calling it, so the video counts as still running until
    // the case calls `finish` itself.
    RewardedVideo::SetProvider([&](auto onSuccess, auto, auto) {
        ++videos;
        finish = onSuccess;
    });
    ASSERT_TRUE(TapWhenReady<PopupDailyQuest>("getTripleRewardButton"));
    ASSERT_TRUE(TapWhenReady<PopupDailyQuest>("getTripleRewardButton"));
    // The helper returning true means that the tap was delivered, so all three taps do reach the
    // popup. The single request and the unchanged money then show that they were ignored while the
    // video ran.
    ASSERT_TRUE(TapWhenReady<PopupDailyQuest>("getRewardButton"));
    EXPECT_EQ(videos, 1) << "one video at a time";
    EXPECT_EQ(Data().Money(), before) << "nothing is paid while the video runs";
    ASSERT_TRUE(finish);
    finish();
    run.Step();
    EXPECT_EQ(Data().Money(), before + 180) << "10 + 20 + 30 coins, times 3";
    EXPECT_EQ(Data().Score(), scoreBefore + 180) << "the coins count as score too";
    for (const auto& quest : Quests()->DailyQuests()) EXPECT_TRUE(quest.IsRewardClaimed());
    EXPECT_FALSE(Tests::Finger::FindActive(Screen<PopupDailyQuest>()->Owner(), "getRewardButton")) << "nothing more to collect";
    // The same video finishing twice, or a collect that reaches the controller again, pays nothing.
    finish();
    // Goes to the controller directly, because the popup no longer offers a button to tap.
    Quests()->ClaimReward(false);
    EXPECT_EQ(Data().Money(), before + 180);
}

TEST_F(DailyQuestFlow, PlainCollectPaysOnceAndAFailedVideoPaysNothing) {
    // Only the first quest is complete, so a collect can pay 50 and nothing from the other two.
    BootWithQuests({Quest(0, Classic, 2, 2, 50), Quest(1, Arcade, 0, 4, 120), Quest(2, Battle, 0, 5, 300)}, [this](auto now) { return InAnHour(now); });
    ASSERT_TRUE(WaitShown<ScreenMenu>());
    ASSERT_TRUE(TapWhenReady<ScreenMenu>("dailyQuestButton"));
    ASSERT_TRUE(WaitShown<PopupDailyQuest>());
    const int64_t before = Data().Money();
    ToastMessage::ClearHistory();
    ASSERT_TRUE(TapWhenReady<PopupDailyQuest>("getTripleRewardButton"));  // no ad network: fails at once
    run.Step();
    EXPECT_EQ(Data().Money(), before);
    ASSERT_FALSE(ToastMessage::History().empty());
    ASSERT_TRUE(TapWhenReady<PopupDailyQuest>("getRewardButton"));
    EXPECT_EQ(Data().Money(), before + 50);
    // A short limit of 0.2 s, since this tap is expected to fail; the default would keep the case
    // waiting for 3 s.
    EXPECT_FALSE(TapWhenReady<PopupDailyQuest>("getRewardButton", 0.2)) << "the button goes once collected";
    EXPECT_EQ(Data().Money(), before + 50);
    EXPECT_TRUE(Data().GetDailyQuestDataset()[0]._isRewardClaimed) << "saved as collected";
}

TEST_F(DailyQuestFlow, RefreshAcrossARestartKeepsACompletedUncollectedQuestInItsSlot) {
    // One quest for each situation at refresh time: unfinished, complete but not collected, and
    // collected. Only the middle one should survive.
    BootWithQuests({Quest(0, Classic, 1, 3, 50), Quest(1, Battle, 2, 2, 160), Quest(2, Arcade, 5, 5, 240, true)}, [this](auto now) { return InAnHour(now); });
    // Held as a copy, because the save it comes from is loaded anew by the restart below.
    const std::string stored = Data().GetCurrentData().PlayerData.DailyQuestData.TimeNextUpdateQuest;
    // The player closes the game and comes back once the refresh time has passed.
    run.Restart();
    // The clock moves after the restart and before the boot, so the time runs out while the game
    // is closed and the refresh has to happen on loading. The extra 30 s puts it clearly past the
    // stored hour.
    run.Wall().Shift(3600 + 30);
    BootHome();
    ASSERT_TRUE(StepUntil([this] { return Quests() && !Quests()->DailyQuests().empty(); }, 3.0));
    run.Step();
    const auto& quests = Quests()->DailyQuests();
    ASSERT_EQ(quests.size(), 3u);
    EXPECT_NE(Data().GetCurrentData().PlayerData.DailyQuestData.TimeNextUpdateQuest, stored) << "refreshed";
    // Compares the whole record, so progress, target and reward must all be unchanged and not just
    // the type.
    EXPECT_EQ(quests[1].QuestData(), Quest(1, Battle, 2, 2, 160)) << "complete, not collected: kept in slot 1";
    for (size_t slot : {0u, 2u}) {
        EXPECT_EQ(quests[slot].CurrentProgress(), 0) << "slot " << slot << " is new";
        EXPECT_NE(quests[slot].DailyQuestType(), Battle) << "the kept quest's type is not drawn again";
        EXPECT_FALSE(quests[slot].IsRewardClaimed());
    }
    EXPECT_NEAR(Quests()->NextRefresh()->SecondsSince(Now()), Config().QuestCooldown(), 2.0);
}

TEST_F(DailyQuestFlow, WaitingInTheMenuRefreshesWhenTheWallClockPassesTheTime) {
    BootWithQuests({Quest(0, Classic, 1, 3, 50), Quest(1, Arcade, 1, 4, 120), Quest(2, Battle, 1, 5, 300)}, [this](auto now) { return InAnHour(now); });
    ASSERT_TRUE(WaitShown<ScreenMenu>());
    ASSERT_TRUE(TapWhenReady<ScreenMenu>("dailyQuestButton"));
    ASSERT_TRUE(WaitShown<PopupDailyQuest>());
    const std::string timer = Screen<PopupDailyQuest>()->TimerText();
    // The hour was stored during the first boot. Reaching the popup takes some seconds but less
    // than a minute, so the timer has to show 59 minutes and something.
    EXPECT_NE(timer.find("59:"), std::string::npos) << timer;
    // Leaves slightly under 30 s, as the boot and the walk to the popup have already used a few.
    // The next check accepts 20 to 29 s left, and the 30 s stepped after it run past the refresh
    // time.
    run.Wall().Shift(3600 - 30);
    run.Step();
    EXPECT_NE(Screen<PopupDailyQuest>()->TimerText().find("00:2"), std::string::npos) << Screen<PopupDailyQuest>()->TimerText();
    EXPECT_EQ(Quests()->DailyQuests()[0].CurrentProgress(), 1) << "not yet";
    run.StepSeconds(30);
    for (const auto& quest : Quests()->DailyQuests()) EXPECT_EQ(quest.CurrentProgress(), 0);
    // The popup's rows follow the new quests.
    const auto& rows = Screen<PopupDailyQuest>()->QuestElements();
    ASSERT_EQ(rows.size(), 3u);
    // Compares the row with the controller's new quest, so a popup still showing the old set would
    // fail even though the controller had refreshed.
    EXPECT_EQ(rows[0]->CurrentDailyQuest()->QuestData(), Quests()->DailyQuests()[0].QuestData());
}

TEST_F(DailyQuestFlow, AClockMovedBackOrAnUnreadableTimeNeverHoldsTheQuestsLongerThanOneCooldown) {
    const std::vector<DailyQuestData> saved = {Quest(0, Classic, 1, 3, 50), Quest(1, Arcade, 1, 4, 120), Quest(2, Battle, 1, 5, 300)};
    // `stored` builds the saved refresh text from the clock at set-up, and `shiftAfterBootSec`
    // moves the clock once the quests are loaded; 0 leaves it alone.
    struct Case {
        const char* what;
        std::function<std::string(Engine::DateTime)> stored;
        double shiftAfterBootSec;
    };
    // In the last case the stored time is one hour ahead. Moving the clock back a week makes it
    // seven days and an hour ahead, and the controller has to cut that down to one cooldown.
    const std::vector<Case> cases = {
        {"a time that cannot be read", [](Engine::DateTime) { return std::string("31/31/31 99:99"); }, 0.0},
        {"a time a year ahead", [this](Engine::DateTime now) { return TimeText(now.AddDays(365)); }, 0.0},
        {"the clock moved back a week while playing", [this](Engine::DateTime now) { return InAnHour(now); }, -7 * 86400.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each round, so the single expected log line is not mixed with those of the
        // round before.
        Engine::Log::ClearCaptured();
        BootWithQuests(saved, c.stored);
        if (c.shiftAfterBootSec != 0) {
            run.Wall().Shift(c.shiftAfterBootSec);
            // The controller has to run a frame to notice that the clock has moved.
            run.Step();
        }
        run.Step();
        ASSERT_TRUE(Quests()->NextRefresh());
        EXPECT_NEAR(Quests()->NextRefresh()->SecondsSince(Now()), Config().QuestCooldown(), 2.0);
        EXPECT_EQ(CountLog("Daily quests:"), 1) << "one log line";
        // Correcting the time must not draw new quests: the records still equal the saved ones,
        // with their progress of 1.
        for (size_t slot = 0; slot < saved.size(); ++slot) EXPECT_EQ(Quests()->DailyQuests()[slot].QuestData(), saved[slot]) << "progress kept";
        // The capped time is what the save keeps, so a restart does not bring the old one back.
        Engine::DateTime reread;
        EXPECT_TRUE(Engine::Culture::Current().TryParseDateTime(Data().GetCurrentData().PlayerData.DailyQuestData.TimeNextUpdateQuest, reread));
        // One cooldown later the quests refresh.
        run.Wall().Shift(Config().QuestCooldown());
        // Progress falling from 1 to 0 is the sign that new quests were drawn once the cooldown
        // had passed.
        run.Step(2);
        EXPECT_EQ(Quests()->DailyQuests()[0].CurrentProgress(), 0);
        // BootWithQuests begins with a boot of its own, so each round leaves a restarted run
        // behind. The shifted clock carries over, which does no harm because the next stored time
        // is built from the current one.
        run.Restart();
    }
}

TEST_F(DailyQuestFlow, TheThirdCompletedQuestUnlocksOneAvatarOnceAndShowsIt) {
    // Quest 0 is one win short of completion, so a single level finishes it while the others stay
    // open.
    const std::vector<DailyQuestData> quests = {Quest(0, Classic, 1, 2, 50), Quest(1, Arcade, 0, 4, 120), Quest(2, Battle, 0, 5, 300)};
    struct Case {
        const char* what;
        bool allUnlocked;
    };
    for (const Case& c : {Case{"avatars left to win", false}, Case{"every avatar already won", true}}) {
        SCOPED_TRACE(c.what);
        // Two completions are recorded in advance, so the one from the level won below is the
        // third, which makes an avatar due.
        BootWithQuests(quests, [this](auto now) { return InAnHour(now); }, [&c](DataManager& data) {
            data.CompleteQuest();
            data.CompleteQuest();
            if (c.allUnlocked)
                for (int32_t v = 0; v < Common::GameLogic::AvatarSystem::AvatarVariantCount; ++v) data.UnlockAvatar(static_cast<AvatarVariantType>(v));
        });
        // Taken after the boot, so it already includes avatars that were unlocked during set-up.
        const size_t unlockedBefore = Data().PlayerData().AvatarData.UnlockAvatarTypes.size();
        ASSERT_TRUE(PlayLevelToWin());
        EXPECT_EQ(Data().CountCompleteForUnlock(), 3) << "the third completion";
        ASSERT_TRUE(TakeWinAndReload());
        ASSERT_TRUE(WaitShown<PopupDailyQuest>());
        ASSERT_TRUE(TapWhenReady<PopupDailyQuest>("getRewardButton"));
        run.StepSeconds(0.5);
        // A reference into the live data and not a copy, so the size check after the repeated
        // requests sees whatever they might have added.
        const auto& unlocked = Data().PlayerData().AvatarData.UnlockAvatarTypes;
        if (c.allUnlocked) {
            EXPECT_EQ(unlocked.size(), unlockedBefore);
            // The count is reset only when an avatar is granted. With none left it stays at 3,
            // while the other round ends at 0.
            EXPECT_EQ(Data().CountCompleteForUnlock(), 3) << "nothing to grant: the count keeps growing";
            EXPECT_FALSE(Shown<PopupNewSkin>());
        } else {
            ASSERT_EQ(unlocked.size(), unlockedBefore + 1) << "one avatar";
            // The newest unlock is at the end of the list, so back() is the avatar that was just
            // won.
            EXPECT_EQ(Data().PlayerData().AvatarData.CurrentAvatarType, unlocked.back()) << "and it is worn at once";
            EXPECT_EQ(Data().CountCompleteForUnlock(), 0);
            ASSERT_TRUE(WaitShown<PopupNewSkin>(1.0)) << "the new avatar is shown";
            EXPECT_FALSE(Shown<PopupDailyQuest>());
            // Asking again (the popup's avatar button, another collect) grants nothing more.
            Quests()->GetSpecialReward();
            Quests()->ClaimReward(false);
            EXPECT_EQ(unlocked.size(), unlockedBefore + 1);
            ASSERT_TRUE(TapWhenReady<PopupNewSkin>("closeButton"));
            EXPECT_TRUE(WaitShown<ScreenMenu>());
        }
        run.Restart();
    }
}

}  // namespace

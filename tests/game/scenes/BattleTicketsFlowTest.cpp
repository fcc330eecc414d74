#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "game/modes/classic/FidgetGame.h"
#include "game/ui/screens/battle/ScreenFailBattleMode.h"
#include "game/ui/screens/home/ScreenFoundBot.h"
#include "game/ui/screens/home/ScreenInformationTickets.h"
#include "game/ui/screens/home/ScreenNotEnoughTickets.h"
#include "game/util/ToastMessage.h"
#include "tests/game/scenes/BattleFlowFixture.h"

// Tickets through the real home scene: the refill clock on the device's wall clock, its catch-up
// at start, the reminders, the entry to a battle for a ticket or a video, and a clock the player
// moves back or far ahead.

namespace {

using Common::BaseLogic::UISystem::MainScreen::ScreenFoundBot;
using Common::BaseLogic::UISystem::MainScreen::ScreenInformationTickets;
using Common::BaseLogic::UISystem::MainScreen::ScreenNotEnoughTickets;
using Common::GameLogic::DefaultMode::MainSystem::FidgetGame;

int CountLogged(const std::string& part) {
    int n = 0;
    for (const auto& line : Engine::Log::Captured()) n += line.text.find(part) != std::string::npos;
    return n;
}

class BattleTickets : public Tests::BattleFlowTest {
protected:
    std::string Due(double secondsFromNow) { return BattleController::FormatDueTime(Now().AddSeconds(secondsFromNow)); }
    // Seconds from now to the stored due time (NaN when none is stored).
    double DueInSec() {
        const auto due = StoredDue();
        return due ? due->SecondsSince(Now()) : std::nan("");
    }
};

TEST_F(BattleTickets, AFreshProfileHoldsThreeTicketsAndRunsNoClock) {
    WriteSave();
    ASSERT_TRUE(OpenHomeMenu());
    EXPECT_EQ(BattleData().Tickets, 3);
    EXPECT_FALSE(Tickets()->IsTimerRunning());
    EXPECT_EQ(BattleData().TimeNextGetTicket, "");
    EXPECT_FALSE(Reminder(AddTicketsId));
    EXPECT_EQ(Screen<ScreenMenu>()->Tickets().ShownTickets(), 3);
    // The player is named once, "PLAYER #" and four digits, and keeps the name.
    const std::string nick = BattleData().NickName;
    ASSERT_EQ(nick.size(), std::string("PLAYER #0000").size());
    EXPECT_EQ(nick.rfind("PLAYER #", 0), 0u);
    run.Restart();
    ASSERT_TRUE(OpenHomeMenu());
    EXPECT_EQ(BattleData().NickName, nick);
}

TEST_F(BattleTickets, SpendingFromFullStartsAFourHourWaitAndSpendsOneTicketPerBattleEntered) {
    WriteSave();
    ASSERT_TRUE(OpenHomeMenu());
    ASSERT_TRUE(TapWhenReady<ScreenMenu>("openBattleModeButton"));
    run.Step();
    EXPECT_EQ(BattleData().Tickets, 2);
    EXPECT_NEAR(DueInSec(), WaitSec, 1.5);
    ASSERT_TRUE(Reminder(AddTicketsId));
    EXPECT_EQ(*Reminder(AddTicketsId), *StoredDue());
    EXPECT_TRUE(Tickets()->IsTimerRunning());
    // A second Battle (a double tap, a late callback) while the search runs enters nothing more.
    run.World().FindObjectOfType<FidgetGame>()->OnLoadBattleMode();
    Screen<ScreenFoundBot>()->OnLoadLevelAction();
    EXPECT_EQ(BattleData().Tickets, 2);
    ASSERT_TRUE(WaitForReloadTo(GameManager::GAME_BATTLE_MODE_SCENE_NAME));
    run.StepSeconds(1.0);
    EXPECT_EQ(BattleData().Tickets, 2);
    // The battle scene honours the wait begun in the home scene.
    EXPECT_NEAR(DueInSec(), WaitSec - 1.0, 30.0);
}

// The catch-up at start, for a wait begun some time before the app opens.
TEST_F(BattleTickets, TheCatchUpAtStartGrantsWholeWaitsAndStartsAFreshOne) {
    const struct {
        const char* what;
        int tickets;
        double dueInSec;  // the stored due time, from the start
        int ticketsAfter;
        bool clockAfter;
        double dueAfterSec;  // NaN: nothing stored
    } cases[] = {
        {"begun 9 h ago: two tickets, a fresh wait", 0, -5 * 3600.0, 2, true, WaitSec},
        {"begun 20 h ago: five earned, three kept", 0, -16 * 3600.0, 3, false, std::nan("")},
        {"due in an hour: nothing yet", 1, 3600.0, 1, true, 3600.0},
        {"due exactly now: one ticket", 2, 0.0, 3, false, std::nan("")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The run before ends first: it writes what it still holds.
        run.Restart();
        WriteSave({{"Tickets", c.tickets}, {"TimeNextGetTicket", Due(c.dueInSec)}});
        ASSERT_TRUE(OpenHomeMenu());
        EXPECT_EQ(BattleData().Tickets, c.ticketsAfter);
        EXPECT_EQ(Tickets()->IsTimerRunning(), c.clockAfter);
        if (std::isnan(c.dueAfterSec)) {
            EXPECT_EQ(BattleData().TimeNextGetTicket, "");
            EXPECT_FALSE(Reminder(AddTicketsId));
        } else {
            EXPECT_NEAR(DueInSec(), c.dueAfterSec, 10.0);
            // The start withdraws every reminder; a wait carried into this run gets its own back.
            ASSERT_TRUE(Reminder(AddTicketsId));
            EXPECT_EQ(*Reminder(AddTicketsId), *StoredDue());
        }
    }
}

TEST_F(BattleTickets, TheClockMovedNineHoursAheadAcrossARestartGrantsTwoAndAFreshWait) {
    WriteSave({{"Tickets", 0}, {"TimeNextGetTicket", Due(WaitSec)}});
    ASSERT_TRUE(OpenHomeMenu());
    EXPECT_EQ(BattleData().Tickets, 0);
    run.Restart();
    run.Wall().Shift(9 * 3600.0);
    ASSERT_TRUE(OpenHomeMenu());
    EXPECT_EQ(BattleData().Tickets, 2);
    EXPECT_EQ(CountLogged("AddTickets=2"), 1);
    EXPECT_NEAR(DueInSec(), WaitSec, 10.0);
    EXPECT_EQ(Screen<ScreenMenu>()->Tickets().ShownTickets(), 2);
}

TEST_F(BattleTickets, ReachingTheCapStopsTheClockAndWithdrawsTheReminder) {
    WriteSave();
    ASSERT_TRUE(OpenHomeMenu());
    ASSERT_TRUE(TapWhenReady<ScreenMenu>("openBattleModeButton"));
    run.Step();
    ASSERT_TRUE(Reminder(AddTicketsId));
    // The ticket falls due while the app runs: it is granted, the cap stops the clock, and the
    // reminder, due now, is withdrawn rather than shown.
    run.Wall().Shift(WaitSec);
    run.Step(3);
    EXPECT_EQ(BattleData().Tickets, 3);
    EXPECT_FALSE(Tickets()->IsTimerRunning());
    EXPECT_EQ(BattleData().TimeNextGetTicket, "");
    EXPECT_FALSE(Reminder(AddTicketsId));
    EXPECT_TRUE(run.Notifications().ShowDue(Now().AddSeconds(60)).empty());
}

TEST_F(BattleTickets, TheTicketsFullReminderIsScheduledInTheBackgroundWithATicketAndWithdrawnOnReturn) {
    for (const int tickets : {2, 0}) {
        SCOPED_TRACE(tickets);
        run.Restart();
        WriteSave({{"Tickets", tickets}, {"TimeNextGetTicket", Due(1000)}});
        ASSERT_TRUE(OpenHomeMenu());
        run.Rt().SetPaused(true);
        run.Step();
        if (tickets > 0) {
            ASSERT_TRUE(Reminder(AllTicketsId));
            EXPECT_NEAR(Reminder(AllTicketsId)->SecondsSince(Now()), 600.0, 1.0);
        } else {
            EXPECT_FALSE(Reminder(AllTicketsId));
        }
        run.Rt().SetPaused(false);
        run.Step();
        EXPECT_FALSE(Reminder(AllTicketsId));
    }
}

TEST_F(BattleTickets, WithoutATicketTheVideoStandsInForOneBattleAndAddsNone) {
    WriteSave({{"Tickets", 0}, {"TimeNextGetTicket", Due(3600)}});
    ASSERT_TRUE(OpenHomeMenu());
    ASSERT_TRUE(TapWhenReady<ScreenMenu>("openBattleModeButton"));
    ASSERT_TRUE(WaitShown<ScreenNotEnoughTickets>());
    EXPECT_FALSE(Shown<ScreenMenu>());
    // No ad to show: a toast, the offer stays, nothing is entered.
    ToastMessage::ClearHistory();
    ASSERT_TRUE(TapWhenReady<ScreenNotEnoughTickets>("getAdsTicketsButton"));
    run.StepSeconds(0.5);
    ASSERT_FALSE(ToastMessage::History().empty());
    EXPECT_TRUE(Shown<ScreenNotEnoughTickets>());
    EXPECT_FALSE(Shown<ScreenFoundBot>());
    // A watched video: the search, then the battle scene, the tickets as they were.
    RewardedVideo::SetProvider([](auto onSuccess, auto, auto) { onSuccess(); });
    ASSERT_TRUE(TapWhenReady<ScreenNotEnoughTickets>("getAdsTicketsButton"));
    ASSERT_TRUE(WaitShown<ScreenFoundBot>());
    ASSERT_TRUE(WaitForBattleScene());
    EXPECT_EQ(BattleData().Tickets, 0);
    EXPECT_NEAR(DueInSec(), 3600.0, 30.0);
}

TEST_F(BattleTickets, TheTicketScreenCountsDownToTheNextTicketAndSwitchesAtTheCap) {
    WriteSave({{"Tickets", 2}, {"TimeNextGetTicket", Due(WaitSec)}});
    ASSERT_TRUE(OpenHomeMenu());
    ASSERT_TRUE(TapWhenReady<ScreenMenu>("openTicketsButton"));
    ASSERT_TRUE(WaitShown<ScreenInformationTickets>());
    auto* information = Screen<ScreenInformationTickets>();
    EXPECT_FALSE(information->IsMaxTicketsLayout());
    const auto text = [&](const char* node) { return Tests::Finger::FindActive(information->Owner(), node); };
    ASSERT_TRUE(text("timerGetTicketsText"));
    EXPECT_EQ(text("timerGetTicketsText")->GetComponent<Engine::Label>()->Text().substr(0, 5), "03:59");
    EXPECT_TRUE(text("getAdsTicketsButton"));
    EXPECT_FALSE(text("startForTicketButton"));
    run.Wall().Shift(WaitSec);
    run.Step(3);
    EXPECT_TRUE(information->IsMaxTicketsLayout());
    EXPECT_TRUE(text("startForTicketButton"));
    EXPECT_FALSE(text("getAdsTicketsButton"));
    // At the cap it starts a battle for a ticket, once.
    ASSERT_TRUE(TapWhenReady<ScreenInformationTickets>("startForTicketButton"));
    run.Step();
    EXPECT_EQ(BattleData().Tickets, 2);
    ASSERT_TRUE(WaitShown<ScreenFoundBot>());
    EXPECT_EQ(BattleData().Tickets, 2);
}

// The player's clock is theirs to move: back, or far ahead. Tickets stay within 0..cap and the
// next one is never further away than one full wait.
TEST_F(BattleTickets, AClockMovedBackOrFarAheadNeverBreaksTheCounts) {
    WriteSave({{"Tickets", 1}, {"TimeNextGetTicket", Due(WaitSec * 0.5)}});
    ASSERT_TRUE(OpenHomeMenu());
    run.Wall().Shift(-10 * 24 * 3600.0);
    run.Step(2);
    EXPECT_EQ(BattleData().Tickets, 1);
    EXPECT_LE(DueInSec(), WaitSec + 1.0);
    EXPECT_GT(DueInSec(), WaitSec - 5.0);
    EXPECT_GE(CountLogged("the clock moved back"), 1);
    ASSERT_TRUE(Reminder(AddTicketsId));
    EXPECT_EQ(*Reminder(AddTicketsId), *StoredDue());
    // Moved back while the app was closed: the stored due time lies days ahead; it is brought
    // back too.
    run.Restart();
    WriteSave({{"Tickets", 1}, {"TimeNextGetTicket", Due(3 * 24 * 3600.0)}});
    ASSERT_TRUE(OpenHomeMenu());
    EXPECT_EQ(BattleData().Tickets, 1);
    EXPECT_LE(DueInSec(), WaitSec + 1.0);
    // Far ahead: the cap, no more.
    run.Restart();
    run.Wall().Shift(4000 * 24 * 3600.0);
    ASSERT_TRUE(OpenHomeMenu());
    EXPECT_EQ(BattleData().Tickets, 3);
    EXPECT_FALSE(Tickets()->IsTimerRunning());
}

TEST_F(BattleTickets, ADueTimeThatCannotBeReadRestartsTheWait) {
    for (const char* stored : {"not a time", "31/31/2026 99:99:99", "2026-12-25T18:00:00"}) {
        SCOPED_TRACE(stored);
        run.Restart();
        WriteSave({{"Tickets", 0}, {"TimeNextGetTicket", stored}});
        ASSERT_TRUE(OpenHomeMenu());
        EXPECT_EQ(BattleData().Tickets, 0);
        EXPECT_TRUE(Tickets()->IsTimerRunning());
        EXPECT_NEAR(DueInSec(), WaitSec, 10.0);
        ASSERT_TRUE(Reminder(AddTicketsId));
        EXPECT_GE(CountLogged("cannot be read"), 1);
    }
}

// ---- the entry ticket of a battle the run never raced comes back, once ----------------------------

// How far a battle entered for a ticket from the home menu got before the app was killed.
enum class KilledAt { Search, Loading, Count, Race };

struct KillAfterEntry {
    const char* when;
    KilledAt at;
    int ticketsAfter;  // on every later start
};

void PrintTo(const KillAfterEntry& c, std::ostream* os) { *os << c.when; }

class KillingTheRunAfterABattleEntry : public BattleTickets, public ::testing::WithParamInterface<KillAfterEntry> {
protected:
    // Runs the entered battle on to the moment of the kill; false when it never got there.
    bool RunOnTo(KilledAt at) {
        switch (at) {
            case KilledAt::Search: return Shown<ScreenFoundBot>();
            case KilledAt::Loading:
                return StepUntil([this] { return Scene() == GameManager::LOADING_SCENE_NAME; }, HomeSceneTimeoutSec) &&
                       StepUntil([this] { return Scene() == GameManager::GAME_BATTLE_MODE_SCENE_NAME; }, 0.5);
            case KilledAt::Count: return WaitForBattleScene() && WaitShown<ScreenMenuBattleMode>(HomeSceneTimeoutSec);
            case KilledAt::Race: return WaitForBattleScene() && WaitForRace();
        }
        return false;
    }
};

TEST_P(KillingTheRunAfterABattleEntry, GivesAnUnracedBattlesTicketBackOnceAndKeepsARacedOneSpent) {
    const KillAfterEntry c = GetParam();
    WriteSave();
    ASSERT_TRUE(OpenHomeMenu());
    ASSERT_TRUE(TapWhenReady<ScreenMenu>("openBattleModeButton"));
    run.Step();
    ASSERT_TRUE(Shown<ScreenFoundBot>());
    // A second Battle and the device's back while the search runs spend nothing more.
    run.World().FindObjectOfType<FidgetGame>()->OnLoadBattleMode();
    run.Rt().Input().EnqueueBack();
    run.Step();
    EXPECT_EQ(BattleData().Tickets, 2);
    ASSERT_TRUE(RunOnTo(c.at));
    // Past the deferred write: the spent ticket is on disk.
    run.StepSeconds(1.2);
    EXPECT_EQ(BattleData().Tickets, 2);
    run.Kill();
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        ASSERT_TRUE(OpenHomeMenu());
        EXPECT_EQ(BattleData().Tickets, c.ticketsAfter);
        EXPECT_EQ(BattleData().PendingBattleTicket, 0) << "nothing left to give back";
        EXPECT_EQ(Screen<ScreenMenu>()->Tickets().ShownTickets(), c.ticketsAfter);
        // Back at the cap the refill clock stops and its reminder is withdrawn; one below it runs on.
        EXPECT_EQ(Tickets()->IsTimerRunning(), c.ticketsAfter < 3);
        if (c.ticketsAfter == 3) EXPECT_FALSE(Reminder(AddTicketsId));
        run.Restart();
    }
    EXPECT_EQ(CountLogged("its ticket is given back"), c.ticketsAfter == 3 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, KillingTheRunAfterABattleEntry,
                         ::testing::Values(KillAfterEntry{"killed during the opponent search", KilledAt::Search, 3},
                                           KillAfterEntry{"killed while the battle scene loads", KilledAt::Loading, 3},
                                           KillAfterEntry{"killed during the 3-2-1 count", KilledAt::Count, 3},
                                           KillAfterEntry{"killed mid-race: forfeited, as leaving is", KilledAt::Race, 2}));

TEST_F(BattleTickets, TheNextBattleForATicketIsKeptUntilItsRaceToo) {
    WriteSave({{"Tickets", 2}, {"TimeNextGetTicket", Due(WaitSec)}});
    ASSERT_TRUE(OpenHomeMenu());
    ASSERT_TRUE(EnterBattleFromMenu());
    ASSERT_TRUE(WaitForRace());
    EXPECT_EQ(BattleData().PendingBattleTicket, 0);
    EXPECT_EQ(BattleData().Tickets, 1);
    // Lost on the opponent's clock, then the next battle for the last ticket.
    run.StepSeconds(Battle()->TimeBots() + 1.0);
    ASSERT_TRUE(WaitShown<Common::BaseLogic::UISystem::BattleScreen::ScreenFailBattleMode>(3.0));
    ASSERT_TRUE(TapWhenReady<Common::BaseLogic::UISystem::BattleScreen::ScreenFailBattleMode>("startForTicketButton"));
    run.Step();
    EXPECT_EQ(BattleData().Tickets, 0);
    EXPECT_EQ(BattleData().PendingBattleTicket, 1);
    run.StepSeconds(1.2);
    run.Kill();
    ASSERT_TRUE(OpenHomeMenu());
    EXPECT_EQ(BattleData().Tickets, 1);
    EXPECT_EQ(BattleData().PendingBattleTicket, 0);
}

TEST_F(BattleTickets, TicketsAboveTheCapInTheSaveAreBroughtToTheCap) {
    WriteSave({{"Tickets", 40}});
    ASSERT_TRUE(OpenHomeMenu());
    EXPECT_EQ(BattleData().Tickets, 3);
    EXPECT_FALSE(Tickets()->IsTimerRunning());
}

}  // namespace

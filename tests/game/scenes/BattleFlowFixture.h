#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/data/Base64.h"
#include "game/modes/arcade/BubbleArcadeItem.h"
#include "game/modes/arcade/FidgetArcadeModel.h"
#include "game/modes/battle/FidgetBattleGame.h"
#include "game/modes/battle/LevelController.h"
#include "game/services/BattleController.h"
#include "game/ui/screens/battle/ScreenMenuBattleMode.h"
#include "game/ui/screens/home/ScreenMenu.h"
#include "tests/game/scenes/ClassicFlowFixture.h"
#include "tests/support/ArcadeBubbles.h"

namespace Tests {

// Battle played through the real scenes with a finger: a player with a won Classic level (so the
// home scene opens on its menu) and the battle values the case writes into the save.
class BattleFlowTest : public ClassicFlowTest {
protected:
    using BattleController = Common::GameLogic::BattleSystem::BattleController;
    using BattleLevels = Common::GameLogic::BattleMode::LevelSystem::LevelController;
    using FidgetBattleGame = Common::GameLogic::BattleMode::MainSystem::FidgetBattleGame;
    using BubbleArcadeItem = Common::GameLogic::ArcadeMode::ObjectSystem::BubbleArcadeItem;
    using ScreenMenu = Common::BaseLogic::UISystem::MenuScreen::ScreenMenu;
    using ScreenMenuBattleMode = Common::BaseLogic::UISystem::BattleScreen::ScreenMenuBattleMode;

    static constexpr double WaitSec = 14400.0;
    static constexpr int AddTicketsId = 100;
    static constexpr int AllTicketsId = 200;

    // The save a returning player starts from; `battle` holds the fields of BattleModeData to set.
    void WriteSave(const nlohmann::json& battle = nlohmann::json::object(), int32_t battlesWon = 0) {
        nlohmann::json battleData = battle;
        if (!battleData.contains("CountCompleteBattle")) battleData["CountCompleteBattle"] = battlesWon;
        const nlohmann::json save = {{"Version", "1.0"},
                                     {"PlayerData",
                                      {{"IdLastLevel", 1},
                                       {"TutorCompleted", true},
                                       {"BattleModeData", battleData},
                                       // A returning player: the first daily-quest popup was seen.
                                       {"DailyQuestData", {{"IsCompleteFirst", true}}}}}};
        std::ofstream(run.DataFile("MainProfile.json"), std::ios::binary) << Common::BaseLogic::Managers::DataSystem::Base64::Encode(save.dump());
    }
    // The home scene on its menu, the ticket clock set up.
    bool OpenHomeMenu() {
        BootHome();
        return WaitShown<ScreenMenu>() && Tickets();
    }
    BattleController* Tickets() {
        auto* tickets = run.World().FindObjectOfType<BattleController>();
        return tickets && tickets->IsInitialized() ? tickets : nullptr;
    }
    BattleLevels* Battle() { return run.World().FindObjectOfType<BattleLevels>(); }
    FidgetBattleGame* BattleGame() { return run.World().FindObjectOfType<FidgetBattleGame>(); }
    const auto& BattleData() { return Data().PlayerData().BattleModeData; }
    Engine::DateTime Now() { return run.Wall().LocalNow(); }

    std::optional<Engine::DateTime> Reminder(int id) {
        for (const auto& n : run.Notifications().Scheduled())
            if (n.Id == id) return n.FireTime;
        return std::nullopt;
    }
    // The stored due time read back, or nullopt when none is stored.
    std::optional<Engine::DateTime> StoredDue() {
        const std::string& text = BattleData().TimeNextGetTicket;
        Engine::DateTime due;
        if (text.empty() || !BattleController::TryParseDueTime(text, due)) return std::nullopt;
        return due;
    }

    // The staged search ends in the battle scene: its load through "loading" and its set-up.
    bool WaitForBattleScene() {
        if (!StepUntil([this] { return Scene() == GameManager::LOADING_SCENE_NAME; }, HomeSceneTimeoutSec)) return false;
        return StepUntil([this] { return Scene() == GameManager::GAME_BATTLE_MODE_SCENE_NAME && BattleGame() && BattleGame()->IsInitial(); },
                         HomeSceneTimeoutSec);
    }
    // From the menu's Battle to the battle scene's count: the search, the load, the set-up.
    bool EnterBattleFromMenu() {
        return TapWhenReady<ScreenMenu>("openBattleModeButton") && WaitForBattleScene() && WaitShown<ScreenMenuBattleMode>(HomeSceneTimeoutSec);
    }
    // The count runs out and the race is on.
    bool WaitForRace() { return WaitForPlay(5.0) && Battle() && Battle()->IsBotRunning(); }

    std::vector<BubbleArcadeItem*> Raised(bool isSuccess) { return ArcadeBubbles::Raised(Battle() ? Battle()->CurrentFidgetModel() : nullptr, isSuccess); }
    void Tap(const BubbleArcadeItem& bubble) { ArcadeBubbles::Tap(run, finger, bubble); }
    // Presses this round's targets, `keepLast` of them left raised.
    void PressRoundTargets(size_t keepLast = 0) {
        std::vector<BubbleArcadeItem*> targets = Raised(true);
        for (size_t i = 0; i + keepLast < targets.size(); ++i) Tap(*targets[i]);
    }
    // Round after round, waiting out each turn, until the battle has its result.
    void WinRace() {
        for (int round = 0; round < 40 && BattleGame() && !BattleGame()->IsEndGame(); ++round) {
            PressRoundTargets();
            run.StepSeconds(BattleLevels::TurnDurationSec + 0.1);
        }
    }
};

}  // namespace Tests

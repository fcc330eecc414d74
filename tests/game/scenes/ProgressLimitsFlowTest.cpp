#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "game/data/Base64.h"
#include "game/ui/screens/classic/ScreenGameDefaultMode.h"
#include "game/ui/screens/home/ScreenMenu.h"
#include "tests/game/scenes/ClassicFlowFixture.h"

// The home scene started on level counters at and past the ends of their range: what a tampered
// file holds, and what a flow could set in memory. The menu must show a sensible level and the
// game must not overflow on its way there.

namespace {

using Common::BaseLogic::Managers::DataSystem::Base64;
using Common::BaseLogic::Managers::DataSystem::CounterLimit;
using Common::BaseLogic::UISystem::GameScreen::ScreenGameDefaultMode;
using Common::BaseLogic::UISystem::MenuScreen::ScreenMenu;

class ProgressLimitsFlow : public Tests::ClassicFlowTest {
protected:
    std::string MenuLevelText() {
        ScreenMenu* menu = Screen<ScreenMenu>();
        return menu ? menu->LevelText() : std::string();
    }
    // The level the game shows: on the menu, or on the game screen when a player on the first
    // level goes straight into it.
    std::string ShownLevel() {
        if (!StepUntil([this] { return Shown<ScreenMenu>() || Shown<ScreenGameDefaultMode>(); }, HomeSceneTimeoutSec)) return "nothing shown";
        run.StepSeconds(0.3);
        if (Shown<ScreenMenu>()) return MenuLevelText();
        return Screen<ScreenGameDefaultMode>()->LevelText();
    }
    void WriteSave(const std::string& playerJson) {
        const nlohmann::json save = {{"Version", "1.0"}, {"PlayerData", nlohmann::json::parse(playerJson)}};
        std::ofstream(run.DataFile("MainProfile.json"), std::ios::binary) << Base64::Encode(save.dump());
    }
};

TEST_F(ProgressLimitsFlow, ATamperedSaveOpensOnALevelTheGameCanShow) {
    const struct {
        const char* player;
        const char* shown;
    } cases[] = {
        {R"({"convertScoreToMoney":false,"IdLastLevel":-5,"TutorCompleted":true,"DailyQuestData":{"IsCompleteFirst":true}})", "Level 1"},
        {R"({"convertScoreToMoney":false,"IdLastLevel":3,"IdLastLevelSecond":-9,"TutorCompleted":true,"DailyQuestData":{"IsCompleteFirst":true}})", "Level 4"},
        {R"({"convertScoreToMoney":false,"IdLastLevel":2147483647,"IdLastLevelSecond":2147483647,"TutorCompleted":true,"DailyQuestData":{"IsCompleteFirst":true}})",
         "Level 2000000001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.player);
        WriteSave(c.player);
        run.Restart();
        BootHome();
        EXPECT_EQ(ShownLevel(), c.shown);
        EXPECT_GE(Data().LastLevel(), 0);
        EXPECT_LE(Data().LastLevel(), CounterLimit);
    }
}

TEST_F(ProgressLimitsFlow, CountersSetToTheTopOfTheirTypeInMemoryDoNotOverflowTheMenu) {
    BootHome();
    run.Step(2);
    ASSERT_TRUE(Data().IsLoaded());
    // The first start saves what its set-up made up (the battle names and the new player's daily
    // quests); that write would bring the counters set below back within their limits before the
    // menu reads them.
    ASSERT_TRUE(StepUntil([this] { return Shown<ScreenMenu>() || Shown<ScreenGameDefaultMode>(); }, HomeSceneTimeoutSec));
    Data().FlushPendingWrite();
    ASSERT_TRUE(StepUntil([this] { return !Data().GetDailyQuestDataset().empty() && !Data().IsDataDirty(); }, 3.0));
    Data().PlayerData().IdLastLevel = std::numeric_limits<int32_t>::max();
    Data().PlayerData().IdLastLevelSecond = std::numeric_limits<int32_t>::max();
    Data().PlayerData().DailyQuestData.IsCompleteFirst = true;  // seen before, so the menu opens
    GameManager::Instance().LoadDefaultMode();
    ASSERT_TRUE(WaitForReload());
    EXPECT_EQ(ShownLevel(), "Level " + std::to_string(std::numeric_limits<int32_t>::max()));
}

}  // namespace

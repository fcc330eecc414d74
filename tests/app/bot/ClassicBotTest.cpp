#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/bot/ClassicBot.h"
#include "app/bot/ClassicBotRun.h"
#include "engine/backend/headless/HeadlessHarness.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/storage/AtomicFile.h"
#include "game/data/DefaultProfile.h"
#include "game/data/SaveFile.h"
#include "game/util/ShortNumberText.h"
#include "tests/support/PopboardProcess.h"
#include "tests/support/ScratchFolder.h"

// The bot plays the real game with pointer input only; what it wins must be what the save holds.

namespace {

using Common::BaseLogic::Managers::DataSystem::DefaultProfile;
using Common::BaseLogic::Managers::DataSystem::GameData;
using Common::BaseLogic::Managers::DataSystem::SaveFile;

Engine::HeadlessHarness::Options OptionsFor(const Tests::ScratchFolder& folder) {
    Engine::HeadlessHarness::Options options;
    options.dataDir = folder.Path();
    options.contentDir = POPBOARD_CONTENT_DIR;
    options.seed = 11;
    return options;
}

std::string ReadText(const std::string& path) { return Engine::AtomicFile::Read(path).value_or(std::string()); }

GameData ReadSave(const Tests::ScratchFolder& folder) {
    GameData data;
    std::string error;
    EXPECT_TRUE(SaveFile::Decode(ReadText(folder.File("MainProfile.json")), data, error)) << error;
    return data;
}

GameData FreshProfile() {
    DefaultProfile profile;
    std::string error;
    EXPECT_TRUE(DefaultProfile::Parse(ReadText(std::string(POPBOARD_CONTENT_DIR) + "/config/DefaultProfile.json"), profile, error)) << error;
    return profile.profileData;
}

// The rewards the win screens paid; each must read on its screen as the game's short number.
int64_t SumShown(const std::vector<App::ClassicBot::ShownWin>& wins) {
    int64_t sum = 0;
    for (const App::ClassicBot::ShownWin& win : wins) {
        EXPECT_GT(win.reward, 0) << "every press scores, so a won level shows a reward";
        EXPECT_EQ(win.rewardText, ShortNumberText::Format(win.reward));
        sum += win.reward;
    }
    return sum;
}

}  // namespace

// The first run starts like a fresh install (consent window, then the first level at once); the
// second picks the saved game up from the menu. Each run's win screens account for every coin and
// point the save gained.
TEST(ClassicBot, PlaysLevelsFromAFreshInstallAndThroughTheMenuAndTheSaveGainsWhatTheWinScreensShowed) {
    Tests::ScratchFolder folder{"bot"};
    const App::ClassicBotRun::Result first = App::ClassicBotRun::Play(1, OptionsFor(folder));
    ASSERT_TRUE(first.finished) << first.error;
    const GameData afterFirst = ReadSave(folder);

    const App::ClassicBotRun::Result second = App::ClassicBotRun::Play(2, OptionsFor(folder));
    ASSERT_TRUE(second.finished) << second.error;
    const GameData afterSecond = ReadSave(folder);

    EXPECT_EQ(first.levels, 1);
    EXPECT_EQ(second.levels, 2);
    EXPECT_EQ(afterFirst.PlayerData.IdLastLevel, 1);
    EXPECT_EQ(afterSecond.PlayerData.IdLastLevel + afterSecond.PlayerData.IdLastLevelSecond, 3);
    EXPECT_EQ(second.lastLevel, afterSecond.PlayerData.IdLastLevel);
    EXPECT_EQ(second.lastLevelSecond, afterSecond.PlayerData.IdLastLevelSecond);

    ASSERT_EQ(first.winsShown.size(), 1u);
    ASSERT_EQ(second.winsShown.size(), 2u);
    // A fresh profile's coins and score, plus the first win; then plus the next two.
    const GameData fresh = FreshProfile();
    const int64_t firstWon = SumShown(first.winsShown);
    const int64_t secondWon = SumShown(second.winsShown);
    EXPECT_EQ(afterFirst.PlayerData.Money - fresh.PlayerData.Money, firstWon);
    EXPECT_EQ(afterFirst.PlayerData.Score - fresh.PlayerData.Score, firstWon);
    EXPECT_EQ(afterSecond.PlayerData.Money - afterFirst.PlayerData.Money, secondWon);
    EXPECT_EQ(afterSecond.PlayerData.Score - afterFirst.PlayerData.Score, secondWon);

    EXPECT_GE(second.presses, 2 * 2) << "a board has bubbles on both faces";
    EXPECT_GT(second.frames, 0u);
    // Every frame counted a whole frame of game time (nothing paused the game), up to the float
    // rounding of the frame time, which grows with the frames.
    EXPECT_NEAR(second.gameSeconds, static_cast<double>(second.frames) * Engine::HeadlessHarness::FrameSec, 1e-6 + 1e-9 * static_cast<double>(second.frames));
}

// Nothing the bot knows is on screen: it says so once a minute of game time has passed, naming
// the scene, and never before.
TEST(ClassicBot, ReportsStuckAfterAMinuteWithoutProgressAndSaysWhatWasUp) {
    Tests::ScratchFolder folder{"bot-stuck"};
    Engine::HeadlessHarness harness(OptionsFor(folder));
    harness.Runtime().Scenes().Register("nothing_to_tap", [](Engine::World& world) {
        world.CreateObject("Main Camera")->AddComponent<Engine::Camera>();
    });
    harness.Boot("nothing_to_tap");
    int samples = 0;
    App::ClassicBot bot(harness.Runtime(), [&samples](const Engine::PointerInput&) { ++samples; });
    const int framesToStuck = static_cast<int>(App::ClassicBot::StuckAfterSec / Engine::HeadlessHarness::FrameSec);
    for (int frame = 0; frame < framesToStuck - 2; ++frame) {
        bot.BeforeFrame();
        harness.StepFrames(1);
        bot.AfterFrame();
    }
    EXPECT_FALSE(bot.IsStuck());
    for (int frame = 0; frame < 4; ++frame) {
        bot.BeforeFrame();
        harness.StepFrames(1);
        bot.AfterFrame();
    }
    EXPECT_TRUE(bot.IsStuck());
    EXPECT_NE(bot.Situation().find("'nothing_to_tap'"), std::string::npos) << bot.Situation();
    EXPECT_EQ(samples, 0) << "with nothing to press or tap the finger stays off the screen";
    EXPECT_EQ(bot.LevelsCompleted(), 0);
}

// The executable's bot mode: one JSON line with the figures, or a usage error.
TEST(ClassicBotProcess, PrintsOneLineOfFiguresAndRefusesABadLevelCount) {
    ASSERT_TRUE(Tests::PopboardExists()) << "build the popboard executable first: " << Tests::PopboardPath();
    Tests::ScratchFolder folder{"bot-process"};
    const auto run = Tests::RunPopboard("--headless --bot 1 --seed 4 --data-dir '" + folder.Path() + "'");
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.stdoutLines.size(), 1u);
    const nlohmann::json line = nlohmann::json::parse(run.stdoutLines[0], nullptr, false);
    ASSERT_TRUE(line.is_object()) << run.stdoutLines[0];
    for (const char* key : {"levels", "wallSeconds", "gameSeconds", "frames", "presses", "lastLevel", "lastLevelSecond"})
        EXPECT_TRUE(line.contains(key)) << key << " in " << line.dump();
    EXPECT_EQ(line["levels"], 1);
    EXPECT_EQ(line["lastLevel"], 1);
    EXPECT_GT(line["presses"].get<int64_t>(), 0);

    for (const char* bad : {"--headless --bot 0", "--headless --bot many", "--headless --bot 2 --script x.txt"}) {
        const auto refused = Tests::RunPopboard(bad);
        EXPECT_EQ(refused.exitCode, 2) << bad;
        EXPECT_TRUE(refused.stdoutLines.empty()) << bad;
    }
}

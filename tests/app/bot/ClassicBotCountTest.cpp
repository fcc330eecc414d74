/*
 * Plays classic levels through a bot session one frame at a time and notes the bubble count of
 * each new board it sees while the game state is Game. When the levels are done, the bot's own
 * press total must equal the sum of those counts, and the captured log must hold no error line.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/bot/ClassicBot.h"
#include "app/bot/ClassicBotSession.h"
#include "engine/backend/headless/HeadlessHarness.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "game/core/GameManager.h"
#include "game/modes/classic/FidgetModel.h"
#include "game/modes/classic/LevelController.h"
#include "tests/support/ScratchFolder.h"

// What the bot reports is what it did: every bubble of every board it cleared is one press, and a
// normal run of levels writes no error line.

namespace {

using Common::BaseLogic::Managers::MainSystem::GameManager;
using Common::BaseLogic::Managers::MainSystem::StateGameEnum;
using Common::GameLogic::DefaultMode::LevelSystem::LevelController;
using Common::GameLogic::DefaultMode::ObjectSystem::FidgetModel;

struct BotRunCase {
    int32_t levels;
    const char* what;
};

// GoogleTest finds this by argument-dependent lookup and prints the case in words; without it the
// parameter would show as raw bytes.
void PrintTo(const BotRunCase& c, std::ostream* os) { *os << c.what; }

class ClassicBotCounts : public ::testing::TestWithParam<BotRunCase> {};

TEST_P(ClassicBotCounts, ReportsOnePressPerBubbleOfEveryBoardItClearedAndLogsNoError) {
    const BotRunCase c = GetParam();
    Tests::ScratchFolder folder{"bot-counts"};
    Engine::HeadlessHarness::Options options;
    options.dataDir = folder.Path();
    options.contentDir = POPBOARD_CONTENT_DIR;
    options.seed = 7;
    App::ClassicBotSession session(options);
    Engine::Log::ClearCaptured();
    App::ClassicBot& bot = session.Bot();
    Engine::Runtime& runtime = session.Harness().Runtime();

    // Every board's bubble count, once per board that became live.
    std::vector<int> boardSizes;
    Engine::Handle<FidgetModel> seen;
    // The frame cap ends a run that neither finishes nor reports itself stuck; the level count
    // check after the loop then fails.
    for (int frame = 0; bot.LevelsCompleted() < c.levels && frame < 100000; ++frame) {
        ASSERT_FALSE(bot.IsStuck()) << bot.Situation();
        session.PlayFrame();
        if (!GameManager::IsAwake() || GameManager::Instance().CurrentStateGame() != StateGameEnum::Game) continue;
        auto* levels = runtime.GetWorld().FindObjectOfType<LevelController>();
        FidgetModel* board = levels ? levels->CurrentFidgetModel() : nullptr;
        // A board stays current over many frames, so its size is taken only when it differs from
        // the last one seen.
        if (board && board != seen.Get()) {
            seen = Engine::Handle<FidgetModel>(board);
            boardSizes.push_back(board->CountFidget());
        }
    }
    ASSERT_EQ(bot.LevelsCompleted(), c.levels);
    // Checked before the sum, so a board missed or taken twice is told apart from a wrong press
    // total.
    ASSERT_EQ(boardSizes.size(), static_cast<size_t>(c.levels));
    int64_t bubbles = 0;
    for (int size : boardSizes) bubbles += size;
    EXPECT_EQ(bot.Presses(), bubbles);

    std::vector<std::string> errors;
    for (const auto& line : Engine::Log::Captured())
        if (line.level == Engine::LogLevel::Error) errors.push_back(line.text);
    EXPECT_TRUE(errors.empty()) << errors.size() << " error lines, the first: " << (errors.empty() ? "" : errors.front());
}

INSTANTIATE_TEST_SUITE_P(Cases, ClassicBotCounts,
                         ::testing::Values(BotRunCase{1, "a fresh install's first level"}, BotRunCase{3, "three levels, two from the menu"}));

}  // namespace

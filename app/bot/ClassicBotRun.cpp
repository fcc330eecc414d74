/*
 * Plays Classic levels with the bot as fast as frames can be stepped and gathers the outcome in a
 * Result. Before each frame Play tests for success, then for a quit request, then for a stuck bot.
 * The bot and the clock belong to the session, so their counters are copied out before it is
 * destroyed on return.
 */
#include "app/bot/ClassicBotRun.h"

#include <chrono>
#include <stdexcept>

#include <fmt/format.h>

#include "app/bot/ClassicBot.h"
#include "app/bot/ClassicBotSession.h"
#include "engine/core/Runtime.h"
#include "game/data/DataManager.h"

namespace App {

namespace {

using Common::BaseLogic::Managers::DataSystem::DataManager;

}  // namespace

// Leaves out `finished`, `error` and `winsShown`, so a caller that reports failures must read
// those from the Result itself.
nlohmann::ordered_json ClassicBotRun::Result::ToJson() const {
    return nlohmann::ordered_json{{"levels", levels},         {"wallSeconds", wallSeconds}, {"gameSeconds", gameSeconds},
                          {"frames", frames},         {"presses", presses},         {"lastLevel", lastLevel},
                          {"lastLevelSecond", lastLevelSecond}};
}

ClassicBotRun::Result ClassicBotRun::Play(int32_t levels, const Engine::HeadlessHarness::Options& options, const LevelObserver& onLevel) {
    // With 0 the loop would not run and 0 >= 0 would report a finished run.
    if (levels < 1) throw std::logic_error("ClassicBotRun::Play: ask for at least one level");
    Result result;
    const auto wallStart = std::chrono::steady_clock::now();
    ClassicBotSession session(options);
    ClassicBot& bot = session.Bot();
    const Engine::Time& time = session.Harness().Runtime().GetTime();
    // The boot frame counts: the run is everything from the first scene on.
    while (bot.LevelsCompleted() < levels) {
        if (session.Harness().QuitRequested()) {
            result.error = "stopped: the game asked to quit; " + bot.Situation();
            break;
        }
        if (bot.IsStuck()) {
            result.error = fmt::format("stuck: nothing moved on for {:.0f} s of game time after {} of {} levels; {}", ClassicBot::StuckAfterSec,
                                       bot.LevelsCompleted(), levels, bot.Situation());
            break;
        }
        const int32_t before = bot.LevelsCompleted();
        session.PlayFrame();
        if (onLevel && bot.LevelsCompleted() > before) onLevel(bot.LevelsCompleted());
    }
    result.finished = bot.LevelsCompleted() >= levels;
    result.levels = bot.LevelsCompleted();
    result.presses = bot.Presses();
    result.winsShown = bot.WinsShown();
    result.gameSeconds = time.UnscaledTime();
    result.frames = time.FrameCount();
    // A run that ends before the data manager is awake keeps both counters at 0.
    if (DataManager::IsAwake()) {
        result.lastLevel = DataManager::Instance().LastLevel();
        result.lastLevelSecond = DataManager::Instance().LastLevelSecond();
    }
    // Read before the session's destructor runs, so the boot is included and the teardown is not.
    result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    return result;
}

}  // namespace App

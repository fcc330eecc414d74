// The frame of the real home scene with a live Classic board (the state a player spends most time
// in: a board waiting for the next press), next to the empty headless frame, and the reload of
// that scene after each level. Run them in one command and compare:
//   popboard_bench --benchmark_filter='BM_HeadlessFrameEmpty|BM_Classic'
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/bot/ClassicBot.h"
#include "app/bot/ClassicBotSession.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/core/GameManager.h"
#include "engine/core/World.h"
#include "game/modes/classic/FidgetGame.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/ScratchFolder.h"

namespace {

// The game on a fresh data folder, played by the bot up to its first live board; null (the
// benchmark skipped with the reason) when it cannot get there.
std::unique_ptr<App::ClassicBotSession> LiveBoardSession(benchmark::State& state, const Tests::ScratchFolder& folder,
                                                         Engine::NullAudioDevice::Mode audioMode) {
    Engine::Log::SetEcho(false);
    Engine::HeadlessHarness::Options options;
    options.dataDir = folder.Path();
    options.contentDir = POPBOARD_CONTENT_DIR;
    auto session = std::make_unique<App::ClassicBotSession>(options, audioMode);
    if (session->PlayToLiveBoard()) return session;
    state.SkipWithError(("no live board: " + session->Bot().Situation()).c_str());
    return nullptr;
}

void BM_ClassicLiveBoardFrame(benchmark::State& state) {
    Tests::ScratchFolder folder{"bench-classic"};
    // The mixer renders into a buffer nobody hears, so the frame costs what it costs with a speaker.
    const auto session = LiveBoardSession(state, folder, Engine::NullAudioDevice::Mode::MixAndDiscard);
    if (!session) return;
    Engine::HeadlessHarness& harness = session->Harness();
    harness.StepFrames(60);  // the game screen's show animations settle
    const size_t allocationsBefore = Tests::AllocationCount();
    for (auto _ : state) harness.StepFrames(1);
    state.counters["allocsPerFrame"] =
        benchmark::Counter(static_cast<double>(Tests::AllocationCount() - allocationsBefore), benchmark::Counter::kAvgIterations);
    if (!session->Bot().IsBoardLive()) state.SkipWithError("the board stopped being live while it was timed");
}
BENCHMARK(BM_ClassicLiveBoardFrame);

// The reload after every won level, the way the game does it (through the loading scene), until
// the home scene's game is set up behind its loading screen: the scenes' builders (board
// descriptions, controllers), then the frames that create and fill the screens.
void BM_ClassicSceneReload(benchmark::State& state) {
    using Common::BaseLogic::Managers::MainSystem::GameManager;
    using Common::GameLogic::DefaultMode::MainSystem::FidgetGame;
    Tests::ScratchFolder folder{"bench-reload"};
    const auto session = LiveBoardSession(state, folder, Engine::NullAudioDevice::Mode::Skip);
    if (!session) return;
    Engine::HeadlessHarness& harness = session->Harness();
    Engine::World& world = harness.Runtime().GetWorld();
    constexpr int MaxReloadFrames = 600;
    for (auto _ : state) {
        GameManager::Instance().LoadDefaultMode();
        harness.StepFrames(1);
        int frames = 1;
        for (;; ++frames) {
            const FidgetGame* game = world.FindObjectOfType<FidgetGame>();
            if (game && game->IsInitial()) break;
            if (frames == MaxReloadFrames) {
                state.SkipWithError("the reloaded home scene was not set up within 10 s");
                return;
            }
            harness.StepFrames(1);
        }
        state.counters["frames"] = frames;
    }
}
BENCHMARK(BM_ClassicSceneReload)->Unit(benchmark::kMillisecond);

}  // namespace

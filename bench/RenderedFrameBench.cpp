// A live Classic board drawn by the GL renderer in a hidden window (needs a display: run under
// `xvfb-run -a -s '-screen 0 1024x768x24'`; skipped without one), timed against the same board's
// frame without drawing, in the same run. Counts the allocations of a frame split by who made
// them: our code, and the graphics driver (Mesa's software rasteriser here).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "app/bot/ClassicBotSession.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/backend/headless/HeadlessHarness.h"
#include "engine/core/Log.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/ScratchFolder.h"

#if defined(POPBOARD_HAS_DESKTOP)
#include "app/desktop/ConsoleRenderer.h"
#endif

namespace {

void LiveBoardFrame(benchmark::State& state, bool draw) {
#if defined(POPBOARD_HAS_DESKTOP)
    const char* display = std::getenv("DISPLAY");
    if (draw && (!display || !*display)) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    Engine::Log::SetEcho(false);
    Tests::ScratchFolder folder{draw ? "bench-rendered" : "bench-undrawn"};
    Engine::HeadlessHarness::Options options;
    options.dataDir = folder.Path();
    options.contentDir = POPBOARD_CONTENT_DIR;
    App::ClassicBotSession session(options, Engine::NullAudioDevice::Mode::MixAndDiscard);
    std::unique_ptr<App::ConsoleRenderer> renderer;
    if (draw && !(renderer = App::ConsoleRenderer::Create(session.Harness().Runtime()))) {
        state.SkipWithError("no OpenGL 3.3 window");
        return;
    }
    if (!session.PlayToLiveBoard()) {
        state.SkipWithError("no live board");
        return;
    }
    session.Harness().StepFrames(120);  // show animations settle; the driver compiles its shaders
    const Tests::AllocationSplit before = Tests::AllocationCountBySource();
    for (auto _ : state) session.Harness().StepFrames(1);
    const Tests::AllocationSplit after = Tests::AllocationCountBySource();
    state.counters["oursPerFrame"] = benchmark::Counter(static_cast<double>(after.ours - before.ours), benchmark::Counter::kAvgIterations);
    state.counters["driverPerFrame"] = benchmark::Counter(static_cast<double>(after.driver - before.driver), benchmark::Counter::kAvgIterations);
#else
    (void)draw;
    state.SkipWithError("a build without the desktop window draws nothing");
#endif
}

// The baseline: the same board, the same frames, nothing drawn.
void BM_LiveBoardFrameUndrawn(benchmark::State& state) { LiveBoardFrame(state, false); }
void BM_LiveBoardFrameRendered(benchmark::State& state) { LiveBoardFrame(state, true); }
BENCHMARK(BM_LiveBoardFrameUndrawn);
BENCHMARK(BM_LiveBoardFrameRendered)->Unit(benchmark::kMillisecond);

}  // namespace

// What the wallpapers and the avatar cost a frame: the live Classic board of the real home scene
// behind each wallpaper (argument 1..9) against the same board on the plain background (0), all
// in one run; headless (the animation alone) and drawn by the GL renderer in a hidden 450x800
// window (needs a display: run under `xvfb-run -a -s '-screen 0 1024x768x24'`). The avatar's
// render texture: the same drawn board with the avatar camera drawing (1) or removed (0).
//   popboard_bench --benchmark_filter='BM_Wallpaper|BM_AvatarTexture'
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "app/bot/ClassicBotSession.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/backend/headless/HeadlessHarness.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/core/GameManager.h"
#include "game/progression/AvatarController.h"
#include "game/progression/WallpaperArea.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/ScratchFolder.h"

#if defined(POPBOARD_HAS_DESKTOP)
#include "app/desktop/ConsoleRenderer.h"
#endif

namespace {

using Common::GameLogic::WallpaperSystem::TypeWallpaperEnum;
using Common::GameLogic::WallpaperSystem::WallpaperArea;

struct Stage {
    Tests::ScratchFolder folder{"bench-wallpaper"};
    std::unique_ptr<App::ClassicBotSession> session;
#if defined(POPBOARD_HAS_DESKTOP)
    std::unique_ptr<App::ConsoleRenderer> renderer;
#endif
};

// The bot's first live board, drawn or not; null (the benchmark skipped) when it cannot be had.
std::unique_ptr<Stage> LiveBoard(benchmark::State& state, bool draw) {
    auto stage = std::make_unique<Stage>();
    Engine::Log::SetEcho(false);
    Engine::HeadlessHarness::Options options;
    options.dataDir = stage->folder.Path();
    options.contentDir = POPBOARD_CONTENT_DIR;
    stage->session = std::make_unique<App::ClassicBotSession>(options, Engine::NullAudioDevice::Mode::MixAndDiscard);
    if (draw) {
#if defined(POPBOARD_HAS_DESKTOP)
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display || !(stage->renderer = App::ConsoleRenderer::Create(stage->session->Harness().Runtime()))) {
            state.SkipWithError("no OpenGL window (run under xvfb-run)");
            return nullptr;
        }
#else
        state.SkipWithError("a build without the desktop window draws nothing");
        return nullptr;
#endif
    }
    if (!stage->session->PlayToLiveBoard()) {
        state.SkipWithError("no live board");
        return nullptr;
    }
    return stage;
}

// Argument 0: the plain background; 1..9: that wallpaper.
bool ShowWallpaper(benchmark::State& state) {
    WallpaperArea* area = WallpaperArea::Find();
    if (!area) return false;
    if (state.range(0) == 0) area->Clear();
    else if (!area->ShowWallpaper(area->LastConfig(), static_cast<TypeWallpaperEnum>(state.range(0) - 1))) return false;
    return true;
}

void TimeFrames(benchmark::State& state, Engine::HeadlessHarness& harness) {
    harness.StepFrames(120);  // show animations settle; the driver compiles its shaders
    const size_t allocationsBefore = Tests::AllocationCount();
    for (auto _ : state) harness.StepFrames(1);
    state.counters["allocsPerFrame"] =
        benchmark::Counter(static_cast<double>(Tests::AllocationCount() - allocationsBefore), benchmark::Counter::kAvgIterations);
}

void WallpaperFrame(benchmark::State& state, bool draw) {
    const auto stage = LiveBoard(state, draw);
    if (!stage) return;
    if (!ShowWallpaper(state)) {
        state.SkipWithError("the scene has no wallpaper area or no such wallpaper");
        return;
    }
    TimeFrames(state, stage->session->Harness());
}

void BM_WallpaperLiveBoardFrame(benchmark::State& state) { WallpaperFrame(state, false); }
void BM_WallpaperLiveBoardFrameRendered(benchmark::State& state) { WallpaperFrame(state, true); }
BENCHMARK(BM_WallpaperLiveBoardFrame)->DenseRange(0, 9);
BENCHMARK(BM_WallpaperLiveBoardFrameRendered)->DenseRange(0, 9)->Unit(benchmark::kMillisecond);

// The avatar camera draws while the menu, the shop or a popup may show it (the game state is not
// Game); the board here is held in the Menu state so that it would draw, and removed for 0.
void BM_AvatarTextureRendered(benchmark::State& state) {
    using Common::BaseLogic::Managers::MainSystem::GameManager;
    using Common::BaseLogic::Managers::MainSystem::StateGameEnum;
    const auto stage = LiveBoard(state, true);
    if (!stage) return;
    Engine::World& world = stage->session->Harness().Runtime().GetWorld();
    auto* avatars = Common::GameLogic::AvatarSystem::AvatarController::Find();
    Engine::GameObject* camera = world.FindByName("AvatarCamera", true);
    if (!avatars || !camera) {
        state.SkipWithError("the scene has no avatar stage");
        return;
    }
    if (state.range(0) == 0) world.Destroy(camera);
    GameManager::Instance().SetStateGame(StateGameEnum::Menu);
    TimeFrames(state, stage->session->Harness());
}
BENCHMARK(BM_AvatarTextureRendered)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

}  // namespace

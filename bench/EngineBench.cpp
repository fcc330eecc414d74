#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "tests/support/TestRuntime.h"

// Core frame costs. Per-item figures are the step's time divided by the items it served;
// compare BM_HeadlessFrameWithRoutines/1000 with BM_HeadlessFrameEmpty of the same run.

namespace {

struct Looper : Engine::Component {
    Engine::Task<> Loop() {
        for (;;) co_await Engine::NextFrame();
    }
};

struct Updater : Engine::Component {
    float value = 0;
    void Update() override { value += 1.0f; }
};

void StartLoopers(Tests::TestRuntime& t, int count) {
    Engine::GameObject* owner = t.World().CreateObject("routines");
    for (int i = 0; i < count; ++i) {
        auto& looper = owner->AddComponent<Looper>();
        looper.StartRoutine(looper.Loop());
    }
    t.Step();
}

// One routine resume: the routine step alone, with `range` routines each waiting a frame.
void BM_RoutineResume(benchmark::State& state) {
    Tests::TestRuntime t;
    const int count = static_cast<int>(state.range(0));
    StartLoopers(t, count);
    auto& routines = t.Rt().Routines();
    for (auto _ : state) {
        t.Clock().Advance(Tests::TestRuntime::FrameSec);
        t.Rt().GetTime().Advance();
        routines.ResumeDue();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_RoutineResume)->Arg(1000);

void BM_HeadlessFrameWithRoutines(benchmark::State& state) {
    Tests::TestRuntime t;
    StartLoopers(t, static_cast<int>(state.range(0)));
    for (auto _ : state) t.Step();
}
BENCHMARK(BM_HeadlessFrameWithRoutines)->Arg(1000);

void BM_HeadlessFrameWithUpdates(benchmark::State& state) {
    Tests::TestRuntime t;
    for (int i = 0; i < state.range(0); ++i) t.World().CreateObject("o")->AddComponent<Updater>();
    t.Step();
    for (auto _ : state) t.Step();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_HeadlessFrameWithUpdates)->Arg(1000);

}  // namespace

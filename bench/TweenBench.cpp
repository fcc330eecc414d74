#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "tests/support/TestRuntime.h"

// Tween costs. Compare BM_HeadlessFrameWithTweens/1000 against BM_HeadlessFrameEmpty of the same
// run: the ratio is what 1,000 live tweens add to a frame. BM_FloatTweenUpdate/1000 against
// BM_PlainSetterLoop/1000 is the step's own cost per tween over plain setter calls.

namespace {

// Live float tweens that never end (yoyo forever), each on its own value.
void MakeFloatTweens(Tests::TestRuntime& t, Engine::GameObject& owner, std::vector<float>& values) {
    for (float& v : values)
        Engine::Tweens::To(owner, [&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 0.75f)
            .SetLoops(-1, Engine::LoopType::Yoyo);
    t.Step();  // first run captures start values
}

void BM_FloatTweenUpdate(benchmark::State& state) {
    Tests::TestRuntime t;
    Engine::GameObject* owner = t.World().CreateObject("owner");
    std::vector<float> values(static_cast<size_t>(state.range(0)));
    MakeFloatTweens(t, *owner, values);
    Engine::TweenManager& manager = t.Rt().Tweens();
    for (auto _ : state) {
        t.Clock().Advance(Tests::TestRuntime::FrameSec);
        t.Rt().GetTime().Advance();
        manager.Step();
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FloatTweenUpdate)->Arg(100)->Arg(1000)->Arg(10000);

// The floor under BM_FloatTweenUpdate: the same number of values moved by an OutQuad curve
// through the callers' own std::function setters, with no tween bookkeeping. The ratio
// BM_FloatTweenUpdate / BM_PlainSetterLoop of one run is the cost of the tween step itself.
void BM_PlainSetterLoop(benchmark::State& state) {
    std::vector<float> values(static_cast<size_t>(state.range(0)));
    std::vector<std::function<void(float)>> setters;
    for (float& v : values) setters.emplace_back([&v](float x) { v = x; });
    float t = 0.0f;
    for (auto _ : state) {
        t = t >= 1.0f ? 0.0f : t + 1.0f / 45.0f;
        benchmark::DoNotOptimize(t);
        const float eased = 1.0f - (1.0f - t) * (1.0f - t);
        for (auto& set : setters) set(eased);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PlainSetterLoop)->Arg(1000);

void BM_HeadlessFrameEmpty(benchmark::State& state) {
    Tests::TestRuntime t;
    t.World().CreateObject("owner");
    t.Step();
    for (auto _ : state) t.Step();
}
BENCHMARK(BM_HeadlessFrameEmpty);

void BM_HeadlessFrameWithTweens(benchmark::State& state) {
    Tests::TestRuntime t;
    Engine::GameObject* owner = t.World().CreateObject("owner");
    std::vector<float> values(static_cast<size_t>(state.range(0)));
    MakeFloatTweens(t, *owner, values);
    for (auto _ : state) {
        t.Step();
        benchmark::DoNotOptimize(values.data());
    }
}
BENCHMARK(BM_HeadlessFrameWithTweens)->Arg(1000);

// Making tweens (allocation allowed) and letting them finish, for the pool's reuse path.
void BM_CreateAndFinishTweens(benchmark::State& state) {
    Tests::TestRuntime t;
    Engine::GameObject* owner = t.World().CreateObject("owner");
    float v = 0;
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) Engine::Tweens::To(*owner, [&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 0.0f);
        t.Step();
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_CreateAndFinishTweens);

}  // namespace

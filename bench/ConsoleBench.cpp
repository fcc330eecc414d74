// The cost of driving a headless run through the automation console: a demo frame through
// `frames 1`, the same frame stepped straight on the harness (the baseline: the difference is the
// console's parsing and answering), and the inspection commands bots send between frames.
#include <benchmark/benchmark.h>

#include <string>

#include "app/demo/DemoScenes.h"
#include "engine/core/Log.h"
#include "tests/support/ConsoleSession.h"

namespace {

Tests::ConsoleSession& Session() {
    static Tests::ConsoleSession session(App::RegisterDemoScenes, "demo", App::AddDemoConsoleProviders);
    return session;
}

void BM_DemoFrameOnHarness(benchmark::State& state) {
    Engine::Log::SetEcho(false);
    for (auto _ : state) Session().Harness().StepFrames(1);
}
BENCHMARK(BM_DemoFrameOnHarness);

void RunCommand(benchmark::State& state, const std::string& line) {
    Engine::Log::SetEcho(false);
    App::AutomationConsole& console = Session().Console();
    for (auto _ : state) benchmark::DoNotOptimize(console.Execute(line));
}

void BM_ConsoleFrames1(benchmark::State& state) { RunCommand(state, "frames 1"); }
BENCHMARK(BM_ConsoleFrames1);

void BM_ConsoleState(benchmark::State& state) { RunCommand(state, "state"); }
BENCHMARK(BM_ConsoleState);

void BM_ConsoleFindSphere(benchmark::State& state) { RunCommand(state, "find board/bubble3"); }
BENCHMARK(BM_ConsoleFindSphere);

void BM_ConsoleTree(benchmark::State& state) { RunCommand(state, "tree"); }
BENCHMARK(BM_ConsoleTree);

}  // namespace

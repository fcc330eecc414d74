#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/storage/AtomicFile.h"
#include "game/data/DataManager.h"
#include "game/data/SaveFile.h"
#include "tests/support/GameRun.h"

using Common::BaseLogic::Managers::DataSystem::DataManager;
using Common::BaseLogic::Managers::DataSystem::DailyQuestData;
using Common::BaseLogic::Managers::DataSystem::DefaultProfile;
using Common::BaseLogic::Managers::DataSystem::SaveFile;

namespace {

// One save of a played profile as the game writes it (the data brought within its limits,
// encoded, checked to decode whole, written, read back, renamed into place with the old file kept
// as the backup); "vs_plain_write" is its time over that of writing the same bytes with a plain
// atomic replace (temporary file, fsync, rename) measured alongside, iteration by iteration.
void BM_SaveOneProfile(benchmark::State& state) {
    Tests::GameRun run;
    DataManager& dm = DataManager::Instance();
    dm.Init("MainProfile", false, DefaultProfile{}, "EN");
    run.Step();
    for (int i = 0; i < 30; ++i) dm.UnlockFreeLevel(i);
    std::vector<DailyQuestData> quests(3);
    dm.SetDailyQuestData(quests);
    dm.SetNickName("Bubbles");
    const std::string plainPath = run.DataFile("plain.json");
    double saveSec = 0.0, plainSec = 0.0;
    for (auto _ : state) {
        dm.AddMoney(1);
        auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(dm.Save());
        const double sec = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(Engine::AtomicFile::Write(plainPath, SaveFile::Encode(dm.GetCurrentData())));
        plainSec += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        saveSec += sec;
        state.SetIterationTime(sec);
    }
    state.counters["vs_plain_write"] = plainSec > 0.0 ? saveSec / plainSec : 0.0;
}
BENCHMARK(BM_SaveOneProfile)->UseManualTime();

}  // namespace

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <random>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/data/Base64.h"
#include "game/data/SaveFile.h"
#include "tests/support/ConsoleProcess.h"
#include "tests/support/PopboardProcess.h"
#include "tests/support/ScratchFolder.h"

extern char** environ;

// The real game killed with SIGKILL at random moments while a bot plays Classic levels, by a
// harness that watches the save file; then a new start of the game on what is left. A new start
// must never load less progress than the last whole save the harness saw on disk. The same
// harness against the game with its unsafe in-place writer (a fault switch) must find a loss,
// which shows that the harness can tell.

namespace {

using Common::BaseLogic::Managers::DataSystem::GameData;
using Common::BaseLogic::Managers::DataSystem::SaveFile;

struct Progress {
    int64_t levels = -1;  // IdLastLevel + IdLastLevelSecond; -1: nothing seen
    int64_t score = -1;
    bool NotLessThan(const Progress& other) const { return levels >= other.levels && score >= other.score; }
    std::string Text() const { return "levels " + std::to_string(levels) + ", score " + std::to_string(score); }
};

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// What the save at `path` holds when it reads whole.
bool WholeSave(const std::string& path, Progress& out) {
    GameData d;
    std::string error;
    if (!SaveFile::Decode(ReadFile(path), d, error)) return false;
    out = {int64_t{d.PlayerData.IdLastLevel} + d.PlayerData.IdLastLevelSecond, d.PlayerData.Score};
    return true;
}

// A quick fingerprint of the file's state, to notice that a write is going on.
std::string Stamp(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return "none";
    return std::to_string(info.st_size) + "/" + std::to_string(info.st_mtim.tv_nsec) + "/" + std::to_string(info.st_ino);
}

pid_t StartBot(const std::string& dataDir, bool inPlace, uint64_t seed) {
    const std::string exe = Tests::PopboardPath();
    const std::string seedText = std::to_string(seed);
    std::vector<std::string> args = {exe, "--headless", "--bot", "1000000", "--seed", seedText, "--now", "2026-12-22T10:00:00", "--data-dir", dataDir};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envStore;
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("POPBOARD_FAULT_IN_PLACE_WRITES=", 0) != 0) envStore.emplace_back(*e);
    if (inPlace) envStore.emplace_back("POPBOARD_FAULT_IN_PLACE_WRITES=1");
    std::vector<char*> envp;
    for (auto& e : envStore) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

// What a new start of the game loads from the folder (the console's view of the data manager).
bool LoadedByANewStart(const Tests::ScratchFolder& folder, Progress& out) {
    {
        std::ofstream script(folder.File("check.txt"));
        // A kill before the policy's acceptance reached the disk asks for it again.
        for (const char* c : {"frames 30", "tap okButton", "frames 30", "state", "quit"}) script << c << "\n";
    }
    const auto run = Tests::RunPopboard("--headless --now 2026-12-22T10:00:00 --data-dir '" + folder.Path() + "' --script '" + folder.File("check.txt") + "'");
    for (const std::string& line : run.stdoutLines) {
        const auto answer = nlohmann::json::parse(line, nullptr, false);
        if (!answer.is_object() || !answer.contains("data") || !answer["data"].is_object()) continue;
        const auto& player = answer["data"]["PlayerData"];
        out = {player["IdLastLevel"].get<int64_t>() + player["IdLastLevelSecond"].get<int64_t>(), player["Score"].get<int64_t>()};
        return true;
    }
    return false;
}

constexpr int MaxSecondsToFirstSave = 30;
// How long a kill "at a write" waits for the next write to begin. Saves come a level apart, and a
// sanitizer build on two busy cores plays a level in several seconds: a short wait mostly killed
// between writes, and the in-place writer then went unnoticed for 40 trials in a row.
constexpr int MaxSecondsToNextWrite = 30;

struct Trial {
    Progress seen;    // the last whole save on disk
    Progress loaded;  // what the next start loaded
    bool lost = false;
};

// One bot run killed `killAfterMs` after the first whole save appears (so that the moment is
// random within play whatever the build's speed), or right as the harness notices a write once
// that time is up (`atAWrite`), then one new start.
Trial RunTrial(bool inPlace, uint64_t seed, int killAfterMs, bool atAWrite) {
    Tests::ScratchFolder folder{"kill"};
    const std::string save = folder.File("MainProfile.json");
    Trial trial;
    const pid_t pid = StartBot(folder.Path(), inPlace, seed);
    EXPECT_GT(pid, 0) << "could not start " << Tests::PopboardPath();
    if (pid <= 0) return trial;
    const auto start = std::chrono::steady_clock::now();
    auto due = start + std::chrono::seconds(MaxSecondsToFirstSave);
    std::string lastStamp = Stamp(save);
    for (;;) {
        Progress now;
        if (WholeSave(save, now)) {
            if (trial.seen.levels < 0) due = std::chrono::steady_clock::now() + std::chrono::milliseconds(killAfterMs);
            trial.seen = now;
        }
        const std::string stamp = Stamp(save) + Stamp(save + ".tmp");
        const bool writing = stamp != lastStamp;
        lastStamp = stamp;
        const auto t = std::chrono::steady_clock::now();
        if (t >= due && (!atAWrite || writing || t >= due + std::chrono::seconds(MaxSecondsToNextWrite))) break;
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // What is on disk now, after the kill, counts as the last thing seen.
    Progress after;
    if (WholeSave(save, after)) trial.seen = after;
    if (trial.seen.levels < 0) {
        ADD_FAILURE() << "no save appeared within " << MaxSecondsToFirstSave << " s";
        return trial;
    }
    if (!LoadedByANewStart(folder, trial.loaded)) {
        ADD_FAILURE() << "the new start reported no data";
        return trial;
    }
    trial.lost = !trial.loaded.NotLessThan(trial.seen);
    return trial;
}

struct Summary {
    int trials = 0;
    int withSave = 0;
    int lost = 0;
    std::string firstLoss;
};

Summary RunTrials(bool inPlace, int count, bool stopAtFirstLoss, uint64_t seed) {
    std::mt19937_64 random(seed);
    Summary summary;
    for (int i = 0; i < count; ++i) {
        const int killAfterMs = std::uniform_int_distribution<int>(0, 1500)(random);
        const bool atAWrite = i % 2 == 1;
        const Trial trial = RunTrial(inPlace, random(), killAfterMs, atAWrite);
        ++summary.trials;
        if (trial.seen.levels >= 0) ++summary.withSave;
        if (trial.lost) {
            ++summary.lost;
            if (summary.firstLoss.empty())
                summary.firstLoss = "saw " + trial.seen.Text() + " on disk, the next start loaded " + trial.loaded.Text() + " (kill after " +
                                    std::to_string(killAfterMs) + " ms" + (atAWrite ? ", at a write" : "") + ")";
            if (stopAtFirstLoss) break;
        }
    }
    std::printf("[ trials   ] %s writer: %d trials, %d with a save on disk, %d lost progress%s%s\n", inPlace ? "in-place" : "atomic",
                summary.trials, summary.withSave, summary.lost, summary.firstLoss.empty() ? "" : "; first: ", summary.firstLoss.c_str());
    return summary;
}

TEST(SaveKillProcess, AGameKilledAtAnyMomentNeverLoadsLessThanWasOnDisk) {
    ASSERT_TRUE(Tests::PopboardExists()) << "build the popboard executable first: " << Tests::PopboardPath();
    const Summary summary = RunTrials(false, 24, false, 20261222);
    EXPECT_EQ(summary.withSave, summary.trials) << "every kill comes after a save";
    EXPECT_EQ(summary.lost, 0) << summary.firstLoss;
}

TEST(SaveKillProcess, TheSameHarnessCatchesAWriterThatWritesInPlace) {
    ASSERT_TRUE(Tests::PopboardExists());
    const Summary summary = RunTrials(true, 40, true, 7);
    EXPECT_GE(summary.lost, 1) << "the harness found no loss in " << summary.trials << " trials of the in-place writer";
}

// ---- a ticket spent on the way into a battle the app never raced ---------------------------------

using Json = nlohmann::json;

// One start of the game on `folder` as a console the test talks to.
class TicketRun {
public:
    explicit TicketRun(const Tests::ScratchFolder& folder)
        : _process("--headless --seed 3 --now 2026-12-22T10:00:00 --data-dir '" + folder.Path() + "'", "env ASAN_OPTIONS=detect_leaks=0",
                   folder.File("stderr.txt")) {}
    Json Send(const std::string& line) {
        Json answer = _process.Send(line);
        EXPECT_FALSE(answer.is_null()) << "popboard gave no answer to '" << line << "'\n" << _process.ErrorTail();
        return answer.is_null() ? Json::object() : answer;
    }
    static bool Shows(const Json& state, const std::string& screen) {
        for (const Json& s : state.value("screens", Json::array()))
            if (s == screen) return true;
        return false;
    }
    // Past the policy window (a kill may have come before its acceptance was written) and the
    // loading screen's interstitial, on the menu.
    bool OnTheMenu() {
        Send("frames 30");
        Send("tap PolicyView/okButton");
        for (int step = 0; step < 200; ++step) {
            const Json state = Send("state");
            if (!state["ads"]["network"]["showing"].is_null()) {
                Send("wait 3.1");
                Send("ads close");
            } else if (Shows(state, "ScreenMenu") && !Shows(state, "ScreenFakeLoading")) {
                return true;
            } else {
                Send("wait 0.25");
            }
        }
        return false;
    }
    Json Battle() { return Send("state")["data"]["PlayerData"]["BattleModeData"]; }
    Tests::ConsoleProcess& Process() { return _process; }

private:
    Tests::ConsoleProcess _process;
};

int32_t TicketsOnDisk(const std::string& save) {
    GameData d;
    std::string error;
    return SaveFile::Decode(ReadFile(save), d, error) ? d.PlayerData.BattleModeData.Tickets : -1;
}

TEST(SaveKillProcess, ATicketSpentOnABattleTheAppNeverRacedComesBackOnceAfterAKill) {
    ASSERT_TRUE(Tests::PopboardExists());
    Tests::ScratchFolder folder{"kill-ticket"};
    const std::string save = folder.File("MainProfile.json");
    // A returning player with a won level (the home scene opens on its menu) and three tickets.
    const Json profile = {{"Version", "1.0"},
                          {"PlayerData",
                           {{"IdLastLevel", 1}, {"TutorCompleted", true}, {"BattleModeData", {{"Tickets", 3}}}, {"DailyQuestData", {{"IsCompleteFirst", true}}}}}};
    std::ofstream(save, std::ios::binary) << Common::BaseLogic::Managers::DataSystem::Base64::Encode(profile.dump());
    {
        TicketRun run(folder);
        ASSERT_TRUE(run.OnTheMenu()) << run.Process().ErrorTail();
        bool tapped = false;
        for (int i = 0; i < 40 && !tapped; ++i) {
            tapped = run.Send("tap ScreenMenu/openBattleModeButton").value("ok", false);
            if (!tapped) run.Send("frames 6");
        }
        ASSERT_TRUE(tapped);
        // Past the deferred write, the search still running: the spent ticket is on disk.
        run.Send("wait 1.5");
        const Json state = run.Send("state");
        ASSERT_TRUE(TicketRun::Shows(state, "ScreenFoundBot")) << state["screens"].dump();
        ASSERT_EQ(state["data"]["PlayerData"]["BattleModeData"]["Tickets"], 2);
        ASSERT_EQ(TicketsOnDisk(save), 2);
        run.Process().KillNow();
    }
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE("start " + std::to_string(start) + " after the kill");
        TicketRun run(folder);
        ASSERT_TRUE(run.OnTheMenu()) << run.Process().ErrorTail();
        const Json battle = run.Battle();
        EXPECT_EQ(battle["Tickets"], 3) << "the ticket of the battle never raced is back, once";
        EXPECT_EQ(battle["PendingBattleTicket"], 0);
        EXPECT_EQ(run.Process().Finish(), 0) << run.Process().ErrorTail();
    }
}

}  // namespace

/*
 * Starts the popboard executable as a child process with a script of console commands, then checks
 * the JSON answers it prints and the save it leaves on disk. Each test owns one scratch folder,
 * used both as the data folder and for the script, so a second run on it sees what the first one
 * stored. Answers are matched to commands by position: adding or removing a command shifts the
 * indexes after it. The clock and the seed are fixed on the command line, so that runs can be
 * compared.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/data/Base64.h"
#include "tests/support/PopboardProcess.h"
#include "tests/support/ScratchFolder.h"

// The real game booted headless on a fresh data folder, driven through the console as QA would.

namespace {

using Common::BaseLogic::Managers::DataSystem::Base64;

std::vector<nlohmann::json> RunScript(const Tests::ScratchFolder& folder, const std::vector<std::string>& commands) {
    {
        // The inner block closes the stream, and so flushes it, before the game starts; otherwise
        // the child could read a cut-off script.
        std::ofstream script(folder.File("session.txt"));
        for (const std::string& c : commands) script << c << "\n";
    }
    const auto run = Tests::RunPopboard("--headless --now 2026-12-22T10:00:00 --seed 3 --data-dir '" + folder.Path() + "' --script '" +
                                        folder.File("session.txt") + "'");
    // EXPECT and not ASSERT, because gtest's fatal checks compile only in functions returning
    // void. After a bad exit the caller still gets whatever answers were printed.
    EXPECT_EQ(run.exitCode, 0);
    std::vector<nlohmann::json> answers;
    // With exceptions off, a line that is not JSON becomes a discarded value and keeps its place,
    // so later indexes still match their commands.
    for (const std::string& line : run.stdoutLines) answers.push_back(nlohmann::json::parse(line, nullptr, false));
    return answers;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST(GameBootProcess, AFreshDataFolderBootsTheDefaultProfileAndWritesOneBase64Line) {
    ASSERT_TRUE(Tests::PopboardExists()) << "build the popboard executable first: " << Tests::PopboardPath();
    Tests::ScratchFolder folder{"boot"};
    // Indexes used below: 0 is the state before the policy is accepted, 2 the tap, 4 the state 3
    // frames after it, 6 the state another 90 frames on.
    const auto answers = RunScript(folder, {"state", "frames 30", "tap okButton", "frames 3", "state", "frames 90", "state", "quit"});
    ASSERT_EQ(answers.size(), 8u);
    EXPECT_EQ(answers[0]["scene"], "policy") << "a fresh start asks for the privacy policy first";
    ASSERT_TRUE(answers[2]["ok"].get<bool>()) << answers[2].dump();
    const nlohmann::json& first = answers[4];
    ASSERT_TRUE(first["ok"].get<bool>()) << first.dump();
    EXPECT_EQ(first["scene"], "game_universal");
    EXPECT_EQ(first["gameState"], "Menu");
    EXPECT_EQ(first["mode"], "DefaultMode");

    EXPECT_EQ(answers[4]["prefs"]["PrivacyPolicyAccepted"], 1);
    const nlohmann::json& data = answers[6]["data"];
    ASSERT_TRUE(data.is_object()) << answers[6].dump();
    EXPECT_EQ(data["PlayerData"]["BattleModeData"]["Tickets"], 3);
    EXPECT_EQ(data["PlayerData"]["AvatarData"]["CurrentAvatarType"], 0) << "Avatar1";
    EXPECT_EQ(data["SoundValue"], 1.0);
    EXPECT_EQ(data["MusicValue"], 1.0);
    EXPECT_EQ(data["Vibration"], true);
    EXPECT_TRUE(answers[6]["prefs"].contains("IsFirstSession"));
    EXPECT_FALSE(answers[6]["notifications"].empty()) << "the daily reminders are scheduled at boot";

    const std::string saved = ReadFile(folder.File("MainProfile.json"));
    ASSERT_FALSE(saved.empty());
    EXPECT_EQ(saved.find('\n'), std::string::npos) << "one line";
    const auto decoded = Base64::Decode(saved);
    ASSERT_TRUE(decoded.has_value()) << "the save is Base64";
    // rfind from position 0 can match only at the very start, so this is a prefix check on the
    // decoded text.
    EXPECT_EQ(decoded->rfind("{\"Version\"", 0), 0u) << decoded->substr(0, 40);
}

TEST(GameBootProcess, TheSecondRunIsNotAFirstSessionAndKeepsTheSchedule) {
    ASSERT_TRUE(Tests::PopboardExists());
    Tests::ScratchFolder folder{"boot-twice"};
    // The answers of this run are dropped: it is here to leave an accepted policy and a used data
    // folder for the next one.
    RunScript(folder, {"frames 30", "tap okButton", "frames 10", "quit"});
    const auto answers = RunScript(folder, {"frames 3", "state", "quit"});
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[1]["scene"], "game_universal") << "an accepted policy is not asked again";
    EXPECT_EQ(answers[1]["prefs"]["IsFirstSession"], 1);
    EXPECT_EQ(answers[1]["notifications"].size(), 6u) << answers[1]["notifications"].dump();
}

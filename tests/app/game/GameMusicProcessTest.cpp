#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/data/Base64.h"
#include "tests/support/PopboardProcess.h"
#include "tests/support/ScratchFolder.h"

// The wallpaper's music as a player meets it: the real game headless, mixing into a silent
// device, read through the console's `state` (its "sound" field).

namespace {

using Common::BaseLogic::Managers::DataSystem::Base64;
using Json = nlohmann::json;

std::vector<Json> States(const Tests::ScratchFolder& folder, const std::vector<std::string>& commands) {
    {
        std::ofstream script(folder.File("music.txt"));
        for (const std::string& c : commands) script << c << "\n";
    }
    const auto run = Tests::RunPopboard("--headless --null-audio --now 2026-12-22T10:00:00 --seed 3 --data-dir '" + folder.Path() +
                                        "' --script '" + folder.File("music.txt") + "'");
    EXPECT_EQ(run.exitCode, 0);
    std::vector<Json> states;
    for (const std::string& line : run.stdoutLines) {
        const Json answer = Json::parse(line, nullptr, false);
        EXPECT_FALSE(answer.is_discarded()) << line;
        if (answer.is_object() && answer.value("ok", false) == false) ADD_FAILURE() << answer.dump();
        if (answer.is_object() && answer.contains("sound")) states.push_back(answer);
    }
    return states;
}

// The saved profile with its first level won (so the game opens on the menu) and a music volume.
void EditSave(const Tests::ScratchFolder& folder, float musicValue) {
    std::ifstream in(folder.File("MainProfile.json"), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const auto decoded = Base64::Decode(text.str());
    ASSERT_TRUE(decoded.has_value());
    Json save = Json::parse(*decoded);
    save["PlayerData"]["IdLastLevel"] = 1;
    save["PlayerData"]["DailyQuestData"]["IsCompleteFirst"] = true;  // the first daily quests were seen
    save["MusicValue"] = musicValue;
    std::ofstream(folder.File("MainProfile.json"), std::ios::binary | std::ios::trunc) << Base64::Encode(save.dump());
}

}  // namespace

TEST(GameMusicProcess, TheWallpaperLoopPlaysFromBootAndOnTheMenuFollowingTheToggleAndTheVolume) {
    ASSERT_TRUE(Tests::PopboardExists()) << "build the popboard executable first: " << Tests::PopboardPath();
    Tests::ScratchFolder folder{"music"};

    // First launch: the policy, then the first level at once.
    const auto boot = States(folder, {"frames 30", "tap okButton", "frames 90", "state", "quit"});
    ASSERT_EQ(boot.size(), 1u);
    const Json& first = boot[0]["sound"];
    EXPECT_EQ(first["audio"], true);
    EXPECT_EQ(first["music"], Json::array({"music_wallpaper1"}));
    EXPECT_EQ(first["musicGain"], 1.0);
    EXPECT_NE(std::find(first["calls"].begin(), first["calls"].end(), "PlayMusic music_wallpaper1 1"), first["calls"].end()) << first.dump();
    EXPECT_EQ(first["underruns"], 0);

    // A later launch opens on the menu, at the player's saved music volume; the settings' music
    // button turns the loop off and on again without restarting it.
    EditSave(folder, 0.3f);
    const auto menu = States(folder, {"frames 300", "state", "tap settingButton", "frames 60", "tap musicButton", "frames 5", "state",
                                      "tap musicButton", "frames 5", "state", "quit"});
    ASSERT_EQ(menu.size(), 3u);
    EXPECT_EQ(menu[0]["gameState"], "Menu");
    struct Expected {
        const char* when;
        float volume;
    };
    const Expected expected[] = {{"on the menu", 0.3f}, {"toggled off", 0.0f}, {"toggled on", 1.0f}};
    for (size_t i = 0; i < menu.size(); ++i) {
        SCOPED_TRACE(expected[i].when);
        const Json& sound = menu[i]["sound"];
        EXPECT_EQ(sound["music"], Json::array({"music_wallpaper1"})) << "the loop keeps playing";
        EXPECT_FLOAT_EQ(sound["musicVolume"].get<float>(), expected[i].volume);
        EXPECT_FLOAT_EQ(sound["musicGain"].get<float>(), expected[i].volume) << "the mixer follows at once";
        if (i > 0) {
            const Json& calls = sound["calls"];
            EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](const Json& c) { return c.get<std::string>().rfind("PlayMusic", 0) == 0; }), 0)
                << "toggling does not restart the music: " << calls.dump();
        }
    }
}

/*
 * Drives the wallpaper and avatar commands through a console session on the game's default mode
 * scene and checks their answers against what `state` reports. Numbers typed at the console count
 * from 1, while the answers count from 0, so "wallpaper 7" gives 6. All steps share one session,
 * and each expectation builds on the commands before it.
 */
#include <gtest/gtest.h>

#include "app/game/ProgressionConsoleCommands.h"
#include "game/core/GameManager.h"
#include "game/scenes/GameScenes.h"
#include "tests/support/ConsoleSession.h"

using nlohmann::json;

namespace {

class ProgressionConsoleTest : public ::testing::Test {
protected:
    ProgressionConsoleTest()
        : session([](Engine::SceneManager& scenes) { Game::Scenes::RegisterGameScenes(scenes); },
                  Common::BaseLogic::Managers::MainSystem::GameManager::GAME_DEFAULT_MODE_SCENE_NAME, App::RegisterProgressionConsoleCommands) {}

    Tests::ConsoleSession session;
};

TEST_F(ProgressionConsoleTest, StateShowsTheChoicesAndTheCommandsSwitchThem) {
    ASSERT_TRUE(session.Send("frames 240")["ok"]);
    json state = session.Send("state");
    EXPECT_EQ(state["wallpaper"], json({{"current", 0}, {"unlocked", {0}}, {"shown", 0}}));
    EXPECT_EQ(state["avatar"], json({{"current", 0}, {"unlocked", {0}}, {"shown", 0}}));

    json answer = session.Send("wallpaper 7");
    ASSERT_TRUE(answer["ok"]) << answer.dump();
    EXPECT_EQ(answer["current"], 6);
    EXPECT_EQ(answer["shown"], 6);
    EXPECT_EQ(answer["unlocked"], json({0})) << "choosing is not unlocking";
    answer = session.Send("wallpaper none");
    EXPECT_TRUE(answer["shown"].is_null());
    EXPECT_EQ(answer["current"], 6) << "the plain background saves nothing";

    // Unlike a wallpaper, a chosen avatar is unlocked too: typing 4 gives index 3, and the
    // unlocked list grows from {0} to {0, 3}.
    answer = session.Send("avatar 4");
    ASSERT_TRUE(answer["ok"]) << answer.dump();
    EXPECT_EQ(answer, json({{"ok", true}, {"current", 3}, {"unlocked", {0, 3}}, {"shown", 3}}));

    // Zero, too high, missing and not a number: each must bring an error text and, as the last
    // state shows, leave the choices at 6 and 3.
    for (const char* refused : {"wallpaper 0", "wallpaper 10", "wallpaper", "avatar 13", "avatar x"}) {
        answer = session.Send(refused);
        EXPECT_FALSE(answer["ok"]) << refused;
        EXPECT_TRUE(answer.contains("error")) << refused;
    }
    state = session.Send("state");
    EXPECT_EQ(state["wallpaper"]["current"], 6);
    EXPECT_EQ(state["avatar"]["current"], 3);
}

}  // namespace

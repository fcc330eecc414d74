/*
 * Drives the `bubbles` and `press` console commands against a real Classic level held in a console
 * session, without starting the game executable. A scene registration function builds either a
 * small board or a bare camera, and the fixture opens a session on one of them with the board
 * commands installed. Tests send text lines, read JSON answers back, and in places look into the
 * session's world to confirm that the answers match the level controller. The indices reported by
 * `bubbles` are the arguments `press` takes, so a test lists the bubbles before it presses.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game/BoardConsoleCommands.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/modes/classic/BoardBuilder.h"
#include "game/modes/classic/LevelController.h"
#include "game/modes/classic/LevelProgress.h"
#include "tests/game/modes/classic/BoardTestScene.h"
#include "tests/support/ConsoleSession.h"

using nlohmann::json;

namespace {

using Common::GameLogic::DefaultMode::LevelSystem::FidgetTypeEnum;
using Common::GameLogic::DefaultMode::LevelSystem::LevelController;
using Common::GameLogic::DefaultMode::LevelSystem::LevelData;
using Common::GameLogic::DefaultMode::LevelSystem::LevelProgress;
using Common::GameLogic::DefaultMode::LevelSystem::LevelsConfig;
using Common::GameLogic::DefaultMode::LevelSystem::TypeDifficultyEnum;
using Common::GameLogic::DefaultMode::ObjectSystem::BoardBuilder;

// "board": a camera and a Classic level of one small board (18 bubbles) placed by the level
// controller, each press counted; "empty": a camera and nothing else.
void RegisterBoardScenes(Engine::SceneManager& scenes) {
    scenes.Register("board", [](Engine::World& w) {
        Engine::GameObject* cameraObject = w.CreateObject("Main Camera");
        cameraObject->GetTransform().SetLocalPosition({0.0f, 0.0f, Tests::BoardTestScene::CameraDistance});
        Engine::Camera& camera = cameraObject->AddComponent<Engine::Camera>();
        camera.SetMainTagged(true);
        camera.SetFieldOfViewDeg(40.0f);
        Engine::GameObject* content = w.CreateObject("Content");
        content->GetTransform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
        LevelController& controller = w.CreateObject("LevelController")->AddComponent<LevelController>();
        controller.SetContentTransform(&content->GetTransform());
        controller.Init(LevelsConfig({}, {LevelData(0, FidgetTypeEnum::Fidget1, TypeDifficultyEnum::Simple, 10.0f)}),
                        BoardBuilder::MakeConfig({Tests::BoardTestScene::SmallBoard()}), 0);
        // The callback holds a handle and looks the controller up at each call, so a press
        // arriving after the controller is gone does nothing instead of using a dangling
        // reference.
        Engine::Handle<LevelController> handle(&controller);
        // Every call counts one kill on the controller, which is what lets a test read the number
        // of presses that got through from CountItemKill().
        controller.StartLevel([handle](Engine::Vector3, Engine::Color, bool) {
            if (LevelController* c = handle.Get()) c->KillItem();
        });
    });
    scenes.Register("empty", [](Engine::World& w) { w.CreateObject("Main Camera")->AddComponent<Engine::Camera>(); });
}

// The session is a member, so each test gets a new world and presses made in one test cannot
// change the counts in another. The scene name defaults to the board because the test framework
// constructs the fixture without arguments; a derived fixture passes another name.
class BoardConsoleTest : public ::testing::Test {
protected:
    explicit BoardConsoleTest(const std::string& scene = "board") : session(RegisterBoardScenes, scene, App::RegisterBoardConsoleCommands) {}

    // Collects the reported indices in list order, so two results can be compared directly as
    // vectors. The field must exist in each bubble, since reading a missing key from a const json
    // object is not allowed.
    std::vector<int> IndicesWhere(const json& bubbles, const char* field, const json& value) {
        std::vector<int> indices;
        for (const json& b : bubbles)
            if (b[field] == value) indices.push_back(b["index"].get<int>());
        return indices;
    }

    Tests::ConsoleSession session;
};

TEST_F(BoardConsoleTest, ListsEveryBubbleWithTheFaceTurnedToTheCamera) {
    const json answer = session.Send("bubbles");
    ASSERT_TRUE(answer["ok"].get<bool>()) << answer.dump();
    const json& bubbles = answer["bubbles"];
    ASSERT_EQ(bubbles.size(), 18u);
    const Engine::Vector2 canvas = session.World().CanvasSize();
    for (size_t i = 0; i < bubbles.size(); ++i) {
        const json& b = bubbles[i];
        // The reported index equals the position in the array; the press test relies on this when
        // it uses an index as a subscript into a later answer.
        EXPECT_EQ(b["index"].get<size_t>(), i);
        EXPECT_TRUE(b["canPop"].get<bool>());
        EXPECT_FALSE(b.contains("isSuccess")) << "Classic bubbles have no roles";
        ASSERT_TRUE(b["onCanvas"].get<bool>()) << b.dump();
        EXPECT_GT(b["x"].get<float>(), 0.0f);
        EXPECT_LT(b["x"].get<float>(), canvas.x);
        const Engine::GameObject& object = session.Console().Harness().Runtime().GetWorld().FindObjectOfType<LevelController>()->CurrentFidgetModel()->Owner();
        // rfind with position 0 matches only at the start, so this checks that the bubble's path
        // lies under the current fidget model's object.
        EXPECT_EQ(b["path"].get<std::string>().rfind(object.Path(), 0), 0u) << b["path"];
    }
    // The 18 bubbles split evenly: nine on the face toward the camera and nine on the one turned
    // away.
    EXPECT_EQ(IndicesWhere(bubbles, "face", "up").size(), 9u);
    EXPECT_EQ(IndicesWhere(bubbles, "face", "bottom").size(), 9u);
}

TEST_F(BoardConsoleTest, PressPopsAFacingBubbleAndRefusesWhatCannotBePressed) {
    const json bubbles = session.Send("bubbles")["bubbles"];
    const std::vector<int> up = IndicesWhere(bubbles, "face", "up");
    const std::vector<int> bottom = IndicesWhere(bubbles, "face", "bottom");
    ASSERT_FALSE(up.empty());
    ASSERT_FALSE(bottom.empty());

    const json pressed = session.Send("press " + std::to_string(up.front()));
    ASSERT_TRUE(pressed["ok"].get<bool>()) << pressed.dump();
    EXPECT_TRUE(pressed["popped"].get<bool>());
    EXPECT_FALSE(session.Send("bubbles")["bubbles"][up.front()]["canPop"].get<bool>());

    // Each refused line is paired with a piece of text its error must contain. Valid indices run
    // from 0 to 17, so 18 is the first one past the end, while the last two lines have a malformed
    // and a missing argument.
    struct Refusal {
        std::string line;
        const char* fragment;
    };
    for (const Refusal& r : {Refusal{"press " + std::to_string(bottom.front()), "covered"}, Refusal{"press 18", "no bubble 18"},
                             Refusal{"press -1", "no bubble -1"}, Refusal{"press x", "press"}, Refusal{"press", "press"}}) {
        const json answer = session.Send(r.line);
        EXPECT_FALSE(answer["ok"].get<bool>()) << r.line;
        EXPECT_NE(answer.value("error", std::string()).find(r.fragment), std::string::npos) << r.line << ": " << answer.dump();
    }
    // One accepted press and five refused ones leave the count at 1, so a refusal must not reach
    // the level's callback.
    EXPECT_EQ(session.World().FindObjectOfType<LevelController>()->CountItemKill(), 1);
}

TEST_F(BoardConsoleTest, HalfWayTurnBringsTheOtherFaceToTheCamera) {
    const json before = session.Send("bubbles")["bubbles"];
    const std::vector<int> up = IndicesWhere(before, "face", "up");
    // All nine facing bubbles have to be popped, as the turn starts only when that face is done.
    for (int index : up) ASSERT_TRUE(session.Send("press " + std::to_string(index))["ok"].get<bool>()) << index;
    // The extra half second lets the turn finish before the faces are read again.
    session.Send("wait " + std::to_string(LevelProgress::HalfWayTurnDurationSec + 0.5));
    const json after = session.Send("bubbles")["bubbles"];
    // Indices stay with their bubbles through the turn, so the popped set must now be listed as
    // the bottom face, in the same order.
    EXPECT_EQ(IndicesWhere(after, "face", "bottom"), up);
    const std::vector<int> nowUp = IndicesWhere(after, "face", "up");
    ASSERT_FALSE(nowUp.empty());
    const json pressed = session.Send("press " + std::to_string(nowUp.front()));
    EXPECT_TRUE(pressed["ok"].get<bool>()) << pressed.dump();
    EXPECT_TRUE(pressed["popped"].get<bool>());
}

class EmptySceneConsoleTest : public BoardConsoleTest {
protected:
    EmptySceneConsoleTest() : BoardConsoleTest("empty") {}
};

// With no board, listing still succeeds and gives an empty array, whereas a press fails with an
// error that names the cause.
TEST_F(EmptySceneConsoleTest, NoBoardListsNothingAndRefusesPresses) {
    const json answer = session.Send("bubbles");
    ASSERT_TRUE(answer["ok"].get<bool>());
    EXPECT_TRUE(answer["bubbles"].is_array());
    EXPECT_TRUE(answer["bubbles"].empty());
    const json press = session.Send("press 0");
    EXPECT_FALSE(press["ok"].get<bool>());
    EXPECT_NE(press.value("error", std::string()).find("no board"), std::string::npos);
}

}  // namespace

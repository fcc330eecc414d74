/*
 * Follows the level controller from choosing a level to placing its board, counting presses,
 * turning the board half-way and timing play. Init looks up the level and builds the board under
 * the content transform, StartLevel hooks up the press callback, and KillItem counts one press.
 * Free boards are chosen through the game type held by the GameManager singleton, and play time
 * depends on the game state held there. A replaced board leaves the world only after a step, so
 * the tests step once before they count boards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "game/core/GameManager.h"
#include "game/modes/classic/BoardBuilder.h"
#include "game/modes/classic/BubbleItem.h"
#include "game/modes/classic/FidgetModel.h"
#include "game/modes/classic/LevelController.h"
#include "tests/game/modes/classic/BoardTestScene.h"

namespace {

using Common::BaseLogic::Managers::MainSystem::GameManager;
using Common::BaseLogic::Managers::MainSystem::StateGameEnum;
using Common::BaseLogic::Managers::MainSystem::TypeGameEnum;
using Common::GameLogic::DefaultMode::LevelSystem::FidgetTypeEnum;
using Common::GameLogic::DefaultMode::LevelSystem::FreeLevelData;
using Common::GameLogic::DefaultMode::LevelSystem::LevelController;
using Common::GameLogic::DefaultMode::LevelSystem::LevelData;
using Common::GameLogic::DefaultMode::LevelSystem::LevelProgress;
using Common::GameLogic::DefaultMode::LevelSystem::LevelsConfig;
using Common::GameLogic::DefaultMode::LevelSystem::TypeDifficultyEnum;
using Common::GameLogic::DefaultMode::ObjectSystem::BoardBuilder;
using Common::GameLogic::DefaultMode::ObjectSystem::BoardTemplate;
using Common::GameLogic::DefaultMode::ObjectSystem::FidgetData;
using Common::GameLogic::DefaultMode::ObjectSystem::FidgetInformationsConfig;
using Common::GameLogic::DefaultMode::ObjectSystem::FidgetModel;

BoardTemplate SmallBoardOfType(FidgetTypeEnum type) {
    BoardTemplate board = Tests::BoardTestScene::SmallBoard();
    board.fidgetType = type;
    return board;
}

// Small boards (18 bubbles) of the first `count` types.
FidgetInformationsConfig SmallBoards(int count) {
    std::vector<BoardTemplate> boards;
    // Board types are numbered from 0 without gaps, so a count of 2 gives Fidget1 and Fidget2 and
    // leaves Fidget3 without a board.
    for (int i = 0; i < count; ++i) boards.push_back(SmallBoardOfType(static_cast<FidgetTypeEnum>(i)));
    return BoardBuilder::MakeConfig(boards);
}

// Values follow from the index so that a test can tell which level it got: level 1 has type
// Fidget2 and 31 seconds, level 19 has 49 seconds. Each level also has a background, so an empty
// one can't come from this table.
std::vector<LevelData> ClassicLevels(int count) {
    std::vector<LevelData> levels;
    for (int i = 0; i < count; ++i) {
        LevelData level(i, static_cast<FidgetTypeEnum>(i % 3), TypeDifficultyEnum::Simple, 30.0f + static_cast<float>(i));
        level.SetSprites("icon", "back", "background" + std::to_string(i));
        levels.push_back(level);
    }
    return levels;
}

// A board scene (camera, upright content parent) with a level controller placing boards in it.
class LevelControllerTest : public ::testing::Test {
protected:
    // Creates the controller on first use and returns the same one afterwards. The content
    // transform is set right away, because Init throws without it.
    LevelController& Controller() {
        if (!_controller) {
            _controller = &scene.rt.World().CreateObject("LevelController")->AddComponent<LevelController>();
            _controller->SetContentTransform(&scene.content->GetTransform());
        }
        return *_controller;
    }
    std::vector<FidgetModel*> BoardsInWorld() { return scene.rt.World().FindObjectsOfType<FidgetModel>(); }
    void StartClassic(int32_t idLevel, int levelCount = 3) {
        Controller().Init(LevelsConfig({}, ClassicLevels(levelCount)), SmallBoards(10), idLevel);
        // Only the free-mode flag of each press is kept; position and colour are ignored here.
        Controller().StartLevel([this](Engine::Vector3, Engine::Color, bool free) { reportedFree.push_back(free); });
    }
    // The direction the board's up face looks at, in the world.
    Engine::Vector3 UpFaceDirection() {
        // The up face looks along the board's local y axis, so rotating that unit vector gives its
        // world direction. Dot products with it then read as 1 for the same direction and -1 for
        // the opposite one.
        return Controller().CurrentFidgetModel()->GetTransform().Rotation() * Engine::Vector3(0.0f, 1.0f, 0.0f);
    }

    Tests::BoardTestScene scene;
    std::vector<bool> reportedFree;

private:
    // Borrowed: the component lives on an object in the scene's world.
    LevelController* _controller = nullptr;
};

TEST_F(LevelControllerTest, PlacesTheLevelsBoardUprightUnderTheContentFacingTheCamera) {
    StartClassic(1);
    FidgetModel* model = Controller().CurrentFidgetModel();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->Owner().Parent(), scene.content);
    EXPECT_EQ(Controller().CurrentFidgetType(), FidgetTypeEnum::Fidget2);
    EXPECT_EQ(Controller().CountItem(), model->CountFidget());
    // Level 1 gets 30 + 1 seconds from the table.
    EXPECT_FLOAT_EQ(Controller().TimeLevel, 31.0f);
    EXPECT_NEAR(glm::length(model->GetTransform().LocalPosition()), 0.0f, 1e-5f);
    const Engine::Vector3 toCamera = glm::normalize(scene.camera->GetTransform().Position() - model->GetTransform().Position());
    EXPECT_NEAR(glm::dot(UpFaceDirection(), toCamera), 1.0f, 1e-4f);
    EXPECT_TRUE(model->IsInited());
    // A real press on the placed board shows that StartLevel's callback is connected to its
    // bubbles.
    model->Bubbles().front()->Pop(false, true);
    ASSERT_EQ(reportedFree.size(), 1u);
    EXPECT_FALSE(reportedFree.front());
}

// With 18 bubbles, presses 1 to 8 do nothing visible, press 9 starts the turn, presses 10 to 17
// change nothing more and press 18 returns true. The turn must happen once only, so the direction
// is checked again after the last press.
TEST_F(LevelControllerTest, TurnsHalfAroundTheVerticalOnTheHalfWayPressAndCompletesOnTheLast) {
    StartClassic(0);
    const int count = Controller().CountItem();
    // An odd count would have no exact half, and the press numbers below would no longer fit.
    ASSERT_EQ(count % 2, 0);
    const Engine::Vector3 startUp = UpFaceDirection();
    for (int press = 1; press < count / 2; ++press) EXPECT_FALSE(Controller().KillItem()) << press;
    // Waits for a full turn's duration, so a turn started too early would have become visible by
    // now.
    scene.rt.StepSeconds(LevelProgress::HalfWayTurnDurationSec);
    EXPECT_NEAR(glm::dot(UpFaceDirection(), startUp), 1.0f, 1e-4f) << "turned before half-way";

    EXPECT_FALSE(Controller().KillItem());
    scene.rt.StepSeconds(LevelProgress::HalfWayTurnDurationSec / 2.0);
    const Engine::Vector3 midUp = UpFaceDirection();
    // The up face is horizontal at the start. If it stays horizontal in the middle of the turn,
    // the board is rotating about the vertical and not tipping over.
    EXPECT_NEAR(midUp.y, 0.0f, 1e-3f) << "the turn leaves the vertical axis";
    EXPECT_LT(glm::dot(midUp, startUp), 0.99f) << "the turn has not started";
    scene.rt.StepSeconds(LevelProgress::HalfWayTurnDurationSec / 2.0 + 0.1);
    EXPECT_NEAR(glm::dot(UpFaceDirection(), startUp), -1.0f, 1e-4f) << "the far face is not toward the camera";
    const Engine::Vector3 endPosition = Controller().CurrentFidgetModel()->GetTransform().LocalPosition();
    EXPECT_NEAR(glm::length(endPosition), 0.0f, 1e-5f);

    for (int press = count / 2 + 1; press < count; ++press) EXPECT_FALSE(Controller().KillItem()) << press;
    EXPECT_TRUE(Controller().KillItem());
    scene.rt.StepSeconds(LevelProgress::HalfWayTurnDurationSec + 0.1);
    EXPECT_NEAR(glm::dot(UpFaceDirection(), startUp), -1.0f, 1e-4f) << "turned again after half-way";
}

// The table covers ids 0 to 19, so 20 is the first one past it. The level made up for such an id
// borrows an index from inside the table, but is Hard, has no background and uses one of the first
// ten board types, the ones SmallBoards(10) supplies.
TEST_F(LevelControllerTest, LevelPastTheTableIsMadeUpHardAmongTheFirstTenWithoutBackground) {
    GameManager::Instance();
    for (int32_t idLevel : {20, 21, 57, 400}) {
        Controller().Init(LevelsConfig({}, ClassicLevels(20)), SmallBoards(10), idLevel);
        // The controller hands out level data through a base type. A null result from the cast
        // would mean the level isn't a classic one.
        const auto* level = dynamic_cast<const LevelData*>(Controller().CurrentLevelData());
        ASSERT_NE(level, nullptr) << idLevel;
        EXPECT_GE(level->LevelIndex(), 0);
        EXPECT_LT(level->LevelIndex(), 20);
        EXPECT_LT(static_cast<int>(Controller().CurrentFidgetType()), 10);
        EXPECT_EQ(level->TypeDifficulty(), TypeDifficultyEnum::Hard);
        // 49 is the time of the table's last level, 30 + 19, whichever index the made-up level
        // reports.
        EXPECT_FLOAT_EQ(level->TimeLevel(), 49.0f);
        EXPECT_TRUE(level->BackgroundSprite().empty());
        ASSERT_NE(Controller().CurrentFidgetModel(), nullptr);
    }
    // Four Init calls have placed four boards, and the replaced ones are gone only after a step.
    scene.rt.Step();
    EXPECT_EQ(BoardsInWorld().size(), 1u) << "a new board leaves the old one standing";
}

// Only Simple and Hard have variants, so Middle must fall back to the type's own template. All
// three prefabs are built from the same board, which leaves the prefab id as the one thing that
// tells them apart.
TEST_F(LevelControllerTest, DifficultyWithoutItsVariantUsesTheBoardTypesOwnTemplate) {
    const BoardTemplate board = SmallBoardOfType(FidgetTypeEnum::Fidget1);
    FidgetData data;
    data._fidgetType = FidgetTypeEnum::Fidget1;
    data._fidgetModelTemplate = BoardBuilder::MakePrefab(board, board.variants.front());
    data._variants = {{TypeDifficultyEnum::Simple, BoardBuilder::MakePrefab(board, board.variants.front())},
                      {TypeDifficultyEnum::Hard, BoardBuilder::MakePrefab(board, board.variants.front())}};
    // The config holds a copy of data, so comparing against the local prefabs relies on a copied
    // prefab keeping its id.
    const FidgetInformationsConfig config{{data}};
    struct Case {
        TypeDifficultyEnum difficulty;
        const Engine::Prefab* expected;
    };
    for (const Case& c : {Case{TypeDifficultyEnum::Middle, &data._fidgetModelTemplate}, Case{TypeDifficultyEnum::Hard, &data._variants[1]._fidgetModelTemplate},
                          Case{TypeDifficultyEnum::Simple, &data._variants[0]._fidgetModelTemplate}}) {
        Controller().Init(LevelsConfig({}, {LevelData(0, FidgetTypeEnum::Fidget1, c.difficulty, 10.0f)}), config, 0);
        ASSERT_NE(Controller().CurrentFidgetModel(), nullptr);
        EXPECT_EQ(Engine::Prefab::SourceIdOf(Controller().CurrentFidgetModel()->Owner()), c.expected->Id()) << static_cast<int>(c.difficulty);
    }
}

TEST_F(LevelControllerTest, FreeBoardReplacesTheClassicBoardAndNeverTurns) {
    const LevelsConfig levels({FreeLevelData(0, FidgetTypeEnum::Fidget4, 1.5f, false), FreeLevelData(1, FidgetTypeEnum::Fidget6, 2.5f, true)},
                              ClassicLevels(3));
    Controller().Init(levels, SmallBoards(10), 0);
    FidgetModel* classic = Controller().CurrentFidgetModel();
    ASSERT_NE(classic, nullptr);
    // The game type has to change before CreateFidget, which then picks from the Free levels
    // instead of the classic ones.
    GameManager::Instance().SetTypeGame(TypeGameEnum::FreeMode);
    // The Free table has two entries, so index 3 is past its end and the last entry, Fidget6 with
    // a reset time of 2.5, is used.
    Controller().CreateFidget(3);
    scene.rt.Step();
    FidgetModel* free = Controller().CurrentFidgetModel();
    ASSERT_NE(free, nullptr);
    const std::vector<FidgetModel*> boards = BoardsInWorld();
    ASSERT_EQ(boards.size(), 1u);
    EXPECT_EQ(boards.front(), free);
    EXPECT_EQ(Controller().CurrentFidgetType(), FidgetTypeEnum::Fidget6) << "a Free index past the table shows the last Free board";
    Controller().StartLevel([this](Engine::Vector3, Engine::Color, bool isFree) { reportedFree.push_back(isFree); });
    EXPECT_TRUE(free->IsFreeMode());
    for (const auto* bubble : free->Bubbles()) EXPECT_FLOAT_EQ(bubble->ResetTime(), 2.5f);
    const Engine::Vector3 startUp = UpFaceDirection();
    // As many calls as there are bubbles would take a classic board past its half-way turn. A Free
    // board must still face the same way afterwards.
    for (int press = 0; press < free->CountFidget(); ++press) Controller().KillItem();
    scene.rt.StepSeconds(LevelProgress::HalfWayTurnDurationSec + 0.1);
    EXPECT_NEAR(glm::dot(UpFaceDirection(), startUp), 1.0f, 1e-4f);
}

// Time is measured as the difference over each phase, so what earlier phases added doesn't matter.
// The second Game phase shows that counting resumes after a pause.
TEST_F(LevelControllerTest, PlayTimeCountsOnlyWhileTheGameStateIsGame) {
    StartClassic(0);
    GameManager& manager = GameManager::Instance();
    struct Phase {
        StateGameEnum state;
        bool counts;
    };
    for (const Phase& phase : {Phase{StateGameEnum::Menu, false}, Phase{StateGameEnum::Game, true}, Phase{StateGameEnum::Pause, false},
                               Phase{StateGameEnum::Game, true}}) {
        manager.SetStateGame(phase.state);
        const float before = Controller().GetTimePlayer();
        scene.rt.StepSeconds(1.0);
        const float counted = Controller().GetTimePlayer() - before;
        // The tolerance allows for the stepped second not being an exact number of frames.
        if (phase.counts) EXPECT_NEAR(counted, 1.0f, 0.05f) << static_cast<int>(phase.state);
        else EXPECT_FLOAT_EQ(counted, 0.0f) << static_cast<int>(phase.state);
    }
}

// A board type without data, or an empty level table, leaves the controller without a board but
// doesn't throw. StartLevel after such an Init must be harmless, even with an empty callback.
TEST_F(LevelControllerTest, ConfigurationErrorsStopTheSetUpWithoutABoard) {
    // Fidget3 has no board data in a table of two board types.
    Controller().Init(LevelsConfig({}, {LevelData(0, FidgetTypeEnum::Fidget3, TypeDifficultyEnum::Simple, 5.0f)}), SmallBoards(2), 0);
    EXPECT_EQ(Controller().CurrentFidgetModel(), nullptr);
    EXPECT_NO_THROW(Controller().StartLevel({}));
    Controller().Init(LevelsConfig({}, {}), SmallBoards(2), 4);
    EXPECT_EQ(Controller().CurrentFidgetModel(), nullptr);
    scene.rt.Step();
    EXPECT_TRUE(BoardsInWorld().empty());
}

// Unlike missing data, calls in the wrong order throw. The bare controller has no content
// transform when Init is called, and the fixture's controller has one but hasn't been initialised
// when CreateFidget and StartLevel are called.
TEST_F(LevelControllerTest, MisuseFailsLoudly) {
    LevelController& bare = scene.rt.World().CreateObject("Bare")->AddComponent<LevelController>();
    EXPECT_THROW(bare.Init(LevelsConfig({}, ClassicLevels(1)), SmallBoards(1), 0), std::logic_error);
    EXPECT_THROW(Controller().CreateFidget(0), std::logic_error);
    EXPECT_THROW(Controller().StartLevel({}), std::logic_error);
}

}  // namespace

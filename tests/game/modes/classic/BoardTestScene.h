/*
 * Sets up one classic board in a test runtime and records what its presses report. The order of
 * calls matters: the constructor makes the camera and the content parent, Place or PlaceSmall
 * fills in model, and Init, which uses model, then hooks up the callback that appends to reports.
 * CanvasPoint gives the spot to inject a pointer at for a bubble.
 */
#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/board/BoardTemplate.h"
#include "game/board/BoardTemplateOutline.h"
#include "game/core/GameManager.h"
#include "game/modes/classic/BoardBuilder.h"
#include "game/modes/classic/BubbleItem.h"
#include "game/modes/classic/FidgetModel.h"
#include "tests/support/TestRuntime.h"

namespace Tests {

// A board standing upright in front of a main camera, the way the game's scene holds it: the
// content parent turns the board's up face (+Y) towards the camera on +Z.
struct BoardTestScene {
    // One press as the model's callback hands it over; the list keeps the order of the calls.
    struct Report {
        Engine::Vector3 position;
        Engine::Color color;
        bool isFreeMode;
    };

    static constexpr float CameraDistance = 19.0f;

    // A small square board: 3 x 3 bubbles on each face.
    static Common::GameLogic::DefaultMode::ObjectSystem::BoardTemplate SmallBoard() {
        using namespace Common::GameLogic::DefaultMode::ObjectSystem;
        BoardTemplate board;
        board.title = "Test";
        board.outline = BoardTemplateOutline::RoundedSquare(4.0f, 4.0f, 0.4f);
        // The last number counts both faces: 2 x 9 = 18. On a board 4 wide, centres at -1.1, 0 and
        // 1.1 reach 1.1 + 0.45 = 1.55, inside the edge at 2, while a fourth at 2.2 would lie
        // outside.
        board.variants = {{Common::GameLogic::DefaultMode::LevelSystem::TypeDifficultyEnum::Simple, 1.1f, 0.45f, 18}};
        board.rowColors = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}};
        return board;
    }

    explicit BoardTestScene(bool freeMode = false) {
        using Common::BaseLogic::Managers::MainSystem::GameManager;
        using Common::BaseLogic::Managers::MainSystem::TypeGameEnum;
        // Runs before a board is placed. Without freeMode the manager's current type of game is
        // left as it is.
        if (freeMode) GameManager::Instance().SetTypeGame(TypeGameEnum::FreeMode);
        Engine::GameObject* cameraObject = rt.World().CreateObject("Main Camera");
        cameraObject->GetTransform().SetLocalPosition({0.0f, 0.0f, CameraDistance});
        camera = &cameraObject->AddComponent<Engine::Camera>();
        camera->SetMainTagged(true);
        camera->SetFieldOfViewDeg(40.0f);
        content = rt.World().CreateObject("Content");
        // The same quarter turn sends the board's +z down the screen, so -z is up for the player.
        content->GetTransform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    }

    // The prefab must carry a FidgetModel, since the component found is dereferenced. A second
    // call adds another board under content and moves model to it; the first one stays in the
    // world.
    Common::GameLogic::DefaultMode::ObjectSystem::FidgetModel& Place(const Engine::Prefab& prefab) {
        Engine::GameObject* board = prefab.Instantiate(content);
        board->GetTransform().SetLocalPosition(Engine::Vector3{0.0f});
        board->GetTransform().SetLocalEulerAngles(Engine::Vector3{0.0f});
        model = board->GetComponent<Common::GameLogic::DefaultMode::ObjectSystem::FidgetModel>();
        return *model;
    }

    Common::GameLogic::DefaultMode::ObjectSystem::FidgetModel& PlaceSmall() {
        const auto board = SmallBoard();
        // Kept in the member, so the prefab lasts as long as the scene and a test can place it
        // again.
        prefab = Common::GameLogic::DefaultMode::ObjectSystem::BoardBuilder::MakePrefab(board, board.variants.front());
        return Place(prefab);
    }

    // The callback captures this, so the scene must stay where it is for as long as the model may
    // report.
    void Init(bool isFreeMode, float restoreTime = -1.0f) {
        model->Init(restoreTime, isFreeMode, [this](Engine::Vector3 position, Engine::Color color, bool free) {
            reports.push_back({position, color, free});
        });
    }

    // The bubble's top on the canvas, where a finger presses it.
    Engine::Vector2 CanvasPoint(const Common::GameLogic::DefaultMode::ObjectSystem::BubbleItem& bubble) {
        // Goes through the bubble's own transform, so the point follows the board's turn and sits
        // slightly above the bubble along its up axis.
        const Engine::Vector3 top = bubble.GetTransform().TransformPoint({0.0f, 0.2f, 0.0f});
        const Engine::Vector3 point = camera->WorldToCanvasPoint(top, rt.Backend().CanvasSize());
        return {point.x, point.y};
    }

    // Declared first, so it is built before the constructor body uses it and destroyed last. The
    // raw pointers below refer to objects in its world and own nothing.
    TestRuntime rt;
    Engine::Camera* camera = nullptr;
    Engine::GameObject* content = nullptr;
    Engine::Prefab prefab;
    Common::GameLogic::DefaultMode::ObjectSystem::FidgetModel* model = nullptr;
    std::vector<Report> reports;
};

}  // namespace Tests

/*
 * Builds a small arcade board in front of a camera inside a test runtime and turns bubbles into
 * pointer taps. The constructor sets up camera, content and board; a test then calls Init to start
 * the model and record its reports, and sets the game state if it needs one. A tap travels from
 * the bubble's position through the camera to a canvas point and enters as pointer input, so it
 * takes the same path as a press, and the outcome arrives in `reports`.
 */
#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/board/BoardTemplate.h"
#include "game/board/BoardTemplateOutline.h"
#include "game/core/GameManager.h"
#include "game/modes/arcade/ArcadeBoardBuilder.h"
#include "game/modes/arcade/BubbleArcadeItem.h"
#include "game/modes/arcade/FidgetArcadeModel.h"
#include "tests/support/TestRuntime.h"

namespace Tests {

// An arcade board standing upright in front of a main camera, as the arcade scene holds it, with
// every press it reports recorded.
struct ArcadeBoardTestScene {
    using FidgetArcadeModel = Common::GameLogic::ArcadeMode::ObjectSystem::FidgetArcadeModel;
    using BubbleArcadeItem = Common::GameLogic::ArcadeMode::ObjectSystem::BubbleArcadeItem;
    // One call of the model's callback, stored by value. The position is the bubble's at that
    // moment and does not follow later movement.
    struct Report {
        Engine::Vector3 position;
        Engine::Color color;
        bool isSuccess;
    };

    static constexpr float CameraDistance = 19.0f;

    // A square board of 3 x 3 bubbles with distinct target and decoy colours.
    static Common::GameLogic::ArcadeMode::ObjectSystem::ArcadeBoardLook Look() {
        using Common::GameLogic::ArcadeMode::LevelSystem::ColorData;
        Common::GameLogic::ArcadeMode::ObjectSystem::ArcadeBoardLook look;
        look.variant = Common::GameLogic::DefaultMode::LevelSystem::TypeDifficultyEnum::Simple;
        // The four colour pairs differ from each other, so a reported colour tells a target from a
        // decoy and a normal bubble from a burst one.
        look.colorData = ColorData({1.0f, 0.8f, 0.1f, 1.0f}, {1.0f, 1.0f, 0.8f, 1.0f});
        look.colorBurstData = ColorData({0.7f, 0.5f, 0.0f, 1.0f}, {0.9f, 0.8f, 0.5f, 1.0f});
        look.failColorData = ColorData({0.3f, 0.3f, 0.4f, 1.0f}, {0.35f, 0.35f, 0.45f, 1.0f});
        look.failColorBurstData = ColorData({0.2f, 0.2f, 0.3f, 1.0f}, {0.25f, 0.25f, 0.3f, 1.0f});
        return look;
    }
    static Common::GameLogic::DefaultMode::ObjectSystem::BoardTemplate SmallBoard() {
        using namespace Common::GameLogic::DefaultMode::ObjectSystem;
        BoardTemplate board;
        board.title = "Test";
        board.outline = BoardTemplateOutline::RoundedSquare(4.0f, 4.0f, 0.4f);
        // The difficulty has to be the one Look() names as its variant, so change both together.
        board.variants = {{Common::GameLogic::DefaultMode::LevelSystem::TypeDifficultyEnum::Simple, 1.1f, 0.45f, 18}};
        return board;
    }

    ArcadeBoardTestScene() {
        Engine::GameObject* cameraObject = rt.World().CreateObject("Main Camera");
        cameraObject->GetTransform().SetLocalPosition({0.0f, 0.0f, CameraDistance});
        camera = &cameraObject->AddComponent<Engine::Camera>();
        camera->SetMainTagged(true);
        camera->SetFieldOfViewDeg(40.0f);
        content = rt.World().CreateObject("Content");
        // The quarter turn about x carries the board's local +y to world +z, where the camera
        // stands, so the bubbles' tops face it.
        content->GetTransform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
        prefab = Common::GameLogic::ArcadeMode::ObjectSystem::ArcadeBoardBuilder::MakePrefab(SmallBoard(), Look());
        Engine::GameObject* board = prefab.Instantiate(content);
        // Clears the instance's own position and rotation, so its pose comes from `content` alone.
        board->GetTransform().SetLocalPosition(Engine::Vector3{0.0f});
        board->GetTransform().SetLocalEulerAngles(Engine::Vector3{0.0f});
        model = board->GetComponent<FidgetArcadeModel>();
    }

    void Init(int countNeedSuccess) {
        // The callback captures `this`, so the scene must stay at its address while the model can
        // report. Calling Init again does not empty `reports`.
        model->Init(countNeedSuccess, [this](Engine::Transform& bubble, Engine::Color color, bool isSuccess) {
            reports.push_back({bubble.Position(), color, isSuccess});
        });
    }
    // The state belongs to the GameManager instance and the constructor does not set it, so a test
    // that depends on a state has to call this itself.
    static void SetState(Common::BaseLogic::Managers::MainSystem::StateGameEnum state) {
        Common::BaseLogic::Managers::MainSystem::GameManager::Instance().SetStateGame(state);
    }

    Engine::Vector2 CanvasPoint(const BubbleArcadeItem& bubble) {
        // Aims 0.2 above the bubble's origin along its local y, on the side facing the camera. The
        // projected depth is dropped.
        const Engine::Vector3 top = bubble.GetTransform().TransformPoint({0.0f, 0.2f, 0.0f});
        const Engine::Vector3 point = camera->WorldToCanvasPoint(top, rt.Backend().CanvasSize());
        return {point.x, point.y};
    }
    void Tap(const BubbleArcadeItem& bubble) {
        // Computed once before the press, so Down and Up hit the same point even if the press
        // moves the bubble.
        const Engine::Vector2 point = CanvasPoint(bubble);
        rt.SendPointer(Engine::PointerInput::Phase::Down, point);
        rt.SendPointer(Engine::PointerInput::Phase::Up, point);
    }
    // Bubbles in the model's order. The pointers are borrowed from the board and are valid only
    // while it exists.
    std::vector<BubbleArcadeItem*> WithRole(bool isSuccess) const {
        std::vector<BubbleArcadeItem*> out;
        for (BubbleArcadeItem* b : model->Bubbles())
            if (b->IsSuccess() == isSuccess) out.push_back(b);
        return out;
    }

    // Declared first so that the runtime exists before the constructor body uses it and is
    // destroyed after the members below.
    TestRuntime rt;
    Engine::Camera* camera = nullptr;
    Engine::GameObject* content = nullptr;
    Engine::Prefab prefab;
    FidgetArcadeModel* model = nullptr;
    std::vector<Report> reports;
};

}  // namespace Tests

#pragma once
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/Joystick.h"
#include "game/modes/shared/ScoreBonusConfig.h"
#include "game/modes/shared/ScoreController.h"
#include "game/services/PoolManager.h"
#include "game/ui/screens/GameScreenTypes.h"
#include "tests/game/ui/screens/MenuScreensFixture.h"

namespace GameScreensTests {

using Common::BaseLogic::Interface::IScoreListener;
using Common::BaseLogic::Managers::PoolSystem::PoolManager;
using Common::BaseLogic::UISystem::GameScreen::GameScreenServices;
using Common::BaseLogic::UISystem::GameScreen::PoolDestroyAction;
using Common::BaseLogic::UISystem::GameScreen::PoolInstantiateFunc;
using Common::BaseLogic::UISystem::GameScreen::ScoreListenerRegistration;
using Common::GameLogic::ScoreSystem::ScoreController;

// The home scene's pieces the game screens work with: a main camera looking at the origin, a board
// there, the object pool and the level score, each reached through the callbacks the flow hands
// the screens. Registrations of score listeners are recorded on their way to the score.
class GameScreensFixture : public MenuScreensTests::MenuScreensFixture {
protected:
    GameScreensFixture() {
        Engine::GameObject* cameraObject = run.World().CreateObject("Main Camera");
        cameraObject->GetTransform().SetLocalPosition({0.0f, 0.0f, 10.0f});
        cameraObject->AddComponent<Engine::Camera>();
        board = &run.World().CreateObject("Board")->GetTransform();
        pool = &run.World().CreateObject("Pool")->AddComponent<PoolManager>();
        score = &run.World().CreateObject("Score")->AddComponent<ScoreController>();
        run.Step();
        score->Init(Common::GameLogic::ScoreSystem::ScoreBonusConfig::Default());
    }
    ~GameScreensFixture() override { SetAxes(0.0f, 0.0f); }

    PoolInstantiateFunc Instantiate() {
        return [this](const Engine::Prefab& prefab, Engine::Vector3 position, Engine::Quaternion rotation,
                      Common::BaseLogic::Managers::PoolSystem::PoolType type) {
            return pool->InstantiateFromPool(prefab, position, rotation, type);
        };
    }
    PoolDestroyAction Destroy() {
        return [this](Engine::GameObject* object) { pool->DestroyFromPool(object); };
    }
    // Screens still alive when the run ends unregister while it tears down, after this fixture's
    // own members are gone: the callback holds what it touches.
    // The three together, as a flow hands them to a game screen.
    GameScreenServices Services() { return {Instantiate(), Destroy(), Registration()}; }
    ScoreListenerRegistration Registration() {
        return [log = registrations, score = Engine::Handle<ScoreController>(score)](IScoreListener* listener, bool isAdd) {
            log->emplace_back(listener, isAdd);
            if (score) score->ChangeScoreListener(listener, isAdd);
        };
    }
    const std::vector<std::pair<IScoreListener*, bool>>& Registrations() const { return *registrations; }

    void SetAxes(float horizontal, float vertical) {
        run.Rt().Input().SetAxis(Engine::Joystick::HorizontalAxis, horizontal);
        run.Rt().Input().SetAxis(Engine::Joystick::VerticalAxis, vertical);
    }

    // The angle in degrees between two directions.
    static float AngleDeg(Engine::Vector3 a, Engine::Vector3 b) {
        const float cosine = glm::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f);
        return glm::degrees(std::acos(cosine));
    }

    static float ScaleOf(const Engine::RectTransform* rect) { return rect ? rect->LocalScale().x : -1.0f; }

    Engine::Transform* board = nullptr;
    PoolManager* pool = nullptr;
    ScoreController* score = nullptr;
    std::shared_ptr<std::vector<std::pair<IScoreListener*, bool>>> registrations =
        std::make_shared<std::vector<std::pair<IScoreListener*, bool>>>();
};

}  // namespace GameScreensTests

/*
 * Builds the battle's state from the objects found in the world at the moment of the call, keeping
 * nothing between calls. The board's bubbles are filtered to those that can be pressed, then
 * projected through the main camera to canvas points.
 */
#include "app/web/WebBattleState.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "game/core/GameManager.h"
#include "game/data/DataManager.h"
#include "game/modes/arcade/BubbleArcadeItem.h"
#include "game/modes/arcade/FidgetArcadeModel.h"
#include "game/modes/battle/FidgetBattleGame.h"
#include "game/modes/battle/LevelController.h"

namespace App {

nlohmann::json WebBattleState::Write(Engine::Runtime& runtime) {
    using Common::BaseLogic::Managers::MainSystem::GameManager;
    using Common::BaseLogic::Managers::MainSystem::StateGameEnum;
    const Engine::World& world = runtime.GetWorld();
    const auto* game = world.FindObjectOfType<Common::GameLogic::BattleMode::MainSystem::FidgetBattleGame>();
    const auto* levels = world.FindObjectOfType<Common::GameLogic::BattleMode::LevelSystem::LevelController>();
    // Both objects mark the battle scene; nullptr converts to JSON null.
    if (!game || !levels) return nullptr;
    nlohmann::json targets = nlohmann::json::array();
    const Engine::Camera* camera = Engine::Camera::Main();
    if (const auto* board = levels->CurrentFidgetModel(); board && camera) {
        for (const auto* bubble : board->Bubbles()) {
            // A target must pass all three tests, so one that is right but not yet shown raised is
            // left out.
            if (!bubble->IsSuccess() || !bubble->CanPop() || !bubble->IsRaisedShown()) continue;
            Engine::Vector3 point{0.0f};
            // Aims 0.15 above the bubble's origin in its own space, so the point follows its
            // rotation and scale. Bubbles that cannot be projected are skipped.
            if (!camera->WorldToCanvasPoint(bubble->GetTransform().TransformPoint({0.0f, 0.15f, 0.0f}), world.CanvasSize(), point)) continue;
            targets.push_back({{"x", point.x}, {"y", point.y}});
        }
    }
    // IsAwake is tested first, so Instance is not called before the manager exists.
    const bool racing = GameManager::IsAwake() && GameManager::Instance().CurrentStateGame() == StateGameEnum::Game;
    using Common::BaseLogic::Managers::DataSystem::DataManager;
    return {{"tickets", DataManager::IsAwake() ? DataManager::Instance().Tickets() : 0},
            {"result", game->Result()},
            {"racing", racing},
            {"targets", std::move(targets)}};
}

}  // namespace App

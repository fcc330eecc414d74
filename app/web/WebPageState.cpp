/*
 * Builds a JSON snapshot of the running page from live engine and game objects. Write is the entry
 * point: it fills one key per topic in the caller's object, handing the screens and controls to
 * WriteScreens and taking the other values from helpers that return null when their part of the
 * game is absent. Nothing is cached between calls, so each snapshot is read afresh from the world,
 * the input system and the managers. The two board readers share one pattern: find the level
 * controller, take its current model, then describe each bubble in model order.
 */
#include "app/web/WebPageState.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/console/ObjectLocator.h"
#include "app/web/WebBattleState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Joystick.h"
#include "game/data/DataManager.h"
#include "game/modes/arcade/BubbleArcadeItem.h"
#include "game/modes/arcade/FidgetArcadeModel.h"
#include "game/modes/arcade/LevelController.h"
#include "game/modes/classic/BubbleItem.h"
#include "game/modes/classic/FidgetModel.h"
#include "game/modes/classic/LevelController.h"
#include "game/modes/shared/ScoreController.h"
#include "game/ui/framework/GUIController.h"
#include "game/ui/framework/GUIScreen.h"
#include "game/ui/framework/ScreenRegistry.h"

namespace App {

namespace {

using Common::BaseLogic::Managers::DataSystem::DataManager;
using Common::BaseLogic::UISystem::GUIController;
using Common::BaseLogic::UISystem::GUIScreen;
using Common::BaseLogic::UISystem::ScreenRegistry;
using Common::GameLogic::DefaultMode::LevelSystem::LevelController;
using Common::GameLogic::DefaultMode::ObjectSystem::BubbleItem;
using Common::GameLogic::DefaultMode::ObjectSystem::FidgetModel;
using Common::GameLogic::ScoreSystem::ScoreController;
using Json = nlohmann::json;

// Edges count as inside: on a 720x1280 canvas both (0, 0) and (720, 1280) pass, while (720.5, 10)
// fails. NaN and infinite coordinates fail.
bool OnCanvas(Engine::Vector2 point, Engine::Vector2 canvasSize) {
    return std::isfinite(point.x) && std::isfinite(point.y) && point.x >= 0.0f && point.y >= 0.0f && point.x <= canvasSize.x &&
           point.y <= canvasSize.y;
}

// "up" when the bubble's outward direction (its local +Y) points toward the camera: the face a
// finger can reach.
const char* FaceOf(const BubbleItem& bubble, const Engine::Camera* camera) {
    // With no main camera there is nothing to face, so each bubble reports "bottom".
    if (!camera) return "bottom";
    const Engine::Transform& t = bubble.GetTransform();
    const Engine::Vector3 outward = t.Rotation() * Engine::Vector3(0.0f, 1.0f, 0.0f);
    // Only the sign of the dot product matters, so the offset to the camera needs no normalising.
    // With the camera 10 units along +Z from the bubble, an outward direction of (0, 0, 1) gives
    // 10 and "up"; (0, 1, 0) is edge-on, gives 0 and counts as "bottom".
    return glm::dot(outward, camera->GetTransform().Position() - t.Position()) > 0.0f ? "up" : "bottom";
}

// Climbs the parent chain from object, so a hit on a button's child label still counts as a hit on
// the button. A null object, as when nothing was hit, skips the loop and gives false.
bool IsSameOrBelow(const Engine::GameObject* object, const Engine::GameObject& target) {
    for (; object; object = object->Parent())
        if (object == &target) return true;
    return false;
}

}  // namespace

void WebPageState::Write(Engine::Runtime* runtime, Json& state) {
    // This branch sets the same keys as the normal path below, so a reader can rely on them being
    // present. A key added to one must be added to the other.
    if (!runtime) {
        state["canvasSize"] = nullptr;
        state["screens"] = Json::array();
        state["controls"] = Json::array();
        state["game"] = nullptr;
        state["board"] = nullptr;
        state["arcade"] = nullptr;
        state["battle"] = nullptr;
        return;
    }
    const Engine::Vector2 canvas = runtime->GetWorld().CanvasSize();
    state["canvasSize"] = {canvas.x, canvas.y};
    WriteScreens(*runtime, state);
    state["game"] = Game();
    state["board"] = Board(*runtime);
    state["arcade"] = ArcadeBoard(*runtime);
    state["battle"] = WebBattleState::Write(*runtime);
}

void WebPageState::WriteScreens(Engine::Runtime& runtime, Json& state) {
    // Each shown screen's class name, worked out once per call.
    std::vector<std::pair<const GUIScreen*, std::string>> shownScreens;
    // Instance is touched only once the controller is awake; before that the shown list stays
    // empty, and so do both arrays.
    if (GUIController::IsAwake()) {
        for (const GUIScreen* screen : GUIController::Instance().Screens())
            if (screen && screen->IsShowed() && screen->Owner().ActiveInHierarchy())
                shownScreens.emplace_back(screen, ScreenRegistry::ShortClassName(typeid(*screen)));
    }
    const Engine::World& world = runtime.GetWorld();
    const Engine::InputSystem& input = runtime.Input();
    Json controls = Json::array();
    auto add = [&](const Engine::Component& control, const char* kind, bool interactable) {
        const Engine::GameObject& object = control.Owner();
        const GUIScreen* screen = object.GetComponentInParent<GUIScreen>();
        // A control outside any screen has a null screen here. Null screens never enter
        // shownScreens, so such a control matches nothing and is dropped, just like one on a
        // hidden screen.
        const auto shown = std::find_if(shownScreens.begin(), shownScreens.end(), [screen](const auto& entry) { return entry.first == screen; });
        if (shown == shownScreens.end()) return;
        const std::optional<Engine::Rect> rect = ObjectLocator::CanvasRectOf(object, world.CanvasSize());
        if (!rect) return;
        // The interactable and reachable values are independent: a disabled button with nothing
        // over it can still be reachable, and an enabled one under a popup is not. The hit test
        // probes the centre of the rect only, so a control covered just at its edge still counts
        // as reachable.
        controls.push_back({{"screen", shown->second},
                            {"name", object.Name()},
                            {"kind", kind},
                            {"x", rect->x},
                            {"y", rect->y},
                            {"w", rect->width},
                            {"h", rect->height},
                            {"interactable", interactable},
                            {"reachable", IsSameOrBelow(input.HitTest(rect->Center()), object)}});
    };
    for (const Engine::Button* button : world.FindObjectsOfType<Engine::Button>()) add(*button, "button", button->IsInteractable());
    for (const Engine::Joystick* stick : world.FindObjectsOfType<Engine::Joystick>())
        add(*stick, "joystick", Engine::CanvasGroup::EffectiveInteractable(stick->Owner()));
    Json screens = Json::array();
    // Moving the names out empties the strings that add copies into each control, so this must
    // stay after both control loops.
    for (auto& entry : shownScreens) screens.push_back(std::move(entry.second));
    state["screens"] = std::move(screens);
    state["controls"] = std::move(controls);
}

Json WebPageState::Game() {
    if (!DataManager::IsAwake()) return nullptr;
    const DataManager& data = DataManager::Instance();
    return Json{{"level", data.LastLevel()}, {"money", data.Money()}, {"score", data.Score()}};
}

Json WebPageState::Board(Engine::Runtime& runtime) {
    const Engine::World& world = runtime.GetWorld();
    const LevelController* controller = world.FindObjectOfType<LevelController>();
    const FidgetModel* board = controller ? controller->CurrentFidgetModel() : nullptr;
    // A non-null board implies a non-null controller, which is why the controller is used
    // unchecked further down.
    if (!board) return nullptr;
    const Engine::Camera* camera = Engine::Camera::Main();
    Json bubbles = Json::array();
    const std::vector<BubbleItem*> items = board->Bubbles();
    for (size_t i = 0; i < items.size(); ++i) {
        const BubbleItem* bubble = items[i];
        // A null slot is skipped but keeps its number: for bubbles {a, null, b} the reported
        // indices are 0 and 2. Match bubbles by "index", not by their place in the array.
        if (!bubble) continue;
        const std::optional<Engine::Rect> rect = ObjectLocator::CanvasRectOf(bubble->Owner(), world.CanvasSize());
        const bool onCanvas = rect && OnCanvas(rect->Center(), world.CanvasSize());
        bubbles.push_back({{"index", i},
                           {"x", onCanvas ? Json(rect->x) : Json(nullptr)},
                           {"y", onCanvas ? Json(rect->y) : Json(nullptr)},
                           {"onCanvas", onCanvas},
                           {"canPop", bubble->CanPop()},
                           {"face", FaceOf(*bubble, camera)}});
    }
    // The score controller is looked up separately from the board, so a board without one is still
    // reported, with "multi" null.
    const ScoreController* score = world.FindObjectOfType<ScoreController>();
    return Json{{"count", controller->CountItem()},
                {"pressed", controller->CountItemKill()},
                {"multi", score ? Json(score->Multi()) : Json(nullptr)},
                {"bubbles", std::move(bubbles)}};
}

Json WebPageState::ArcadeBoard(Engine::Runtime& runtime) {
    using ArcadeLevels = Common::GameLogic::ArcadeMode::LevelSystem::LevelController;
    using Common::GameLogic::ArcadeMode::ObjectSystem::BubbleArcadeItem;
    const Engine::World& world = runtime.GetWorld();
    const ArcadeLevels* controller = world.FindObjectOfType<ArcadeLevels>();
    const auto* board = controller ? controller->CurrentFidgetModel() : nullptr;
    if (!board) return nullptr;
    Json bubbles = Json::array();
    const std::vector<BubbleArcadeItem*> items = board->Bubbles();
    for (size_t i = 0; i < items.size(); ++i) {
        const BubbleArcadeItem* bubble = items[i];
        if (!bubble) continue;
        const std::optional<Engine::Rect> rect = ObjectLocator::CanvasRectOf(bubble->Owner(), world.CanvasSize());
        const bool onCanvas = rect && OnCanvas(rect->Center(), world.CanvasSize());
        // A bubble must be poppable and also shown raised to report canPop here, a stricter test
        // than the one in Board.
        bubbles.push_back({{"index", i},
                           {"x", onCanvas ? Json(rect->x) : Json(nullptr)},
                           {"y", onCanvas ? Json(rect->y) : Json(nullptr)},
                           {"onCanvas", onCanvas},
                           {"canPop", bubble->CanPop() && bubble->IsRaisedShown()},
                           {"target", bubble->IsSuccess()}});
    }
    // A stored level of 4 is reported as 5, and 0 means the data manager is not awake yet.
    // Widening before the addition keeps a stored 2147483647 from overflowing.
    const int64_t level = DataManager::IsAwake() ? static_cast<int64_t>(DataManager::Instance().LastArcadeLevel()) + 1 : 0;
    return Json{{"level", level},
                {"round", controller->CurrentRound()},
                {"rounds", controller->CountRound()},
                {"spinning", controller->IsSpinning()},
                {"bubbles", std::move(bubbles)}};
}

}  // namespace App

/*
 * Lists the bubbles of the loaded board and presses one by its index, through the same pointer
 * input a player uses. Both commands build their list with the same function, so an index from one
 * is valid in the other while the board stays the same. Bubbles are projected to canvas points
 * through the main camera, and a press is sent only if the hit test at that point reaches the
 * bubble. Handles guard against bubbles destroyed while frames run.
 */
#include "app/game/BoardConsoleCommands.h"

#include <cmath>
#include <optional>
#include <vector>

#include <fmt/format.h>

#include "app/console/AutomationConsole.h"
#include "app/console/ConsoleError.h"
#include "engine/backend/headless/HeadlessHarness.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "game/modes/arcade/BubbleArcadeItem.h"
#include "game/modes/arcade/FidgetArcadeModel.h"
#include "game/modes/arcade/LevelController.h"
#include "game/modes/battle/LevelController.h"
#include "game/modes/classic/BubbleItem.h"
#include "game/modes/classic/FidgetModel.h"
#include "game/modes/classic/LevelController.h"

namespace App {

namespace {

using Common::GameLogic::DefaultMode::LevelSystem::LevelController;
using Common::GameLogic::DefaultMode::ObjectSystem::BubbleItem;
using Common::GameLogic::DefaultMode::ObjectSystem::FidgetModel;
using Common::GameLogic::ArcadeMode::ObjectSystem::BubbleArcadeItem;
using Common::GameLogic::ArcadeMode::ObjectSystem::FidgetArcadeModel;
using Json = nlohmann::json;

// Controllers without a loaded model are passed over, so the first one that has a board wins. Null
// means that no Classic board is loaded.
FidgetModel* CurrentBoard(Engine::World& world) {
    for (LevelController* controller : world.FindObjectsOfType<LevelController>())
        if (FidgetModel* model = controller->CurrentFidgetModel()) return model;
    return nullptr;
}

FidgetArcadeModel* CurrentArcadeBoard(Engine::World& world) {
    for (auto* controller : world.FindObjectsOfType<Common::GameLogic::ArcadeMode::LevelSystem::LevelController>())
        if (FidgetArcadeModel* model = controller->CurrentFidgetModel()) return model;
    // Battle races on the same board.
    for (auto* controller : world.FindObjectsOfType<Common::GameLogic::BattleMode::LevelSystem::LevelController>())
        if (FidgetArcadeModel* model = controller->CurrentFidgetModel()) return model;
    return nullptr;
}

// One bubble of whichever board is loaded, as the commands see it: a Classic bubble, or an
// arcade bubble with its role.
struct BubbleView {
    // A handle reads as null once its bubble is destroyed, where a plain pointer would dangle.
    Engine::Handle<Engine::Component> bubble;
    // Empty for a Classic bubble, which has no role; this differs from false.
    std::optional<bool> isSuccess;
    // A destroyed bubble gives a null pointer, both casts then fail, and the answer is false.
    bool CanPop() const {
        if (const auto* classic = dynamic_cast<const BubbleItem*>(bubble.Get())) return classic->CanPop();
        if (const auto* arcade = dynamic_cast<const BubbleArcadeItem*>(bubble.Get())) return arcade->CanPop();
        return false;
    }
};

// A Classic board takes precedence; the arcade and battle boards are searched only without one.
// The order of the result defines the indices the commands use.
std::vector<BubbleView> CurrentBubbles(Engine::World& world) {
    std::vector<BubbleView> views;
    if (FidgetModel* board = CurrentBoard(world)) {
        for (BubbleItem* bubble : board->Bubbles()) views.push_back({Engine::Handle<Engine::Component>(bubble), std::nullopt});
    } else if (FidgetArcadeModel* arcade = CurrentArcadeBoard(world)) {
        for (BubbleArcadeItem* bubble : arcade->Bubbles()) views.push_back({Engine::Handle<Engine::Component>(bubble), bubble->IsSuccess()});
    }
    return views;
}

struct CanvasPoint {
    Engine::Vector2 position{0.0f};
    bool onCanvas = false;
};

// Without a main camera, or when the projection fails, the default result says off canvas. The
// edges count as inside: on a canvas 720 wide, x = 720 is on it and 720.5 is not.
CanvasPoint CanvasPointOf(const Engine::Component& bubble, Engine::Vector2 canvasSize) {
    CanvasPoint result;
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!camera) return result;
    Engine::Vector3 point{0.0f};
    if (!camera->WorldToCanvasPoint(bubble.GetTransform().Position(), canvasSize, point)) return result;
    result.position = {point.x, point.y};
    result.onCanvas = std::isfinite(point.x) && std::isfinite(point.y) && point.x >= 0 && point.y >= 0 && point.x <= canvasSize.x &&
                      point.y <= canvasSize.y;
    return result;
}

// "up" when the bubble's outward direction (its local +Y) points toward the main camera.
const char* FaceOf(const Engine::Component& bubble) {
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!camera) return "bottom";
    const Engine::Transform& t = bubble.GetTransform();
    const Engine::Vector3 outward = t.Rotation() * Engine::Vector3(0.0f, 1.0f, 0.0f);
    const Engine::Vector3 toCamera = camera->GetTransform().Position() - t.Position();
    // A positive dot product means less than 90 degrees between the two directions. With the
    // bubble at the origin facing (0, 1, 0) and the camera at (0, 5, 2) it is 5, "up"; turned over
    // it is -5, "bottom". Exactly edge-on counts as "bottom".
    return glm::dot(outward, toCamera) > 0.0f ? "up" : "bottom";
}

// Climbs from the hit object through its parents, so a hit on a bubble's child counts as the
// bubble. A null hit gives false.
bool IsSameOrBelow(const Engine::GameObject* object, const Engine::GameObject& target) {
    for (; object; object = object->Parent())
        if (object == &target) return true;
    return false;
}

Json BubblesCommand(AutomationConsole& console, const ConsoleArguments& args) {
    args.RequireCount(0, 0);
    Engine::World& world = console.Harness().Runtime().GetWorld();
    Json list = Json::array();
    const std::vector<BubbleView> bubbles = CurrentBubbles(world);
    for (size_t i = 0; i < bubbles.size(); ++i) {
        const Engine::Component* bubble = bubbles[i].bubble.Get();
        // A skipped bubble leaves a gap in the numbering instead of shifting the later ones, so
        // "index" still matches what press expects.
        if (!bubble) continue;
        const CanvasPoint point = CanvasPointOf(*bubble, world.CanvasSize());
        Json entry{{"index", i},
                   {"path", bubble->Owner().Path()},
                   {"onCanvas", point.onCanvas},
                   {"canPop", bubbles[i].CanPop()},
                   {"face", FaceOf(*bubble)}};
        // Off the canvas the coordinates are null, so that nobody presses a point that is not
        // there.
        entry["x"] = point.onCanvas ? Json(point.position.x) : Json(nullptr);
        entry["y"] = point.onCanvas ? Json(point.position.y) : Json(nullptr);
        if (bubbles[i].isSuccess) entry["isSuccess"] = *bubbles[i].isSuccess;
        list.push_back(std::move(entry));
    }
    return Json{{"bubbles", std::move(list)}};
}

// All checks come before the first pointer event, so a refused press sends no input and runs no
// frames.
Json PressCommand(AutomationConsole& console, const ConsoleArguments& args) {
    args.RequireCount(1, 1);
    Engine::HeadlessHarness& harness = console.Harness();
    Engine::World& world = harness.Runtime().GetWorld();
    const std::vector<BubbleView> bubbles = CurrentBubbles(world);
    if (bubbles.empty()) throw ConsoleError("press: no board is loaded");
    // The wide limits let numbers such as -1 or 500 reach the check below, whose message names the
    // board's real range.
    const int64_t index = args.Integer(0, -1000000, 1000000);
    if (index < 0 || index >= static_cast<int64_t>(bubbles.size()) || !bubbles[static_cast<size_t>(index)].bubble)
        throw ConsoleError(fmt::format("press: no bubble {} on the board (it has bubbles 0 to {})", index, static_cast<int64_t>(bubbles.size()) - 1));
    const BubbleView view = bubbles[static_cast<size_t>(index)];
    // This reference is valid only until the pointer goes down. The path is copied into a string
    // now because the reply needs it afterwards.
    Engine::Component& bubble = *view.bubble.Get();
    const std::string path = bubble.Owner().Path();
    const CanvasPoint point = CanvasPointOf(bubble, world.CanvasSize());
    if (!point.onCanvas) throw ConsoleError(fmt::format("press: bubble {} ('{}') is not on the canvas", index, path));
    // Asks what the input system would hit at this point, so a popup or another object over the
    // bubble is reported by name instead of being pressed by mistake.
    const Engine::GameObject* hit = harness.Runtime().Input().HitTest(point.position);
    if (!IsSameOrBelow(hit, bubble.Owner()))
        throw ConsoleError(fmt::format("press: bubble {} ('{}') is covered by '{}' at ({}, {})", index, path, hit ? hit->Path() : std::string("nothing"),
                                       point.position.x, point.position.y));
    // Read before the press: a bubble that could not pop to begin with must not count as popped.
    const bool couldPop = view.CanPop();
    // The press runs frames that may destroy the board; the bubble is read back through a handle.
    harness.PointerDown(point.position.x, point.position.y);
    harness.PointerUp(point.position.x, point.position.y);
    const bool after = view.bubble.Get() != nullptr;
    const Engine::Time& time = harness.Runtime().GetTime();
    // "popped" needs all three: it could pop before, it still exists, and it can no longer pop. A
    // bubble destroyed during the press is therefore reported as not popped.
    return Json{{"index", index},
                {"path", path},
                {"x", point.position.x},
                {"y", point.position.y},
                {"popped", couldPop && after && !view.CanPop()},
                {"frame", time.FrameCount()}};
}

}  // namespace

// The stored functions refer back to the console that holds them, so that object must stay at the
// same address.
void RegisterBoardConsoleCommands(AutomationConsole& console) {
    console.AddCommand("bubbles", [&console](const ConsoleArguments& args) { return BubblesCommand(console, args); });
    console.AddCommand("press", [&console](const ConsoleArguments& args) { return PressCommand(console, args); });
}

}  // namespace App

#pragma once
#include <nlohmann/json.hpp>

namespace Engine {
class Runtime;
}  // namespace Engine

namespace App {

// What a browser test needs to play the page like a finger, added to Module.popboardState():
//   "canvasSize": [w, h]        canvas units (origin top-left, y down; holds 720x1280, see CanvasScaler)
//   "screens": ["ScreenMenu"]   the shown screens' class names in drawing order
//   "controls": [{"screen", "name", "kind", "x", "y", "w", "h", "interactable", "reachable"}]
//                               the active buttons and joysticks ("kind": "button" | "joystick")
//                               of the shown screens: canvas rects, and whether a finger at the
//                               centre would reach the control (nothing covers it there)
//   "game": {"level", "money", "score"} the player's saved counters, null before the data wakes
//   "board": {"count", "pressed", "multi", "bubbles": [{"index", "x", "y", "onCanvas", "canPop", "face"}]}
//                               the board in play, null without one: the Classic level's bubble
//                               count and presses, the score multiplier (Free mode's combo), and
//                               every bubble (x, y null off the canvas; face "up" toward the camera)
//   "arcade": {"level", "round", "rounds", "spinning", "bubbles": [{"index", "x", "y", "onCanvas", "canPop", "target"}]}
//                               the arcade level in play, null without one: the streak's level
//                               (1-based), the round (0-based) of its rounds, whether the board
//                               spins between rounds, and every bubble with its role
//   "battle": the battle scene's tickets, result and pressable targets (WebBattleState), else null
// Points are canvas units: Module.popboardCanvasToPage(x, y) turns one into page coordinates.
// Reading never creates a manager or changes the game.
class WebPageState {
public:
    // Without a runtime (the page still starting) the lists are empty and the rest null.
    static void Write(Engine::Runtime* runtime, nlohmann::json& state);

private:
    static void WriteScreens(Engine::Runtime& runtime, nlohmann::json& state);
    static nlohmann::json Game();
    static nlohmann::json Board(Engine::Runtime& runtime);
    static nlohmann::json ArcadeBoard(Engine::Runtime& runtime);
};

}  // namespace App

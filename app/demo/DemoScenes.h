#pragma once

namespace Engine {
class SceneManager;
}

namespace App {

class AutomationConsole;

// Two small scenes that exercise the engine end to end until the game's own scenes exist.
//  "demo":  a camera, a row of 8 spheres ("board/bubble0".."bubble7") pressed by touches and
//           swipes, a delayed flag, a frame-counting routine, and "uiRoot/switchButton", which
//           loads "demo2" half a real second after a click. The first load also creates the
//           persistent "persistentCounter".
//  "demo2": "uiRoot/backButton", which loads "demo" again.
void RegisterDemoScenes(Engine::SceneManager& scenes);

// The "demo" state field: the board's presses, clicks, flags and counters (null outside
// "demo"), the switch button's state and the persistent counter's frames and loaded scenes.
void AddDemoConsoleProviders(AutomationConsole& console);

}  // namespace App

#pragma once
#include <string>
#include <vector>

namespace Common::BaseLogic::UISystem {
class GUIScreen;
}

namespace App {

class AutomationConsole;
class GameServices;

// Adds the game's fields to the console's `state`: "gameState", "mode", "data" (the player data
// as it would be saved), "prefs" (stored settings), "notifications" (the schedule), "sound" (the
// sound service's calls since the last `state`, whether an audio device plays them, the music
// heard and the two volumes), "toasts" (messages shown since the last `state`) and what
// RegisterScreenConsoleAccess adds.
void RegisterGameConsoleFields(AutomationConsole& console, GameServices& services);

// The scene's screens for the console: `state` gets "screens" (the shown screens' class names in
// drawing order, bottom first) and paths may start with a screen's class name
// ("ScreenMenu/playButton"), shown or hidden.
void RegisterScreenConsoleAccess(AutomationConsole& console);

// The name a screen's class goes by in templates and paths ("ScreenMenu").
std::string ScreenClassName(const Common::BaseLogic::UISystem::GUIScreen& screen);
// The scene controller's shown screens, bottom-most first; empty without a controller.
std::vector<const Common::BaseLogic::UISystem::GUIScreen*> ShownScreensInDrawOrder();

}  // namespace App

#pragma once

namespace App {

class AutomationConsole;
class GameServices;

// Adds the game's fields to the console's `state`: "gameState", "mode", "data" (the player data
// as it would be saved), "prefs" (stored settings), "notifications" (the schedule) and "toasts"
// (messages shown since the last `state`).
void RegisterGameConsoleFields(AutomationConsole& console, GameServices& services);

}  // namespace App

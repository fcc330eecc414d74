#pragma once

namespace App {

class AutomationConsole;

// The console's `state` field "battle": the tickets and their refill clock wherever a ticket
// controller lives (the home scene and the battle scene), and in the battle scene the opponent and
// both racers' progress; null without a ticket controller.
void RegisterBattleConsoleState(AutomationConsole& console);

}  // namespace App

#pragma once

namespace App {

class AutomationConsole;

// The console's `state` field "arcade": null outside the arcade scene, else the level (as shown,
// from 1), the record (as shown; 0 before any), the round in play (from 1) and the rounds, the
// targets pressed and needed in this round, the countdown's seconds left, the board type in play,
// whether the board is spinning between rounds and whether the extra-time offer was made.
void RegisterArcadeConsoleState(AutomationConsole& console);

}  // namespace App

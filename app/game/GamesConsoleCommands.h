#pragma once

namespace App {

class AutomationConsole;
class GameServices;

// The games service and analytics for the console. `state` gets "games" (signed in, the player's
// name, the achievements with their progress, the player's rank and score on the main
// leaderboard today, this week and of all time, the service's switches and requests) and
// "analytics" (the events logged since the last `state`, the count and the file's size).
// Commands: `games signin ok|fail` and `games answer ok|fail` make the local games service
// accept or refuse sign-ins and its other answers from then on. `games panel BUTTON` presses a
// button of the developer's test panel (jump, star, report, achievements, leaderboard, delete;
// table only reads it) and answers its table text.
void RegisterGamesConsoleCommands(AutomationConsole& console, GameServices& services);

}  // namespace App

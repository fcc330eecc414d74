#pragma once

namespace App {

class AutomationConsole;

// The console's board commands, for scripts that play a board:
//   bubbles   the current board's bubbles in board order: "index", "path", the canvas point a
//             finger presses ("x", "y", "onCanvas": false when the main camera cannot see it),
//             "canPop", "face" ("up" when the bubble looks toward the camera now, else "bottom")
//             and, on boards whose bubbles have roles, "isSuccess". No board: an empty list.
//   press K   a finger down and up at bubble K's canvas point (two frames). Refused when K is not a
//             bubble of the board, the point is off the canvas or something else takes the press
//             there (the board's body in front of a bubble on the far face, a screen above it).
void RegisterBoardConsoleCommands(AutomationConsole& console);

}  // namespace App

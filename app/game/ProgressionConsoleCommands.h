#pragma once

namespace App {

class AutomationConsole;

// The console's view of the player's wallpaper and avatar, and commands to switch them (for
// screenshots and checks):
//   state fields "wallpaper" {"current", "unlocked", "shown" (the backdrop on screen, null for
//   the plain background or outside a scene with a wallpaper area)} and "avatar" {"current",
//   "unlocked", "shown" (the variant on the model)}; numbers are the saved enum values (0-based).
//   wallpaper N      makes wallpaper N (1..9) current (saved, whatever its lock), shows it and
//                    plays its music; `wallpaper none` shows the plain background (nothing saved)
//   avatar N         unlocks avatar N (1..12) and makes it current
//   pictures DIR     writes the shop's still pictures (wallpaper icons and previews, avatar
//                    icons) as PNG files into the existing folder DIR
void RegisterProgressionConsoleCommands(AutomationConsole& console);

}  // namespace App

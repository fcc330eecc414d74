#pragma once

namespace App {

class AutomationConsole;

// The console's `language` command, for runs that show the game in every language:
//   language        answers "language" (the code texts come in now) and "languages" (the codes the
//                   localization file has)
//   language CODE   switches the texts to CODE ("EN", "RU", "CN", "JP", "DE", "PT"); texts made
//                   from then on (the next screen shown for the first time, the next scene) come in
//                   that language, as after a change of the device's language. The saved profile is
//                   left alone. Refused for a code the localization file does not have.
// `state` gets "language" too.
void RegisterLanguageConsoleCommand(AutomationConsole& console);

}  // namespace App

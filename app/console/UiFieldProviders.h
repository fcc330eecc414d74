#pragma once

namespace App {

class AutomationConsole;

// The `find` fields of the engine's UI components ("interactable", "alpha", ...). Modules that
// add UI components add their providers here or through AutomationConsole::AddFieldProvider.
void AddUiFieldProviders(AutomationConsole& console);

}  // namespace App

#pragma once
#include <nlohmann/json.hpp>

namespace Engine {
class Runtime;
class SceneManager;
}  // namespace Engine

namespace App {

class AutomationConsole;

// "showcase": the front end at a glance. A lit bubble board (a rounded slab with six rainbow rows
// of domes that flatten under a finger, pop and spring back), a greeting card in the six
// languages, a rich-text line, icon glyphs, buttons (one fades the card, one bursts particles), a
// slider for the pops' volume and a picture drawn live by a second camera into a render texture.
constexpr const char* ShowcaseSceneName = "showcase";

// Bubble layout: Rows rows of Columns domes; bubble i sits in row i / Columns.
struct ShowcaseLayout {
    static constexpr int Rows = 6;
    static constexpr int Columns = 5;
    static constexpr int BubbleCount = Rows * Columns;
};

void RegisterShowcaseScene(Engine::SceneManager& scenes);

// {"presses": N, "pressed": [indices], "canvasSize": [w, h], "bubbles": [[x, y] per bubble, the
// canvas point over each dome's top]} while the showcase is the active scene; null otherwise.
nlohmann::json ShowcaseState(Engine::Runtime& runtime);

// The console's "showcase" state field (ShowcaseState of the harness's runtime).
void AddShowcaseConsoleProviders(AutomationConsole& console);

}  // namespace App

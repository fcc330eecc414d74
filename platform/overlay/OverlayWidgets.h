#pragma once
#include <functional>

#include "engine/core/Math.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class Label;
}  // namespace Engine

namespace Platform {

// The pieces the platform's own overlays (house ads, the test store's sheet, the review card)
// are drawn with, in the game's look: rounded shapes, the display face, soft shadows.
class OverlayWidgets {
public:
    static constexpr Engine::Color Ink{0.24f, 0.16f, 0.32f, 1.0f};
    static constexpr Engine::Color Card{1.0f, 0.97f, 0.98f, 1.0f};
    static constexpr Engine::Color Accent{0.96f, 0.36f, 0.56f, 1.0f};
    static constexpr Engine::Color Gold{1.0f, 0.78f, 0.25f, 1.0f};
    static constexpr Engine::Color Dim{0.11f, 0.07f, 0.16f, 0.97f};

    // A root canvas over the whole screen, drawn at `sortingOrder`, kept across scene loads.
    static Engine::GameObject& Root(const char* name, int sortingOrder);
    // A centred label that shrinks to fit its box.
    static Engine::Label& Text(Engine::GameObject& parent, const char* name, Engine::Vector2 anchor, Engine::Vector2 position, Engine::Vector2 size,
                               float fontSize, Engine::Color color, bool bold);
    // A filled shape that takes no touches.
    static Engine::Image& Shape(Engine::GameObject& parent, const char* name, Engine::Vector2 anchor, Engine::Vector2 position, Engine::Vector2 size,
                                Engine::Color color, float radius);
    // A pill button with a centred label; `onClick` runs on each click.
    static Engine::Button& Pill(Engine::GameObject& parent, const char* name, Engine::Vector2 anchor, Engine::Vector2 position, Engine::Vector2 size,
                                Engine::Color color, Engine::Color textColor, Engine::Label*& label);
};

}  // namespace Platform

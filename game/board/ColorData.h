#pragma once
#include "engine/core/Math.h"

namespace Common::GameLogic::DefaultMode::LevelSystem {

// Colours of one part of a Classic board (body, raised bubbles or pressed bubbles). Components
// are authored on the 0..255 scale; the default is black with opaque (255) alphas.
struct ColorData {
    Engine::Color _mainColor{0, 0, 0, 255};
    Engine::Color _highLightColor{0, 0, 0, 255};
    Engine::Color _shadowColor{0, 0, 0, 255};
    friend bool operator==(const ColorData&, const ColorData&) = default;
};

}  // namespace Common::GameLogic::DefaultMode::LevelSystem

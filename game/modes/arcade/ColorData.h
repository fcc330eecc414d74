#pragma once
#include "engine/core/Math.h"

namespace Common::GameLogic::ArcadeMode::LevelSystem {

// The look of one kind of arcade bubble (target or decoy, raised or pressed): the main colour and
// the colour its lit side takes. Colours are on the renderer's 0..1 scale. The parameterless
// form is black with a main alpha of 255 (any alpha of 1 or more draws opaque).
class ColorData {
public:
    ColorData() = default;
    ColorData(Engine::Color mainColor, Engine::Color lightColor) : _mainColor(mainColor), _lightColor(lightColor) {}

    Engine::Color MainColor() const { return _mainColor; }
    Engine::Color LightColor() const { return _lightColor; }

    friend bool operator==(const ColorData&, const ColorData&) = default;

private:
    Engine::Color _mainColor{0.0f, 0.0f, 0.0f, 255.0f};
    Engine::Color _lightColor{0.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace Common::GameLogic::ArcadeMode::LevelSystem

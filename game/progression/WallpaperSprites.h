#pragma once
#include <memory>

#include "engine/core/Math.h"
#include "game/progression/WallpaperSpriteLayer.h"

namespace Engine {
class Texture;
}

namespace Common::GameLogic::WallpaperSystem {

class PicturePainter;

// The sprites' pictures, painted once a run and shared by every wallpaper that uses them.
// Textures are white where the layer's colour should show (the material tints them), except the
// lantern and the moon, which carry their own colours and are drawn with a white tint.
class WallpaperSprites {
public:
    static const std::shared_ptr<Engine::Texture>& Get(SpriteShape shape);
    // Paints one sprite of `shape` into a picture: `size` pixels (width, height) around
    // `centre`, turned by `angleDeg`, tinted by `color` (the live layer's colour). The shop's
    // stills and the sprite textures are both painted by it.
    static void Paint(PicturePainter& painter, SpriteShape shape, Engine::Vector2 centre, Engine::Vector2 size, float angleDeg,
                      Engine::Color color);
};

}  // namespace Common::GameLogic::WallpaperSystem

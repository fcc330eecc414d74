#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "game/progression/PicturePainter.h"

namespace Engine {
class Mesh;
class Texture;
}  // namespace Engine

namespace Common::GameLogic::WallpaperSystem {

// The back plane of a wallpaper: one opaque quad with its vertical gradient, stretched every
// frame over exactly what the main camera sees of its plane, so the gradient's top and bottom
// colours sit at the screen's edges on every shape.
class WallpaperSky : public Engine::Component {
public:
    // The gradient as a narrow texture (rows top to bottom).
    static std::shared_ptr<Engine::Texture> GradientTexture(const std::vector<PicturePainter::GradientStop>& stops);

    void Build(const std::vector<PicturePainter::GradientStop>& stops, std::shared_ptr<Engine::Mesh> quad);
    void LateUpdate() override;
};

}  // namespace Common::GameLogic::WallpaperSystem

#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Prefab.h"
#include "game/progression/PicturePainter.h"
#include "game/progression/WallpaperSpriteLayer.h"

namespace Engine {
class Mesh;
}

namespace Common::GameLogic::WallpaperSystem {

// The game's animated backdrops, described as data: a sky gradient and layers of sprites,
// back to front. The wallpaper table (WallpaperConfig) names them; each becomes a template
// whose copy is a WallpaperObject with one animator per layer.
struct WallpaperScene {
    std::string name;
    std::vector<PicturePainter::GradientStop> sky;
    std::vector<WallpaperSpriteLayer::Settings> layers;
};

class WallpaperScenes {
public:
    // The back plane's depth (world z; the board stands at 0, the camera at +19) and the step
    // between layers toward the camera.
    static constexpr float SkyDepth = -12.0f;
    static constexpr float FirstLayerDepth = -11.0f;
    static constexpr float LayerStep = 0.1f;

    // "Bubbles", "Clouds", "StarryNight", "Petals", "Waves", "Aurora", "Confetti", "Lanterns",
    // "Sunrise".
    static const std::vector<WallpaperScene>& All();
    // Null for an unknown name.
    static const WallpaperScene* Find(const std::string& name);
    // The template of a known scene, made once a run (the same template id every time).
    // Throws std::logic_error for an unknown name: the table is checked when it is read.
    static const Engine::Prefab& Template(const std::string& name);
    // The unit square facing +Z, its picture upright, that every wallpaper quad shares.
    static std::shared_ptr<Engine::Mesh> Quad();
    // The same square with its corners cut off along the circle it holds (an octagon, 83 % of
    // its area): round pictures drawn with it leave their clear corners unshaded.
    static std::shared_ptr<Engine::Mesh> RoundQuad();
    // The mesh a layer of the shape is drawn with: RoundQuad for pictures that stay within the
    // circle of their square (glows, discs, bubbles, sparkles), else Quad.
    static std::shared_ptr<Engine::Mesh> QuadFor(SpriteShape shape);
};

}  // namespace Common::GameLogic::WallpaperSystem

#pragma once
#include <memory>
#include <string>

namespace Engine {
class Texture;
}

namespace Common::GameLogic::WallpaperSystem {

struct WallpaperScene;

// Still pictures of the wallpaper scenes for the shop: the scene at rest, painted on the CPU
// from its description (the same layout the live backdrop starts from), once a run per scene.
class WallpaperPictures {
public:
    static constexpr int IconSize = 128;                      // square, the grid's buttons
    static constexpr int BigIconWidth = 270, BigIconHeight = 480;  // 9:16, the preview

    // Null for an unknown scene name.
    static std::shared_ptr<Engine::Texture> Icon(const std::string& sceneName);
    static std::shared_ptr<Engine::Texture> BigIcon(const std::string& sceneName);
    // Paints `scene` into a new picture of that size (no caching).
    static std::shared_ptr<Engine::Texture> Paint(const WallpaperScene& scene, int width, int height);
};

}  // namespace Common::GameLogic::WallpaperSystem

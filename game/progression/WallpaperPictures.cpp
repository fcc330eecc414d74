#include "game/progression/WallpaperPictures.h"

#include <map>
#include <utility>

#include "engine/render/Texture.h"
#include "game/progression/PicturePainter.h"
#include "game/progression/WallpaperScenes.h"
#include "game/progression/WallpaperSprites.h"

namespace Common::GameLogic::WallpaperSystem {

namespace {

// The world area a 9:16 screen sees of the sprites' planes (see WallpaperSpriteLayer).
constexpr float ViewHeight = 21.5f;
constexpr float ViewWidth = ViewHeight * 9.0f / 16.0f;
// A moment in the scene's life where every layer has spread out.
constexpr double StillTimeSec = 12.0;

std::shared_ptr<Engine::Texture> Cached(const std::string& name, int width, int height) {
    static std::map<std::pair<std::string, int>, std::shared_ptr<Engine::Texture>> cache;
    auto key = std::make_pair(name, width * 10000 + height);
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    const WallpaperScene* scene = WallpaperScenes::Find(name);
    if (!scene) return nullptr;
    auto picture = WallpaperPictures::Paint(*scene, width, height);
    cache.emplace(key, picture);
    return picture;
}

}  // namespace

std::shared_ptr<Engine::Texture> WallpaperPictures::Icon(const std::string& sceneName) { return Cached(sceneName, IconSize, IconSize); }

std::shared_ptr<Engine::Texture> WallpaperPictures::BigIcon(const std::string& sceneName) {
    return Cached(sceneName, BigIconWidth, BigIconHeight);
}

std::shared_ptr<Engine::Texture> WallpaperPictures::Paint(const WallpaperScene& scene, int width, int height) {
    PicturePainter painter(width, height, {1, 1, 1, 1});
    painter.VerticalGradient(scene.sky);
    // The picture shows the middle of a 9:16 screen's view, as wide as it is (a square icon
    // shows the middle square).
    const float viewWidth = ViewWidth;
    const float viewHeight = viewWidth * static_cast<float>(height) / static_cast<float>(width);
    const float pixelsPerUnit = static_cast<float>(width) / viewWidth;
    for (const WallpaperSpriteLayer::Settings& layer : scene.layers) {
        const int count = WallpaperSpriteLayer::CountFor(layer, viewWidth, viewHeight);
        for (int i = 0; i < count; ++i) {
            const WallpaperSpriteLayer::Placement p = WallpaperSpriteLayer::Place(layer, i, StillTimeSec, viewWidth, viewHeight);
            const Engine::Vector2 centre{width * 0.5f + p.centre.x * pixelsPerUnit, height * 0.5f - p.centre.y * pixelsPerUnit};
            WallpaperSprites::Paint(painter, layer.shape, centre, {p.width * pixelsPerUnit, p.height * pixelsPerUnit}, -p.angleDeg, layer.color);
        }
    }
    return painter.ToTexture();
}

}  // namespace Common::GameLogic::WallpaperSystem

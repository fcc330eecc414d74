#pragma once
#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/progression/WallpaperConfig.h"
#include "game/progression/WallpaperObject.h"

namespace Engine {
class Camera;
class GameObject;
class RenderTexture;
class World;
}  // namespace Engine

namespace Common::GameLogic::WallpaperSystem {

// The scene's wallpaper area: the place the current wallpaper's backdrop is copied into, behind
// the board and the menus. Every mode scene adds one while it is built (before its board, so
// the backdrop is drawn first) and its game class shows the current wallpaper in it:
//   WallpaperArea::ShowCurrent(wallpaperConfig);
// The backdrop lives on its own layer ("Wallpaper") and is drawn by a camera of its own that
// follows the main one, into a texture of half the canvas's resolution; one opaque quad at the
// back of the main camera's view shows that texture. A software rasteriser pays for pixels, and
// soft gradients and glows lose nothing at half resolution: the backdrop's sky and its
// overlapping sprites cost a quarter of their pixels, plus one full-screen quad.
class WallpaperArea : public Engine::Component {
public:
    static constexpr const char* ObjectName = "WallpaperArea";
    static constexpr const char* LayerName = "Wallpaper";
    // The backdrop texture's pixels per canvas unit.
    static constexpr float ResolutionScale = 0.5f;

    // Adds the area to a scene being built.
    static WallpaperArea& AddTo(Engine::World& world);
    // The current scene's area, or null.
    static WallpaperArea* Find();
    // Shows the saved current wallpaper (PlayerData::CurrentWallpaper) in the current scene's
    // area: false with one log line when the scene has no area.
    static bool ShowCurrent(const WallpaperConfig& config);

    // Finds the record of the saved current wallpaper (nothing happens when the table has
    // none: false), destroys the backdrop shown before, copies the record's template here,
    // calls its Init and asks the game manager to play its music (PlayBackgroundSound, which
    // leaves that wallpaper's music playing if it already is).
    bool ShowCurrentWallpaper(const WallpaperConfig& config);
    // The same for a given wallpaper, without touching the saved choice or the music (a
    // preview, a screenshot).
    bool ShowWallpaper(const WallpaperConfig& config, TypeWallpaperEnum type);
    // Back to the plain camera background: the shown backdrop is destroyed.
    void Clear();

    // The table last shown from (empty before the first show): what a developer command that
    // switches the wallpaper shows from.
    const WallpaperConfig& LastConfig() const { return _lastConfig; }

    WallpaperObject* Shown() const { return _shown.Get(); }
    std::optional<TypeWallpaperEnum> ShownType() const;

    // The texture the backdrop is drawn into (null before AddTo made it).
    const std::shared_ptr<Engine::RenderTexture>& Texture() const { return _texture; }

    // Keeps the backdrop's camera on the main camera's view and the showing quad over it.
    void LateUpdate() override;

private:
    const WallpaperData* Instantiate(const WallpaperConfig& config, TypeWallpaperEnum type);
    void SetDrawing(bool drawing);

    Engine::Handle<Engine::Camera> _camera;
    Engine::Handle<Engine::GameObject> _screen;
    std::shared_ptr<Engine::RenderTexture> _texture;

    WallpaperConfig _lastConfig;
    Engine::Handle<WallpaperObject> _shown;
    TypeWallpaperEnum _shownType = TypeWallpaperEnum::Wallpaper1;
};

}  // namespace Common::GameLogic::WallpaperSystem

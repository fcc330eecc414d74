#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/progression/WallpaperConfig.h"
#include "game/progression/WallpaperObject.h"

namespace Engine {
class World;
}

namespace Common::GameLogic::WallpaperSystem {

// The scene's wallpaper area: the place the current wallpaper's backdrop is copied into, behind
// the board and the menus. Every mode scene adds one while it is built (before its board, so
// the backdrop is drawn first) and its game class shows the current wallpaper in it:
//   WallpaperArea::ShowCurrent(wallpaperConfig);
class WallpaperArea : public Engine::Component {
public:
    static constexpr const char* ObjectName = "WallpaperArea";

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

    bool TakesUpdates() const override { return false; }

private:
    const WallpaperData* Instantiate(const WallpaperConfig& config, TypeWallpaperEnum type);

    WallpaperConfig _lastConfig;
    Engine::Handle<WallpaperObject> _shown;
    TypeWallpaperEnum _shownType = TypeWallpaperEnum::Wallpaper1;
};

}  // namespace Common::GameLogic::WallpaperSystem

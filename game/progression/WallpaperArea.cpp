/*
 * Swaps the scene's backdrop by copying a wallpaper record's template under this object. The
 * public show calls all go through Instantiate, which keeps its own copy of the table, clears the
 * old backdrop, then creates and initialises the new one. Only ShowCurrentWallpaper goes on to
 * request music, and only after the backdrop was made.
 */
#include "game/progression/WallpaperArea.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "game/core/GameManager.h"
#include "game/data/DataManager.h"

namespace Common::GameLogic::WallpaperSystem {

using BaseLogic::Managers::DataSystem::DataManager;
using BaseLogic::Managers::MainSystem::GameManager;

WallpaperArea& WallpaperArea::AddTo(Engine::World& world) { return world.CreateObject(ObjectName)->AddComponent<WallpaperArea>(); }

WallpaperArea* WallpaperArea::Find() {
    if (!Engine::Runtime::HasCurrent()) return nullptr;
    return Engine::Runtime::Current().GetWorld().FindObjectOfType<WallpaperArea>();
}

bool WallpaperArea::ShowCurrent(const WallpaperConfig& config) {
    WallpaperArea* area = Find();
    if (!area) {
        Engine::Log::Error("The scene has no wallpaper area (WallpaperArea::AddTo while it is built); it shows no wallpaper");
        return false;
    }
    return area->ShowCurrentWallpaper(config);
}

const WallpaperData* WallpaperArea::Instantiate(const WallpaperConfig& config, TypeWallpaperEnum type) {
    // LastConfig() hands out this very member, so a caller may pass it back in. The record is
    // looked up in the member, not in the argument, so the returned pointer outlives the caller's
    // table.
    if (&config != &_lastConfig) _lastConfig = config;
    const WallpaperData* record = _lastConfig.Find(type);
    // Checked before Clear, so a type without a usable template leaves the present backdrop
    // standing.
    if (!record || !record->WallpaperObjects().IsValid()) return nullptr;
    Clear();
    Engine::GameObject* copy = record->WallpaperObjects().Instantiate(&Owner());
    WallpaperObject* wallpaper = copy ? copy->GetComponent<WallpaperObject>() : nullptr;
    if (!wallpaper) {
        Engine::Log::Error("Wallpaper template " + record->WallpaperObjects().Name() + " has no WallpaperObject; nothing is shown");
        // The old backdrop is already gone here, so this failure leaves the area empty.
        if (copy) GetWorld().Destroy(copy);
        return nullptr;
    }
    wallpaper->Init();
    _shown = wallpaper;
    _shownType = type;
    return record;
}

bool WallpaperArea::ShowCurrentWallpaper(const WallpaperConfig& config) {
    const TypeWallpaperEnum type = DataManager::Instance().PlayerData().CurrentWallpaper;
    const WallpaperData* record = Instantiate(config, type);
    if (!record) return false;
    GameManager::Instance().PlayBackgroundSound(type, record->BackGroundAudioClip());
    return true;
}

bool WallpaperArea::ShowWallpaper(const WallpaperConfig& config, TypeWallpaperEnum type) { return Instantiate(config, type) != nullptr; }

void WallpaperArea::Clear() {
    // The handle holds the component; its whole owner object has to be destroyed to remove the
    // backdrop.
    if (WallpaperObject* shown = _shown.Get()) GetWorld().Destroy(&shown->Owner());
    _shown.Reset();
}

std::optional<TypeWallpaperEnum> WallpaperArea::ShownType() const {
    if (!_shown) return std::nullopt;
    return _shownType;
}

}  // namespace Common::GameLogic::WallpaperSystem

#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Prefab.h"
#include "game/progression/TypeWallpaperEnum.h"
#include "game/services/AchievementNames.h"

namespace Engine {
class Texture;
}

namespace Common::GameLogic::WallpaperSystem {

// One wallpaper of the table (WallpaperConfig). A wallpaper is available when it is not
// blocked or the player has unlocked it; a blocked one is unlocked by score (`BlockRate`,
// `NeedScore`), by an achievement (`BlockAchievement`, `UnlockAchievement`), otherwise by a
// rewarded video in the shop, or by the shop's roulette whatever its lock.
class WallpaperData {
public:
    using Texture = std::shared_ptr<Engine::Texture>;

    WallpaperData() = default;
    WallpaperData(TypeWallpaperEnum typeWallpaper, Texture wallpaperIcon, Texture wallpaperBigIcon, Engine::Prefab wallpaperObject,
                  std::string backGroundAudioClip, bool isBlock, bool blockAds, bool blockRate, int64_t needScore, bool blockAchievement,
                  AchievementNames achievementNames)
        : _typeWallpaper(typeWallpaper),
          _wallpaperIcon(std::move(wallpaperIcon)),
          _wallpaperBigIcon(std::move(wallpaperBigIcon)),
          _wallpaperObject(std::move(wallpaperObject)),
          _backGroundAudioClip(std::move(backGroundAudioClip)),
          _isBlock(isBlock),
          _blockAds(blockAds),
          _blockRate(blockRate),
          _needScore(needScore),
          _blockAchievement(blockAchievement),
          _achievementNames(achievementNames) {}

    TypeWallpaperEnum TypeWallpaper() const { return _typeWallpaper; }
    // The shop button's picture (square) and the shop's preview (portrait, 9:16).
    const Texture& WallpaperIcon() const { return _wallpaperIcon; }
    const Texture& WallpaperBigIcon() const { return _wallpaperBigIcon; }
    // The template of the animated backdrop; its root carries a WallpaperObject.
    const Engine::Prefab& WallpaperObjects() const { return _wallpaperObject; }
    // The sound clip of its music loop ("music_wallpaper<N>").
    const std::string& BackGroundAudioClip() const { return _backGroundAudioClip; }
    bool IsBlock() const { return _isBlock; }
    bool BlockAds() const { return _blockAds; }
    bool BlockRate() const { return _blockRate; }
    int64_t NeedScore() const { return _needScore; }
    bool BlockAchievement() const { return _blockAchievement; }
    AchievementNames UnlockAchievement() const { return _achievementNames; }

private:
    TypeWallpaperEnum _typeWallpaper = TypeWallpaperEnum::Wallpaper1;
    Texture _wallpaperIcon;
    Texture _wallpaperBigIcon;
    Engine::Prefab _wallpaperObject;
    std::string _backGroundAudioClip;
    bool _isBlock = false;
    bool _blockAds = false;  // carried in the table; no rule reads it
    bool _blockRate = false;
    int64_t _needScore = 0;
    bool _blockAchievement = false;
    AchievementNames _achievementNames = AchievementNames::NewLevel5;
};

}  // namespace Common::GameLogic::WallpaperSystem

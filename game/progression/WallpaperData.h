#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Prefab.h"
#include "game/progression/TypeWallpaperEnum.h"
#include "game/progression/WallpaperPictures.h"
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
    // `pictureScene`: the backdrop scene (WallpaperScenes) its pictures show.
    WallpaperData(TypeWallpaperEnum typeWallpaper, std::string pictureScene, Engine::Prefab wallpaperObject,
                  std::string backGroundAudioClip, bool isBlock, bool blockAds, bool blockRate, int64_t needScore, bool blockAchievement,
                  AchievementNames achievementNames)
        : _typeWallpaper(typeWallpaper),
          _pictureScene(std::move(pictureScene)),
          _wallpaperObject(std::move(wallpaperObject)),
          _backGroundAudioClip(std::move(backGroundAudioClip)),
          _isBlock(isBlock),
          _blockAds(blockAds),
          _blockRate(blockRate),
          _needScore(needScore),
          _blockAchievement(blockAchievement),
          _achievementNames(achievementNames) {}

    TypeWallpaperEnum TypeWallpaper() const { return _typeWallpaper; }
    // The shop button's picture (square) and the shop's preview (portrait, 9:16); null for a
    // scene without pictures. Painted the first time they are asked for and kept for the run
    // (WallpaperPictures): reading the table paints nothing, so the home scene's load does not
    // pay for nine previews that only the shop shows, one at a time.
    Texture WallpaperIcon() const { return WallpaperPictures::Icon(_pictureScene); }
    Texture WallpaperBigIcon() const { return WallpaperPictures::BigIcon(_pictureScene); }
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
    std::string _pictureScene;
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

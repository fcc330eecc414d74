#pragma once
#include <cstdint>
#include <string>

#include "game/board/FidgetTypeEnum.h"

namespace Common::GameLogic::DefaultMode::LevelSystem {

// What a Classic level and a Free board have in common: the level number it serves (0-based),
// its board type and its pictures (sprite names; empty: none).
class BaseLevelData {
public:
    BaseLevelData() = default;
    BaseLevelData(int32_t levelIndex, FidgetTypeEnum fidgetType) : _levelIndex(levelIndex), _fidgetType(fidgetType) {}
    virtual ~BaseLevelData() = default;

    int32_t LevelIndex() const { return _levelIndex; }
    FidgetTypeEnum FidgetType() const { return _fidgetType; }
    const std::string& LevelIconSprite() const { return _levelIconSprite; }
    const std::string& LevelBackIconSprite() const { return _levelBackIconSprite; }
    const std::string& BackgroundSprite() const { return _backgroundSprite; }

    void SetSprites(std::string levelIconSprite, std::string levelBackIconSprite, std::string backgroundSprite) {
        _levelIconSprite = std::move(levelIconSprite);
        _levelBackIconSprite = std::move(levelBackIconSprite);
        _backgroundSprite = std::move(backgroundSprite);
    }

protected:
    int32_t _levelIndex = 0;
    FidgetTypeEnum _fidgetType = FidgetTypeEnum::Fidget1;
    std::string _levelIconSprite;
    std::string _levelBackIconSprite;
    std::string _backgroundSprite;
};

}  // namespace Common::GameLogic::DefaultMode::LevelSystem

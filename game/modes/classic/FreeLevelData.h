#pragma once
#include "game/modes/classic/BaseLevelData.h"

namespace Common::GameLogic::DefaultMode::LevelSystem {

// A Free-mode board: its bubbles' restore time, and whether it stays locked until the player
// watches a rewarded video.
class FreeLevelData : public BaseLevelData {
public:
    FreeLevelData() = default;
    FreeLevelData(int32_t levelIndex, FidgetTypeEnum fidgetType, float restoreTimeSec, bool isAdsLock)
        : BaseLevelData(levelIndex, fidgetType), _restoreTime(restoreTimeSec), _isAdsLock(isAdsLock) {}

    float RestoreTime() const { return _restoreTime; }
    bool IsAdsLock() const { return _isAdsLock; }

private:
    float _restoreTime = 0;  // seconds
    bool _isAdsLock = false;
};

}  // namespace Common::GameLogic::DefaultMode::LevelSystem

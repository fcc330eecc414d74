#pragma once
#include <cstdint>

namespace Common::BaseLogic::Managers::DataSystem {

// Arcade progress.
struct ArcadeSaveData {
    int32_t IdLastLevel = 0;      // level to play next, 0-based
    int32_t LastFidgetType = -1;  // board template of the last won level; -1: none yet
    int32_t RecordLevel = -1;     // highest IdLastLevel reached; -1: none yet

    friend bool operator==(const ArcadeSaveData&, const ArcadeSaveData&) = default;
};

}  // namespace Common::BaseLogic::Managers::DataSystem

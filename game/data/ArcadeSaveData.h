#pragma once
#include <cstdint>
#include <tuple>

#include "game/data/SaveField.h"

namespace Common::BaseLogic::Managers::DataSystem {

// Arcade progress.
struct ArcadeSaveData {
    int32_t IdLastLevel = 0;      // level to play next, 0-based
    int32_t LastFidgetType = -1;  // board template of the last won level; -1: none yet
    int32_t RecordLevel = -1;     // highest IdLastLevel reached; -1: none yet

    static constexpr auto SaveFields() {
        return std::make_tuple(Field("IdLastLevel", &ArcadeSaveData::IdLastLevel, Counter()),
                               Field("LastFidgetType", &ArcadeSaveData::LastFidgetType, AtLeast(-1)),
                               Field("RecordLevel", &ArcadeSaveData::RecordLevel, Between(-1, CounterLimit)));
    }

    friend bool operator==(const ArcadeSaveData&, const ArcadeSaveData&) = default;
};

}  // namespace Common::BaseLogic::Managers::DataSystem

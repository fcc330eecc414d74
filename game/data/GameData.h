#pragma once
#include <string>
#include <tuple>

#include "game/data/PlayerData.h"
#include "game/data/SaveField.h"
#include "game/data/TypeLanguageEnum.h"

namespace Common::BaseLogic::Managers::DataSystem {

// The root of the save file. Field order is the key order of the file.
struct GameData {
    std::string Version = "1.0";  // written, never compared on load
    float SoundValue = 1;
    float MusicValue = 1;
    bool Vibration = true;
    bool TimeShowRateUse = false;  // the rate-us prompt has been dealt with
    DataSystem::PlayerData PlayerData;
    TypeLanguageEnum TypeLanguage = TypeLanguageEnum::English;

    static constexpr auto SaveFields() {
        return std::make_tuple(Field("Version", &GameData::Version), Field("SoundValue", &GameData::SoundValue, Between(0, 1)),
                               Field("MusicValue", &GameData::MusicValue, Between(0, 1)), Field("Vibration", &GameData::Vibration),
                               Field("TimeShowRateUse", &GameData::TimeShowRateUse), Field("PlayerData", &GameData::PlayerData),
                               Field("TypeLanguage", &GameData::TypeLanguage));
    }

    friend bool operator==(const GameData&, const GameData&) = default;
};

}  // namespace Common::BaseLogic::Managers::DataSystem

#pragma once
#include <string>

#include "game/data/PlayerData.h"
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

    friend bool operator==(const GameData&, const GameData&) = default;
};

}  // namespace Common::BaseLogic::Managers::DataSystem

#pragma once
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "game/data/GameData.h"

namespace Common::BaseLogic::Managers::DataSystem {

// The save file's format: GameData as one line of JSON (keys in field order, enumerations as
// integers), as UTF-8, as one line of Base64. Reading keeps the default of every key that is
// missing and ignores keys no field has; any other deviation (not Base64, not JSON, a value of
// the wrong type or out of range) rejects the whole file, so a damaged save is never half-loaded.
class SaveFile {
public:
    static std::string Encode(const GameData& data);
    // False with a one-line reason; `out` is only written on success.
    static bool Decode(std::string_view fileText, GameData& out, std::string& error);

    static nlohmann::ordered_json ToJson(const GameData& data);
    // Reads over `out`, which holds the defaults for missing keys. False with the offending key.
    static bool FromJson(const nlohmann::ordered_json& json, GameData& out, std::string& error);
};

}  // namespace Common::BaseLogic::Managers::DataSystem

#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/data/GameData.h"

namespace Common::BaseLogic::Managers::DataSystem {

// The save file's format: GameData as one line of JSON (keys in field order, enumerations as
// integers), as UTF-8, as one line of Base64. Reader and writer walk the records' `SaveFields()`
// lists, so both always agree on the fields. Reading keeps the default of every key that is
// missing and ignores keys no field has.
//
// Two readings: `Decode` is strict (any value of the wrong type or outside its limits rejects the
// whole text, nothing is half-loaded) and says whether a text is exactly what the writer would
// write; `DecodeRepairing` rejects only a text that is not a save document at all (not Base64,
// not JSON, not a JSON object) and otherwise keeps every value that fits, clamps numbers into
// their limits, drops list items that do not fit and leaves every other misfit at the value
// `out` held before, naming each in `repairs`.
class SaveFile {
public:
    struct Repair {
        std::string field;    // "PlayerData.CurrentWallpaper", "PlayerData.UnlockWallpapers[2]"
        std::string problem;  // "is 9, not one of 0..8"
        std::string outcome;  // "it is clamped to 0", "the item is dropped", "it keeps 0"

        std::string Text() const { return field + " " + problem + "; " + outcome; }
    };

    static std::string Encode(const GameData& data);
    // False with a one-line reason; `out` is only written on success.
    static bool Decode(std::string_view fileText, GameData& out, std::string& error);
    // False with a reason when the text is not a save document; `out` is then untouched.
    // `keptValueName` words the outcome of a value that falls back ("the default", "the backup's
    // value").
    static bool DecodeRepairing(std::string_view fileText, GameData& out, std::vector<Repair>& repairs, std::string& error,
                                const std::string& keptValueName = "its default");

    static nlohmann::ordered_json ToJson(const GameData& data);
    // Reads over `out`, which holds the defaults for missing keys. False with the offending key.
    static bool FromJson(const nlohmann::ordered_json& json, GameData& out, std::string& error);
    // `json` must be an object (else one repair and nothing read).
    static void FromJsonRepairing(const nlohmann::ordered_json& json, GameData& out, std::vector<Repair>& repairs,
                                  const std::string& keptValueName = "its default");

    // Brings `data` within what the file may hold, as reading its own file back would, with the
    // defaults for values that fall back; returns what was changed (empty: `data` was already
    // fine, the usual case).
    static std::vector<Repair> Normalize(GameData& data);
};

}  // namespace Common::BaseLogic::Managers::DataSystem

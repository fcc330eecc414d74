/*
 * Turns the two JSON level tables of the Classic scene into vectors of records and falls back to
 * built-in tables when a resource can't be used. Load runs LoadTable once for each table, which
 * finds and reads the text and hands it to ParseLevelsData or ParseFreeLevelsData. Both go through
 * ParseRecords, which walks the array and lets a lambda build one record at a time with a
 * RecordReader. A failed check leaves its reason in an error string that travels back up to the
 * log line. The tables are judged separately, so a bad Classic file leaves a good Free file in
 * use.
 */
#include "game/modes/classic/LevelsConfig.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/ContentJson.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace Common::GameLogic::DefaultMode::LevelSystem {

using Json = nlohmann::json;

// Names count from 1 and enum values from 0, so "Fidget1" gives 0 and "Fidget12" gives 11. The
// match is exact: lower case, spaces and leading zeros as in "Fidget07" give nullopt.
std::optional<FidgetTypeEnum> LevelsConfig::ParseFidgetType(std::string_view name) {
    constexpr std::string_view prefix = "Fidget";
    // Requiring more than the prefix leaves at least one character in digits, which the digits[0]
    // test below relies on.
    if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) return std::nullopt;
    const std::string_view digits = name.substr(prefix.size());
    // Two digits at most keep number at 99 or below, so the sum cannot overflow before the range
    // check.
    if (digits.size() > 2 || digits[0] == '0') return std::nullopt;
    int number = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        number = number * 10 + (c - '0');
    }
    if (number < 1 || number > FidgetTypeCount) return std::nullopt;
    return static_cast<FidgetTypeEnum>(number - 1);
}

// The namespace qualifier is needed: the bare name would find this member again and recurse
// without end. The same holds for ParseTypeDifficulty below.
std::string LevelsConfig::FidgetTypeName(FidgetTypeEnum type) { return LevelSystem::FidgetTypeName(type); }

std::optional<TypeDifficultyEnum> LevelsConfig::ParseTypeDifficulty(std::string_view name) { return LevelSystem::ParseTypeDifficulty(name); }

std::vector<LevelData> LevelsConfig::DefaultLevelsData() {
    std::vector<LevelData> levels;
    // The loop index serves as both level index and enum value, so level 0 gets Fidget1 and level
    // 9 gets Fidget10, each with 60 seconds.
    for (int32_t i = 0; i < 10; ++i) levels.emplace_back(i, static_cast<FidgetTypeEnum>(i), TypeDifficultyEnum::Simple, 60.0f);
    return levels;
}

std::vector<FreeLevelData> LevelsConfig::DefaultFreeLevelsData() {
    return {FreeLevelData(0, FidgetTypeEnum::Fidget1, 1.5f, false), FreeLevelData(1, FidgetTypeEnum::Fidget2, 1.5f, false)};
}

namespace {

// Reads the fields shared by both kinds; false with a reason.
struct RecordReader {
    // Both members are references, so the record and the reason string must outlive the reader.
    // ParseRecords makes a new reader for each record.
    const Json& record;
    std::string& error;

    // The result is false every time, so a check can store its reason and stop the caller's &&
    // chain in one return statement.
    bool Fail(const std::string& why) {
        error = why;
        return false;
    }
    // Required field. 5.0 is refused because the JSON library keeps it as a floating-point number,
    // not an integer. The upper bound is checked on the 64-bit value, before the cast to 32 bits
    // could lose anything.
    bool Int(const char* key, int32_t& out) {
        auto it = record.find(key);
        if (it == record.end()) return Fail(std::string(key) + " is missing");
        if (!it->is_number_integer() || it->get<int64_t>() < 0 || it->get<int64_t>() > std::numeric_limits<int32_t>::max())
            return Fail(std::string(key) + " must be a whole number, not negative");
        out = static_cast<int32_t>(it->get<int64_t>());
        return true;
    }
    // Optional field: an absent key succeeds and leaves out at the value the caller gave it. Bool,
    // Text, Color and Colors treat absence the same way, while a key that is present with the
    // wrong type fails the record.
    bool Float(const char* key, float& out, bool allowNegative) {
        auto it = record.find(key);
        if (it == record.end()) return true;
        if (!it->is_number() || !std::isfinite(it->get<double>()) || std::fabs(it->get<double>()) > 1e9)
            return Fail(std::string(key) + " must be a number of seconds");
        if (!allowNegative && it->get<double>() < 0) return Fail(std::string(key) + " must not be negative");
        out = static_cast<float>(it->get<double>());
        return true;
    }
    bool Bool(const char* key, bool& out) {
        auto it = record.find(key);
        if (it == record.end()) return true;
        if (!it->is_boolean()) return Fail(std::string(key) + " must be true or false");
        out = it->get<bool>();
        return true;
    }
    bool Text(const char* key, std::string& out) {
        auto it = record.find(key);
        if (it == record.end()) return true;
        if (!it->is_string()) return Fail(std::string(key) + " must be a text");
        out = it->get<std::string>();
        return true;
    }
    // Takes the object to search as an argument because colours sit one level below the record.
    // Components are not clamped, and out is written only after all four have passed.
    bool Color(const Json& object, const char* key, Engine::Color& out) {
        auto it = object.find(key);
        if (it == object.end()) return true;
        if (!it->is_array() || it->size() != 4) return Fail(std::string(key) + " must be a list of four numbers");
        float c[4];
        for (size_t i = 0; i < 4; ++i) {
            if (!(*it)[i].is_number() || !std::isfinite((*it)[i].get<double>())) return Fail(std::string(key) + " must be a list of four numbers");
            c[i] = static_cast<float>((*it)[i].get<double>());
        }
        out = {c[0], c[1], c[2], c[3]};
        return true;
    }
    bool Colors(const char* key, ColorData& out) {
        auto it = record.find(key);
        if (it == record.end()) return true;
        if (!it->is_object()) return Fail(std::string(key) + " must be an object");
        return Color(*it, "_mainColor", out._mainColor) && Color(*it, "_highLightColor", out._highLightColor) &&
               Color(*it, "_shadowColor", out._shadowColor);
    }
    // Fills sprites in the order icon, back icon, background, which is the order both callers pass
    // on to SetSprites. The index and the type must be present, the three pictures may be left
    // out.
    bool Base(int32_t& levelIndex, FidgetTypeEnum& type, std::string sprites[3]) {
        if (!Int("_levelIndex", levelIndex)) return false;
        auto it = record.find("_fidgetType");
        if (it == record.end() || !it->is_string()) return Fail("_fidgetType is missing or not a text");
        auto parsed = LevelsConfig::ParseFidgetType(it->get<std::string>());
        if (!parsed) return Fail("_fidgetType '" + it->get<std::string>() + "' is not one of Fidget1..Fidget30");
        type = *parsed;
        return Text("_levelIconSprite", sprites[0]) && Text("_levelBackIconSprite", sprites[1]) && Text("_backgroundSprite", sprites[2]);
    }
};

// The records array of a table file, or null with a reason.
const Json* RecordsOf(const Json& json, const char* key, std::string& error) {
    if (json.is_discarded() || !json.is_object()) {
        error = "not a JSON object";
        return nullptr;
    }
    auto it = json.find(key);
    if (it == json.end() || !it->is_array() || it->empty()) {
        error = std::string(key) + " must be a list of at least one record";
        return nullptr;
    }
    return &*it;
}

// The index counts from 0, so a fault in the third record is reported as "record 2: ...".
std::string AtRecord(size_t i, const std::string& why) { return "record " + std::to_string(i) + ": " + why; }

// Reads the array `key` of a table file record by record; `readOne` gives a record or nothing
// (with the reason left in the reader). All or nothing: one bad record rejects the table.
template <class Record, class ReadOne>
bool ParseRecords(const std::string& text, const char* key, std::vector<Record>& out, std::string& error, ReadOne readOne) {
    std::string why;
    const Json json = Engine::ContentJson::Parse(text, why);
    if (json.is_discarded()) {
        error = why;
        return false;
    }
    const Json* records = RecordsOf(json, key, error);
    if (!records) return false;
    std::vector<Record> read;
    // Records keep their order in the file. _levelIndex is stored as given and is not compared
    // with the position i.
    for (size_t i = 0; i < records->size(); ++i) {
        const Json& record = (*records)[i];
        if (!record.is_object()) {
            error = AtRecord(i, "not an object");
            return false;
        }
        // The reader writes its reason here through a reference, and AtRecord then adds the record
        // number before it goes to error.
        std::string why;
        RecordReader reader{record, why};
        std::optional<Record> one = readOne(record, reader);
        if (!one) {
            error = AtRecord(i, why);
            return false;
        }
        read.push_back(std::move(*one));
    }
    // Assigned only after the last record has passed, so a failure anywhere leaves the caller's
    // vector as it was.
    out = std::move(read);
    return true;
}

}  // namespace

bool LevelsConfig::ParseLevelsData(const std::string& text, std::vector<LevelData>& out, std::string& error) {
    // Checks run from left to right and stop at the first failure, so only one fault per table is
    // reported. An omitted _timeLevel stays 0 and an omitted _typeDifficulty stays Simple.
    return ParseRecords(text, "_levelsData", out, error, [](const Json& record, RecordReader& reader) -> std::optional<LevelData> {
        int32_t levelIndex = 0;
        FidgetTypeEnum type{};
        std::string sprites[3];
        float timeLevel = 0;
        TypeDifficultyEnum difficulty = TypeDifficultyEnum::Simple;
        ColorData main, second, burst;
        bool ok = reader.Base(levelIndex, type, sprites) && reader.Float("_timeLevel", timeLevel, false) &&
                  reader.Colors("_colorMainData", main) && reader.Colors("_colorSecondData", second) && reader.Colors("_colorBurstData", burst);
        if (ok) {
            auto it = record.find("_typeDifficulty");
            if (it != record.end()) {
                // The type is tested first because get<std::string>() throws on a value that is
                // not a string. A wrong type and an unknown name both end as nullopt and share one
                // message.
                auto parsed = it->is_string() ? ParseTypeDifficulty(it->get<std::string>()) : std::nullopt;
                if (parsed) difficulty = *parsed;
                else ok = reader.Fail("_typeDifficulty must be Simple, Middle or Hard");
            }
        }
        if (!ok) return std::nullopt;
        LevelData level(levelIndex, type, difficulty, timeLevel);
        level.SetSprites(sprites[0], sprites[1], sprites[2]);
        level.SetColors(main, second, burst);
        return level;
    });
}

bool LevelsConfig::ParseFreeLevelsData(const std::string& text, std::vector<FreeLevelData>& out, std::string& error) {
    return ParseRecords(text, "_freeLevelsData", out, error, [](const Json&, RecordReader& reader) -> std::optional<FreeLevelData> {
        int32_t levelIndex = 0;
        FidgetTypeEnum type{};
        std::string sprites[3];
        float restoreTime = 0;
        bool isAdsLock = false;
        // _restoreTime is the one number here that may be negative; _timeLevel in the other table
        // may not.
        if (!reader.Base(levelIndex, type, sprites) || !reader.Float("_restoreTime", restoreTime, true) || !reader.Bool("_isAdsLock", isAdsLock))
            return std::nullopt;
        FreeLevelData level(levelIndex, type, restoreTime, isAdsLock);
        level.SetSprites(sprites[0], sprites[1], sprites[2]);
        return level;
    });
}

namespace {

// Returns a usable table on each path: the parsed one, or the result of fallback. An absent
// resource is tested before reading so that it gets its own log line.
template <class Record, class Parse, class Fallback>
std::vector<Record> LoadTable(const Engine::Resources& resources, const std::string& name, const char* what, Parse parse, Fallback fallback) {
    if (!resources.FindPath(name)) {
        Engine::Log::Error(std::string(what) + " " + name + " is missing; using the built-in table");
        return fallback();
    }
    auto text = resources.LoadText(name);  // logs its own line when unreadable
    if (!text) return fallback();
    std::vector<Record> records;
    std::string error;
    if (!parse(*text, records, error)) {
        Engine::Log::Error(std::string(what) + " " + name + " is malformed (" + error + "); using the built-in table");
        return fallback();
    }
    return records;
}

}  // namespace

LevelsConfig LevelsConfig::Load(const Engine::Resources& resources, const std::string& classicName, const std::string& freeName) {
    auto levels = LoadTable<LevelData>(resources, classicName, "Classic level table", ParseLevelsData, DefaultLevelsData);
    auto freeLevels = LoadTable<FreeLevelData>(resources, freeName, "Free board table", ParseFreeLevelsData, DefaultFreeLevelsData);
    return LevelsConfig(std::move(freeLevels), std::move(levels));
}

}  // namespace Common::GameLogic::DefaultMode::LevelSystem

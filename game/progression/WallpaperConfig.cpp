/*
 * Reads the wallpaper table from JSON text and checks it strictly before anything is handed over.
 * Load fetches the text and falls back to Default, and both pass through Parse, so the built-in
 * table obeys the same rules as an authored one. Parse reads the cost, then runs ReadRecord on
 * each entry, which in turn uses ReadBool and ReadInteger for its fields. The first problem found
 * stops the reading and its reason travels up through `error`.
 */
#include "game/progression/WallpaperConfig.h"

#include <limits>
#include <stdexcept>
#include <nlohmann/json.hpp>

#include "engine/assets/ContentJson.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "game/progression/WallpaperPictures.h"
#include "game/progression/WallpaperScenes.h"

namespace Common::GameLogic::WallpaperSystem {

namespace {

// The shipped table, also content/config/WallpaperConfig.json: two free, three by score, two by
// an achievement, two by a video (and any of them by the roulette).
constexpr const char* DefaultTable = R"({
  "_wallpaperUnlockCost": 500,
  "_wallpaperData": [
    {"_typeWallpaper": 0, "_wallpaperObject": "Bubbles", "_backGroundAudioClip": "music_wallpaper1", "_isBlock": false},
    {"_typeWallpaper": 1, "_wallpaperObject": "Clouds", "_backGroundAudioClip": "music_wallpaper2", "_isBlock": false},
    {"_typeWallpaper": 2, "_wallpaperObject": "StarryNight", "_backGroundAudioClip": "music_wallpaper3", "_isBlock": true, "_blockRate": true, "_needScore": 1000},
    {"_typeWallpaper": 3, "_wallpaperObject": "Petals", "_backGroundAudioClip": "music_wallpaper4", "_isBlock": true, "_blockRate": true, "_needScore": 5000},
    {"_typeWallpaper": 4, "_wallpaperObject": "Waves", "_backGroundAudioClip": "music_wallpaper5", "_isBlock": true, "_blockAds": true},
    {"_typeWallpaper": 5, "_wallpaperObject": "Aurora", "_backGroundAudioClip": "music_wallpaper6", "_isBlock": true, "_blockAchievement": true, "_achievementNames": 0},
    {"_typeWallpaper": 6, "_wallpaperObject": "Confetti", "_backGroundAudioClip": "music_wallpaper7", "_isBlock": true, "_blockAds": true},
    {"_typeWallpaper": 7, "_wallpaperObject": "Lanterns", "_backGroundAudioClip": "music_wallpaper8", "_isBlock": true, "_blockRate": true, "_needScore": 15000},
    {"_typeWallpaper": 8, "_wallpaperObject": "Sunrise", "_backGroundAudioClip": "music_wallpaper9", "_isBlock": true, "_blockAchievement": true, "_achievementNames": 1}
  ]
})";

// Succeeds on an absent key and leaves `out` alone, so the caller's initial value is the default.
// Only a value of the wrong type fails.
bool ReadBool(const nlohmann::json& o, const char* key, bool& out, std::string& error) {
    auto it = o.find(key);
    if (it == o.end()) return true;  // absent: false
    if (!it->is_boolean()) {
        error = std::string(key) + " is not true or false";
        return false;
    }
    out = it->get<bool>();
    return true;
}

// Like ReadBool, leaves `out` as the caller set it when the key is absent; callers that require
// the key start from a value outside the range and test for it afterwards.
bool ReadInteger(const nlohmann::json& o, const char* key, int64_t min, int64_t max, int64_t& out, std::string& error) {
    auto it = o.find(key);
    if (it == o.end()) return true;  // absent: the default
    if (!it->is_number_integer()) {
        error = std::string(key) + " is not a whole number";
        return false;
    }
    // JSON can hold unsigned numbers above the int64_t maximum, which a plain conversion would
    // turn negative. They are capped at that maximum first, so a limit such as 8 still refuses
    // them as too large.
    const int64_t v = it->is_number_unsigned() && it->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())
                          ? std::numeric_limits<int64_t>::max()
                          : it->get<int64_t>();
    if (v < min || v > max) {
        error = std::string(key) + " must be " + std::to_string(min) + ".." + std::to_string(max);
        return false;
    }
    out = v;
    return true;
}

bool ReadRecord(const nlohmann::json& o, WallpaperData& out, std::string& error) {
    if (!o.is_object()) {
        error = "not an object";
        return false;
    }
    // -1 lies outside the accepted 0..8, so finding it after the read can only mean that the key
    // was absent.
    int64_t type = -1, needScore = 0, achievement = 0;
    if (!ReadInteger(o, "_typeWallpaper", 0, TypeWallpaperCount - 1, type, error)) return false;
    if (type < 0) {
        error = "_typeWallpaper is missing";
        return false;
    }
    auto scene = o.find("_wallpaperObject");
    // The scene name is confirmed here because the template is fetched by that same name below.
    if (scene == o.end() || !scene->is_string() || !WallpaperScenes::Find(scene->get<std::string>())) {
        error = "_wallpaperObject must name a wallpaper scene";
        return false;
    }
    std::string clip;
    if (auto it = o.find("_backGroundAudioClip"); it != o.end()) {
        // An absent clip is accepted and stays an empty name; one that is present must be a string
        // of at most 64 bytes.
        if (!it->is_string() || it->get<std::string>().size() > 64) {
            error = "_backGroundAudioClip must be a clip name";
            return false;
        }
        clip = it->get<std::string>();
    }
    bool isBlock = false, blockAds = false, blockRate = false, blockAchievement = false;
    // The chain stops at the first failure, so `error` describes that field and is not overwritten
    // by a later one.
    if (!ReadBool(o, "_isBlock", isBlock, error) || !ReadBool(o, "_blockAds", blockAds, error) || !ReadBool(o, "_blockRate", blockRate, error) ||
        !ReadBool(o, "_blockAchievement", blockAchievement, error) ||
        !ReadInteger(o, "_needScore", 0, std::numeric_limits<int64_t>::max(), needScore, error) ||
        !ReadInteger(o, "_achievementNames", 0, AchievementNamesCount - 1, achievement, error))
        return false;
    const std::string name = scene->get<std::string>();
    // `out` is assigned only once every field has passed, so a refused record leaves it unchanged.
    out = WallpaperData(static_cast<TypeWallpaperEnum>(type), name, WallpaperScenes::Template(name), std::move(clip), isBlock, blockAds, blockRate, needScore, blockAchievement,
                        static_cast<AchievementNames>(achievement));
    return true;
}

}  // namespace

// The pointer leads into this table's own vector, so it lasts only as long as the table is neither
// replaced nor destroyed.
const WallpaperData* WallpaperConfig::Find(TypeWallpaperEnum type) const {
    for (const WallpaperSystem::WallpaperData& data : _wallpaperData)
        if (data.TypeWallpaper() == type) return &data;
    return nullptr;
}

bool WallpaperConfig::Parse(const std::string& text, WallpaperConfig& out, std::string& error) {
    std::string why;
    auto json = Engine::ContentJson::Parse(text, why);
    if (json.is_discarded() || !json.is_object()) {
        error = json.is_discarded() ? why : "not a JSON object";
        return false;
    }
    // The smallest accepted cost is 1, so 0 afterwards means the key was absent. The upper limit
    // makes the later cast to int32_t lossless.
    int64_t cost = 0;
    if (!ReadInteger(json, "_wallpaperUnlockCost", 1, std::numeric_limits<int32_t>::max(), cost, error)) return false;
    if (cost <= 0) {
        error = "_wallpaperUnlockCost is missing";
        return false;
    }
    auto list = json.find("_wallpaperData");
    // Types cannot repeat, so a list longer than the number of types could not be valid. A shorter
    // one is accepted, and Find then returns null for the types left out.
    if (list == json.end() || !list->is_array() || list->empty() || list->size() > static_cast<size_t>(TypeWallpaperCount)) {
        error = "_wallpaperData must be a list of 1.." + std::to_string(TypeWallpaperCount) + " wallpapers";
        return false;
    }
    // Records gather in a local list, and `out` is replaced in one step at the end; this is what
    // keeps it untouched on failure.
    std::vector<WallpaperSystem::WallpaperData> records;
    for (size_t i = 0; i < list->size(); ++i) {
        WallpaperSystem::WallpaperData record;
        if (!ReadRecord((*list)[i], record, error)) {
            // The position counts from 0 and is put in front of the field's reason, as in
            // "wallpaper 2: _typeWallpaper is missing".
            error = "wallpaper " + std::to_string(i) + ": " + error;
            return false;
        }
        // Find stops at the first match, so a second record of the same type could never be
        // reached.
        for (const WallpaperSystem::WallpaperData& earlier : records)
            if (earlier.TypeWallpaper() == record.TypeWallpaper()) {
                error = "wallpaper " + std::to_string(i) + ": its type is listed twice";
                return false;
            }
        records.push_back(std::move(record));
    }
    out = WallpaperConfig(static_cast<int32_t>(cost), std::move(records));
    return true;
}

WallpaperConfig WallpaperConfig::Default() {
    WallpaperConfig config;
    std::string error;
    // A built-in table that fails is a programming error with nothing left to fall back on, hence
    // the throw. Renaming a scene in WallpaperScenes without changing DefaultTable would end up
    // here.
    if (!Parse(DefaultTable, config, error)) throw std::logic_error("WallpaperConfig: the built-in table does not read: " + error);
    return config;
}

WallpaperConfig WallpaperConfig::Load(const Engine::Resources& resources, const std::string& name) {
    // Looked up before loading so that an absent resource gets its own message, distinct from an
    // unreadable or malformed one.
    if (!resources.FindPath(name)) {
        Engine::Log::Error("Wallpaper configuration " + name + " is missing; using the built-in wallpapers");
        return Default();
    }
    auto text = resources.LoadText(name);  // logs its own line when unreadable
    if (!text) return Default();
    WallpaperConfig config;
    std::string error;
    if (!Parse(*text, config, error)) {
        Engine::Log::Error("Wallpaper configuration " + name + " is malformed (" + error + "); using the built-in wallpapers");
        return Default();
    }
    return config;
}

}  // namespace Common::GameLogic::WallpaperSystem

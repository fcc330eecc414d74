#include "game/data/SaveFile.h"

#include <cmath>
#include <limits>
#include <type_traits>

#include "game/data/Base64.h"

namespace Common::BaseLogic::Managers::DataSystem {

namespace {
using Json = nlohmann::ordered_json;
using GameLogic::AvatarSystem::AvatarVariantType;
using GameLogic::DailyQuestSystem::DailyQuestTypeEnum;
using GameLogic::DefaultMode::LevelSystem::FidgetTypeEnum;
using GameLogic::WallpaperSystem::TypeWallpaperEnum;

// Valid integer range of each stored enumeration.
template <class E>
struct EnumRange;
template <>
struct EnumRange<TypeLanguageEnum> { static constexpr int64_t Max = 1; };
template <>
struct EnumRange<AchievementNames> { static constexpr int64_t Max = AchievementNamesCount - 1; };
template <>
struct EnumRange<FidgetTypeEnum> { static constexpr int64_t Max = GameLogic::DefaultMode::LevelSystem::FidgetTypeCount - 1; };
template <>
struct EnumRange<TypeWallpaperEnum> { static constexpr int64_t Max = GameLogic::WallpaperSystem::TypeWallpaperCount - 1; };
template <>
struct EnumRange<AvatarVariantType> { static constexpr int64_t Max = GameLogic::AvatarSystem::AvatarVariantCount - 1; };
template <>
struct EnumRange<DailyQuestTypeEnum> { static constexpr int64_t Max = 255; };  // any 8-bit value; unusable types are skipped by the quests

// Walks one JSON object; the first failure is kept and later reads do nothing.
class Reader {
public:
    Reader(const Json& object, std::string path, std::string& error) : _object(object), _path(std::move(path)), _error(error) {}

    template <class T>
    void Field(const char* key, T& out) {
        if (!_error.empty()) return;
        auto it = _object.find(key);
        if (it == _object.end()) return;
        T value = out;
        if (!Read(*it, value, _path + "." + key)) return;
        out = std::move(value);
    }

    bool Ok() const { return _error.empty(); }

    // One value; false (and the reason kept) when it does not fit T.
    template <class T>
    bool Read(const Json& j, T& out, const std::string& path) {
        if constexpr (std::is_same_v<T, bool>) {
            if (!j.is_boolean()) return Fail(path, "a boolean");
            out = j.get<bool>();
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!j.is_string()) return Fail(path, "a string");
            out = j.get<std::string>();
        } else if constexpr (std::is_same_v<T, float>) {
            if (!j.is_number()) return Fail(path, "a number");
            const double d = j.get<double>();
            if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return Fail(path, "a finite float");
            out = static_cast<float>(d);
        } else if constexpr (std::is_enum_v<T>) {
            int64_t v = 0;
            if (!Integer(j, 0, EnumRange<T>::Max, v, path)) return false;
            out = static_cast<T>(v);
        } else if constexpr (std::is_integral_v<T>) {
            int64_t v = 0;
            if (!Integer(j, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), v, path)) return false;
            out = static_cast<T>(v);
        } else if constexpr (requires { typename T::value_type; out.push_back(std::declval<typename T::value_type>()); }) {
            if (!j.is_array()) return Fail(path, "an array");
            T list;
            for (size_t i = 0; i < j.size(); ++i) {
                typename T::value_type item{};
                if (!Read(j[i], item, path + "[" + std::to_string(i) + "]")) return false;
                list.push_back(std::move(item));
            }
            out = std::move(list);
        } else {
            if (!j.is_object()) return Fail(path, "an object");
            Reader nested(j, path, _error);
            ReadRecord(nested, out);
            return nested.Ok();
        }
        return true;
    }

private:
    bool Integer(const Json& j, int64_t min, int64_t max, int64_t& out, const std::string& path) {
        if (j.is_number_unsigned()) {
            const uint64_t u = j.get<uint64_t>();
            if (u > static_cast<uint64_t>(max)) return Fail(path, "an integer in range");
            out = static_cast<int64_t>(u);
            return true;
        }
        if (!j.is_number_integer()) return Fail(path, "an integer");
        const int64_t v = j.get<int64_t>();
        if (v < min || v > max) return Fail(path, "an integer in range");
        out = v;
        return true;
    }
    bool Fail(const std::string& path, const char* expected) {
        if (_error.empty()) _error = path + " is not " + expected;
        return false;
    }

    const Json& _object;
    std::string _path;
    std::string& _error;

};

void ReadRecord(Reader& r, DailyQuestData& q) {
    r.Field("_id", q._id);
    r.Field("_dailyQuestType", q._dailyQuestType);
    r.Field("_currentProgress", q._currentProgress);
    r.Field("_needProgress", q._needProgress);
    r.Field("_helperValue", q._helperValue);
    r.Field("_reward", q._reward);
    r.Field("_isComplete", q._isComplete);
    r.Field("_isRewardClaimed", q._isRewardClaimed);
    r.Field("_isShowInGame", q._isShowInGame);
}
void ReadRecord(Reader& r, ArcadeSaveData& a) {
    r.Field("IdLastLevel", a.IdLastLevel);
    r.Field("LastFidgetType", a.LastFidgetType);
    r.Field("RecordLevel", a.RecordLevel);
}
void ReadRecord(Reader& r, SaveBattleModeData& b) {
    r.Field("NickName", b.NickName);
    r.Field("Tickets", b.Tickets);
    r.Field("CountCompleteBattle", b.CountCompleteBattle);
    r.Field("IdBot", b.IdBot);
    r.Field("TimeNextGetTicket", b.TimeNextGetTicket);
}
void ReadRecord(Reader& r, SaveDailyQuestData& d) {
    r.Field("DailyQuestDataset", d.DailyQuestDataset);
    r.Field("TimeNextUpdateQuest", d.TimeNextUpdateQuest);
    r.Field("IsCompleteFirst", d.IsCompleteFirst);
    r.Field("CountCompleteForUnlock", d.CountCompleteForUnlock);
}
void ReadRecord(Reader& r, SaveAvatarData& a) {
    r.Field("UnlockAvatarTypes", a.UnlockAvatarTypes);
    r.Field("CurrentAvatarType", a.CurrentAvatarType);
}
void ReadRecord(Reader& r, PlayerData& p) {
    r.Field("adsDisabled", p.adsDisabled);
    r.Field("convertScoreToMoney", p.convertScoreToMoney);
    r.Field("Money", p.Money);
    r.Field("IdLastLevel", p.IdLastLevel);
    r.Field("IdLastLevelSecond", p.IdLastLevelSecond);
    r.Field("Score", p.Score);
    r.Field("TutorCompleted", p.TutorCompleted);
    r.Field("UnlockFreeLevels", p.UnlockFreeLevels);
    r.Field("GetAchievement", p.GetAchievement);
    r.Field("HelperAchievementUseFidget", p.HelperAchievementUseFidget);
    r.Field("HelperAchievementCompleteLevel", p.HelperAchievementCompleteLevel);
    r.Field("UnlockWallpapers", p.UnlockWallpapers);
    r.Field("CurrentWallpaper", p.CurrentWallpaper);
    r.Field("ArcadeSave", p.ArcadeSave);
    r.Field("BattleModeData", p.BattleModeData);
    r.Field("DailyQuestData", p.DailyQuestData);
    r.Field("AvatarData", p.AvatarData);
}
void ReadRecord(Reader& r, GameData& g) {
    r.Field("Version", g.Version);
    r.Field("SoundValue", g.SoundValue);
    r.Field("MusicValue", g.MusicValue);
    r.Field("Vibration", g.Vibration);
    r.Field("TimeShowRateUse", g.TimeShowRateUse);
    r.Field("PlayerData", g.PlayerData);
    r.Field("TypeLanguage", g.TypeLanguage);
}

template <class E>
Json EnumList(const std::vector<E>& values) {
    Json list = Json::array();
    for (E v : values) list.push_back(static_cast<int64_t>(v));
    return list;
}
}  // namespace

Json SaveFile::ToJson(const GameData& g) {
    const PlayerData& p = g.PlayerData;
    Json quests = Json::array();
    for (const DailyQuestData& q : p.DailyQuestData.DailyQuestDataset) {
        Json item = Json::object();
        item["_id"] = q._id;
        item["_dailyQuestType"] = static_cast<int>(q._dailyQuestType);
        item["_currentProgress"] = q._currentProgress;
        item["_needProgress"] = q._needProgress;
        item["_helperValue"] = q._helperValue;
        item["_reward"] = q._reward;
        item["_isComplete"] = q._isComplete;
        item["_isRewardClaimed"] = q._isRewardClaimed;
        item["_isShowInGame"] = q._isShowInGame;
        quests.push_back(std::move(item));
    }
    Json arcade = Json::object();
    arcade["IdLastLevel"] = p.ArcadeSave.IdLastLevel;
    arcade["LastFidgetType"] = p.ArcadeSave.LastFidgetType;
    arcade["RecordLevel"] = p.ArcadeSave.RecordLevel;
    Json battle = Json::object();
    battle["NickName"] = p.BattleModeData.NickName;
    battle["Tickets"] = p.BattleModeData.Tickets;
    battle["CountCompleteBattle"] = p.BattleModeData.CountCompleteBattle;
    battle["IdBot"] = p.BattleModeData.IdBot;
    battle["TimeNextGetTicket"] = p.BattleModeData.TimeNextGetTicket;
    Json daily = Json::object();
    daily["DailyQuestDataset"] = std::move(quests);
    daily["TimeNextUpdateQuest"] = p.DailyQuestData.TimeNextUpdateQuest;
    daily["IsCompleteFirst"] = p.DailyQuestData.IsCompleteFirst;
    daily["CountCompleteForUnlock"] = p.DailyQuestData.CountCompleteForUnlock;
    Json avatar = Json::object();
    avatar["UnlockAvatarTypes"] = EnumList(p.AvatarData.UnlockAvatarTypes);
    avatar["CurrentAvatarType"] = static_cast<int>(p.AvatarData.CurrentAvatarType);

    Json player = Json::object();
    player["adsDisabled"] = p.adsDisabled;
    player["convertScoreToMoney"] = p.convertScoreToMoney;
    player["Money"] = p.Money;
    player["IdLastLevel"] = p.IdLastLevel;
    player["IdLastLevelSecond"] = p.IdLastLevelSecond;
    player["Score"] = p.Score;
    player["TutorCompleted"] = p.TutorCompleted;
    player["UnlockFreeLevels"] = p.UnlockFreeLevels;
    player["GetAchievement"] = EnumList(p.GetAchievement);
    player["HelperAchievementUseFidget"] = EnumList(p.HelperAchievementUseFidget);
    player["HelperAchievementCompleteLevel"] = p.HelperAchievementCompleteLevel;
    player["UnlockWallpapers"] = EnumList(p.UnlockWallpapers);
    player["CurrentWallpaper"] = static_cast<int>(p.CurrentWallpaper);
    player["ArcadeSave"] = std::move(arcade);
    player["BattleModeData"] = std::move(battle);
    player["DailyQuestData"] = std::move(daily);
    player["AvatarData"] = std::move(avatar);

    Json root = Json::object();
    root["Version"] = g.Version;
    root["SoundValue"] = g.SoundValue;
    root["MusicValue"] = g.MusicValue;
    root["Vibration"] = g.Vibration;
    root["TimeShowRateUse"] = g.TimeShowRateUse;
    root["PlayerData"] = std::move(player);
    root["TypeLanguage"] = static_cast<int>(g.TypeLanguage);
    return root;
}

bool SaveFile::FromJson(const Json& json, GameData& out, std::string& error) {
    error.clear();
    if (!json.is_object()) {
        error = "the save is not a JSON object";
        return false;
    }
    GameData read = out;
    Reader reader(json, "GameData", error);
    ReadRecord(reader, read);
    if (!reader.Ok()) return false;
    out = std::move(read);
    return true;
}

std::string SaveFile::Encode(const GameData& data) {
    // Invalid UTF-8 in a text (a nick name from outside) is written as U+FFFD instead of
    // failing the whole save.
    return Base64::Encode(ToJson(data).dump(-1, ' ', false, Json::error_handler_t::replace));
}

bool SaveFile::Decode(std::string_view fileText, GameData& out, std::string& error) {
    error.clear();
    auto bytes = Base64::Decode(fileText);
    if (!bytes) {
        error = "the file is not Base64";
        return false;
    }
    Json json = Json::parse(*bytes, nullptr, false);
    if (json.is_discarded()) {
        error = "the decoded text is not JSON";
        return false;
    }
    GameData read;
    if (!FromJson(json, read, error)) return false;
    out = std::move(read);
    return true;
}

}  // namespace Common::BaseLogic::Managers::DataSystem

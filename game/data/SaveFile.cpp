/*
 * Turns a GameData into the text of the save file and back: a JSON object in field order, wrapped
 * in Base64. Writing and reading both walk a record's SaveFields(), and the type of a value
 * decides at compile time how it is handled. Reading goes through one Reader that is either
 * strict, where a misfit refuses the document, or repairing, where misfits are noted and the rest
 * is still read. Keys absent from the file leave the output record's own values in place, so what
 * a caller puts there first matters. Normalize applies the repairing read to data in memory before
 * it is encoded.
 */
#include "game/data/SaveFile.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>
#include <type_traits>
#include <utility>

#include "game/data/Base64.h"

namespace Common::BaseLogic::Managers::DataSystem {

namespace {
using Json = nlohmann::ordered_json;
using GameLogic::AvatarSystem::AvatarVariantType;
using GameLogic::DailyQuestSystem::DailyQuestTypeEnum;
using GameLogic::DefaultMode::LevelSystem::FidgetTypeEnum;
using GameLogic::WallpaperSystem::TypeWallpaperEnum;

// Valid integer range of each stored enumeration (its values are 0..Max).
template <class E>
struct EnumRange;
// This Max is a literal, so a language added to the enumeration must raise it too, or its stored
// value is refused as out of range.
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

template <class T>
struct IsList : std::false_type {};
template <class T>
struct IsList<std::vector<T>> : std::true_type {};

// A type with a static SaveFields() counts as a record, which makes the writer and the reader
// descend into it instead of treating it as a scalar.
template <class T>
concept SaveRecord = requires { T::SaveFields(); };

template <class Record, class Visit>
void ForEachField(Visit&& visit) {
    // The comma fold visits the fields from left to right, so the order in SaveFields() is the
    // order of the walk.
    std::apply([&](const auto&... field) { (visit(field), ...); }, Record::SaveFields());
}

// ---- writing -------------------------------------------------------------------------------------

template <class T>
Json WriteValue(const T& value) {
    // Enumerations are stored as their integer values, so renumbering one changes what existing
    // saves mean.
    if constexpr (std::is_enum_v<T>) {
        return static_cast<int64_t>(value);
    } else if constexpr (IsList<T>::value) {
        Json list = Json::array();
        for (const auto& item : value) list.push_back(WriteValue(item));
        return list;
    } else if constexpr (SaveRecord<T>) {
        // ordered_json keeps keys in insertion order, which carries the field order into the file.
        Json object = Json::object();
        ForEachField<T>([&](const auto& field) { object[field.key] = WriteValue(value.*(field.member)); });
        return object;
    } else {
        static_assert(std::is_arithmetic_v<T> || std::is_same_v<T, std::string>, "a save field must be a number, bool, text, enumeration, list or record");
        return value;
    }
}

// ---- reading -------------------------------------------------------------------------------------

std::string Shown(const Json& value) {
    // Keeps notes short: a text over 40 bytes becomes its first 37 and three dots. The `replace`
    // handler stops dump from throwing on invalid UTF-8.
    constexpr size_t kMaxShown = 40;
    std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (text.size() > kMaxShown) text = text.substr(0, kMaxShown - 3) + "...";
    return text;
}

// How one scalar fits its field.
struct ScalarRead {
    enum Kind { Fits, Clamped, Misfit } kind = Fits;
    std::string problem;  // for Clamped and Misfit: "is -100, below 0"
};

ScalarRead Problem(ScalarRead::Kind kind, std::string problem) { return {kind, std::move(problem)}; }

// Reads a JSON whole number; false when it is not one. Values past int64 (which the JSON reader
// may hand over as floating point) are pinned to its ends.
bool Integer(const Json& j, int64_t& out, bool& pinned) {
    pinned = false;
    // Tested first because is_number_integer() is also true for unsigned numbers, and there
    // 9223372036854775808 would wrap to a negative value.
    if (j.is_number_unsigned()) {
        const uint64_t u = j.get<uint64_t>();
        pinned = u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
        out = pinned ? std::numeric_limits<int64_t>::max() : static_cast<int64_t>(u);
        return true;
    }
    if (j.is_number_integer()) {
        out = j.get<int64_t>();
        return true;
    }
    if (!j.is_number_float()) return false;
    const double d = j.get<double>();
    // A float counts as whole when it has no fraction: 3.0 is read as 3, while 3.5 is refused.
    if (!std::isfinite(d) || std::floor(d) != d) return false;
    // 2^63 is exact as a double but one past the int64 maximum, hence >= above; -2^63 is itself a
    // valid int64, hence < below. The cast is then reached only by values that int64 can hold.
    constexpr double kTwoTo63 = 9223372036854775808.0;
    pinned = d >= kTwoTo63 || d < -kTwoTo63;
    out = pinned ? (d > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min()) : static_cast<int64_t>(d);
    return true;
}

// `clamp`: a number outside its limits is brought in (single values); otherwise it does not fit
// (list items).
template <class T>
ScalarRead ReadScalar(const Json& j, T& out, const SaveLimits& limits, bool clamp) {
    // bool comes first because it is also an integral type; a stored 0 or 1 does not pass for
    // false or true. In all branches a Misfit leaves `out` untouched, while Clamped has already
    // stored the value brought in.
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) return Problem(ScalarRead::Misfit, "is " + Shown(j) + ", not true or false");
        out = j.get<bool>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) return Problem(ScalarRead::Misfit, "is " + Shown(j) + ", not a text");
        out = j.get<std::string>();
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!j.is_number()) return Problem(ScalarRead::Misfit, "is " + Shown(j) + ", not a number");
        const double d = j.get<double>();
        // A number too large for T, such as 1e39 for a float, is a misfit and not clamped; this
        // check also keeps the casts below within T's range.
        if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<T>::max()) return Problem(ScalarRead::Misfit, "is " + Shown(j) + ", not a finite number");
        // The int64 extremes mean "no limit" and widen to the whole double range. With Between(0,
        // 1), a stored 1.5 is clamped to 1.
        const double lo = limits.min == std::numeric_limits<int64_t>::min() ? -std::numeric_limits<double>::max() : static_cast<double>(limits.min);
        const double hi = limits.max == std::numeric_limits<int64_t>::max() ? std::numeric_limits<double>::max() : static_cast<double>(limits.max);
        if (d < lo || d > hi) {
            const std::string problem = "is " + Shown(j) + ", outside " + std::to_string(limits.min) + ".." + std::to_string(limits.max);
            if (!clamp) return Problem(ScalarRead::Misfit, problem);
            out = static_cast<T>(std::clamp(d, lo, hi));
            return Problem(ScalarRead::Clamped, problem);
        }
        out = static_cast<T>(d);
    } else if constexpr (std::is_enum_v<T>) {
        int64_t v = 0;
        bool pinned = false;
        // An enumeration is never clamped, whatever `clamp` says, since the nearest number would
        // be a different choice and not a close one. A language stored as 2 gives "is 2, not one
        // of 0..1".
        const int64_t lo = std::max<int64_t>(0, limits.min);
        const int64_t hi = std::min<int64_t>(EnumRange<T>::Max, limits.max);
        if (!Integer(j, v, pinned) || pinned || v < lo || v > hi)
            return Problem(ScalarRead::Misfit, "is " + Shown(j) + ", not one of " + std::to_string(lo) + ".." + std::to_string(hi));
        out = static_cast<T>(v);
    } else {
        static_assert(std::is_integral_v<T>);
        int64_t v = 0;
        bool pinned = false;
        if (!Integer(j, v, pinned)) return Problem(ScalarRead::Misfit, "is " + Shown(j) + ", not a whole number");
        // The limits are narrowed to what T can hold, so the casts below cannot truncate. For an
        // int32_t with AtLeast(0) the range is 0..2147483647: 3000000000 is clamped to 2147483647
        // and -100 to 0.
        const int64_t lo = std::max<int64_t>(std::numeric_limits<T>::min(), limits.min);
        const int64_t hi = std::min<int64_t>(std::numeric_limits<T>::max(), limits.max);
        // `pinned` is needed where the limit is the end of int64 itself: for an int64_t with
        // AtLeast(0), a stored 2^63 arrives as exactly `hi` and would otherwise pass as a fit.
        if (pinned || v < lo || v > hi) {
            const std::string problem = "is " + Shown(j) + (v < lo ? ", below " + std::to_string(lo) : ", above " + std::to_string(hi));
            if (!clamp) return Problem(ScalarRead::Misfit, problem);
            out = static_cast<T>(std::clamp(v, lo, hi));
            return Problem(ScalarRead::Clamped, problem);
        }
        out = static_cast<T>(v);
    }
    return {};
}

// Walks a JSON document over a GameData. Strict: stops at the first misfit, which becomes the
// error. Repairing: notes every misfit and goes on.
class Reader {
public:
    // `repairs` is held by reference and must outlive the reader. `keptValueName` only words the
    // notes, saying whose value stays when a stored one does not fit.
    Reader(std::vector<SaveFile::Repair>& repairs, std::string keptValueName, bool strict)
        : _repairs(repairs), _keptValueName(std::move(keptValueName)), _strict(strict) {}

    template <class Record>
    void ReadRecord(const Json& object, Record& out, const std::string& path) {
        ForEachField<Record>([&](const auto& field) {
            // Any entry stops a strict walk, so a strict reader must start with an empty list. A
            // list being read still runs to its end and may add more entries, so the first one is
            // the cause to report.
            if (_strict && !_repairs.empty()) return;
            const auto it = object.find(field.key);
            // An absent key is not a misfit: the member keeps what `out` held, which lets saves
            // written before a field existed still load.
            if (it == object.end()) return;
            ReadValue(*it, out.*(field.member), field.limits, path.empty() ? std::string(field.key) : path + "." + field.key);
        });
    }

private:
    template <class T>
    void ReadValue(const Json& j, T& out, const SaveLimits& limits, const std::string& path) {
        if constexpr (IsList<T>::value) {
            if (!j.is_array()) return Keep(path, "is " + Shown(j) + ", not a list", out);
            // Items are gathered apart and then replace the old list as a whole, without merging.
            // With Unique(AtLeast(0)), [3, -1, 3, 5] becomes [3, 5] with two notes, one for -1 and
            // one for the second 3.
            T list;
            for (size_t i = 0; i < j.size(); ++i) {
                const std::string itemPath = path + "[" + std::to_string(i) + "]";
                typename T::value_type item{};
                if (!ReadItem(j[i], item, limits, itemPath)) continue;
                if (limits.unique && std::find(list.begin(), list.end(), item) != list.end()) {
                    Note(itemPath, "repeats an earlier item", "the copy is dropped");
                    continue;
                }
                list.push_back(std::move(item));
            }
            out = std::move(list);
        } else if constexpr (SaveRecord<T>) {
            if (!j.is_object()) return Keep(path, "is " + Shown(j) + ", not a record", out);
            ReadRecord(j, out, path);
        } else {
            // Read into a copy, so `out` changes only when the value fits or has been clamped.
            T value = out;
            const ScalarRead read = ReadScalar(j, value, limits, true);
            if (read.kind == ScalarRead::Misfit) return Keep(path, read.problem, out);
            if (read.kind == ScalarRead::Clamped) Note(path, read.problem, "it is clamped to " + Shown(WriteValue(value)));
            out = std::move(value);
        }
    }

    // False (noted) when the item is dropped.
    template <class T>
    bool ReadItem(const Json& j, T& item, const SaveLimits& limits, const std::string& path) {
        // A record item stays in the list even when some of its fields do not fit; it is dropped
        // only when it is not a JSON object.
        if constexpr (SaveRecord<T>) {
            if (!j.is_object()) return Drop(path, "is " + Shown(j) + ", not a record");
            // Inside a new item, a field that does not fit keeps the item's default.
            const std::string kept = std::exchange(_keptValueName, "its default");
            ReadRecord(j, item, path);
            _keptValueName = kept;
            return true;
        } else {
            static_assert(!IsList<T>::value, "lists of lists are not stored");
            const ScalarRead read = ReadScalar(j, item, limits, false);
            // The short circuit calls Drop, and so adds a note, only for an item that does not
            // fit.
            return read.kind == ScalarRead::Fits || Drop(path, read.problem);
        }
    }

    // Changes no data: the caller has left the member alone, and its present value is passed in
    // for the note.
    template <class T>
    void Keep(const std::string& path, const std::string& problem, const T& kept) {
        Note(path, problem, "it keeps " + _keptValueName + " " + Shown(WriteValue(kept)));
    }
    bool Drop(const std::string& path, const std::string& problem) {
        Note(path, problem, "the item is dropped");
        return false;
    }
    void Note(const std::string& path, const std::string& problem, const std::string& outcome) {
        _repairs.push_back({path, problem, outcome});
    }

    std::vector<SaveFile::Repair>& _repairs;
    std::string _keptValueName;
    bool _strict;
};

// Base64, then JSON, then a JSON object; false with the reason.
bool ParseDocument(std::string_view fileText, Json& json, std::string& error) {
    auto bytes = Base64::Decode(fileText);
    if (!bytes) {
        error = "the file is not Base64";
        return false;
    }
    // The last argument turns exceptions off, so broken text comes back as a discarded value and
    // is reported as an ordinary error.
    json = Json::parse(*bytes, nullptr, false);
    if (json.is_discarded()) {
        error = "the decoded text is not JSON";
        return false;
    }
    if (!json.is_object()) {
        error = "the save is not a JSON object";
        return false;
    }
    return true;
}
}  // namespace

Json SaveFile::ToJson(const GameData& data) { return WriteValue(data); }

// The strict read is all or nothing: it fills a copy of `out`, so a failure leaves `out` as it was
// and a success keeps its values for absent keys.
bool SaveFile::FromJson(const Json& json, GameData& out, std::string& error) {
    error.clear();
    if (!json.is_object()) {
        error = "the save is not a JSON object";
        return false;
    }
    GameData read = out;
    std::vector<Repair> misfits;
    Reader(misfits, "its value", true).ReadRecord(json, read, "");
    if (!misfits.empty()) {
        // Field path and problem join into one reason, such as "SoundValue is 1.5, outside 0..1".
        error = misfits.front().field + " " + misfits.front().problem;
        return false;
    }
    out = std::move(read);
    return true;
}

// Reads straight into `out`, whose earlier values are the fallback for what does not fit. Fill it
// with a backup or with defaults first, and name that source in `keptValueName`. Notes are added
// to `repairs` without clearing it.
void SaveFile::FromJsonRepairing(const Json& json, GameData& out, std::vector<Repair>& repairs, const std::string& keptValueName) {
    if (!json.is_object()) {
        repairs.push_back({"GameData", "is " + Shown(json) + ", not a record", "nothing is read"});
        return;
    }
    Reader(repairs, keptValueName, false).ReadRecord(json, out, "");
}

std::vector<SaveFile::Repair> SaveFile::Normalize(GameData& data) {
    std::vector<Repair> repairs;
    // A fresh record, so a value that cannot be clamped falls back to its default. Tickets of -2
    // become 0 with one note; data that needs no repair is not replaced.
    GameData fixed;
    FromJsonRepairing(ToJson(data), fixed, repairs);
    if (!repairs.empty()) data = std::move(fixed);
    return repairs;
}

// Applies no limits: data outside them is still encoded but then refused by the strict Decode, so
// Normalize has to run first.
std::string SaveFile::Encode(const GameData& data) {
    // Invalid UTF-8 in a text (a nick name from outside) is written as U+FFFD instead of
    // failing the whole save.
    return Base64::Encode(ToJson(data).dump(-1, ' ', false, Json::error_handler_t::replace));
}

bool SaveFile::Decode(std::string_view fileText, GameData& out, std::string& error) {
    error.clear();
    Json json;
    if (!ParseDocument(fileText, json, error)) return false;
    // Starts from the defaults and not from `out`, so nothing of the caller's earlier data shows
    // through where the file lacks a key.
    GameData read;
    if (!FromJson(json, read, error)) return false;
    out = std::move(read);
    return true;
}

// False means the text is not a JSON object in Base64, and `out` is then unchanged. Values that do
// not fit still give true, so the caller learns of them from `repairs`.
bool SaveFile::DecodeRepairing(std::string_view fileText, GameData& out, std::vector<Repair>& repairs, std::string& error,
                               const std::string& keptValueName) {
    error.clear();
    Json json;
    if (!ParseDocument(fileText, json, error)) return false;
    // Unlike Decode, starts from the caller's data, which supplies the values for absent and
    // misfit fields.
    GameData read = out;
    FromJsonRepairing(json, read, repairs, keptValueName);
    out = std::move(read);
    return true;
}

}  // namespace Common::BaseLogic::Managers::DataSystem

#pragma once
#include <cstdint>
#include <limits>

namespace Common::BaseLogic::Managers::DataSystem {

// What a stored number may hold. The save file's reader clamps an integer or float outside
// [min, max] into it; an enumeration or a list item outside it is not clamped but dropped (a
// list item) or replaced by the field's fallback (a single value). Enumerations are further held
// to their own declared values. `unique` drops the later copies of a list item.
struct SaveLimits {
    int64_t min = std::numeric_limits<int64_t>::min();
    int64_t max = std::numeric_limits<int64_t>::max();
    bool unique = false;
};

// Where the counters that grow with play (levels, wins, quests done) stop: far past any real play,
// and low enough that the flows' sums of two counters plus one stay within 32 bits.
constexpr int32_t CounterLimit = 1000000000;

constexpr SaveLimits AtLeast(int64_t min) { return {min, std::numeric_limits<int64_t>::max(), false}; }
constexpr SaveLimits Between(int64_t min, int64_t max) { return {min, max, false}; }
constexpr SaveLimits Counter() { return {0, CounterLimit, false}; }
constexpr SaveLimits Unique(SaveLimits limits = {}) {
    limits.unique = true;
    return limits;
}

// One field of a save record: its key in the file, the member it is read into and written from,
// and the values it may hold. Every record lists its fields once, in file order, in a static
// `SaveFields()`; the save file's reader and writer both walk that list, so a field is never
// written without being read or read without being written.
template <class Record, class Value>
struct SaveField {
    const char* key;
    Value Record::*member;
    SaveLimits limits;
};

template <class Record, class Value>
constexpr SaveField<Record, Value> Field(const char* key, Value Record::*member, SaveLimits limits = {}) {
    return {key, member, limits};
}

}  // namespace Common::BaseLogic::Managers::DataSystem

#include "game/util/SmoothInt64Changer.h"

#include <algorithm>
#include <cmath>

namespace {
// |a - b| without signed overflow.
uint64_t Distance(int64_t a, int64_t b) {
    return a > b ? static_cast<uint64_t>(a) - static_cast<uint64_t>(b) : static_cast<uint64_t>(b) - static_cast<uint64_t>(a);
}
}  // namespace

bool SmoothInt64Changer::UpdateValue() {
    if (newValue == curValue) return false;
    // The step is taken in single precision, as the counter always has been; direction and gap
    // come from the integers so that values too far apart (or too large) for a double keep their
    // sign and cannot overflow.
    const bool up = newValue > curValue;
    const uint64_t distance = Distance(newValue, curValue);
    const float stepF = std::max(static_cast<float>(distance) / 5.0f, 1.0f);
    auto step = static_cast<uint64_t>(std::trunc(static_cast<double>(stepF)));
    if (step >= distance) {
        curValue = newValue;
    } else {
        curValue = up ? static_cast<int64_t>(static_cast<uint64_t>(curValue) + step)
                      : static_cast<int64_t>(static_cast<uint64_t>(curValue) - step);
    }
    if (Distance(newValue, curValue) < 2) curValue = newValue;
    return true;
}

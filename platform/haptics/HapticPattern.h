/*
 * Lists the haptic patterns and gives each its text name, so that a played pattern can be shown or
 * compared as a word.
 */
#pragma once
#include <cstdint>

namespace Platform {

// The named haptic patterns a phone offers.
enum class HapticPattern : int32_t {
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
};

inline const char* HapticPatternName(HapticPattern pattern) {
    switch (pattern) {
        case HapticPattern::Selection: return "Selection";
        case HapticPattern::Success: return "Success";
        case HapticPattern::Warning: return "Warning";
        case HapticPattern::Failure: return "Failure";
        case HapticPattern::LightImpact: return "LightImpact";
        case HapticPattern::MediumImpact: return "MediumImpact";
        case HapticPattern::HeavyImpact: return "HeavyImpact";
    }
    // Reached only by a number cast to the enum that matches none of its values.
    return "";
}

}  // namespace Platform

/*
 * Turns haptic patterns into lists of on and off times and hands them to a vibrator function, by
 * default the browser's. Play and Vibrate call it only while initialised.
 */
#include "platform/haptics/WebHapticsService.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace Platform {

// Calling an empty std::function throws, so an empty argument is replaced here and Play and
// Vibrate need no check.
WebHapticsService::WebHapticsService(Vibrator vibrator)
    : _vibrator(vibrator ? std::move(vibrator) : Vibrator(&WebHapticsService::NavigatorVibrate)) {}

std::vector<int> WebHapticsService::DurationsMs(HapticPattern pattern) {
    switch (pattern) {
        case HapticPattern::Selection: return {8};
        case HapticPattern::LightImpact: return {12};
        case HapticPattern::MediumImpact: return {20};
        case HapticPattern::HeavyImpact: return {35};
        // Times alternate from on to off: 20 ms vibrating, 60 ms still, 30 ms vibrating.
        case HapticPattern::Success: return {20, 60, 30};
        case HapticPattern::Warning: return {40, 80, 40};
        case HapticPattern::Failure: return {60, 60, 20, 60, 60};
    }
    return {};
}

void WebHapticsService::Play(HapticPattern pattern) {
    if (_initialised) _vibrator(DurationsMs(pattern));
}

void WebHapticsService::Vibrate() {
    if (_initialised) _vibrator({DefaultVibrationMs});
}

// The script runs before EM_ASM returns, so the vector's memory is still valid. `$0` is a byte
// address, shifted right by 2 to index the 32-bit view.
void WebHapticsService::NavigatorVibrate(const std::vector<int>& onOffMs) {
#ifdef __EMSCRIPTEN__
    // A browser that has no vibration (or refuses it before the first tap) simply does nothing.
    EM_ASM(
        {
            if (typeof navigator === 'undefined' || typeof navigator.vibrate !== 'function') return;
            var pattern = [];
            for (var i = 0; i < $1; ++i) pattern.push(HEAP32[($0 >> 2) + i]);
            try { navigator.vibrate(pattern.length === 1 ? pattern[0] : pattern); } catch (e) {}
        },
        onOffMs.data(), static_cast<int>(onOffMs.size()));
#else
    (void)onOffMs;
#endif
}

}  // namespace Platform

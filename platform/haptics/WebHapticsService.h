#pragma once
#include <functional>
#include <vector>

#include "platform/haptics/IHapticsService.h"

namespace Platform {

// Haptics in a browser: each pattern becomes a vibration pattern for navigator.vibrate (on and
// off times in milliseconds) where the browser has the call (phones' Chromium and Firefox; not
// Safari, not desktops, where it does nothing). Played only between Init and Release; the game's
// vibration switch is applied before a pattern reaches the service.
class WebHapticsService final : public IHapticsService {
public:
    using Vibrator = std::function<void(const std::vector<int>& onOffMs)>;

    static constexpr int DefaultVibrationMs = 400;

    // The browser's navigator.vibrate unless a vibrator is given (tests record the calls). On a
    // build that is not the web, the default does nothing.
    explicit WebHapticsService(Vibrator vibrator = {});

    void Init() override { _initialised = true; }
    void Release() override { _initialised = false; }
    void Play(HapticPattern pattern) override;
    void Vibrate() override;

    // The on and off times of a pattern, in milliseconds, starting with a vibration: short taps
    // for impacts and selection, a double pulse for success, a long-short-long for failure.
    static std::vector<int> DurationsMs(HapticPattern pattern);

private:
    static void NavigatorVibrate(const std::vector<int>& onOffMs);

    Vibrator _vibrator;
    bool _initialised = false;
};

}  // namespace Platform

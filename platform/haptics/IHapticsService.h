#pragma once
#include "platform/haptics/HapticPattern.h"

namespace Platform {

// The device's haptics. Init before the first pattern, Release when done; a pattern asked for
// while not initialised is ignored. Where the device cannot vibrate, every call does nothing.
class IHapticsService {
public:
    virtual ~IHapticsService() = default;
    virtual void Init() = 0;
    virtual void Release() = 0;
    virtual void Play(HapticPattern pattern) = 0;
    // A plain vibration of the device's default length.
    virtual void Vibrate() = 0;

    // The installed service (a SimulatedHapticsService until the app installs another one).
    // The installer keeps the service alive until it installs another one.
    static IHapticsService& Current();
    static void Install(IHapticsService* service);
};

}  // namespace Platform

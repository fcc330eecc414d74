#pragma once
#include <string>
#include <vector>

#include "platform/haptics/IHapticsService.h"

namespace Platform {

// Haptics for desktop, headless and tests: records every pattern played while initialised
// ("MediumImpact", "Vibrate"), so a test or the console can see what the player would feel.
class SimulatedHapticsService final : public IHapticsService {
public:
    void Init() override { _initialised = true; }
    void Release() override { _initialised = false; }
    void Play(HapticPattern pattern) override;
    void Vibrate() override;

    bool IsInitialised() const { return _initialised; }
    const std::vector<std::string>& Played() const { return _played; }
    void ClearPlayed() { _played.clear(); }

private:
    bool _initialised = false;
    std::vector<std::string> _played;
};

}  // namespace Platform

#pragma once
#include "game/core/Singleton.h"
#include "platform/haptics/HapticPattern.h"

namespace Common::BaseLogic::Managers {

// The game's haptics. Every trigger does nothing while the player has switched vibration off.
// The platform's haptics are initialised while the manager is enabled and released when it is
// disabled.
class VibrationManager : public Utilities::Singleton<VibrationManager> {
public:
    void TriggerSelection() { Play(Platform::HapticPattern::Selection); }
    void TriggerSuccess() { Play(Platform::HapticPattern::Success); }
    void TriggerWarning() { Play(Platform::HapticPattern::Warning); }
    void TriggerFailure() { Play(Platform::HapticPattern::Failure); }
    void TriggerLightImpact() { Play(Platform::HapticPattern::LightImpact); }
    void TriggerMediumImpact() { Play(Platform::HapticPattern::MediumImpact); }
    void TriggerHeavyImpact() { Play(Platform::HapticPattern::HeavyImpact); }
    void TriggerDefault() { Vibrate(); }
    void TriggerVibrate() { Vibrate(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static bool IsAllowed();
    void Play(Platform::HapticPattern pattern);
    void Vibrate();
};

}  // namespace Common::BaseLogic::Managers

/*
 * Passes haptic requests to the platform service after asking the player's vibration setting,
 * which is read anew at each trigger, so a change applies from the next one.
 */
#include "game/services/VibrationManager.h"

#include "game/data/DataManager.h"
#include "platform/haptics/IHapticsService.h"

namespace Common::BaseLogic::Managers {

void VibrationManager::OnEnable() {
    Singleton::OnEnable();
    Platform::IHapticsService::Current().Init();
}

void VibrationManager::OnDisable() {
    // Mirrors OnEnable: the haptics are released while the singleton is still enabled, and the
    // base class goes last.
    Platform::IHapticsService::Current().Release();
    Singleton::OnDisable();
}

bool VibrationManager::IsAllowed() {
    // Never creates the data manager: a press during teardown just vibrates or not.
    return !DataSystem::DataManager::IsAwake() || DataSystem::DataManager::Instance().Vibration();
}

void VibrationManager::Play(Platform::HapticPattern pattern) {
    if (IsAllowed()) Platform::IHapticsService::Current().Play(pattern);
}

void VibrationManager::Vibrate() {
    if (IsAllowed()) Platform::IHapticsService::Current().Vibrate();
}

}  // namespace Common::BaseLogic::Managers

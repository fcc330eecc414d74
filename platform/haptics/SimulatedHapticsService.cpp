#include "platform/haptics/SimulatedHapticsService.h"

namespace Platform {

namespace {
SimulatedHapticsService& Fallback() {
    static SimulatedHapticsService service;
    return service;
}
IHapticsService*& Installed() {
    static IHapticsService* service = nullptr;
    return service;
}
}  // namespace

IHapticsService& IHapticsService::Current() {
    IHapticsService* service = Installed();
    return service ? *service : Fallback();
}

void IHapticsService::Install(IHapticsService* service) { Installed() = service; }

void SimulatedHapticsService::Play(HapticPattern pattern) {
    if (_initialised) _played.emplace_back(HapticPatternName(pattern));
}

void SimulatedHapticsService::Vibrate() {
    if (_initialised) _played.emplace_back("Vibrate");
}

}  // namespace Platform

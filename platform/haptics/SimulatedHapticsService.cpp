/*
 * Records haptic calls as bytes in a fixed ring and holds the process-wide pointer to the
 * installed service. Play and Vibrate both go through Record, which overwrites the oldest slot
 * once the ring is full, and Played rebuilds the order from the write position and the running
 * total.
 */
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

namespace {
// Ring entries past the named patterns.
constexpr uint8_t VibrateEntry = 0xFF;
}  // namespace

void SimulatedHapticsService::Record(uint8_t entry) {
    _recent[_next] = entry;
    _next = (_next + 1) % RecentCapacity;
    ++_total;
}

void SimulatedHapticsService::Play(HapticPattern pattern) {
    if (_initialised) Record(static_cast<uint8_t>(pattern));
}

void SimulatedHapticsService::Vibrate() {
    if (_initialised) Record(VibrateEntry);
}

std::vector<std::string> SimulatedHapticsService::Played() const {
    const size_t kept = _total < RecentCapacity ? static_cast<size_t>(_total) : RecentCapacity;
    std::vector<std::string> played;
    played.reserve(kept);
    for (size_t i = 0; i < kept; ++i) {
        // Steps back `kept` places from the next write position. After 515 entries `_next` is 3
        // and `kept` is 512, so the first read is slot 3, the oldest.
        const uint8_t entry = _recent[(_next + RecentCapacity - kept + i) % RecentCapacity];
        played.emplace_back(entry == VibrateEntry ? "Vibrate" : HapticPatternName(static_cast<HapticPattern>(entry)));
    }
    return played;
}

void SimulatedHapticsService::ClearPlayed() {
    // The old bytes stay in the ring, but with a total of 0 Played reads none of them.
    _next = 0;
    _total = 0;
}

}  // namespace Platform

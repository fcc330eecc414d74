#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/haptics/IHapticsService.h"

namespace Platform {

// Haptics for desktop, headless and tests: remembers the patterns played while initialised
// ("MediumImpact", "Vibrate"), so a test or the console can see what the player would feel. The
// apps install it for whole runs of thousands of levels, so it keeps only the most recent
// `RecentCapacity` patterns (a fixed ring, no allocation per pattern) and a running total.
class SimulatedHapticsService final : public IHapticsService {
public:
    static constexpr size_t RecentCapacity = 512;

    void Init() override { _initialised = true; }
    void Release() override { _initialised = false; }
    void Play(HapticPattern pattern) override;
    void Vibrate() override;

    bool IsInitialised() const { return _initialised; }
    // The last patterns played (at most RecentCapacity), oldest first.
    std::vector<std::string> Played() const;
    // Every pattern played since the last ClearPlayed, also those the ring has let go.
    uint64_t PlayedTotal() const { return _total; }
    void ClearPlayed();

private:
    void Record(uint8_t entry);

    bool _initialised = false;
    std::array<uint8_t, RecentCapacity> _recent{};  // a HapticPattern, or VibrateEntry
    size_t _next = 0;                                 // where the next entry goes
    uint64_t _total = 0;
};

}  // namespace Platform

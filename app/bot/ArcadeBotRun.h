#pragma once
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/backend/headless/HeadlessHarness.h"

namespace App {

// A headless Arcade session played like a person: the arcade scene on the headless harness with
// the app's simulated services, booted straight into Arcade, where the bot taps Play, presses
// only lit targets, one every `paceSec` of game time (never during the spin, when the targets are
// being drawn again), refuses the extra-time offer, takes Next on a win and Try again on a loss,
// until `levels` levels have ended (won or lost).
class ArcadeBotRun {
public:
    static constexpr double DefaultPaceSec = 0.45;
    static constexpr double StuckAfterSec = 120.0;

    struct Result {
        bool finished = false;
        std::string error;
        int32_t won = 0;
        int32_t lost = 0;
        int32_t record = 0;  // as shown: the best level reached
        double wallSeconds = 0;
        double gameSeconds = 0;
        uint64_t frames = 0;
        int64_t presses = 0;
        nlohmann::ordered_json ToJson() const;
    };

    // `levels` at least 1 and `paceSec` above 0 (misuse throws std::logic_error).
    static Result Play(int32_t levels, double paceSec, const Engine::HeadlessHarness::Options& options);
};

}  // namespace App

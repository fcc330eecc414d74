#pragma once
#include <cstdint>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/backend/headless/HeadlessHarness.h"

namespace App {

// A headless Battle session played like a person: the battle scene on the headless harness with
// the app's simulated services, booted straight into a battle. The bot waits out the count,
// presses only raised targets, on average one every `paceSec` of game time (each gap drawn
// between 0.6 and 1.4 times it, as a person's varies; none while the board turns and its targets
// are drawn again), takes Next on a win and then the next battle for a ticket, or for
// a rewarded video when no ticket is left (without an ads controller in the game it watches a
// stand-in that finishes at once), until `battles` battles have ended. It reports wins and losses
// per opponent difficulty.
class BattleBotRun {
public:
    static constexpr double DefaultPaceSec = 0.45;
    static constexpr double StuckAfterSec = 120.0;

    struct Tally {
        int32_t won = 0;
        int32_t lost = 0;
        double raceSeconds = 0;  // summed over the battles counted here
    };
    struct Result {
        bool finished = false;
        std::string error;
        int32_t won = 0;
        int32_t lost = 0;
        std::map<std::string, Tally> byDifficulty;  // "Easy", "Middle", "Hard"
        int32_t videos = 0;   // battles entered for a video
        int32_t tickets = 0;  // battles entered for a ticket
        int64_t money = 0;    // coins at the end
        double wallSeconds = 0;
        double gameSeconds = 0;
        uint64_t frames = 0;
        int64_t presses = 0;
        double raceSeconds = 0;  // from the start to the result, summed over the battles
        nlohmann::ordered_json ToJson() const;
    };

    // `battles` at least 1 and `paceSec` above 0 (misuse throws std::logic_error).
    static Result Play(int32_t battles, double paceSec, const Engine::HeadlessHarness::Options& options);
};

}  // namespace App

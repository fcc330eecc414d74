#pragma once
#include <string>
#include <vector>

namespace Common::GameLogic::ArcadeMode {

// The clips Arcade names on the sound service (our synthesiser renders them; see
// engine/audio/Synthesiser.h).
struct ArcadeSounds {
    static constexpr const char* Wrong = "wrong";            // a decoy pressed
    static constexpr const char* Spin = "spin";              // the board turns between rounds
    static constexpr const char* Tick = "tick";              // each of the last seconds...
    static constexpr const char* TickFinal = "tick_final";   // ...and the very last ones
    static constexpr const char* Win = "win";
    static constexpr const char* Fail = "fail";
    static constexpr const char* Click = "click";
    // A target's pop: one of these, picked per press.
    static std::vector<std::string> TargetPops() { return {"pop_bright", "pop_round"}; }
};

}  // namespace Common::GameLogic::ArcadeMode

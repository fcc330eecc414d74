#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/games/LeaderboardTimeScope.h"

namespace Platform {

// The made-up players of the local games service's leaderboards. The same seed gives the same
// players on every run and machine: names, all-time scores spread from a few dozen points to
// tens of thousands (so a new player starts near the bottom and climbs), and for each day and
// week a share of them active with scores of that span (a new day brings new daily scores).
class LocalRivals {
public:
    struct Rival {
        std::string Id;
        std::string Name;
        int64_t AllTime = 0;
        bool Friend = false;
    };

    static constexpr int32_t DefaultCount = 80;
    static constexpr uint64_t DefaultSeed = 0x5EEDB0A2Dull;

    explicit LocalRivals(uint64_t seed = DefaultSeed, int32_t count = DefaultCount);

    const std::vector<Rival>& All() const { return _rivals; }
    // The rival's score in the span holding `dayIndex` (days since 0001-01-01); 0: no score then.
    int64_t ScoreIn(const Rival& rival, LeaderboardTimeScope scope, int64_t dayIndex) const;
    // A made-up player name ("Bubble Fox", "Lucky Pip 27", ...), drawn from `key`.
    static std::string MakeUpName(uint64_t key);
    // The first day (Monday) of the week holding `dayIndex`.
    static int64_t WeekStart(int64_t dayIndex);

private:
    uint64_t _seed;
    std::vector<Rival> _rivals;
};

}  // namespace Platform

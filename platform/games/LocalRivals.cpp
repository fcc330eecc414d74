#include "platform/games/LocalRivals.h"

#include <cmath>

namespace Platform {

namespace {

// A well-mixed 64-bit value of `x` (splitmix64's finaliser): every input bit moves every output bit.
uint64_t Mix(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

double Unit(uint64_t x) { return static_cast<double>(Mix(x) >> 11) / 9007199254740992.0; }

constexpr const char* kFirst[] = {"Bubble", "Lucky", "Happy", "Fuzzy", "Sunny", "Pocket", "Jolly", "Mighty", "Silly", "Cosmic",
                                  "Minty", "Snappy", "Bouncy", "Cozy", "Zippy", "Dizzy", "Peachy", "Rusty", "Sleepy", "Turbo"};
constexpr const char* kSecond[] = {"Fox", "Pip", "Otter", "Panda", "Comet", "Pebble", "Mochi", "Button", "Kiwi", "Noodle",
                                   "Tiger", "Sprout", "Pixel", "Waffle", "Puffin", "Maple", "Rocket", "Bean", "Koala", "Gecko"};
constexpr uint64_t kFirstCount = sizeof(kFirst) / sizeof(kFirst[0]);
constexpr uint64_t kSecondCount = sizeof(kSecond) / sizeof(kSecond[0]);

}  // namespace

LocalRivals::LocalRivals(uint64_t seed, int32_t count) : _seed(seed) {
    _rivals.reserve(static_cast<size_t>(count > 0 ? count : 0));
    for (int32_t i = 0; i < count; ++i) {
        const uint64_t key = Mix(seed ^ (static_cast<uint64_t>(i) * 0x100000001B3ull));
        Rival rival;
        rival.Id = "rival-" + std::to_string(i + 1);
        rival.Name = MakeUpName(key);
        // Log-uniform from 15 to 24000 points, so there are as many rivals between 15 and 150 as
        // between 2400 and 24000: the first levels pass a few, every later one a few more.
        const double spread = (static_cast<double>(i) + Unit(key ^ 0xA11)) / static_cast<double>(count);
        rival.AllTime = static_cast<int64_t>(std::llround(15.0 * std::pow(1600.0, spread)));
        rival.Friend = Mix(key ^ 0xF12E9D) % 6 == 0;
        _rivals.push_back(std::move(rival));
    }
}

int64_t LocalRivals::WeekStart(int64_t dayIndex) {
    // 0001-01-01 was a Monday.
    return dayIndex - ((dayIndex % 7) + 7) % 7;
}

int64_t LocalRivals::ScoreIn(const Rival& rival, LeaderboardTimeScope scope, int64_t dayIndex) const {
    if (scope == LeaderboardTimeScope::AllTime) return rival.AllTime;
    const uint64_t who = Mix(_seed ^ std::hash<std::string>{}(rival.Id));
    const int64_t week = WeekStart(dayIndex);
    // Played this week at all: two in three.
    if (Mix(who ^ static_cast<uint64_t>(week)) % 3 == 0) return 0;
    const double weekShare = 0.04 + 0.3 * Unit(who ^ static_cast<uint64_t>(week) ^ 0x3EE);
    const int64_t weekScore = std::max<int64_t>(1, std::llround(static_cast<double>(rival.AllTime) * weekShare));
    if (scope == LeaderboardTimeScope::Week) return weekScore;
    // Played today too: one in two of those.
    if (Mix(who ^ static_cast<uint64_t>(dayIndex) ^ 0xDA7) % 2 == 0) return 0;
    const double dayShare = 0.1 + 0.4 * Unit(who ^ static_cast<uint64_t>(dayIndex));
    return std::max<int64_t>(1, std::llround(static_cast<double>(weekScore) * dayShare));
}

std::string LocalRivals::MakeUpName(uint64_t key) {
    const uint64_t mixed = Mix(key);
    std::string name = std::string(kFirst[mixed % kFirstCount]) + " " + kSecond[(mixed / kFirstCount) % kSecondCount];
    // Half of the names carry a number, as players' names do.
    if ((mixed >> 40) % 2 == 0) name += " " + std::to_string(2 + (mixed >> 48) % 98);
    return name;
}

}  // namespace Platform

#pragma once
#include <memory>
#include <string>

namespace GameServices {

class ILeaderboard;

// A leaderboard of the game: its identifiers in the two stores, and the service's leaderboard
// object when one was made (the facade does not read it).
struct Leaderboard {
    std::string GooglePlayServiceId;
    std::string GameCenterId;
    std::shared_ptr<ILeaderboard> NativeLeaderboard;
};

}  // namespace GameServices

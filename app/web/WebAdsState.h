#pragma once
#include <nlohmann/json.hpp>

namespace Engine {
class Runtime;
}

namespace Platform {
class HouseAdNetwork;
}

namespace App {

// The page's view of advertising for browser tests, added to Module.popboardState() as "ads":
//   "showing": the house network's ad on screen ({"format", "elapsedSec", "durationSec",
//              "closeShown", "rewardEarned"}) or null
//   "close":   the close button's canvas rect {"x", "y", "w", "h"} while it shows, else null
//   "banner":  whether a banner shows
// Reading changes nothing.
class WebAdsState {
public:
    static nlohmann::json Of(Engine::Runtime* runtime, const Platform::HouseAdNetwork& ads);
};

}  // namespace App

#pragma once
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Resources;
}

namespace Platform {

// One creative of the house network: a mode, board or wallpaper of the game itself.
struct HouseAdPromo {
    std::string title;
    std::string body;
    std::string action;  // the button's text
};

// The house network's behaviour, from the content file "config/HouseAdNetwork". Missing values
// keep these defaults; a file that does not read gives the defaults with one log line.
struct HouseAdConfig {
    static constexpr const char* ResourceName = "config/HouseAdNetwork";

    double loadTimeSec = 1.0;           // real seconds from a load request to its answer
    double fillFailRate = 0.0;          // share of loads that answer "no fill", 0..1
    double interstitialCloseAfterSec = 3.0;  // the close button of a non-rewarded ad appears then
    double rewardedDurationSec = 10.0;  // length of a rewarded clip
    float bannerHeightDp = 50.0f;
    float screenDpi = 320.0f;
    std::vector<HouseAdPromo> promos;

    static HouseAdConfig Load(const Engine::Resources& resources);
    // False and the reason when `text` is not a usable config.
    static bool Parse(const std::string& text, HouseAdConfig& out, std::string& error);
};

}  // namespace Platform

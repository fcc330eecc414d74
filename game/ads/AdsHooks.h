#pragma once
#include <functional>

#include "game/ads/configs/AdsGlobalConfig.h"

namespace Ads {

namespace Scripts {
class IServiceHost;
}

// What the ads controller lends every format controller: its pacing rule, enabled flag,
// showing state and post-ad step, and its routines. Copied into each format at construction.
struct AdsHooks {
    std::function<void()> anyVideoShown;
    std::function<void(bool)> setShowingState;
    std::function<bool()> isAdBlocked;
    std::function<bool()> isEnabled;
    Scripts::IServiceHost* host = nullptr;
};

}  // namespace Ads

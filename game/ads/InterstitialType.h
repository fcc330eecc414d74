#pragma once

namespace Ads {

// The ordinary interstitial unit, and the unit shown once per run at start-up.
enum class InterstitialType { Interstitial = 0, InterstitialStart = 1 };

}  // namespace Ads

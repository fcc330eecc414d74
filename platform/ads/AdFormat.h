#pragma once
#include <string_view>

namespace Platform {

// The ad formats an ad network serves. Banner sits in the bottom zone; the others cover the
// whole screen while shown.
enum class AdFormat { Banner = 0, Interstitial = 1, Rewarded = 2, RewardedInterstitial = 3, AppOpen = 4 };

inline constexpr AdFormat AllAdFormats[] = {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::RewardedInterstitial,
                                            AdFormat::AppOpen};

// "banner", "interstitial", "rewarded", "rewarded_interstitial", "app_open".
const char* AdFormatName(AdFormat format);
bool TryParseAdFormat(std::string_view text, AdFormat& out);

}  // namespace Platform

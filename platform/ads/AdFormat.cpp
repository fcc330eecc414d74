/*
 * Translates ad formats to their text names and back. Parsing compares against AdFormatName, so
 * the names are spelled once, but a new format must also join AllAdFormats to be found.
 */
#include "platform/ads/AdFormat.h"

namespace Platform {

const char* AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner: return "banner";
        case AdFormat::Interstitial: return "interstitial";
        case AdFormat::Rewarded: return "rewarded";
        case AdFormat::RewardedInterstitial: return "rewarded_interstitial";
        case AdFormat::AppOpen: return "app_open";
    }
    return "unknown";
}

bool TryParseAdFormat(std::string_view text, AdFormat& out) {
    for (AdFormat format : AllAdFormats) {
        if (text == AdFormatName(format)) {
            out = format;
            return true;
        }
    }
    // `out` keeps its old value here; the match is exact, including case.
    return false;
}

}  // namespace Platform

#pragma once

namespace Ads {

// Told once ads are disabled for good (the no-ads purchase, or a save that records it).
class IDisableAdsListener {
public:
    virtual ~IDisableAdsListener() = default;
    virtual void OnAdsDisabled() = 0;
};

}  // namespace Ads

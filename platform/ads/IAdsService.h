#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/ads/AdFormat.h"

namespace Platform {

// What a load answers: a loaded ad's id (0 when none) or the network's error text.
struct AdLoadResult {
    int32_t adId = 0;
    std::string error;
};

// The events of one full-screen ad. `opened` comes inside Show when the ad goes on screen;
// `earnedReward` (rewarded formats only) before `closed` when the player watched to the end;
// `failedToPresent` instead of `closed` when the ad cannot be shown or breaks off while shown.
// Exactly one of `closed` and `failedToPresent` ends every Show. Any may be empty.
struct AdShowEvents {
    std::function<void()> opened;
    std::function<void()> earnedReward;
    std::function<void()> closed;
    std::function<void(const std::string&)> failedToPresent;
};

// An ad network with banner and full-screen units. Every answer arrives later on the main
// thread (a later frame), never inside the call that asked, except `opened` and an immediate
// `failedToPresent` for an ad that cannot be shown. A shown full-screen ad is used up.
class IAdsService {
public:
    using LoadCallback = std::function<void(const AdLoadResult&)>;

    virtual ~IAdsService() = default;

    virtual void Initialize(std::function<void()> onInitialized) = 0;
    // Devices that get test ads; the list is kept for the requests that follow.
    virtual void SetTestDevices(std::vector<std::string> deviceIds) = 0;
    virtual void Load(AdFormat format, const std::string& unitId, LoadCallback onLoaded) = 0;
    virtual bool CanShow(int32_t adId) const = 0;
    virtual void Show(int32_t adId, AdShowEvents events) = 0;
    // Forgets a loaded ad (a banner leaves the screen). Unknown ids are ignored.
    virtual void Destroy(int32_t adId) = 0;
    virtual void SetBannerVisible(int32_t adId, bool visible) = 0;
    // A loaded banner's height in screen pixels; 0 for anything else.
    virtual float BannerHeightPixels(int32_t adId) const = 0;
    // Pixels per inch of the screen and its height in pixels, for layouts that turn density-
    // independent units into pixels and pixels into their own units.
    virtual float ScreenDpi() const = 0;
    virtual float ScreenPixelHeight() const = 0;

    // The installed network; a network that fills nothing until the app installs one. The
    // installer keeps the network alive until it installs another one.
    static IAdsService& Current();
    static void Install(IAdsService* service);
};

}  // namespace Platform

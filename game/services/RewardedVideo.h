#pragma once
#include <functional>
#include <string>

namespace Common::BaseLogic::Managers::AdsSystem {

// The one way the game asks for a rewarded video. The ads controller (game/ads/AdmobController)
// plugs itself in as the provider while it lives; until one is plugged in every request fails at
// once (one log line, then onFailed), which the callers show as the "video_failed" toast. Exactly
// one of the three callbacks runs per request, on a later frame unless it fails at once (no video
// loaded, ads not started yet, another request still waiting): onSuccess when the video was
// watched to its end, onSkipped when the player closed it before, onFailed otherwise. The
// provider shows no toast of its own: the callers tell the player. Any callback may be empty.
class RewardedVideo {
public:
    using Callback = std::function<void()>;
    using Provider = std::function<void(Callback onSuccess, Callback onFailed, Callback onSkipped)>;

    static void Show(Callback onSuccess, Callback onFailed = {}, Callback onSkipped = {});
    // Empty: no provider. Each call replaces the previous provider.
    static void SetProvider(Provider provider);
    static bool HasProvider();
};

}  // namespace Common::BaseLogic::Managers::AdsSystem

/*
 * Passes rewarded-video requests to the installed provider, or fails them at once when there is
 * none. Once a provider has the callbacks, which one runs and when is up to it.
 */
#include "game/services/RewardedVideo.h"

#include "engine/core/Log.h"

namespace Common::BaseLogic::Managers::AdsSystem {

namespace {
RewardedVideo::Provider& Installed() {
    // Built on first use, so installing a provider does not depend on the order of static
    // initialisation.
    static RewardedVideo::Provider provider;
    return provider;
}
}  // namespace

void RewardedVideo::Show(Callback onSuccess, Callback onFailed, Callback onSkipped) {
    // Copied: a provider may replace itself from inside the request.
    Provider provider = Installed();
    if (!provider) {
        Engine::Log::Warning("Rewarded video: AdmobController not awake; the video counts as failed");
        if (onFailed) onFailed();
        return;
    }
    provider(std::move(onSuccess), std::move(onFailed), std::move(onSkipped));
}

void RewardedVideo::SetProvider(Provider provider) { Installed() = std::move(provider); }

bool RewardedVideo::HasProvider() { return static_cast<bool>(Installed()); }

}  // namespace Common::BaseLogic::Managers::AdsSystem

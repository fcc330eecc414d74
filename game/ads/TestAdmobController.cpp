/*
 * Maps operation names to static test actions for the ad formats and the connecting popup. Run
 * looks a name up in Table and calls its action; Operations lists the same names. The actions that
 * need the ads controller fetch it at the moment of the call and do nothing when it is absent.
 */
#include "game/ads/TestAdmobController.h"

#include <functional>
#include <utility>

#include "engine/core/Log.h"
#include "game/ads/AdmobAppOpenAds.h"
#include "game/ads/AdmobController.h"
#include "game/ads/AdmobInterstitialController.h"
#include "game/ads/AdmobRewardedInterstitialAds.h"
#include "game/ads/AdsStaticData.h"
#include "game/services/connection/ConnectingPopup.h"

namespace Ads {

namespace {
// The single source for both Run and Operations: a new operation needs one entry here, and its
// position sets its place in the list.
const std::vector<std::pair<std::string, std::function<void()>>>& Table() {
    static const std::vector<std::pair<std::string, std::function<void()>>> table = {
        {"show_ads", &TestAdmobController::ShowAds},
        {"show_ads_start", &TestAdmobController::ShowAdsStart},
        {"show_reward", &TestAdmobController::ShowReward},
        {"show_reward_inter", &TestAdmobController::ShowRewardInter},
        {"show_app_open", &TestAdmobController::ShowAppOpenAd},
        {"remove_ads", &TestAdmobController::RemoveAds},
        {"init", &TestAdmobController::ManualInitialization},
        {"show_connecting", &TestAdmobController::ShowInternetConnectionPopup},
        {"hide_connecting", &TestAdmobController::HideInternetConnectionPopup},
    };
    return table;
}
}  // namespace

const std::vector<std::string>& TestAdmobController::Operations() {
    // Built from Table on the first call and then kept, so the returned reference stays valid for
    // later callers.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const auto& entry : Table()) list.push_back(entry.first);
        return list;
    }();
    return names;
}

bool TestAdmobController::Run(const std::string& operation) {
    for (const auto& [name, action] : Table()) {
        // Names must match exactly, including case. True means the action was called, not that an
        // ad appeared.
        if (name != operation) continue;
        action();
        return true;
    }
    return false;
}

// Straight to the interstitial controller, past the ads controller's initialisation check.
void TestAdmobController::ShowAds() {
    if (AdmobController* c = AdmobController::Instance(); c && c->Interstitials()) c->Interstitials()->Show(InterstitialType::Interstitial);
}

void TestAdmobController::ShowAdsStart() {
    if (AdmobController* c = AdmobController::Instance(); c && c->Interstitials()) c->Interstitials()->Show(InterstitialType::InterstitialStart);
}

void TestAdmobController::ShowReward() {
    // Every outcome logs its own line, so the log tells which callbacks ran.
    if (AdmobController* c = AdmobController::Instance())
        c->ShowRewardedVideo([] { Engine::Log::Info("RESULT: ANY"); }, [] { Engine::Log::Info("RESULT: SUCCESS"); },
                             [] { Engine::Log::Info("RESULT: FAILED"); }, [] { Engine::Log::Info("RESULT: SKIP"); });
}

void TestAdmobController::ShowRewardInter() {
    if (AdmobController* c = AdmobController::Instance(); c && c->RewardedInterstitials())
        c->RewardedInterstitials()->ShowRewardedInterstitialAd([] { Engine::Log::Info("OnRewardedInterEarned"); },
                                                               [] { Engine::Log::Info("OnRewardedInterSkiped"); }, {});
}

void TestAdmobController::ShowAppOpenAd() {
    if (AdmobController* c = AdmobController::Instance(); c && c->AppOpen()) c->AppOpen()->ShowAdIfAvailable();
}

// Needs no controller. It sets the flag for the rest of the run and tells the listeners again on
// each call.
void TestAdmobController::RemoveAds() { AdsStaticData::DisableAds(); }

void TestAdmobController::ManualInitialization() {
    if (AdmobController* c = AdmobController::Instance()) c->Initialize();
}

void TestAdmobController::ShowInternetConnectionPopup() { InternetConnectionMonitoring::Scripts::Gui::ConnectingPopup::Find().Show(); }

void TestAdmobController::HideInternetConnectionPopup() { InternetConnectionMonitoring::Scripts::Gui::ConnectingPopup::Find().Hide(); }

}  // namespace Ads

#pragma once
#include <string>
#include <vector>

namespace Ads {

// The developer test panel of the ad formats: no screen of the game offers it; the automation
// console reaches it (`adstest OPERATION`). Each operation logs what it did.
class TestAdmobController {
public:
    // The operations by name: show_ads, show_ads_start, show_reward, show_reward_inter,
    // show_app_open, remove_ads, init, show_connecting, hide_connecting.
    static const std::vector<std::string>& Operations();
    // False for an unknown name.
    static bool Run(const std::string& operation);

    static void ShowAds();
    static void ShowAdsStart();
    static void ShowReward();
    static void ShowRewardInter();
    static void ShowAppOpenAd();
    static void RemoveAds();
    static void ManualInitialization();
    static void ShowInternetConnectionPopup();
    static void HideInternetConnectionPopup();
};

}  // namespace Ads

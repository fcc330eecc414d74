/*
 * Brings up the managers in one pass when the component awakes. Saved data comes first, then the
 * game manager, achievements, shop, connection monitor and ads, and last the frame settings,
 * logging, analytics, sound and reminders. Configurations are read from the runtime's resources
 * along the way and handed to the manager that needs them. Later steps use managers set up by
 * earlier ones, so the order matters.
 */
#include "game/core/ManagersCreator.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/storage/Settings.h"
#include "game/core/GameManager.h"
#include "game/core/LocalizationLink.h"
#include "game/core/RuntimeConsoleConfig.h"
#include "game/ads/AdmobController.h"
#include "game/ads/AdsStaticData.h"
#include "game/data/DataManager.h"
#include "game/services/AchievementBannerPresenter.h"
#include "game/services/AchievementsController.h"
#include "game/services/FirebaseAnalyticManager.h"
#include "game/services/LeaderboardController.h"
#include "game/services/NotificationManager.h"
#include "game/services/connection/InternetConnectionMonitor.h"
#include "game/services/purchases/ShopManager.h"
#include "platform/sound/ISoundService.h"

namespace Common::BaseLogic::Managers::MainSystem {

void ManagersCreator::Awake() { Boot(); }

void ManagersCreator::Boot() {
    // An existing GameManager is the sign that this run has already booted. This component then
    // leaves Booted false.
    if (GameManager::IsAwake()) return;
    Engine::Runtime& runtime = Engine::Runtime::Current();
    _booted = true;

    // A run starts with ads enabled; the save loaded next disables them again when it says so.
    Ads::AdsStaticData::ResetForNewRun();
    // A copy, so the move into DataManager below does not empty the component's own field.
    std::optional<DataSystem::DefaultProfile> profile = defaultProfile;
    if (!profile) profile = DataSystem::DefaultProfile::Load(runtime.GetResources());
    DataSystem::DataManager::Instance().Init(profileName, clearProfile, std::move(profile), LocalizationLink::LanguageCode());

    std::optional<RuntimeConsoleConfig> switches = RuntimeConsoleConfig::Load(runtime.GetResources());
    // Read before the switches are moved away in the next call, and kept for the end of the boot.
    // With no switches at all, logs stay on; a loaded resource that omits the key turns them off,
    // because DisableLogs defaults to true.
    const bool logsDisabled = switches && switches->DisableLogs;
    GameManager::Instance().Init(isDebug, false, curStateGame, musicAudioClip, musicValue, std::move(switches));

    // The achievements and leaderboard controllers share the designers' table; statistics go to
    // the achievements controller from now on, and what it earns shows as a banner.
    if (std::optional<GameServices::AchievementConfig> achievements = GameServices::AchievementConfig::Load(runtime.GetResources())) {
        GameServices::AchievementsController& controller = GameServices::AchievementsController::Instance();
        // The leaderboard controller must take the table first, because the next line moves it
        // into the achievements controller.
        GameServices::LeaderboardController::Instance().Init(*achievements);
        controller.Init(std::move(*achievements));
        controller.SetAchievementListener(&GameServices::AchievementBannerPresenter::Instance());
        DataSystem::DataManager::Instance().OnIncrementStatisticAction = [](StatisticValues statistic, int increment) {
            if (GameServices::AchievementsController::IsAwake()) {
                GameServices::AchievementsController::Instance().Increment(statistic, increment);
                return;
            }
            // Torn down (the run is ending): the stored value still takes it.
            Engine::Settings& settings = Engine::Runtime::Current().GetSettings();
            // Adds to the stored count: 4 with an increment of 3 becomes 7, and a missing key
            // counts from 0.
            settings.SetInt(StatisticValuesName(statistic), settings.GetInt(StatisticValuesName(statistic), 0) + increment);
        };
    }
    InAppSystem::ShopManager::Instance().Init(InAppSystem::PurchaseConfig::Load(runtime.GetResources()));
    InternetConnectionMonitoring::InternetConnectionMonitor::Create(
        InternetConnectionMonitoring::InternetConnectionMonitorConfig::Load(runtime.GetResources()));
    Ads::AdmobController::Create().ManualInitialization();

    runtime.App().KeepScreenOn = true;
    runtime.App().TargetFrameRate = 60;
    // Applied this late so that the steps above are not silenced by the DisableLogs switch.
    Engine::Log::SetEnabled(!logsDisabled);

    if (isNeedFirebaseAnalytic) AnalyticSystem::FirebaseAnalyticManager::Instance();

    Platform::ISoundService::Current().Init();
    NotificationSystem::NotificationManager::Init();
    // Scheduling comes after NotificationManager::Init, and its texts need the localization
    // already used above.
    GameManager::Instance().NotificationEverydayAndroid();
}

}  // namespace Common::BaseLogic::Managers::MainSystem

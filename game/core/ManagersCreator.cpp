#include "game/core/ManagersCreator.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/core/GameManager.h"
#include "game/core/LocalizationLink.h"
#include "game/core/RuntimeConsoleConfig.h"
#include "game/ads/AdmobController.h"
#include "game/ads/AdsStaticData.h"
#include "game/data/DataManager.h"
#include "game/services/NotificationManager.h"
#include "game/services/connection/InternetConnectionMonitor.h"
#include "game/services/purchases/ShopManager.h"
#include "platform/sound/ISoundService.h"

namespace Common::BaseLogic::Managers::MainSystem {

void ManagersCreator::Awake() { Boot(); }

void ManagersCreator::Boot() {
    if (GameManager::IsAwake()) return;
    Engine::Runtime& runtime = Engine::Runtime::Current();
    _booted = true;

    // A run starts with ads enabled; the save loaded next disables them again when it says so.
    Ads::AdsStaticData::ResetForNewRun();
    std::optional<DataSystem::DefaultProfile> profile = defaultProfile;
    if (!profile) profile = DataSystem::DefaultProfile::Load(runtime.GetResources());
    DataSystem::DataManager::Instance().Init(profileName, clearProfile, std::move(profile), LocalizationLink::LanguageCode());

    std::optional<RuntimeConsoleConfig> switches = RuntimeConsoleConfig::Load(runtime.GetResources());
    const bool logsDisabled = switches && switches->DisableLogs;
    GameManager::Instance().Init(isDebug, false, curStateGame, musicAudioClip, musicValue, std::move(switches));

    InAppSystem::ShopManager::Instance().Init(InAppSystem::PurchaseConfig::Load(runtime.GetResources()));
    InternetConnectionMonitoring::InternetConnectionMonitor::Create(
        InternetConnectionMonitoring::InternetConnectionMonitorConfig::Load(runtime.GetResources()));
    Ads::AdmobController::Create().ManualInitialization();

    runtime.App().KeepScreenOn = true;
    runtime.App().TargetFrameRate = 60;
    Engine::Log::SetEnabled(!logsDisabled);

    Platform::ISoundService::Current().Init();
    NotificationSystem::NotificationManager::Init();
    GameManager::Instance().NotificationEverydayAndroid();
}

}  // namespace Common::BaseLogic::Managers::MainSystem

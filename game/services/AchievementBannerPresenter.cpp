/*
 * Queues earned achievements and shows them as banners one at a time. Earning only appends to the
 * queue; Update takes the front entry once no banner is up and a screen controller is awake, then
 * runs ShowNext on that controller. The _showing flag is the gate between them: Update raises it,
 * and the banner's callback, a failed creation or the loss of the scene lowers it.
 */
#include "game/services/AchievementBannerPresenter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "game/localization/QLocalizationManager.h"
#include "game/services/AchievementsController.h"
#include "game/ui/framework/GUIController.h"
#include "game/ui/screens/home/ScreenAchievementBanner.h"

namespace GameServices {

using Common::BaseLogic::UISystem::GUIController;
using Common::BaseLogic::UISystem::MenuScreen::ScreenAchievementBanner;

void AchievementBannerPresenter::Awake() { GetWorld().MarkPersistent(&Owner()); }

void AchievementBannerPresenter::AchievementsEarned(const std::vector<AchievementNames>& achEarned) {
    for (AchievementNames name : achEarned) _waiting.push_back(name);
}

void AchievementBannerPresenter::Update() {
    // A scene change took the banner (or its creation) away: the next one may come.
    if (_showing && !_banner && !Engine::Runtime::Current().Routines().IsRunning(_routine)) _showing = false;
    if (_showing || _waiting.empty() || !GUIController::IsAwake()) return;
    const AchievementNames next = _waiting.front();
    _waiting.pop_front();
    // Raised before the creation starts, so later frames do not start a second banner while the
    // first is still pending.
    _showing = true;
    // The banner belongs to the scene: its creation runs on the scene's screen controller.
    _banner.Reset();
    _routine = GUIController::Instance().StartRoutine(ShowNext(next));
}

Engine::Task<void> AchievementBannerPresenter::ShowNext(AchievementNames name) {
    // The presenter can be gone when the creation resumes, so the handle is tested before any
    // member is touched.
    const Engine::Handle<AchievementBannerPresenter> self(this);
    ScreenAchievementBanner* banner = co_await GUIController::Instance().CreateScreen<ScreenAchievementBanner>(ScreenAchievementBanner::Address);
    if (!self) co_return;
    if (!banner || !GUIController::IsAwake()) {
        _showing = false;
        co_return;
    }
    _banner = banner;
    // The enum's own name stands in as title, with no icon, when the controller is not awake or
    // has no entry for the achievement.
    std::string title = AchievementNamesName(name);
    std::string icon;
    if (AchievementsController::IsAwake())
        if (const AchievementInfo* info = AchievementsController::Instance().GetInfoAchievements(name)) {
            title = QTools::QLocalizationManager::Instance().GetLocalText(info->TitleKey);
            icon = info->iconSprite;
        }
    _shown.push_back(name);
    GUIController::Instance().ShowScreen(*banner, false);
    banner->Present(title, icon, [self] {
        if (self) self->_showing = false;
    });
}

}  // namespace GameServices

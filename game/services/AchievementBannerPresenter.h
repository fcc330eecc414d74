#pragma once
#include <deque>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/Task.h"
#include "game/core/Singleton.h"
#include "game/services/IAchievementGlobalEarnedListener.h"

namespace Common::BaseLogic::UISystem::MenuScreen {
class ScreenAchievementBanner;
}

namespace GameServices {

// Shows every newly earned achievement once, as a banner over the current scene, one after the
// other. An achievement earned while no scene can show it (the loading scene) waits for the next
// scene with screens. Survives scene loads; the achievements controller tells it.
class AchievementBannerPresenter : public Utilities::Singleton<AchievementBannerPresenter>, public IAchievementGlobalEarnedListener {
public:
    void AchievementsEarned(const std::vector<AchievementNames>& achEarned) override;
    size_t Waiting() const { return _waiting.size(); }
    // Achievements shown so far in this run, in order.
    const std::vector<AchievementNames>& Shown() const { return _shown; }

protected:
    void Awake() override;
    void Update() override;

private:
    Engine::Task<void> ShowNext(AchievementNames name);

    std::deque<AchievementNames> _waiting;
    std::vector<AchievementNames> _shown;
    bool _showing = false;
    // The banner's creation, and the banner once it is up; both end with their scene.
    Engine::RoutineHandle _routine;
    Engine::Handle<Common::BaseLogic::UISystem::MenuScreen::ScreenAchievementBanner> _banner;
};

}  // namespace GameServices

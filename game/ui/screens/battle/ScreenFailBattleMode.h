#pragma once
#include <string>

#include "engine/core/Routine.h"
#include "engine/core/Task.h"
#include "game/ui/screens/battle/BattleOfferScreen.h"

namespace Common::BaseLogic::UISystem::BattleScreen {

// After a lost battle: the same offer as after a win, appearing in steps: the start that can be
// paid for fades in first, the way back 1.8 s later (the device's back works at once).
class ScreenFailBattleMode : public BattleOfferScreen {
public:
    static constexpr double StartDelaySec = 0.1;
    static constexpr float FadeSec = 0.5f;
    static constexpr double MenuDelaySec = 1.8;

    void OnShow() override;
    void BindTemplate(ScreenBinder& binder) override;

private:
    Engine::Task<void> ShowRoutine();

    Engine::Handle<Engine::CanvasGroup> _startForTicketCanvasGroup;
    Engine::Handle<Engine::CanvasGroup> _getAdsTicketsCanvasGroup;
    Engine::Handle<Engine::CanvasGroup> _menuCanvasGroup;
    std::string _showAudioClip;
    Engine::RoutineHandle _showRoutine;
};

}  // namespace Common::BaseLogic::UISystem::BattleScreen

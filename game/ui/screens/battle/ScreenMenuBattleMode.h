#pragma once
#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/Task.h"
#include "engine/ui/Label.h"
#include "game/ui/framework/GUIScreen.h"

namespace Common::BaseLogic::UISystem::BattleScreen {

// The start of a battle: "3", "2", "1" a second of real time apart (also while the game's time
// is slowed or stopped), each with a beep, then the race starts. No button; the device's back
// does nothing. The start is raised once per screen.
class ScreenMenuBattleMode : public GUIScreen {
public:
    static constexpr double StepSec = 1.0;

    void InitAction(std::function<void()> onStartPlayAction) { OnStartPlayAction = std::move(onStartPlayAction); }

    void OnShow() override;
    void BindTemplate(ScreenBinder& binder) override;

    std::function<void()> OnStartPlayAction;
    Engine::Label* TimerText() const { return _timerText.Get(); }

private:
    Engine::Task<void> CountRoutine();
    void ShowNumber(int number);

    Engine::Handle<Engine::Label> _timerText;
    std::string _countAudioClip = "battle_count";
    std::string _goAudioClip = "battle_go";
    bool _isCounting = false;
};

}  // namespace Common::BaseLogic::UISystem::BattleScreen

#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Prefab.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/IProgressListener.h"
#include "game/core/ITimerListener.h"
#include "game/ui/framework/GUIScreen.h"
#include "game/ui/screens/ButtonBindings.h"
#include "game/ui/screens/GameScreenTypes.h"
#include "game/ui/screens/arcade/ArcadeLevelPanels.h"

namespace Common::BaseLogic::UISystem::GameScreen {

// The arcade level in play: level, record, the countdown and the round segments, live, with the
// seconds each decoy costs flying from the pressed bubble into the countdown. It listens to the
// level's countdown and progress through the registrations it is given and drops both when it
// goes. Its back (the menu button or the device's back) leaves through OnBackAction.
class ScreenGameArcadeMode : public GUIScreen, public Interface::ITimerListener {
public:
    using ProgressRegistration = std::function<void(Interface::IProgressListener*, bool isAdd)>;
    using TimerRegistration = std::function<void(Interface::ITimerListener*, bool isAdd)>;

    // The last seconds show in the warning colour.
    static constexpr float WarningFromSec = 5.0f;

    void Init(int32_t currentLevel, int32_t record, int32_t time, int32_t countPart);
    void InitAction(std::function<void()> onBackAction, ProgressRegistration onChangeProgressListenerAction, TimerRegistration onChangeTimeLevelListener,
                    PoolInstantiateFunc onInstantiateFromPoolFunc, PoolDestroyAction onDestroyFromPoolAction);

    void OnTimerChange(float time, float needTime) override;
    // The penalty flies from the world point `startEffect` (the pressed decoy) to the countdown;
    // onEndEffect runs when it lands. Nothing shows without the pool or the template.
    void OnTimeMissWithEffect(int32_t missTime, Engine::Vector3 startEffect, std::function<void()> onEndEffect) override;

    void ShowForceAnimation();
    void ShowAnimation();
    void HideAnimation();
    void BackButton() override;
    void OnBack();

    void Update() override;
    void OnShow() override;
    void BindTemplate(ScreenBinder& binder) override;

    std::function<void()> OnBackAction;
    ProgressRegistration OnChangeProgressListenerAction;
    TimerRegistration OnChangeTimeLevelListener;
    PoolInstantiateFunc OnInstantiateFromPoolFunc;
    PoolDestroyAction OnDestroyFromPoolAction;

    const ArcadeLevelPanels& Panels() const { return _panels; }
    bool IsInit() const { return _isInit; }
    int PenaltiesShown() const { return _penaltiesShown; }
    const Engine::Prefab& TimeMissEffectTemplate() const { return _timeMissEffect; }
    void SetTimeMissEffect(Engine::Prefab effect) { _timeMissEffect = std::move(effect); }

protected:
    void OnScreenDestroy() override;

private:
    Engine::Task<void> LoadTimeMissEffect();
    Engine::Vector2 CanvasPointOf(const Engine::Handle<Engine::RectTransform>& point, Engine::Vector2 fallback) const;

    ArcadeLevelPanels _panels;
    Engine::Prefab _timeMissEffect;
    std::string _timeMissEffectAddress = "TimePenaltyEffect";
    Engine::Handle<Engine::RectTransform> _timeMissContentTransform;
    Engine::Handle<Engine::RectTransform> _timeMissEndPoint;
    Engine::Handle<Engine::RectTransform> _timeMissEmptyPoint;
    Engine::Handle<Engine::CanvasGroup> _blockCanvasGroup;
    Engine::Handle<Engine::Button> _menuButton;
    ButtonBindings _buttons;
    bool _isInit = false;
    bool _isLeaving = false;
    bool _isWarning = false;
    int _penaltiesShown = 0;
};

}  // namespace Common::BaseLogic::UISystem::GameScreen

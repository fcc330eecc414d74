#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/Task.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/ui/framework/GUIScreen.h"
#include "game/ui/screens/ButtonBindings.h"
#include "game/ui/screens/classic/BonusPanelInfo.h"
#include "game/util/ShortNumberText.h"

namespace Engine {
class UiParticles;
}

namespace Common::BaseLogic::UISystem::GameScreen {

// The end of a won Classic level: the earned reward, and a bar that sweeps back and forth over
// multiplier zones (the bonus text shows the reward times the zone under the bar, x1 off the
// zones). The player takes either the plain reward (next) or, after a completed rewarded video,
// the reward times the zone the bar stopped on (x2 off the zones): the screen pays exactly once,
// whichever way, and while a video decides neither next nor back pays. A video that fails or is
// skipped toasts why and sets the bar moving again. Everything runs on real time: the screen
// opens while the game stands paused. The mode win screens build on it (Battle as it is, Arcade
// with its new-record panel before the earned one).
class ScreenWin : public GUIScreen {
public:
    // The delay between a paid video and the move on, real time.
    static constexpr double NextAfterVideoSec = 0.5;
    static constexpr float DefaultMoveSliderSec = 0.65f;
    // The video pays at least double, also where no zone lies under the bar.
    static constexpr int32_t VideoFallbackMultiplier = 2;

    // What the flow does for the screen; any may be empty.
    struct Actions {
        std::function<void()> onShowAction;            // the screen shows
        std::function<void()> onNextAction;            // the game moves on
        std::function<void(int64_t)> onAddScoreAction;  // pays the amount
    };

    // Shows `reward` and stores the actions. A new Init re-arms the payment.
    void Init(int64_t reward, Actions actions);

    // Next (also the device back): pays the plain reward, then moves on. Ignored once the screen
    // has paid or while a video decides.
    void OnNextLevel();
    // Stops the bar and asks for a rewarded video; ignored in the same cases as next.
    void OnDoubleReward();
    void BackButton() override;

    void OnShow() override;
    void BindTemplate(ScreenBinder& binder) override;

    // The multiplier the zones give the bar's value: the last zone that contains it, or `fallback`.
    int32_t MultiplierAt(float value, int32_t fallback) const;
    // Replaces the zones (normally read from the template's "bonusPanelInfos"); their captions
    // show "x" and the multiplier. Throws std::logic_error for a zone whose bounds are not
    // 0 <= lower <= upper <= 1 or whose multiplier is below 1.
    void SetBonusPanelInfos(std::vector<BonusPanelInfo> infos);

    std::function<void()> OnNextAction;
    std::function<void()> OnShowAction;
    std::function<void(int64_t)> OnAddScoreAction;

    // For checks and for the flows that drive the screen.
    int64_t Reward() const { return _reward; }
    bool IsPaid() const { return _isPaid; }
    bool IsWaitingVideo() const { return _isWaitingVideo; }
    bool IsBarMoving() const;
    const std::vector<BonusPanelInfo>& BonusPanelInfos() const { return _bonusPanelInfos; }
    Engine::Slider* BonusSlider() const { return _bonusSlider.Get(); }
    Engine::Label* AddMoneyText() const { return _addMoneyText.Get(); }
    Engine::Label* AddMoneyBonusText() const { return _addMoneyBonusText.Get(); }
    Engine::Button* NextLevelButton() const { return _nextLevelButton.Get(); }
    Engine::Button* DoubleRewardMoneyButton() const { return _doubleRewardMoneyButton.Get(); }
    Engine::CanvasGroup* PanelEarnedCanvasGroup() const { return _panelEarnedCanvasGroup.Get(); }
    Engine::CanvasGroup* SliderCanvasGroup() const { return _sliderCanvasGroup.Get(); }
    Engine::CanvasGroup* DoubleRewardCanvasGroup() const { return _doubleRewardCanvasGroup.Get(); }
    Engine::CanvasGroup* NextCanvasGroup() const { return _nextCanvasGroup.Get(); }

protected:
    // Hides every panel and sets the bar back to its start, before each show; a screen that adds
    // panels hides them too.
    virtual void ResetLook();
    // Panels a screen reveals before the earned one, in the appearance routine (real time).
    virtual Engine::Task<void> ShowLeadingPanels() { co_return; }
    // Makes the group visible and fades it in from transparent over `durationSec` of real time.
    static void FadeIn(Engine::CanvasGroup* group, float durationSec);
    // Ends the appearance and the sweeping bar (a screen hidden before its routine is done).
    void StopShowAndBar();

private:
    void BindButtons();
    void BindBonusPanelInfos(ScreenBinder& binder);
    Engine::Task<void> ShowRoutine();
    void StartBar();
    void PauseBar();
    void ResumeBar();
    // The index of the last zone containing the value, -1 for none.
    int ZoneAt(float value) const;
    void OnBarStep(float value);
    void SetButtonsInteractable(bool interactable);
    void PlayConfetti();
    // The reward times `multiplier`, held at the largest amount rather than overflowing.
    int64_t RewardTimes(int32_t multiplier) const;
    void Pay(int64_t amount);
    void OnVideoSuccess(int32_t multiplier);
    void OnVideoNotWatched(const char* toastKey);

    std::vector<BonusPanelInfo> _bonusPanelInfos;
    Engine::Handle<Engine::Label> _addMoneyText;
    Engine::Handle<Engine::Label> _addMoneyBonusText;
    Engine::Handle<Engine::Button> _nextLevelButton;
    Engine::Handle<Engine::Button> _doubleRewardMoneyButton;
    Engine::Handle<Engine::Slider> _bonusSlider;
    float _valueTimeMoveSlider = DefaultMoveSliderSec;  // one way along the bar
    Engine::Handle<Engine::CanvasGroup> _panelEarnedCanvasGroup;
    float _waitShowPanelEarnedCanvasGroup = 0.0f;
    float _showPanelEarnedCanvasGroup = 0.5f;
    Engine::Handle<Engine::CanvasGroup> _sliderCanvasGroup;
    float _waitShowSliderCanvasGroup = 0.1f;
    float _showSliderCanvasGroup = 0.5f;
    Engine::Handle<Engine::CanvasGroup> _doubleRewardCanvasGroup;
    float _waitShowDoubleRewardCanvasGroup = 0.2f;
    float _showDoubleRewardCanvasGroup = 0.5f;
    Engine::Handle<Engine::CanvasGroup> _nextCanvasGroup;
    float _waitShowNextCanvasGroup = 1.5f;
    float _showNextCanvasGroup = 0.5f;
    std::string _showAudioClip;
    // Optional: the title gets a little punch on show (none at 0); the emitters of "confetti" burst.
    Engine::Handle<Engine::RectTransform> _titlePanel;
    float _titlePunch = 0.18f;
    float _activeZoneTitleScale = 1.3f;  // the caption of the zone that pays
    std::vector<Engine::Handle<Engine::UiParticles>> _confettiParticles;
    int _confettiCount = 40;  // pieces per emitter

    int64_t _reward = 0;
    ShortNumberText _multiBigNumber;
    static constexpr int NothingShown = -2;
    int _shownZone = NothingShown;  // the zone whose amount the bonus text shows (-1: none)
    bool _isPaid = false;
    bool _isWaitingVideo = false;

    ButtonBindings _buttons;
    Engine::TweenHandle _barTween;
    Engine::RoutineHandle _showRoutine;
};

}  // namespace Common::BaseLogic::UISystem::GameScreen

#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/Task.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/ui/framework/GUIScreen.h"
#include "game/ui/screens/ButtonBindings.h"

namespace Common::BaseLogic::UISystem::GameScreen {

// A won arcade level: the new record (only after a record), the earned reward and a bonus bar
// sweeping over multiplier bands. Next (or back) pays the reward; a finished rewarded video pays
// the reward times the band under the bar instead (x2 off the bands) and moves on half a second
// later. The screen pays once per Init whatever is pressed; while a video decides, nothing pays.
class ScreenWinArcadeMode : public GUIScreen {
public:
    static constexpr double NextAfterVideoSec = 0.5;
    static constexpr int32_t VideoFallbackMultiplier = 2;

    // One band of the bar: values from BoundVector2.x to .y (both inclusive) pay `multy` times.
    struct BonusPanelInfo {
        Engine::Handle<Engine::Label> TitleText;
        Engine::Vector2 BoundVector2{0.0f, 0.0f};
        int32_t multy = 1;
        bool Contains(float value) const { return value >= BoundVector2.x && value <= BoundVector2.y; }
    };

    // newRecord: the record level to show, -1 for none. A new Init re-arms the payment.
    void Init(int64_t reward, int32_t newRecord, std::function<void()> onShowAction, std::function<void()> onNextAction,
              std::function<void(int64_t)> onAddScoreAction);
    void OnNextLevel();
    void OnDoubleReward();
    void BackButton() override;
    void OnShow() override;
    void OnHide() override;
    void BindTemplate(ScreenBinder& binder) override;

    // The band multiplier of a bar value: the last band containing it, else `fallback`.
    int32_t MultiplierAt(float value, int32_t fallback) const;
    void SetBonusPanelInfos(std::vector<BonusPanelInfo> infos) { _bonusPanelInfos = std::move(infos); }

    std::function<void()> OnNextAction;
    std::function<void()> OnShowAction;
    std::function<void(int64_t)> OnAddScoreAction;

    int64_t Reward() const { return _reward; }
    int32_t NewRecord() const { return _newRecord; }
    bool IsPaid() const { return _isPaid; }
    bool IsWaitingVideo() const { return _isWaitingVideo; }
    bool IsNewRecordShown() const;
    Engine::Slider* BonusSlider() const { return _bonusSlider.Get(); }
    std::string AddMoneyText() const;
    std::string AddMoneyBonusText() const;
    std::string NewRecordText() const;

private:
    Engine::Task<void> ShowRoutine();
    void StartBarSweep();
    void ResetLook();
    void OnBarStep(float value);
    void Pay(int64_t amount);
    void OnVideoSuccess(int32_t multiplier);
    void OnVideoNotWatched(const char* toastKey);
    int64_t RewardTimes(int32_t multiplier) const;
    static void Reveal(Engine::CanvasGroup* group, float durationSec);

    std::vector<BonusPanelInfo> _bonusPanelInfos;
    Engine::Handle<Engine::Label> _addMoneyText;
    Engine::Handle<Engine::Label> _addMoneyBonusText;
    Engine::Handle<Engine::Button> _nextLevelButton;
    Engine::Handle<Engine::Button> _doubleRewardMoneyButton;
    Engine::Handle<Engine::Slider> _bonusSlider;
    float _valueTimeMoveSlider = 0.65f;
    Engine::Handle<Engine::Label> _newRecordText;
    std::string _newRecordKey = "screen_win_arcade_title_new_record";
    Engine::Handle<Engine::CanvasGroup> _panelNewRecordCanvasGroup;
    float _waitShowPanelNewRecordCanvasGroup = 0.0f;
    float _showPanelNewRecordCanvasGroup = 0.5f;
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
    int64_t _reward = 0;
    int32_t _newRecord = -1;
    bool _isPaid = false;
    bool _isWaitingVideo = false;
    ButtonBindings _buttons;
    Engine::TweenHandle _barTween;
    Engine::RoutineHandle _showRoutine;
};

}  // namespace Common::BaseLogic::UISystem::GameScreen

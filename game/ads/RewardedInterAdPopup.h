#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/ads/configs/TextLocalizationKeys.h"

namespace Engine {
class CanvasGroup;
class Label;
class Button;
}  // namespace Engine

namespace Ads {

// The countdown card before a rewarded interstitial: title, body, "{counter} {n}..." and a cancel
// button. It slides in from below, counts down on game time, then closes and calls the timer
// callback; cancel closes it and calls the cancel callback instead. Exactly one of the two runs.
class RewardedInterAdPopup : public Engine::Component {
public:
    static constexpr int SortingOrder = 2500;
    static constexpr float OpenSec = 0.25f;
    static constexpr float CloseSec = 0.15f;
    static constexpr float HiddenOffsetY = 960.0f;

    // Makes the popup on its own canvas in the running scene.
    static RewardedInterAdPopup& Create();

    RewardedInterAdPopup& Init(const TextLocalizationKeys& keys, int timeToShow);
    RewardedInterAdPopup& OnTimerComplete(std::function<void()> action);
    RewardedInterAdPopup& OnPopupCanceled(std::function<void()> action);
    void Cancel();
    int SecondsLeft() const { return _secondsLeft; }

    void Update() override;

private:
    enum class Phase { Opening, Counting, Closing };
    void Build();
    void ShowCount();
    void BeginClose(bool completed);

    Engine::Handle<Engine::CanvasGroup> _canvasGroup;
    Engine::Handle<Engine::GameObject> _popupBase;
    Engine::Handle<Engine::Label> _titleText, _contentText, _counterText, _cancelText;
    Engine::Handle<Engine::Button> _cancelButton;
    std::string _counterWord;
    std::function<void()> _onTimerComplete;
    std::function<void()> _onPopupCanceled;
    Phase _phase = Phase::Opening;
    float _phaseSec = 0.0f;
    float _tickSec = 0.0f;
    int _secondsLeft = 0;
    bool _completed = false;
};

}  // namespace Ads

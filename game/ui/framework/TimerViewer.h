#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/Handle.h"
#include "game/core/ITimerListener.h"
#include "game/util/SmoothFloatChanger.h"

namespace Engine {
class Slider;
}

namespace Common::BaseLogic::UISystem::GameScreen::GUIElements {

// Mirrors the level's remaining time on a bar (0..1 of the time the level needs), closing a
// fifteenth of the gap per frame. A plain object owned by its screen, which registers the listener
// Init returns, calls UpdateTimer every frame and unregisters OnDestroyTimerListener's result.
// The bar may be absent.
class TimerViewer : public Interface::ITimerListener {
public:
    TimerViewer() = default;
    explicit TimerViewer(Engine::Slider* timerSlider) { SetTimerSlider(timerSlider); }
    TimerViewer(const TimerViewer&) = delete;
    TimerViewer& operator=(const TimerViewer&) = delete;

    void SetTimerSlider(Engine::Slider* timerSlider);
    Engine::Slider* TimerSlider() const;

    Interface::ITimerListener* Init(float timeLevel);
    void UpdateTimer();
    Interface::ITimerListener* OnDestroyTimerListener() { return this; }

    void OnTimerChange(float time, float needTime) override;
    void OnTimeMissWithEffect(int32_t missTime, Engine::Vector3 startEffect, std::function<void()> onEndEffect) override;

    float ShownTime() const { return _smoothFloatChanger.CurValue(); }
    float TimeEnd() const { return _timeEnd; }

private:
    Engine::Handle<Engine::Slider> _timerSlider;
    float _timeEnd = 0;
    SmoothFloatChanger _smoothFloatChanger;
};

}  // namespace Common::BaseLogic::UISystem::GameScreen::GUIElements

#include "game/ui/framework/TimerViewer.h"

#include "engine/ui/Slider.h"

namespace Common::BaseLogic::UISystem::GameScreen::GUIElements {

void TimerViewer::SetTimerSlider(Engine::Slider* timerSlider) { _timerSlider = timerSlider; }

Engine::Slider* TimerViewer::TimerSlider() const { return _timerSlider.Get(); }

Interface::ITimerListener* TimerViewer::Init(float timeLevel) {
    _smoothFloatChanger.Init(timeLevel);
    // Until the first change tells the time the level needs, a full bar stands for the start.
    _timeEnd = timeLevel;
    if (Engine::Slider* slider = _timerSlider.Get()) slider->SetValue(timeLevel);
    return this;
}

void TimerViewer::OnTimerChange(float time, float needTime) {
    _timeEnd = needTime;
    _smoothFloatChanger.SetNewValue(time);
}

void TimerViewer::UpdateTimer() {
    if (!_smoothFloatChanger.UpdateValue()) return;
    Engine::Slider* slider = _timerSlider.Get();
    if (!slider) return;
    // A level that needs no time has nothing left to show.
    slider->SetValue(_timeEnd > 0.0f ? _smoothFloatChanger.CurValue() / _timeEnd : 0.0f);
}

void TimerViewer::OnTimeMissWithEffect(int32_t, Engine::Vector3, std::function<void()>) {}

}  // namespace Common::BaseLogic::UISystem::GameScreen::GUIElements

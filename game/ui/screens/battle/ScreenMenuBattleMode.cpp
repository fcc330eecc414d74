/*
 * Runs the countdown as a routine started by the first OnShow. Each step shows a number with a
 * beep and a shrinking pop, then waits; after the last wait the go sound plays and the start
 * callback is raised.
 */
#include "game/ui/screens/battle/ScreenMenuBattleMode.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/ui/framework/ScreenBinder.h"
#include "platform/sound/ISoundService.h"

namespace Common::BaseLogic::UISystem::BattleScreen {

void ScreenMenuBattleMode::BindTemplate(ScreenBinder& binder) {
    GUIScreen::BindTemplate(binder);
    binder.Bind("_timerText", _timerText);
    binder.Value("_countAudioClip", _countAudioClip);
    binder.Value("_goAudioClip", _goAudioClip);
    if (Engine::Label* text = _timerText.Get()) text->SetText("");
}

void ScreenMenuBattleMode::OnShow() {
    // The flag is not reset after the count, so showing the screen again cannot raise the start
    // twice.
    if (_isCounting) return;
    _isCounting = true;
    StartRoutine(CountRoutine());
}

Engine::Task<void> ScreenMenuBattleMode::CountRoutine() {
    co_await Engine::NextFrame();
    // The numbers come at 0, 1 and 2 s, and the start at 3 s, because the 1 also stays for its
    // full step.
    for (int number = 3; number >= 1; --number) {
        ShowNumber(number);
        co_await Engine::RealSeconds(StepSec);
    }
    Platform::ISoundService::Current().PlaySound(_goAudioClip);
    if (OnStartPlayAction) OnStartPlayAction();
}

void ScreenMenuBattleMode::ShowNumber(int number) {
    Engine::Label* text = _timerText.Get();
    // Without a label there is no number and no beep, but the count goes on and the race still
    // starts.
    if (!text) return;
    text->SetText(std::to_string(number));
    Platform::ISoundService::Current().PlaySound(_countAudioClip);
    Engine::Transform& transform = text->Owner().GetTransform();
    Engine::Tweens::Kill(&transform);
    transform.SetLocalScale(Engine::Vector3(1.6f));
    Engine::Tweens::DoScale(transform, 1.0f, 0.35f).SetEase(Engine::Ease::OutBack).SetUpdate(true);
}

}  // namespace Common::BaseLogic::UISystem::BattleScreen

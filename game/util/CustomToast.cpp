/*
 * Plays a toast as one routine that fades in, waits and fades out. Show restarts that routine
 * through its stored handle, and all opacity changes go through SetOpacity, which keeps the field
 * and the optional canvas group in step.
 */
#include "game/util/CustomToast.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "game/localization/ITextTarget.h"

void CustomToast::Start() { SetOpacity(0); }

void CustomToast::Show(const std::string& message) {
    // Stopped first, or two sequences would write the opacity in turn.
    StopRoutine(_sequence);
    SetOpacity(0);
    _message = message;
    if (auto* label = dynamic_cast<QTools::ITextTarget*>(text.Get())) label->SetText(message);
    // On an inactive object the message is stored but nothing plays.
    if (IsActiveAndEnabled()) _sequence = StartRoutine(Sequence());
}

bool CustomToast::IsShowing() const { return Engine::Runtime::Current().Routines().IsRunning(_sequence); }

Engine::Task<void> CustomToast::Sequence() {
    co_await Fade(0, 1);
    co_await Engine::RealSeconds(showTime);
    co_await Fade(1, 0);
}

Engine::Task<void> CustomToast::Fade(float from, float to) {
    float elapsedSec = 0;
    while (elapsedSec < animaTime) {
        SetOpacity(from + (to - from) * (elapsedSec / animaTime));
        co_await Engine::NextFrame();
        elapsedSec += Engine::Runtime::Current().GetTime().UnscaledDeltaTime();
    }
    // Sets the exact end value, which the loop stops short of; with animaTime 0 the loop is
    // skipped and this line does the whole fade.
    SetOpacity(to);
}

void CustomToast::SetOpacity(float opacity) {
    _opacity = std::clamp(opacity, 0.0f, 1.0f);
    if (Engine::CanvasGroup* group = canvasGroup.Get()) group->SetAlpha(_opacity);
}

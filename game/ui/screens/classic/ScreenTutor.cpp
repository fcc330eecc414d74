#include "game/ui/screens/classic/ScreenTutor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/ui/framework/CanvasGroupFade.h"
#include "game/ui/framework/GUIController.h"
#include "game/ui/framework/ScreenBinder.h"
#include "game/ui/screens/classic/ScreenGameFreeMode.h"

namespace Common::BaseLogic::UISystem::GameScreen {

namespace {
ScreenGameFreeMode* FreeScreen() {
    return GUIController::IsAwake() ? GUIController::Instance().FoundScreen<ScreenGameFreeMode>() : nullptr;
}
}  // namespace

void ScreenTutor::BindTemplate(ScreenBinder& binder) {
    GUIScreen::BindTemplate(binder);
    binder.Bind("_tutorOne", _tutorOne);
    binder.Bind("_tutorTwo", _tutorTwo);
    // Both hints start hidden; the show fades hint one in.
    for (Engine::CanvasGroup* group : {_tutorOne.Get(), _tutorTwo.Get()})
        if (group) group->SetAlpha(0.0f);
}

std::function<void()> ScreenTutor::Init(std::function<void()> onCompleteTutor) {
    OnCompleteTutor = std::move(onCompleteTutor);
    const Engine::Handle<ScreenTutor> self(this);
    return [self] {
        if (ScreenTutor* tutor = self.Get()) tutor->NextStep();
    };
}

void ScreenTutor::Fade(Engine::CanvasGroup* group, float alpha) {
    if (!group) return;
    Engine::Tweens::Kill(group);
    GUIElements::CanvasGroupFade::To(*group, alpha, FadeSec);
}

void ScreenTutor::OnShow() {
    if (!_isEndTutorOne) Fade(_tutorOne.Get(), 1.0f);
}

void ScreenTutor::NextStep() {
    if (_isEndTutorOne) return;
    _isEndTutorOne = true;
    Fade(_tutorOne.Get(), 0.0f);
    Fade(_tutorTwo.Get(), 1.0f);

    ScreenGameFreeMode* free = FreeScreen();
    if (!free) {
        // Nothing can turn the board, so the second hint could never end: drop it, and leave the
        // tutorial unfinished so that it shows again with the next Free game.
        Engine::Log::Warning("ScreenTutor: no Free game screen to watch for the first turn; the tutorial stops here");
        Fade(_tutorTwo.Get(), 0.0f);
        return;
    }
    // The hook runs after any hook already there, which comes back when the tutorial unhooks.
    _previousHook = free->OnRotateModelAction;
    _hasHook = true;
    const Engine::Handle<ScreenTutor> self(this);
    free->OnRotateModelAction = [self, previous = _previousHook] {
        if (previous) previous();
        if (self) self->OnFirstTurn();
    };
}

void ScreenTutor::OnFirstTurn() {
    if (_isEndTutorTwo) return;
    _isEndTutorTwo = true;
    Unhook();
    Fade(_tutorTwo.Get(), 0.0f);
    if (OnCompleteTutor) OnCompleteTutor();
}

void ScreenTutor::Unhook() {
    ScreenGameFreeMode* free = FreeScreen();
    if (!free || !_hasHook) return;
    _hasHook = false;
    free->OnRotateModelAction = std::move(_previousHook);
}

void ScreenTutor::BackButton() {
    if (ScreenGameFreeMode* free = FreeScreen()) free->BackButton();
}

}  // namespace Common::BaseLogic::UISystem::GameScreen

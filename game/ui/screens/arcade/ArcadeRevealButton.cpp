/*
 * Keeps a button inactive until a coroutine has waited on real time, then activates it and tweens
 * it up from scale 0.
 */
#include "game/ui/screens/arcade/ArcadeRevealButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace Common::BaseLogic::UISystem::GameScreen {

void ArcadeRevealButton::Hide() {
    if (Engine::Button* button = _button.Get()) button->Owner().SetActive(false);
}

bool ArcadeRevealButton::IsShown() const {
    const Engine::Button* button = _button.Get();
    return button && button->Owner().ActiveSelf();
}

Engine::Task<void> ArcadeRevealButton::Reveal() {
    co_await Engine::RealSeconds(RevealAfterSec);
    // Read after the wait, since the button may be destroyed meanwhile.
    Engine::Button* button = _button.Get();
    if (!button) co_return;
    Engine::Transform& transform = button->GetTransform();
    // Scaled to 0 before activation, so it does not flash at its old size.
    transform.SetLocalScale(Engine::Vector3(0.0f));
    button->Owner().SetActive(true);
    Engine::Tweens::DoScale(transform, 1.0f, ScaleInSec).SetEase(Engine::Ease::OutBack).SetUpdate(true);
}

}  // namespace Common::BaseLogic::UISystem::GameScreen

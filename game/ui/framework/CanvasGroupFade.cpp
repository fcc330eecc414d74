/*
 * Builds the tween that drives a canvas group's opacity to a given alpha.
 */
#include "game/ui/framework/CanvasGroupFade.h"

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"

namespace Common::BaseLogic::UISystem::GameScreen::GUIElements {

Engine::TweenHandle CanvasGroupFade::To(Engine::CanvasGroup& group, float alpha, float durationSec) {
    // The tween's lambdas hold a handle, so a group destroyed during the fade reads as 0 and
    // ignores writes.
    const Engine::Handle<Engine::CanvasGroup> g(&group);
    return Engine::Tweens::To(
               group.Owner(), [g] { return g ? g->Alpha() : 0.0f; }, [g](float a) { if (g) g->SetAlpha(a); }, alpha, durationSec)
        .SetTarget(&group);
}

}  // namespace Common::BaseLogic::UISystem::GameScreen::GUIElements

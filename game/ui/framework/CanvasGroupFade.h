#pragma once
#include "engine/tween/TweenHandle.h"

namespace Engine {
class CanvasGroup;
}

namespace Common::BaseLogic::UISystem::GameScreen::GUIElements {

// The opacity tween the animated elements share. The tween belongs to the group's object (it
// dies with it, without callbacks) and has the group as its target, so Tweens::Kill(&group)
// stops every fade of that group.
class CanvasGroupFade {
public:
    static Engine::TweenHandle To(Engine::CanvasGroup& group, float alpha, float durationSec);
};

}  // namespace Common::BaseLogic::UISystem::GameScreen::GUIElements

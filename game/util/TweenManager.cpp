/*
 * Starts one tween per live target on enabling and kills them all on disabling. OnEnable appends
 * to _tweens and relies on OnDisable having emptied it.
 */
#include "game/util/TweenManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

void TweenManager::OnEnable() {
    for (const Engine::Handle<Engine::GameObject>& target : targets) {
        if (!target.Get()) continue;
        // Both lambdas hold a copy of the handle and look the object up at each call, so a target
        // destroyed in mid-tween is skipped instead of being reached through a stale pointer.
        auto worldX = [target] {
            const Engine::GameObject* object = target.Get();
            return object ? object->GetTransform().Position().x : TargetX;
        };
        auto setWorldX = [target](float x) {
            if (Engine::GameObject* object = target.Get()) {
                // The position is read afresh each time, so y and z keep whatever other code gave
                // them.
                Engine::Vector3 position = object->GetTransform().Position();
                position.x = x;
                object->GetTransform().SetPosition(position);
            }
        };
        _tweens.push_back(Engine::Tweens::To(Owner(), worldX, setWorldX, TargetX, DurationSec));
    }
}

void TweenManager::OnDisable() {
    for (Engine::TweenHandle& tween : _tweens) tween.Kill();
    _tweens.clear();
}

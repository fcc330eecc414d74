#include "app/showcase/ShowcaseBubble.h"

#include "app/showcase/ShowcaseBoard.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace App {

void ShowcaseBubble::OnPointerEnter(const Engine::PointerEventData&) { Press(); }

void ShowcaseBubble::OnPointerClick(const Engine::PointerEventData&) { Press(); }

void ShowcaseBubble::Press() {
    if (_down) return;
    _down = true;
    if (ShowcaseBoard* board = _board.Get()) board->Press(_index);

    Engine::Transform& transform = GetTransform();
    _motion.Kill();
    Engine::Sequence sequence = Engine::Tweens::CreateSequence(Owner());
    sequence.Append(Engine::Tweens::DoScale(transform, Engine::Vector3{1.08f, FlatScaleY, 1.08f}, FlattenSec).SetEase(Engine::Ease::OutQuad));
    sequence.AppendInterval(HoldSec);
    // The dome is up for presses again as it starts to rise, so a quick second swipe finds it.
    sequence.AppendCallback([this] { _down = false; });
    sequence.Append(Engine::Tweens::DoScale(transform, Engine::Vector3{1.0f}, SpringBackSec).SetEase(Engine::Ease::OutElastic));
    _motion = sequence;
}

}  // namespace App

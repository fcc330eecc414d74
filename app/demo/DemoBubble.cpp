#include "app/demo/DemoBubble.h"

#include "app/demo/DemoBoard.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace App {

void DemoBubble::OnPointerEnter(const Engine::PointerEventData&) {
    if (DemoBoard* board = _board.Get()) board->Press(_index);
    // A new press restarts the punch from the rest scale instead of stacking on a running one.
    _press.Kill(true);
    _press = Engine::Tweens::DoPunchScale(GetTransform(), Engine::Vector3(PressPunch), PressDurationSec, 6, 0.5f);
}

void DemoBubble::OnPointerClick(const Engine::PointerEventData&) {
    if (DemoBoard* board = _board.Get()) board->Click(_index);
}

}  // namespace App

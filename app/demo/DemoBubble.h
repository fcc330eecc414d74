#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/input/PointerHandlers.h"
#include "engine/tween/TweenHandle.h"

namespace App {

class DemoBoard;

// One sphere of the demo row. A finger that goes down on it or slides onto it presses it (the
// board counts the press and the sphere plays its "press" punch); a release over it is a click.
class DemoBubble : public Engine::Component, public Engine::IPointerEnterHandler, public Engine::IPointerClickHandler {
public:
    static constexpr float PressPunch = 0.25f;
    static constexpr float PressDurationSec = 0.3f;

    DemoBubble(int index, Engine::Handle<DemoBoard> board) : _index(index), _board(board) {}

    void OnPointerEnter(const Engine::PointerEventData& data) override;
    void OnPointerClick(const Engine::PointerEventData& data) override;

    int Index() const { return _index; }
    bool IsPressAnimating() const { return _press.IsActive(); }

private:
    int _index;
    Engine::Handle<DemoBoard> _board;
    Engine::TweenHandle _press;
};

}  // namespace App

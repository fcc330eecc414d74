#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/input/PointerHandlers.h"
#include "engine/tween/TweenHandle.h"

namespace App {

class ShowcaseBoard;

// One dome of the showcase board. A finger landing on it or sliding over it presses it: the dome
// flattens, the board counts the press and pops, and after a moment the dome springs back. A
// dome that is down takes no second press until it is back up, so a tap (enter, then click) and
// a swipe each press it once.
class ShowcaseBubble : public Engine::Component, public Engine::IPointerEnterHandler, public Engine::IPointerClickHandler {
public:
    static constexpr float FlattenSec = 0.07f;
    static constexpr float HoldSec = 0.45f;
    static constexpr float SpringBackSec = 0.5f;
    static constexpr float FlatScaleY = 0.3f;

    ShowcaseBubble(int index, Engine::Handle<ShowcaseBoard> board) : _index(index), _board(board) {}

    bool TakesUpdates() const override { return false; }
    void OnPointerEnter(const Engine::PointerEventData& data) override;
    void OnPointerClick(const Engine::PointerEventData& data) override;

    int Index() const { return _index; }
    bool IsDown() const { return _down; }

private:
    void Press();

    int _index;
    Engine::Handle<ShowcaseBoard> _board;
    Engine::TweenHandle _motion;
    bool _down = false;
};

}  // namespace App

#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/Ease.h"

namespace Common::BaseLogic::UISystem::MainScreen::GUIElements {

// A panel that slides between a show and a hide anchored position. Moves run on game time; a new
// move stops the running one and starts from wherever the panel has got to.
class AnimationObject : public Engine::Component {
public:
    class State {
    public:
        State() = default;
        State(float moveDuration, Engine::Vector2 localPosition, Engine::Ease ease)
            : _moveDuration(moveDuration), _localPosition(localPosition), _ease(ease) {}
        void SetPosition(Engine::Vector2 localPosition) { _localPosition = localPosition; }
        float MoveDuration() const { return _moveDuration; }
        Engine::Vector2 LocalPosition() const { return _localPosition; }
        Engine::Ease Ease() const { return _ease; }

    private:
        float _moveDuration = 0.5f;
        Engine::Vector2 _localPosition{0.0f};
        Engine::Ease _ease = Engine::Ease::Linear;
    };

    const State& ShowState() const { return _showState; }
    const State& HideState() const { return _hideState; }
    void SetStates(State showState, State hideState) {
        _showState = showState;
        _hideState = hideState;
    }

    void Init(std::function<void()> onComplete) { OnComplete = std::move(onComplete); }

    // Moves over the state's duration with its easing, then invokes OnComplete (if set).
    void SetState(const State& state);
    // Jumps at once; OnComplete is not invoked.
    void SetStateForce(const State& state);
    void ShowObject() { SetState(_showState); }
    void HideObject() { SetState(_hideState); }
    void ShowObjectForce() { SetStateForce(_showState); }
    void HideObjectForce() { SetStateForce(_hideState); }

    // Throws std::logic_error when the object is not a UI object.
    void Awake() override;

    std::function<void()> OnComplete;

private:
    Engine::RectTransform& Rect();

    State _showState;
    State _hideState;
    Engine::RectTransform* _rectTransform = nullptr;  // its own object's, which outlives it
};

}  // namespace Common::BaseLogic::UISystem::MainScreen::GUIElements

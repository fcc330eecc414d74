#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace Engine {
class CanvasGroup;
class RectTransform;
}  // namespace Engine

namespace Common::BaseLogic::UISystem::GameScreen::GUIElements {

// A panel that slides (and optionally fades) between a show and a hide anchored position, on
// real time so that it also plays while the game is paused. The callback hears the end of each
// animated move: true after appearing, false after hiding. The fade uses the canvas group set by
// the template, else its own object's (a fade with neither does nothing but the move).
class AppearObject : public Engine::Component {
public:
    static constexpr float FadeShare = 0.8f;  // the fade takes this share of the move's time

    // Throws std::logic_error when the object is not a UI object.
    void Awake() override;

    void Init(float duration, std::function<void(bool)> onComplete);
    void Init(std::function<void(bool)> onComplete) { _onComplete = std::move(onComplete); }

    void Appear() { Appear(false, true); }
    // changeAlpha: fade in, and let the panel take touches once the fade ends. setSiblingIndex:
    // draw it on top of its siblings.
    void Appear(bool changeAlpha, bool setSiblingIndex);
    // The panel stops taking touches at once.
    void Hide(bool changeAlpha);
    // As Hide, but at once and without the callback.
    void HideForce(bool changeAlpha);

    // The canvas group's opacity (1 when there is none).
    float Alpha() const;

    void SetPositions(Engine::Vector2 showLocalPosition, Engine::Vector2 hideLocalPosition) {
        _showLocalPosition = showLocalPosition;
        _hideLocalPosition = hideLocalPosition;
    }
    // Throws std::logic_error for a negative duration.
    void SetMoveDuration(float durationSec);
    float MoveDuration() const { return _moveDuration; }
    Engine::Vector2 ShowLocalPosition() const { return _showLocalPosition; }
    Engine::Vector2 HideLocalPosition() const { return _hideLocalPosition; }
    void SetCanvasGroup(Engine::CanvasGroup* canvasGroup);

private:
    Engine::RectTransform& Rect();
    Engine::CanvasGroup* Group();
    void Move(Engine::Vector2 target, bool appearing);
    void Fade(float alpha, float durationSec, bool allowTouchesAtEnd);

    float _moveDuration = 0.5f;
    Engine::Vector2 _showLocalPosition{0.0f};
    Engine::Vector2 _hideLocalPosition{0.0f};
    Engine::Handle<Engine::CanvasGroup> _canvasGroup;
    std::function<void(bool)> _onComplete;
    Engine::RectTransform* _rectTransform = nullptr;  // its own object's, which outlives it
};

}  // namespace Common::BaseLogic::UISystem::GameScreen::GUIElements

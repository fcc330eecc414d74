#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/input/PointerHandlers.h"
#include "game/board/ColorData.h"

namespace Engine {
class AudioClip;
class Collider;
class MeshRenderer;
class SkinnedMeshRenderer;
class Transform;
}  // namespace Engine

namespace Common::GameLogic::DefaultMode::ObjectSystem {

// One bubble of a board: raised (its raised shape shown, can be pressed) or pressed in (its
// pressed-in shape shown, flattened). A finger landing on it or sliding onto it presses it, so one
// swipe presses a whole row. The press and restore animations run on the pressed-in shape's
// transform and end with exactly one of the two shapes shown.
//
// Colours: ColorData is authored on the 0..255 scale; materials and the reported colour take the
// same colours on the 0..1 scale the renderer uses.
class BubbleItem : public Engine::Component, public Engine::IPointerEnterHandler, public Engine::IPointerClickHandler {
public:
    using PopedAction = std::function<void(Engine::Vector3 worldPosition, Engine::Color color)>;
    using PopHandler = std::function<void(BubbleItem& bubble)>;

    static constexpr float DefaultSizeScaleFidgetY = 0.01f;
    static constexpr float DefaultTimeChangeSizeSec = 0.4f;

    bool TakesUpdates() const override { return false; }
    void OnDisable() override;

    // Stores the callbacks, takes the normal size from the raised shape and shows the bubble
    // raised. Both shapes must have been set (a template fault otherwise: std::logic_error).
    void Init(float timeReset, PopedAction onPopedAction, PopHandler onPop);
    void Restore(bool force);
    // Presses a raised bubble; a pressed-in or animating one ignores it.
    void Pop(bool withSound, bool usePopAction);
    // true: the restore animation; false: the press animation.
    void ChangeState(bool isOn);

    void OnPointerEnter(const Engine::PointerEventData& eventData) override;
    void OnPointerClick(const Engine::PointerEventData& eventData) override;

    void SetColor(const LevelSystem::ColorData& colorData, const LevelSystem::ColorData& colorBurstData);
    // Takes the reported colour from the pressed-in shape's first material.
    void SetColor();

    bool CanPop() const { return _canPop; }
    // Lets the board's Free-mode twin logic mark a twin raised before its restore animation ends.
    void SetCanPop(bool canPop) { _canPop = canPop; }
    Engine::Color GetColor() const { return _color; }
    Engine::Vector3 BaseScale() const { return _baseScale; }
    float ResetTime() const { return _resetTime; }
    // The bubble's number on its board (unique per board; twins have numbers of their own).
    int Index() const { return _index; }
    bool IsAnimating() const { return _animating; }

    // Set by the board template.
    void SetIndex(int index) { _index = index; }
    void SetShapes(Engine::Transform& bubbleOff, Engine::Transform& bubbleOn);
    void SetRenderers(Engine::MeshRenderer* bubbleOff, Engine::MeshRenderer* bubbleOn);
    void SetSkinnedRenderers(Engine::SkinnedMeshRenderer* bubbleOff, Engine::SkinnedMeshRenderer* bubbleOn);
    void SetCollider(Engine::Collider* collider);
    void SetClickSounds(std::vector<std::shared_ptr<const Engine::AudioClip>> clips) { _buttonsClickAudioClip = std::move(clips); }
    void SetSizeScaleFidgetY(float scaleY) { _sizeScaleFidgetY = scaleY; }
    void SetTimeChangeSize(float durationSec);
    float SizeScaleFidgetY() const { return _sizeScaleFidgetY; }
    float TimeChangeSizeSec() const { return _timeChangeSize; }

    Engine::Transform* BubbleOffTransform() const;
    Engine::Transform* BubbleOnTransform() const;

private:
    void PlayClickSound();
    // One step of the running animation: the pressed-in shape's scale at `progress` (0..1) of the
    // way from `from`.
    void ApplyAnimation(Engine::Vector3 from, float progress);
    // Puts the shapes in the state the running animation would end in.
    void FinishAnimation();
    void ShowShapes(bool showOn, bool showOff);
    Engine::Transform& RequireOff() const;
    Engine::Transform& RequireOn() const;

    Engine::Handle<Engine::Transform> _bubbleOffTransform;
    Engine::Handle<Engine::Transform> _bubbleOnTransform;
    Engine::Handle<Engine::MeshRenderer> _bubbleOffMeshRenderer;
    Engine::Handle<Engine::SkinnedMeshRenderer> _bubbleOffSkinnedMeshRenderer;
    Engine::Handle<Engine::MeshRenderer> _bubbleOnMeshRenderer;
    Engine::Handle<Engine::SkinnedMeshRenderer> _bubbleOnSkinnedMeshRenderer;
    Engine::Handle<Engine::Collider> _collider;
    float _sizeScaleFidgetY = DefaultSizeScaleFidgetY;
    float _timeChangeSize = DefaultTimeChangeSizeSec;
    std::vector<std::shared_ptr<const Engine::AudioClip>> _buttonsClickAudioClip;
    PopedAction _onPopedAction;
    PopHandler _onPop;
    float _resetTime = 0.0f;
    Engine::Vector3 _baseScale{1.0f};
    bool _canPop = false;
    Engine::Color _color{1.0f, 1.0f, 1.0f, 1.0f};

    int _index = -1;
    bool _animating = false;
    bool _animatingToOn = false;
};

}  // namespace Common::GameLogic::DefaultMode::ObjectSystem

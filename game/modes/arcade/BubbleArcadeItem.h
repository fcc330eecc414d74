#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/input/PointerHandlers.h"

namespace Engine {
class GameObject;
class Material;
class MeshRenderer;
class Transform;
}  // namespace Engine

namespace Common::GameLogic::ArcadeMode::ObjectSystem {

// One bubble of an arcade board: a target (it counts toward the round) or a decoy (an error),
// raised (can be pressed) or pressed in. A click presses it only while the game is being played;
// sliding a finger across bubbles presses nothing, so every press is a deliberate choice.
//
// States: Raised (raised shape shown, _canPop), Pressing (press animation, not _canPop), Pressed
// (flattened pressed shape), Restoring (restore animation, _canPop already true: a click presses
// it again at once and its restore never completes). The press and restore animations scale the
// pressed shape; they are tweens targeting its transform, so starting one stops the other.
//
// Besides its colours a raised target shows its target mark (a bright ring around the dome),
// so targets and decoys stay apart for a colour-blind player and on a greyscale screen.
class BubbleArcadeItem : public Engine::Component, public Engine::IPointerClickHandler, public Engine::IPointerEnterHandler {
public:
    using PopedAction = std::function<void(Engine::Transform& bubble, Engine::Color color)>;
    using PopHandler = std::function<void(BubbleArcadeItem& bubble)>;

    static constexpr float DefaultSizeScaleFidgetY = 0.01f;
    static constexpr float DefaultTimeChangeSizeSec = 0.4f;
    // A decoy pressed before a restore of the whole board comes back this much later than the
    // targets (real time).
    static constexpr double DecoyRestoreDelaySec = 0.5;

    bool TakesUpdates() const override { return false; }

    // Takes the role and the callbacks, the raised shape's scale as the normal size, restores the
    // bubble (at once with isForce, else animated) and puts the two materials on its shapes. Both
    // shapes must have been given (SetShapes); a template without them is a fault (logic_error).
    void Init(bool isSuccess, bool isForce, std::shared_ptr<Engine::Material> defaultMaterial, std::shared_ptr<Engine::Material> popMaterial,
              PopedAction onPopedAction, PopHandler onPop);

    // Presses a raised bubble, sounding it with withSound and reporting it with usePopAction; a
    // pressed one ignores it.
    void Pop(bool withSound, bool usePopAction);
    // Brings a pressed bubble back: at once with force, else with the restore animation. It can
    // be pressed again from the moment this is called.
    void Restore(bool force);
    // Restore for a target at once, for a decoy DecoyRestoreDelaySec later.
    void RestoreSpecial(bool force);
    // false: the press animation; true: the restore animation.
    void ChangeState(bool isOn);

    // Presses the bubble only while the game state is Game.
    void OnPointerClick(const Engine::PointerEventData& eventData) override;
    // Sliding onto a bubble presses nothing.
    void OnPointerEnter(const Engine::PointerEventData& eventData) override;

    bool IsSuccess() const { return _isSuccess; }
    bool CanPop() const { return _canPop; }
    Engine::Color GetColor() const { return _color; }
    Engine::Vector3 BaseScale() const { return _baseScale; }
    bool IsTargetMarkShown() const;
    bool IsRaisedShown() const;
    Engine::Transform* BubbleOffTransform() const;
    Engine::Transform* BubbleOnTransform() const;
    Engine::MeshRenderer* BubbleOnRenderer() const;
    Engine::MeshRenderer* BubbleOffRenderer() const;
    float SizeScaleFidgetY() const { return _sizeScaleFidgetY; }
    float TimeChangeSizeSec() const { return _timeChangeSize; }

    // Set by the board template.
    void SetShapes(Engine::Transform& bubbleOff, Engine::Transform& bubbleOn);
    void SetRenderers(Engine::MeshRenderer* bubbleOff, Engine::MeshRenderer* bubbleOn);
    void SetTargetMark(Engine::GameObject* targetMark);
    // One clip of the list sounds per target press, picked at random; a decoy sounds its wrong clip.
    void SetClickSounds(std::vector<std::string> clips, std::string wrongClip);
    void SetSizeScaleFidgetY(float scaleY) { _sizeScaleFidgetY = scaleY; }
    // 0 or more seconds; a negative time is a template fault (logic_error).
    void SetTimeChangeSize(float durationSec);

private:
    void PlayClickSound() const;
    void ShowRaised(bool raised);
    void OnAnimationEnd(bool isOn);
    Engine::Transform& RequireOff() const;
    Engine::Transform& RequireOn() const;

    Engine::Handle<Engine::Transform> _bubbleOffTransform;
    Engine::Handle<Engine::Transform> _bubbleOnTransform;
    Engine::Handle<Engine::MeshRenderer> _bubbleOffMeshRenderer;
    Engine::Handle<Engine::MeshRenderer> _bubbleOnMeshRenderer;
    Engine::Handle<Engine::GameObject> _targetMark;
    float _sizeScaleFidgetY = DefaultSizeScaleFidgetY;
    float _timeChangeSize = DefaultTimeChangeSizeSec;
    std::vector<std::string> _buttonsClickAudioClip;
    std::string _wrongClickAudioClip;
    PopedAction _onPopedAction;
    PopHandler _onPop;
    Engine::Vector3 _baseScale{1.0f};
    bool _canPop = false;
    Engine::Color _color{1.0f, 1.0f, 1.0f, 1.0f};
    bool _isSuccess = false;
};

}  // namespace Common::GameLogic::ArcadeMode::ObjectSystem

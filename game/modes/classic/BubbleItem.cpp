/*
 * Runs one bubble through its cycle of raised, pressed in and raised again. The raised shape is
 * shown at rest, while the pressed-in shape plays both animations by changing its scale. The
 * shapes must be set before Init, which takes the resting scale and callbacks that later presses
 * use. One flag says whether the bubble can be pressed: popping clears it and restoring sets it.
 * Both ways start a tween on the pressed-in shape, and the same finishing step settles the result
 * whether the tween completes or the bubble is disabled midway.
 */
#include "game/modes/classic/BubbleItem.h"

#include <stdexcept>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/modes/classic/BubblePressCurve.h"

namespace Common::GameLogic::DefaultMode::ObjectSystem {

namespace {

// Colour data has channels in 0..255, materials take 0..1: 255 becomes 1 and 51 becomes 0.2.
Engine::Color ToUnit(Engine::Color c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }

// Writes into the shared material, so everything drawn with that material changes colour. A null
// renderer is skipped, which lets SetColor pass both kinds of renderer without checking.
void ApplyColors(Engine::MeshRenderer* renderer, const LevelSystem::ColorData& colors) {
    if (!renderer || !renderer->SharedMaterial()) return;
    Engine::Material& material = *renderer->SharedMaterial();
    material.SetColor("_Color", ToUnit(colors._mainColor));
    material.SetColor("_HColor", ToUnit(colors._highLightColor));
    material.SetColor("_SColor", ToUnit(colors._shadowColor));
}

}  // namespace

void BubbleItem::SetShapes(Engine::Transform& bubbleOff, Engine::Transform& bubbleOn) {
    _bubbleOffTransform = Engine::Handle<Engine::Transform>(&bubbleOff);
    _bubbleOnTransform = Engine::Handle<Engine::Transform>(&bubbleOn);
}

void BubbleItem::SetRenderers(Engine::MeshRenderer* bubbleOff, Engine::MeshRenderer* bubbleOn) {
    _bubbleOffMeshRenderer = Engine::Handle<Engine::MeshRenderer>(bubbleOff);
    _bubbleOnMeshRenderer = Engine::Handle<Engine::MeshRenderer>(bubbleOn);
}

void BubbleItem::SetSkinnedRenderers(Engine::SkinnedMeshRenderer* bubbleOff, Engine::SkinnedMeshRenderer* bubbleOn) {
    _bubbleOffSkinnedMeshRenderer = Engine::Handle<Engine::SkinnedMeshRenderer>(bubbleOff);
    _bubbleOnSkinnedMeshRenderer = Engine::Handle<Engine::SkinnedMeshRenderer>(bubbleOn);
}

void BubbleItem::SetCollider(Engine::Collider* collider) { _collider = Engine::Handle<Engine::Collider>(collider); }

void BubbleItem::SetTimeChangeSize(float durationSec) {
    // The negated test refuses NaN as well as negative times; zero is allowed.
    if (!(durationSec >= 0.0f))
        throw std::logic_error("BubbleItem::SetTimeChangeSize: the animation time must be 0 or more seconds");
    _timeChangeSize = durationSec;
}

Engine::Transform* BubbleItem::BubbleOffTransform() const { return _bubbleOffTransform.Get(); }
Engine::Transform* BubbleItem::BubbleOnTransform() const { return _bubbleOnTransform.Get(); }

// For paths where a missing shape is a setup mistake. The animation callbacks read the handle
// directly instead and return quietly if the shape is gone.
Engine::Transform& BubbleItem::RequireOff() const {
    Engine::Transform* off = _bubbleOffTransform.Get();
    if (!off) throw std::logic_error("BubbleItem '" + Owner().Name() + "' has no pressed-in shape; give it one with SetShapes before Init");
    return *off;
}

Engine::Transform& BubbleItem::RequireOn() const {
    Engine::Transform* on = _bubbleOnTransform.Get();
    if (!on) throw std::logic_error("BubbleItem '" + Owner().Name() + "' has no raised shape; give it one with SetShapes before Init");
    return *on;
}

void BubbleItem::ShowShapes(bool showOn, bool showOff) {
    RequireOn().Owner().SetActive(showOn);
    RequireOff().Owner().SetActive(showOff);
}

void BubbleItem::Init(float timeReset, PopedAction onPopedAction, PopHandler onPop) {
    _resetTime = timeReset;
    _onPopedAction = std::move(onPopedAction);
    _onPop = std::move(onPop);
    // The animations scale the pressed-in shape and leave the raised one alone, so calling Init
    // again reads the same resting scale.
    _baseScale = RequireOn().LocalScale();
    // Called for its check alone. Restore returns early for a bubble that already counts as raised
    // and would not notice a missing shape until the first press.
    RequireOff();
    Restore(true);
}

void BubbleItem::Restore(bool force) {
    // A bubble that is raised and still is has nothing to restore; one whose restore animation
    // already runs counts as raised too.
    if (_canPop) return;
    // Set before the animation starts, so a bubble can be pressed again while it is still rising.
    _canPop = true;
    if (force) {
        // The tween must go first, or its next step would overwrite the scale set here. Clearing
        // _animating keeps OnDisable from settling the bubble in the state that tween was heading
        // for.
        Engine::Tweens::Kill(&RequireOff());
        _animating = false;
        RequireOff().SetLocalScale(_baseScale);
        ShowShapes(true, false);
        return;
    }
    ChangeState(true);
}

void BubbleItem::Pop(bool withSound, bool usePopAction) {
    // Makes repeated calls harmless: a pointer that enters and then clicks gives one sound and one
    // round of callbacks.
    if (!_canPop) return;
    if (withSound) PlayClickSound();
    // Cleared before the callbacks run, so a callback that calls Pop again does nothing.
    _canPop = false;
    ChangeState(false);
    // usePopAction controls this callback alone; _onPop is told of every pop. The colour passed is
    // in 0..1.
    if (usePopAction && _onPopedAction) _onPopedAction(GetTransform().Position(), _color);
    if (_onPop) _onPop(*this);
}

void BubbleItem::ChangeState(bool isOn) {
    Engine::Transform& off = RequireOff();
    // When rising, the raised shape stays hidden until FinishAnimation swaps the two. When
    // pressing, they swap at once and the pressed-in shape starts from the resting scale.
    if (isOn) {
        off.Owner().SetActive(true);
    } else {
        RequireOn().Owner().SetActive(false);
        off.Owner().SetActive(true);
        off.SetLocalScale(_baseScale);
        _canPop = false;
    }
    // A press can interrupt a rise and the other way round; two live tweens would both write the
    // scale.
    Engine::Tweens::Kill(&off);
    _animating = true;
    _animatingToOn = isOn;
    // The tween runs the animation's time linearly; BubblePressCurve shapes the squash and the
    // pop. It is the shape's tween (its target is the shape's transform), so Kill(&off) stops it.
    // The callbacks may outlive this component only as long as the shape's own object lives, so
    // they reach the bubble through a handle.
    Engine::Handle<BubbleItem> self(this);
    // Taken after the reset above, so a press starts from the resting scale, while a rise starts
    // from wherever the shape is now, even half pressed.
    const Engine::Vector3 from = off.LocalScale();
    Engine::Tweens::DoValue(off.Owner(), 0.0f, 1.0f, _timeChangeSize, [self, from](float progress) {
        if (BubbleItem* bubble = self.Get()) bubble->ApplyAnimation(from, progress);
    })
        .SetEase(Engine::Ease::Linear)
        .SetTarget(&off)
        .OnComplete([self] {
            if (BubbleItem* bubble = self.Get()) bubble->FinishAnimation();
        });
}

void BubbleItem::ApplyAnimation(Engine::Vector3 from, float progress) {
    Engine::Transform* off = _bubbleOffTransform.Get();
    if (!off) return;
    off->SetLocalScale(_animatingToOn ? BubblePressCurve::Restore(from, _baseScale, progress)
                                      : BubblePressCurve::Press(from, _baseScale, _sizeScaleFidgetY, progress));
}

void BubbleItem::FinishAnimation() {
    // Both the tween's completion and OnDisable come here; the flag lets the first one settle the
    // bubble and turns a later call into nothing.
    if (!_animating) return;
    _animating = false;
    Engine::Transform* off = _bubbleOffTransform.Get();
    Engine::Transform* on = _bubbleOnTransform.Get();
    if (!off || !on) return;
    if (_animatingToOn) {
        off->SetLocalScale(_baseScale);
        off->Owner().SetActive(false);
        on->Owner().SetActive(true);
        _canPop = true;
    } else {
        // _sizeScaleFidgetY is the final y scale itself, not a factor on the resting scale; x and
        // z return to rest.
        off->SetLocalScale({_baseScale.x, _sizeScaleFidgetY, _baseScale.z});
        off->Owner().SetActive(true);
        on->Owner().SetActive(false);
    }
}

void BubbleItem::OnDisable() {
    // Deactivation kills the shape's tween without its completion; settle the bubble in the state
    // the animation was heading for, so a board shown again never keeps a bubble stuck half-way
    // (pressed in and never pressable again).
    if (!_animating) return;
    // Stopped before settling, so no later step can move the scale away from its final value.
    if (Engine::Transform* off = _bubbleOffTransform.Get()) Engine::Tweens::Kill(off);
    FinishAnimation();
}

// Moving the pointer onto the bubble is enough to press it, so a sweep across the board pops each
// raised bubble it enters.
void BubbleItem::OnPointerEnter(const Engine::PointerEventData&) { Pop(true, true); }

void BubbleItem::OnPointerClick(const Engine::PointerEventData&) { Pop(true, true); }

void BubbleItem::PlayClickSound() {
    // Sound is optional: with no clips, no running runtime or another kind of audio object, the
    // pop goes on silently.
    if (_buttonsClickAudioClip.empty() || !Engine::Runtime::HasCurrent()) return;
    Engine::Runtime& runtime = Engine::Runtime::Current();
    auto* audio = dynamic_cast<Engine::AudioSystem*>(runtime.Audio());
    if (!audio) return;
    const int pick = runtime.Rng().Range(0, static_cast<int>(_buttonsClickAudioClip.size()));
    // The remainder keeps the index in range whether or not Range can return its upper bound: with
    // 3 clips, a pick of 3 becomes 0.
    const auto& clip = _buttonsClickAudioClip[static_cast<size_t>(pick) % _buttonsClickAudioClip.size()];
    if (clip) audio->Mixer().Play(clip, Engine::AudioChannel::Sound);
}

void BubbleItem::SetColor(const LevelSystem::ColorData& colorData, const LevelSystem::ColorData& colorBurstData) {
    ApplyColors(_bubbleOnMeshRenderer.Get(), colorData);
    ApplyColors(_bubbleOnSkinnedMeshRenderer.Get(), colorData);
    ApplyColors(_bubbleOffMeshRenderer.Get(), colorBurstData);
    ApplyColors(_bubbleOffSkinnedMeshRenderer.Get(), colorBurstData);
    // Kept even when no renderer is set, since Pop hands this colour to its callback.
    _color = ToUnit(colorData._mainColor);
}

// Takes the colour from the pressed-in shape's material, skinned renderer first, while the other
// overload keeps the raised shape's main colour. It is used without ToUnit, as materials already
// hold 0..1. Without a material or a "_Color" entry the previous colour stays.
void BubbleItem::SetColor() {
    const Engine::MeshRenderer* renderer = _bubbleOffSkinnedMeshRenderer.Get();
    if (!renderer) renderer = _bubbleOffMeshRenderer.Get();
    if (!renderer || !renderer->SharedMaterial()) return;
    const Engine::Material& material = *renderer->SharedMaterial();
    if (material.HasColor("_Color")) _color = material.GetColor("_Color");
}

}  // namespace Common::GameLogic::DefaultMode::ObjectSystem

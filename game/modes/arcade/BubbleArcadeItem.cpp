/*
 * Runs a bubble's press and restore cycle. A click goes through Pop, which hides the raised shape
 * at once and flattens the pressed one with a tween; a restore grows the pressed shape back and
 * then swaps the raised one in. _canPop gates both directions: Pop acts only when it is true and
 * Restore only when it is false, so repeated calls do nothing. SetShapes must come before Init,
 * which reads the normal scale from the raised shape.
 */
#include "game/modes/arcade/BubbleArcadeItem.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameManager.h"
#include "platform/sound/ISoundService.h"

namespace Common::GameLogic::ArcadeMode::ObjectSystem {

using BaseLogic::Managers::MainSystem::GameManager;
using BaseLogic::Managers::MainSystem::StateGameEnum;

void BubbleArcadeItem::SetShapes(Engine::Transform& bubbleOff, Engine::Transform& bubbleOn) {
    _bubbleOffTransform = Engine::Handle<Engine::Transform>(&bubbleOff);
    _bubbleOnTransform = Engine::Handle<Engine::Transform>(&bubbleOn);
}

void BubbleArcadeItem::SetRenderers(Engine::MeshRenderer* bubbleOff, Engine::MeshRenderer* bubbleOn) {
    _bubbleOffMeshRenderer = Engine::Handle<Engine::MeshRenderer>(bubbleOff);
    _bubbleOnMeshRenderer = Engine::Handle<Engine::MeshRenderer>(bubbleOn);
}

void BubbleArcadeItem::SetTargetMark(Engine::GameObject* targetMark) { _targetMark = Engine::Handle<Engine::GameObject>(targetMark); }

void BubbleArcadeItem::SetClickSounds(std::vector<std::string> clips, std::string wrongClip) {
    _buttonsClickAudioClip = std::move(clips);
    _wrongClickAudioClip = std::move(wrongClip);
}

void BubbleArcadeItem::SetTimeChangeSize(float durationSec) {
    // Written as a negated comparison so that NaN is refused as well; durationSec < 0 would let it
    // through.
    if (!(durationSec >= 0.0f)) throw std::logic_error("BubbleArcadeItem::SetTimeChangeSize: the animation time must be 0 or more seconds");
    _timeChangeSize = durationSec;
}

Engine::Transform& BubbleArcadeItem::RequireOff() const {
    Engine::Transform* off = _bubbleOffTransform.Get();
    if (!off) throw std::logic_error("BubbleArcadeItem '" + Owner().Name() + "' has no pressed shape; give it one with SetShapes before Init");
    return *off;
}

Engine::Transform& BubbleArcadeItem::RequireOn() const {
    Engine::Transform* on = _bubbleOnTransform.Get();
    if (!on) throw std::logic_error("BubbleArcadeItem '" + Owner().Name() + "' has no raised shape; give it one with SetShapes before Init");
    return *on;
}

Engine::Transform* BubbleArcadeItem::BubbleOffTransform() const { return _bubbleOffTransform.Get(); }
Engine::Transform* BubbleArcadeItem::BubbleOnTransform() const { return _bubbleOnTransform.Get(); }
Engine::MeshRenderer* BubbleArcadeItem::BubbleOnRenderer() const { return _bubbleOnMeshRenderer.Get(); }
Engine::MeshRenderer* BubbleArcadeItem::BubbleOffRenderer() const { return _bubbleOffMeshRenderer.Get(); }

bool BubbleArcadeItem::IsTargetMarkShown() const {
    const Engine::GameObject* mark = _targetMark.Get();
    return mark && mark->ActiveSelf();
}

// Reads the object's active flag, not _canPop: during a restore animation _canPop is already true
// while this can still be false.
bool BubbleArcadeItem::IsRaisedShown() const {
    const Engine::Transform* on = _bubbleOnTransform.Get();
    return on && on->Owner().ActiveSelf();
}

// Swaps the shapes without animation, leaving exactly one of the two active.
void BubbleArcadeItem::ShowRaised(bool raised) {
    RequireOn().Owner().SetActive(raised);
    RequireOff().Owner().SetActive(!raised);
    // The mark stands for "press me": only a raised target wears it.
    if (Engine::GameObject* mark = _targetMark.Get()) mark->SetActive(raised && _isSuccess);
}

void BubbleArcadeItem::Init(bool isSuccess, bool isForce, std::shared_ptr<Engine::Material> defaultMaterial,
                            std::shared_ptr<Engine::Material> popMaterial, PopedAction onPopedAction, PopHandler onPop) {
    _isSuccess = isSuccess;
    _onPopedAction = std::move(onPopedAction);
    _onPop = std::move(onPop);
    // Read before Restore, which scales the pressed shape to this size.
    _baseScale = RequireOn().LocalScale();
    // Called only for its check, so a missing pressed shape throws here even when Restore returns
    // early.
    RequireOff();
    // Does nothing for a bubble that can already be pressed, which is why the mark is set
    // separately at the end.
    Restore(isForce);
    if (Engine::MeshRenderer* on = _bubbleOnMeshRenderer.Get()) on->SetSharedMaterial(defaultMaterial);
    if (Engine::MeshRenderer* off = _bubbleOffMeshRenderer.Get()) off->SetSharedMaterial(popMaterial);
    // A missing material, or one without this colour, leaves the previous _color in place.
    if (defaultMaterial && defaultMaterial->HasColor("_Color")) _color = defaultMaterial->GetColor("_Color");
    // A raised bubble keeps its shapes as they are but takes its new role's mark.
    if (IsRaisedShown())
        if (Engine::GameObject* mark = _targetMark.Get()) mark->SetActive(_isSuccess);
}

void BubbleArcadeItem::Pop(bool withSound, bool usePopAction) {
    if (!_canPop) return;
    if (withSound) PlayClickSound();
    // Cleared before the callbacks run, so a callback that pops this bubble again has no effect.
    _canPop = false;
    ChangeState(false);
    if (usePopAction && _onPopedAction) _onPopedAction(GetTransform(), _color);
    // Called whatever usePopAction says. The bubble already counts as pressed here, so a handler
    // may restore it straight away.
    if (_onPop) _onPop(*this);
}

// Animates the pressed shape in both directions. When restoring, the raised shape comes back only
// in OnAnimationEnd, and growth starts from the current scale, so a restore during a press
// continues from the half-flattened shape.
void BubbleArcadeItem::ChangeState(bool isOn) {
    Engine::Transform& off = RequireOff();
    if (isOn) {
        off.Owner().SetActive(true);
    } else {
        RequireOn().Owner().SetActive(false);
        if (Engine::GameObject* mark = _targetMark.Get()) mark->SetActive(false);
        off.Owner().SetActive(true);
        // A press starts from full size even if it interrupts a restore that had grown only part
        // of the way.
        off.SetLocalScale(_baseScale);
        _canPop = false;
    }
    // Without this, an older tween would keep scaling the same shape against the new one.
    Engine::Tweens::Kill(&off);
    // Pressing changes only y, and to an absolute value: a base of (1, 1, 1) ends at (1, 0.01, 1),
    // and a base y of 2 would end at 0.01 too.
    const Engine::Vector3 end = isOn ? _baseScale : Engine::Vector3{_baseScale.x, _sizeScaleFidgetY, _baseScale.z};
    // The completion may come after the bubble is gone only while the shape's object lives; it
    // reaches the bubble through a handle.
    const Engine::Handle<BubbleArcadeItem> self(this);
    Engine::Tweens::DoScale(off, end, _timeChangeSize).OnComplete([self, isOn] {
        if (BubbleArcadeItem* bubble = self.Get()) bubble->OnAnimationEnd(isOn);
    });
}

void BubbleArcadeItem::OnAnimationEnd(bool isOn) {
    if (isOn) {
        RequireOff().SetLocalScale(_baseScale);
        ShowRaised(true);
        // Already true after Restore; it matters when ChangeState(true) is called directly.
        _canPop = true;
    } else {
        ShowRaised(false);
    }
}

void BubbleArcadeItem::Restore(bool force) {
    if (_canPop) return;
    // Set before the animation starts, so the bubble accepts a press while it is still growing
    // back.
    _canPop = true;
    if (force) {
        // A press tween left running would go on flattening the shape and hide the raised one when
        // it completes.
        Engine::Tweens::Kill(&RequireOff());
        RequireOff().SetLocalScale(_baseScale);
        ShowRaised(true);
        return;
    }
    ChangeState(true);
}

void BubbleArcadeItem::RestoreSpecial(bool force) {
    if (_canPop) return;
    if (_isSuccess) {
        Restore(force);
        return;
    }
    // The decoy stays pressed during the wait. Restore checks _canPop again when the delay ends,
    // so a bubble raised by then is left alone.
    AfterRealSeconds(DecoyRestoreDelaySec, [this, force] { Restore(force); });
}

void BubbleArcadeItem::OnPointerClick(const Engine::PointerEventData&) {
    // IsAwake is tested first, so Instance() is reached only when a manager is awake. Pop itself
    // has no state check, so code can press bubbles outside play.
    if (!GameManager::IsAwake() || GameManager::Instance().CurrentStateGame() != StateGameEnum::Game) return;
    Pop(true, true);
}

void BubbleArcadeItem::OnPointerEnter(const Engine::PointerEventData&) {}

// A decoy plays its one wrong clip. A target without clips, or without a current runtime to draw a
// random number from, stays silent.
void BubbleArcadeItem::PlayClickSound() const {
    Platform::ISoundService& sound = Platform::ISoundService::Current();
    if (!_isSuccess) {
        sound.PlaySound(_wrongClickAudioClip);
        return;
    }
    if (_buttonsClickAudioClip.empty() || !Engine::Runtime::HasCurrent()) return;
    const int pick = Engine::Runtime::Current().Rng().Range(0, static_cast<int>(_buttonsClickAudioClip.size()));
    // The remainder keeps the index in the list even if Range can return its upper bound: with two
    // clips, a pick of 2 becomes 0.
    sound.PlaySound(_buttonsClickAudioClip[static_cast<size_t>(pick) % _buttonsClickAudioClip.size()]);
}

}  // namespace Common::GameLogic::ArcadeMode::ObjectSystem

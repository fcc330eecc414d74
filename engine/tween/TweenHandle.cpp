/*
 * Turns calls on a weak handle into changes to the tween record it names. Each call resolves the
 * handle anew, first the manager by serial and then the record by index and generation, and a
 * failed lookup ends it quietly. Simple settings are written straight into the record, while work
 * that runs callbacks or setters goes through the manager. Arguments are checked before the
 * lookup, so a bad delay or loop count throws even on a stale handle.
 */
#include "engine/tween/TweenHandle.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/tween/TweenManager.h"

namespace Engine {

namespace {
// A part's place and length on its sequence's timeline were fixed when it was placed.
void RequireUnplaced(const TweenState& s, const char* operation) {
    // Changing the length now would leave the sequence's duration and the starts of later parts
    // computed from the old one.
    if (s.parent != 0)
        throw std::logic_error(std::string(operation) +
                               ": this tween is already part of a sequence; set its timing before placing it");
}
}  // namespace

TweenManager* TweenHandle::Manager() const {
    TweenManager* manager = TweenManager::FindBySerial(_managerSerial);
    // The manager is returned only while the tween itself lives, so callers that got a State may
    // use Manager() without a null check.
    return manager && manager->Find(_index, _generation) ? manager : nullptr;
}

TweenState* TweenHandle::State() const {
    TweenManager* manager = TweenManager::FindBySerial(_managerSerial);
    return manager ? manager->Find(_index, _generation) : nullptr;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (TweenState* s = State()) s->ease = ease;
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float delaySec) {
    if (!(delaySec >= 0) || !std::isfinite(delaySec))
        throw std::logic_error("SetDelay: the delay must be a finite number of seconds >= 0 (got " + std::to_string(delaySec) + ")");
    if (TweenState* s = State()) {
        RequireUnplaced(*s, "SetDelay");
        s->delaySec = delaySec;
    }
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int count, LoopType type) {
    if (count < -1) throw std::logic_error("SetLoops: the count is the number of plays, or -1 to loop forever (got " + std::to_string(count) + ")");
    if (TweenState* s = State()) {
        RequireUnplaced(*s, "SetLoops");
        // Zero plays is taken as one, which keeps loops nonzero: LoopAt reports loops - 1 as the
        // last loop.
        s->loops = count == 0 ? 1 : count;
        s->loopType = type;
    }
    return *this;
}

TweenHandle& TweenHandle::SetUpdate(bool unscaled) {
    if (TweenState* s = State()) s->unscaled = unscaled;
    return *this;
}

TweenHandle& TweenHandle::SetTarget(const void* target) {
    if (TweenState* s = State()) s->target = target;
    return *this;
}

TweenHandle& TweenHandle::SetRelative() {
    TweenState* s = State();
    if (!s) return *this;
    if (s->kind == TweenKind::Sequence) throw std::logic_error("SetRelative() is for tweens of a value, not for sequences");
    if (s->relative) return *this;
    s->relative = true;
    // After From() the start was already computed from an absolute value, so it is worked out
    // again as an offset; From() and SetRelative() can thus come in either order.
    if (s->isFrom) Manager()->ApplyFrom(*s);
    return *this;
}

TweenHandle& TweenHandle::From() {
    if (TweenState* s = State()) Manager()->ApplyFrom(*s);
    return *this;
}

TweenHandle& TweenHandle::OnUpdate(std::function<void()> callback) {
    if (TweenState* s = State()) Manager()->SetOnUpdate(*s, std::move(callback));
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (TweenState* s = State()) Manager()->ExtrasOf(*s).onComplete = std::move(callback);
    return *this;
}

TweenHandle& TweenHandle::OnKill(std::function<void()> callback) {
    if (TweenState* s = State()) Manager()->ExtrasOf(*s).onKill = std::move(callback);
    return *this;
}

void TweenHandle::Kill(bool complete) {
    if (TweenState* s = State()) Manager()->KillState(*s, complete);
}

void TweenHandle::Pause() {
    if (TweenState* s = State()) {
        TweenManager::RequireTopLevel(*s, "Pause");
        s->playing = false;
    }
}

void TweenHandle::Play() {
    if (TweenState* s = State()) {
        TweenManager::RequireTopLevel(*s, "Play");
        s->playing = true;
    }
}

void TweenHandle::Restart() {
    if (TweenState* s = State()) Manager()->RestartState(*s);
}

bool TweenHandle::IsActive() const { return State() != nullptr; }

bool TweenHandle::IsPlaying() const {
    const TweenState* s = State();
    return s && s->playing;
}

float TweenHandle::ElapsedSec() const {
    const TweenState* s = State();
    // Negative while the delay runs, hence the floor at 0.
    return s ? static_cast<float>(std::max(0.0, s->positionSec - s->delaySec)) : 0.0f;
}

float TweenHandle::DurationSec() const {
    const TweenState* s = State();
    if (!s) return 0.0f;
    // Tested before the loop count: a zero-length tween has no endless total even when set to loop
    // forever.
    if (s->durationSec <= 0) return 0.0f;
    if (s->loops < 0) return std::numeric_limits<float>::infinity();
    return s->durationSec * static_cast<float>(s->loops);
}

}  // namespace Engine

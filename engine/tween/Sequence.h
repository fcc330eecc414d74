#pragma once
#include <functional>

#include "engine/tween/TweenHandle.h"

namespace Engine {

// A tween made of tweens and callbacks placed on one timeline. Build it completely before it
// first runs (the frame after it is made); placing a part afterwards is a programming error. A
// placed tween is driven by the sequence only: its own controls must not be used, its time
// scale setting is ignored, and it dies with the sequence. Sequences may be nested.
// Its ease (Linear unless set) bends the whole timeline.
class Sequence : public TweenHandle {
public:
    Sequence() = default;

    // After everything placed so far.
    Sequence& Append(TweenHandle tween);
    // At the same time as the last appended, joined or inserted part.
    Sequence& Join(TweenHandle tween);
    Sequence& Insert(float atSec, TweenHandle tween);
    // Before everything; the rest moves later by the tween's length.
    Sequence& Prepend(TweenHandle tween);
    Sequence& AppendInterval(float intervalSec);
    Sequence& PrependInterval(float intervalSec);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atSec, std::function<void()> callback);

    Sequence& SetEase(Ease ease) { TweenHandle::SetEase(ease); return *this; }
    Sequence& SetDelay(float delaySec) { TweenHandle::SetDelay(delaySec); return *this; }
    Sequence& SetLoops(int count, LoopType type = LoopType::Restart) { TweenHandle::SetLoops(count, type); return *this; }
    Sequence& SetUpdate(bool unscaled) { TweenHandle::SetUpdate(unscaled); return *this; }
    Sequence& SetTarget(const void* target) { TweenHandle::SetTarget(target); return *this; }
    Sequence& OnUpdate(std::function<void()> callback) { TweenHandle::OnUpdate(std::move(callback)); return *this; }
    Sequence& OnComplete(std::function<void()> callback) { TweenHandle::OnComplete(std::move(callback)); return *this; }
    Sequence& OnKill(std::function<void()> callback) { TweenHandle::OnKill(std::move(callback)); return *this; }

private:
    friend class TweenManager;
    Sequence(uint32_t managerSerial, uint32_t index, uint32_t generation)
        : TweenHandle(managerSerial, index, generation) {}
};

}  // namespace Engine

#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenOptions.h"

namespace Engine {

enum class TweenKind : uint8_t { Tweener, Sequence };

// How a tweener turns eased progress into a value. Rotations travel packed as quaternions
// (x, y, z, w); every other value is packed into the first components of a Vector4.
enum class TweenValueMode : uint8_t { Lerp, RotateFast, RotateEuler, RotateLocalAxisAdd, Punch, Shake };

// Reads and writes the tweened value. Built once when the tween is made. A tween of one float
// sets it through `setScalar` (the caller's own setter, called with the packed value's x) and
// leaves `set` empty: the value reaches the caller through one std::function, not two.
struct TweenValueAccess {
    std::function<Vector4()> get;
    std::function<void(const Vector4&)> set;
    std::function<void(float)> setScalar;
};

// One part of a sequence: a nested tween (index != 0) or a callback, placed at startSec.
struct SequenceEntry {
    double startSec = 0;
    uint32_t index = 0;
    uint32_t generation = 0;
    std::function<void()> callback;
};

// A pooled tween or sequence. Only TweenManager reads and writes these; everyone else holds a
// TweenHandle, which goes stale when `generation` moves on.
struct TweenState {
    uint32_t index = 0;
    uint32_t generation = 1;
    uint64_t serial = 0;     // creation order; lets a kill pass skip tweens born during it
    uint64_t bornStep = 0;   // the manager step that created it (0: outside any step)
    bool alive = false;
    bool listed = false;     // its index sits in the manager's top-level list
    TweenKind kind = TweenKind::Tweener;
    TweenValueMode mode = TweenValueMode::Lerp;

    ObjectId owner;                 // the GameObject whose destruction or deactivation kills it
    uint64_t ownerUsableAt = 0;     // GameObject::HierarchyVersion() when the owner was last found usable
    const void* target = nullptr;   // what Kill(target)/IsTweening(target) match
    uint32_t parent = 0;            // index of the sequence that drives it (0: top level)

    float durationSec = 0;          // one loop; for a sequence the span of its parts
    float delaySec = 0;
    int loops = 1;                  // -1: forever
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    bool unscaled = false;
    bool relative = false;
    bool isFrom = false;
    bool playing = true;
    bool started = false;           // start values captured (after the delay)
    bool completedInLoop = false;   // as a sequence part: its end was reached in this loop

    double positionSec = 0;         // time played including the delay, clamped to the full length

    // What a step of a plain tween reads sits together above; the rest follows.
    Vector4 start{0.0f};
    Vector4 change{0.0f};
    TweenValueAccess access;
    std::function<void()> onUpdate;

    // Values. `given` is the caller's end (or start, for From) value.
    Vector4 given{0.0f};
    Vector4 end{0.0f};
    Quaternion startRotation{1, 0, 0, 0};
    Quaternion endRotation{1, 0, 0, 0};
    int vibrato = 10;
    float elasticity = 1;
    uint32_t seed = 0;

    std::function<void()> onComplete;
    std::function<void()> onKill;

    // Sequences only.
    std::vector<SequenceEntry> entries;  // sorted by startSec, insertion order among equals
    double lastInsertSec = 0;
    int currentLoop = 0;
    double prevLocalSec = -1;            // where the parts were last driven to (-1: loop not begun)
};

}  // namespace Engine

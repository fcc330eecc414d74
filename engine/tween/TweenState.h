#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenOptions.h"
#include "engine/tween/TweenSetter.h"

namespace Engine {

enum class TweenKind : uint8_t { Tweener, Sequence };

// How a tweener turns eased progress into a value. Rotations travel packed as quaternions
// (x, y, z, w); every other value is packed into the first components of a Vector4.
enum class TweenValueMode : uint8_t { Lerp, RotateFast, RotateEuler, RotateLocalAxisAdd, Punch, Shake };

// Reads and writes the tweened value. Built once when the tween is made: the getter runs when
// the start value is captured, the setter on every step. Values travel packed into a Vector4.
struct TweenValueAccess {
    std::function<Vector4()> get;
    TweenSetter set;
};

// One part of a sequence: a nested tween (index != 0) or a callback, placed at startSec.
struct SequenceEntry {
    double startSec = 0;
    uint32_t index = 0;
    uint32_t generation = 0;
    std::function<void()> callback;
};

// A pooled tween or sequence: what a step reads. Only TweenManager reads and writes these;
// everyone else holds a TweenHandle, which goes stale when `generation` moves on. Fields are in
// the order a step of a plain tween reads them, so that step touches the first two cache lines
// and nothing else; what only creation, callbacks, punches and sequences need is in the
// record's TweenExtras.
struct TweenState {
    double positionSec = 0;         // time played including the delay, clamped to the full length
    uint64_t ownerUsableAt = 0;     // GameObject::HierarchyVersion() when the owner was last found usable
    uint64_t serial = 0;            // creation order; a step or kill pass skips tweens born during it
    float durationSec = 0;          // one loop; for a sequence the span of its parts
    float delaySec = 0;
    int32_t loops = 1;              // -1: forever
    uint32_t generation = 1;
    uint32_t parent = 0;            // index of the sequence that drives it (0: top level)
    TweenKind kind = TweenKind::Tweener;
    TweenValueMode mode = TweenValueMode::Lerp;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    bool alive : 1 = false;
    bool playing : 1 = true;
    bool started : 1 = false;       // start values captured (after the delay)
    bool unscaled : 1 = false;
    bool hasOnUpdate : 1 = false;   // the extras hold an OnUpdate callback
    bool completedInLoop : 1 = false;  // as a sequence part: its end was reached in this loop
    bool listed : 1 = false;        // its index sits in the manager's top-level list
    bool relative : 1 = false;
    bool isFrom : 1 = false;
    uint32_t index = 0;

    // The value at the start and its change over one loop. Rotations to an orientation hold
    // the start and end quaternions packed (x, y, z, w); LocalAxisAdd holds the start
    // quaternion and the Euler angles to add.
    Vector4 start{0.0f};
    Vector4 change{0.0f};
    TweenSetter set;

    ObjectId owner;                 // the GameObject whose destruction or deactivation kills it
    const void* target = nullptr;   // what Kill(target)/IsTweening(target) match
};

// What a tween's step rarely reads, kept beside the pool under the same index.
struct TweenExtras {
    std::function<Vector4()> get;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
    std::function<void()> onKill;

    // `given` is the caller's end (or start, for From) value; `end` the end it resolved to.
    Vector4 given{0.0f};
    Vector4 end{0.0f};
    int vibrato = 10;
    float elasticity = 1;

    // Sequences only.
    std::vector<SequenceEntry> entries;  // sorted by startSec, insertion order among equals
    double lastInsertSec = 0;
    int currentLoop = 0;
    double prevLocalSec = -1;            // where the parts were last driven to (-1: loop not begun)
};

// A guard against the step's record growing back: it was 440 bytes with everything in line.
static_assert(sizeof(TweenState) <= 160, "TweenState is what every tween step reads: keep rarely used fields in TweenExtras");

}  // namespace Engine

// TweenManager: every tween and sequence of one runtime. Sections:
//   pool ................ slots of tween states, reused with a new generation (Allocate, Release)
//   creation ............ tweeners and sequences for Engine::Tweens
//   stepping ............ one frame: advance, loop, capture start values, apply the eased value
//   sequences ........... driving the parts of a sequence and its callbacks in time order
//   ending .............. completing and killing (by handle, owner, target, all) and callbacks
//   handle operations ... what TweenHandle and Sequence ask of a live tween
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Engine {

namespace {

constexpr double kForever = std::numeric_limits<double>::infinity();
// One below the largest int, so that KillState can add 1 to a loop index without overflow.
constexpr int kMaxLoopIndex = std::numeric_limits<int>::max() - 1;
// A sequence far behind (tiny loops, long frame) replays at most this many loops per step.
constexpr int kMaxCatchUpLoops = 64;
uint32_t g_nextManagerSerial = 1;

std::vector<TweenManager*>& LiveManagers() {
    static std::vector<TweenManager*> managers;
    return managers;
}

// Vector4 keeps x, y, z, w while the Quaternion constructor takes w first; Pack and Unpack must
// stay each other's inverse, since start and end orientations are stored packed.
Quaternion Unpack(const Vector4& v) { return Quaternion(v.w, v.x, v.y, v.z); }
Vector4 Pack(const Quaternion& q) { return Vector4(q.x, q.y, q.z, q.w); }

// Oscillates around 0, first towards +1, decaying linearly to exactly 0 at p = 1. Elasticity
// scales the swings to the far side (0: never passes the start).
float PunchCurve(float p, int vibrato, float elasticity) {
    if (p >= 1) return 0;
    const float cycles = static_cast<float>(std::max(1, vibrato));
    // With vibrato 1 and elasticity 0.5, p = 0.25 gives 0.75 * 1 = 0.75 and p = 0.75 gives 0.25 *
    // -0.5 = -0.125.
    float s = std::sin(2.0f * 3.14159265358979f * cycles * p);
    if (s < 0) s *= elasticity;
    return (1 - p) * s;
}

// A repeatable pseudo-random point in [-1, 1]^3 for shake segment k.
Vector3 ShakePoint(uint32_t seed, uint32_t k) {
    auto hash = [](uint32_t x) {
        x ^= x >> 16;
        x *= 0x7feb352dU;
        x ^= x >> 15;
        x *= 0x846ca68bU;
        x ^= x >> 16;
        return x;
    };
    const uint32_t h = hash(seed * 0x9e3779b9U + k);
    // The low 24 bits span 0 to 16777215; dividing by half of that and subtracting 1 gives -1 to
    // 1. The salt makes the three axes differ.
    auto unit = [&](uint32_t salt) { return static_cast<float>(hash(h + salt) & 0xffffff) / 8388607.5f - 1.0f; };
    return {unit(1), unit(2), unit(3)};
}

void LogCallbackError(const char* what) {
    Log::Error(std::string("Tween callback ended by an exception: ") + what);
}

}  // namespace

// Keeps records from being recycled while tween code (callbacks, getters, setters) may still be
// running on them.
class TweenManager::BusyScope {
public:
    explicit BusyScope(TweenManager& manager) : _manager(manager) { ++_manager._busy; }
    ~BusyScope() {
        // Scopes nest when a callback calls back into the manager; only the outermost one recycles
        // the dead records.
        if (--_manager._busy == 0) _manager.FlushReleases();
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    TweenManager& _manager;
};

TweenManager::TweenManager(const Time& time) : _time(time), _serial(g_nextManagerSerial++) {
    LiveManagers().push_back(this);
}

TweenManager::~TweenManager() {
    auto& managers = LiveManagers();
    managers.erase(std::remove(managers.begin(), managers.end(), this), managers.end());
}

// Handles hold a serial and not a pointer, so one that outlives its manager finds nothing here,
// even if a new manager occupies the same address.
TweenManager* TweenManager::FindBySerial(uint32_t serial) {
    if (serial == 0) return nullptr;
    for (TweenManager* m : LiveManagers())
        if (m->_serial == serial) return m;
    return nullptr;
}

TweenState* TweenManager::Find(uint32_t index, uint32_t generation) {
    // Index 0 stands for no tween throughout: a parent of 0 means top level, an entry index of 0
    // means a callback, and the pool scans start at 1.
    if (index == 0 || index >= _poolSize) return nullptr;
    TweenState& s = At(index);
    return IsCurrent(s, generation) ? &s : nullptr;
}

const TweenState* TweenManager::Find(uint32_t index, uint32_t generation) const {
    if (index == 0 || index >= _poolSize) return nullptr;
    const TweenState& s = At(index);
    return IsCurrent(s, generation) ? &s : nullptr;
}

// ---- pool ----------------------------------------------------------------------------------

TweenState* TweenManager::Allocate(GameObject& owner, TweenKind kind) {
    if (!owner.ActiveInHierarchy() || owner.IsDestroyQueued()) {
        Log::Warning("Tween not started: its owner '" + owner.Path() + "' is inactive or being destroyed");
        return nullptr;
    }
    uint32_t index;
    if (!_free.empty()) {
        index = _free.back();
        _free.pop_back();
    } else {
        index = _poolSize++;
        // Records live in fixed chunks of kChunkMask + 1, so growing the pool never moves one and
        // references held across a callback stay valid.
        if ((index >> kChunkShift) >= _states.size()) {
            _states.push_back(std::make_unique<TweenState[]>(kChunkMask + 1));
            _extras.push_back(std::make_unique<TweenExtras[]>(kChunkMask + 1));
        }
        // Every list holds at most one entry per record: sized here, they never grow in a step.
        _free.reserve(_poolSize);
        _topLevel.reserve(_poolSize);
        _pendingRelease.reserve(_poolSize);
    }
    TweenState& s = At(index);
    // Two fields outlive the reset. The generation keeps handles to the slot's former tween stale,
    // and listed tells whether the index still sits in _topLevel; a second entry would step the
    // tween twice a frame.
    const uint32_t generation = s.generation;
    const bool listed = s.listed;
    s = TweenState{};
    s.generation = generation;
    s.listed = listed;
    s.index = index;
    TweenExtras& x = ExtrasOf(s);
    std::vector<SequenceEntry> entries = std::move(x.entries);
    entries.clear();
    x = TweenExtras{};
    x.entries = std::move(entries);
    // Serials rise with every tween made, which lets Step, Kill and KillAll tell tweens born
    // during their pass from older ones.
    s.serial = _nextSerial++;
    s.alive = true;
    s.kind = kind;
    s.owner = owner.Id();
    if (kind == TweenKind::Sequence) s.ease = Ease::Linear;
    if (!s.listed) {
        s.listed = true;
        _topLevel.push_back(index);
    }
    ++_liveCount;
    return &s;
}

void TweenManager::MarkDead(TweenState& s) {
    // The early return keeps a record from being released twice. No callback runs from here:
    // Finish and KillState take out the ones they want to run beforehand.
    if (!s.alive) return;
    s.alive = false;
    _topLevelStale = true;
    // Raising the generation is what turns outstanding handles stale. On wrap-around it skips 0,
    // the generation of a default-made handle.
    if (++s.generation == 0) s.generation = 1;
    --_liveCount;
    // Parts die with their sequence, nested ones by recursion; a part that ended earlier is no
    // longer found and is passed over.
    if (s.kind == TweenKind::Sequence)
        for (SequenceEntry& e : ExtrasOf(s).entries)
            if (TweenState* part = Find(e.index, e.generation)) MarkDead(*part);
    // Inside a busy scope the record may still be in use further up the call stack, so recycling
    // waits for FlushReleases.
    if (_busy > 0) _pendingRelease.push_back(s.index);
    else Release(s);
}

void TweenManager::Release(TweenState& s) {
    TweenExtras& x = ExtrasOf(s);
    s.set.Reset();
    s.hasOnUpdate = false;
    x.get = nullptr;
    x.onUpdate = nullptr;
    x.onComplete = nullptr;
    x.onKill = nullptr;
    x.entries.clear();
    // Offered for reuse last: a destructor of a capture dropped above may start a tween, which
    // must not land in this half-cleared slot.
    _free.push_back(s.index);
}

void TweenManager::SetOnUpdate(TweenState& s, std::function<void()> callback) {
    s.hasOnUpdate = static_cast<bool>(callback);
    ExtrasOf(s).onUpdate = std::move(callback);
}

void TweenManager::FlushReleases() {
    // Releasing destroys callbacks, whose captures may run code that kills more tweens.
    ++_busy;
    // Walked by index with the size read anew, because kills made by those captures append to this
    // same list while _busy is raised.
    for (size_t i = 0; i < _pendingRelease.size(); ++i) Release(At(_pendingRelease[i]));
    _pendingRelease.clear();
    --_busy;
}

bool TweenManager::OwnerUsable(TweenState& s) {
    // Walking the owner's parents for every tween on every step costs more than the tween's own
    // maths; the answer only changes when some object's activation or destruction does.
    const uint64_t version = GameObject::HierarchyVersion();
    // Only a yes is remembered. After a no the callers mark the tween dead, so the question does
    // not come up again for it.
    if (s.ownerUsableAt == version) return true;
    const auto* owner = static_cast<const GameObject*>(HandleTable::Resolve(s.owner));
    if (!owner || !owner->ActiveInHierarchy()) return false;
    // Destroy() only marks the object it was called on; its subtree goes at the safe point too.
    for (const GameObject* o = owner; o; o = o->Parent())
        if (o->IsDestroyQueued()) return false;
    s.ownerUsableAt = version;
    return true;
}

double TweenManager::FullDurationSec(const TweenState& s) {
    // A zero-length tween ignores its loop count, so even an endless one ends after its delay.
    // Otherwise 0.5 s delay, 2 s duration and 3 loops make 6.5 s.
    if (s.durationSec <= 0) return s.delaySec;
    if (s.loops < 0) return kForever;
    return s.delaySec + static_cast<double>(s.durationSec) * s.loops;
}

void TweenManager::LoopAt(const TweenState& s, double playSec, int& loop, double& localSec, double& progress) {
    const double d = s.durationSec;
    if (d <= 0) {
        loop = 0;
        localSec = 0;
        progress = 1;
    } else if (s.loops >= 0 && playSec >= d * s.loops) {
        // The exact end belongs to the last loop: 2 s played 3 times gives loop 2 with progress 1
        // at 6 s, not loop 3 with progress 0. Earlier boundaries belong to the next loop, so 2 s
        // is loop 1 at progress 0.
        loop = s.loops - 1;
        localSec = d;
        progress = 1;
    } else {
        // At 5 s of 2 s loops this is 2.5, hence loop 2, localSec 1 and progress 0.5.
        const double loops = playSec / d;
        // playSec >= 0, so truncation is floor: no libm call in the common case.
        const double whole = loops < kMaxLoopIndex ? static_cast<double>(static_cast<int>(loops)) : std::floor(loops);
        loop = whole < kMaxLoopIndex ? static_cast<int>(whole) : kMaxLoopIndex;
        localSec = std::min(playSec - whole * d, d);
        // From the same division: a second one (localSec / d) would lengthen every step.
        progress = std::min(loops - whole, 1.0);
    }
}

// ---- creation ------------------------------------------------------------------------------

TweenHandle TweenManager::CreateTweener(GameObject& owner, const void* target, TweenValueMode mode,
                                        TweenValueAccess access, Vector4 endValue, float durationSec) {
    if (!(durationSec >= 0) || !std::isfinite(durationSec))
        throw std::logic_error("Tween duration must be a finite number of seconds >= 0 (got " + std::to_string(durationSec) + ")");
    if (!access.get || !access.set)
        throw std::logic_error("Tween needs both a getter and a setter for its value");
    TweenState* s = Allocate(owner, TweenKind::Tweener);
    if (!s) return {};
    s->mode = mode;
    s->target = target;
    s->durationSec = durationSec;
    TweenExtras& x = ExtrasOf(*s);
    x.given = endValue;
    x.get = std::move(access.get);
    s->set = std::move(access.set);
    // These shapes carry their own fade-out, so they start without the default curve; a later
    // SetEase still applies.
    if (mode == TweenValueMode::Punch || mode == TweenValueMode::Shake) s->ease = Ease::Linear;
    return HandleOf(*s);
}

Sequence TweenManager::CreateSequence(GameObject& owner) {
    TweenState* s = Allocate(owner, TweenKind::Sequence);
    if (!s) return {};
    return Sequence(_serial, s->index, s->generation);
}

void TweenManager::SetShape(const TweenHandle& tween, int vibrato, float elasticity) {
    if (tween._managerSerial != _serial) return;
    if (TweenState* s = Find(tween._index, tween._generation)) {
        TweenExtras& x = ExtrasOf(*s);
        x.vibrato = std::max(1, vibrato);
        x.elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    }
}

// ---- stepping ------------------------------------------------------------------------------

void TweenManager::Step() {
    // Held for the whole pass, so that a record that dies during it is not handed to a new tween
    // while references to it are live.
    BusyScope busy(*this);
    // Tweens made by callbacks from here on wait for the next step. The count alone would not
    // ensure that, because a reused slot may already be in the list.
    _stepFirstSerial = _nextSerial;
    const double scaled = _time.DeltaTime();
    const double real = _time.UnscaledDeltaTime();
    const size_t count = _topLevel.size();
    for (size_t i = 0; i < count; ++i) {
        TweenState& s = At(_topLevel[i]);
        if (!s.alive || s.parent != 0 || s.serial >= _stepFirstSerial) continue;
        // Asked before the pause test, so a paused tween also dies when its owner becomes
        // unusable.
        if (!OwnerUsable(s)) {
            MarkDead(s);
            continue;
        }
        if (!s.playing) continue;
        const uint32_t generation = s.generation;
        try {
            Advance(s, s.unscaled ? real : scaled);
        } catch (const std::exception& e) {
            LogCallbackError(e.what());
            // Exceptions from a getter, setter or OnUpdate arrive here and end this top-level
            // tween, parts included; the pass goes on with the next. The generation tells whether
            // the tween had already died.
            if (IsCurrent(s, generation)) MarkDead(s);
        } catch (...) {
            LogCallbackError("unknown");
            if (IsCurrent(s, generation)) MarkDead(s);
        }
    }
    // Only a death or a placement in a sequence takes an entry off the list; in a frame where
    // neither happened the list is already what the pass would leave.
    if (_topLevelStale) {
        _topLevelStale = false;
        size_t out = 0;
        for (size_t i = 0; i < _topLevel.size(); ++i) {
            TweenState& s = At(_topLevel[i]);
            // Compacts in place, keeping the order. Clearing listed lets Allocate add the slot
            // again when it is reused.
            if (s.alive && s.parent == 0) _topLevel[out++] = s.index;
            else s.listed = false;
        }
        _topLevel.resize(out);
    }
}

void TweenManager::Advance(TweenState& s, double deltaSec) {
    const uint32_t generation = s.generation;
    Goto(s, s.positionSec + deltaSec);
    if (!IsCurrent(s, generation)) return;
    // Goto clamps to the full duration, so the last step lands exactly on it; for an endless tween
    // that is infinity.
    if (s.positionSec >= FullDurationSec(s)) Finish(s);
}

void TweenManager::Goto(TweenState& s, double positionSec) {
    const uint32_t generation = s.generation;
    s.positionSec = std::clamp(positionSec, 0.0, FullDurationSec(s));
    if (!s.started) {
        // Nothing is read or written during the first delay, so the start value is the one found
        // when it ends.
        if (s.positionSec < s.delaySec) return;
        s.started = true;
        CaptureStart(s);
        if (!IsCurrent(s, generation)) return;
    }
    // Negative only for a tween that has started and sits in its delay again, as after a restart
    // or with From(); it holds its start value there.
    const double playSec = std::max(0.0, s.positionSec - s.delaySec);
    if (s.kind == TweenKind::Tweener) {
        int loop;
        double localSec, progress;
        LoopAt(s, playSec, loop, localSec, progress);
        ApplyValue(s, loop, progress);
    } else {
        DriveSequence(s, playSec);
    }
    if (!IsCurrent(s, generation) || !s.hasOnUpdate) return;
    // Called from a moved-out copy, so the callback may replace or kill its own tween.
    TweenExtras& x = ExtrasOf(s);
    std::function<void()> callback = std::move(x.onUpdate);
    s.hasOnUpdate = false;  // as while it had none: a nested step of this tween skips it
    callback();
    if (IsCurrent(s, generation) && !x.onUpdate) SetOnUpdate(s, std::move(callback));
}

void TweenManager::CaptureStart(TweenState& s) {
    TweenExtras& x = ExtrasOf(s);
    if (s.kind == TweenKind::Sequence) {
        x.currentLoop = 0;
        // Below 0 so that callbacks placed at 0 fall inside the first step's window; with 0 the
        // test fromSec < startSec would fail for them.
        x.prevLocalSec = -1;
        return;
    }
    if (s.isFrom) return;  // From() captured already
    const Vector4 current = x.get();
    switch (s.mode) {
        case TweenValueMode::Lerp:
            s.start = current;
            // From 3 with a given 2, a relative tween ends at 5 with change 2, an absolute one
            // ends at 2 with change -1.
            x.end = s.relative ? current + x.given : x.given;
            s.change = x.end - s.start;
            break;
        case TweenValueMode::RotateFast: {
            const Quaternion from = glm::normalize(Unpack(current));
            const Vector3 euler = EulerFromQuaternion(from);
            s.start = Pack(from);
            // Here change holds the end orientation itself, not a difference, because ShapedValue
            // interpolates between two quaternions.
            s.change = Pack(QuaternionFromEuler(s.relative ? euler + Vector3(x.given) : Vector3(x.given)));
            break;
        }
        case TweenValueMode::RotateEuler:
            s.start = Vector4(EulerFromQuaternion(Unpack(current)), 0);
            x.end = s.relative ? s.start + x.given : x.given;
            s.change = x.end - s.start;
            break;
        case TweenValueMode::RotateLocalAxisAdd:
            s.start = Pack(glm::normalize(Unpack(current)));
            s.change = x.given;
            break;
        case TweenValueMode::Punch:
        case TweenValueMode::Shake:
            s.start = current;
            s.change = x.given;
            break;
    }
}

void TweenManager::ApplyValue(TweenState& s, int loop, double progress) {
    // A yoyo mirrors odd loops before easing, so the way back retraces the same curve: progress
    // 0.25 in loop 1 evaluates at 0.75.
    const double p = s.loopType == LoopType::Yoyo && (loop & 1) ? 1.0 - progress : progress;
    const float e = EaseEvaluate(s.ease, static_cast<float>(p));
    // Incremental loops pile up whole changes: start 10, change 4, loop 2, eased 0.5 give 10 + 4 *
    // 2.5 = 20.
    const float add = s.loopType == LoopType::Incremental ? static_cast<float>(loop) : 0.0f;
    // A plain value is most tweens: computed here, the rest out of line.
    s.set(s.mode == TweenValueMode::Lerp ? s.start + s.change * (e + add) : ShapedValue(s, e, add));
}

Vector4 TweenManager::ShapedValue(const TweenState& s, float e, float add) const {
    switch (s.mode) {
        case TweenValueMode::Lerp:
            break;
        case TweenValueMode::RotateFast:
            return Pack(glm::slerp(Unpack(s.start), Unpack(s.change), e));
        case TweenValueMode::RotateEuler:
            return Pack(QuaternionFromEuler(Vector3(s.start) + Vector3(s.change) * (e + add)));
        case TweenValueMode::RotateLocalAxisAdd:
            // Multiplying on the right turns about the object's own axes as they were at the
            // start.
            return Pack(Unpack(s.start) * QuaternionFromEuler(Vector3(s.change) * (e + add)));
        case TweenValueMode::Punch: {
            const TweenExtras& x = ExtrasOf(s);
            return s.start + s.change * PunchCurve(e, x.vibrato, x.elasticity);
        }
        case TweenValueMode::Shake: {
            if (e >= 1) return s.start;
            const float segments = static_cast<float>(std::max(1, ExtrasOf(s).vibrato));
            // With vibrato 10 and e = 0.25 this is 2.5: halfway between points 2 and 3, scaled by
            // the remaining 0.75. Seeding by serial gives each tween its own path, the same on
            // every replay.
            const float at = e * segments;
            const auto k = static_cast<uint32_t>(at);
            const auto seed = static_cast<uint32_t>(s.serial);
            const Vector3 offset = glm::mix(ShakePoint(seed, k), ShakePoint(seed, k + 1), at - static_cast<float>(k));
            return s.start + Vector4(offset * Vector3(s.change) * (1 - e), 0);
        }
    }
    return s.start + s.change * (e + add);
}

// ---- sequences -----------------------------------------------------------------------------

void TweenManager::DriveSequence(TweenState& s, double playSec) {
    const uint32_t generation = s.generation;
    TweenExtras& x = ExtrasOf(s);
    if (s.durationSec <= 0) {
        // The first pass runs from -1 to 0 and fires what sits at 0; later ones run from 0 to 0
        // and fire no callback again.
        const double from = x.prevLocalSec;
        x.prevLocalSec = 0;
        DriveParts(s, from, 0);
        return;
    }
    int loop;
    double localSec, progress;
    LoopAt(s, playSec, loop, localSec, progress);
    if (loop - x.currentLoop > kMaxCatchUpLoops) {
        // Skip whole pairs of loops, so a yoyo keeps its direction.
        x.currentLoop += ((loop - x.currentLoop) - kMaxCatchUpLoops) & ~1;
    }
    while (x.currentLoop < loop) {
        // Each loop passed is played to its end before the next begins. A 1 s loop stepped from
        // 0.9 to 2.3 finishes loop 0, plays all of loop 1 and enters loop 2 at 0.3.
        DriveLoopTo(s, s.durationSec);
        if (!IsCurrent(s, generation)) return;
        ++x.currentLoop;
        BeginLoop(s);
        if (!IsCurrent(s, generation)) return;
    }
    // Going back across loops only happens to a looping sequence nested in a yoyo; it resumes
    // in the earlier loop without replaying the ones in between.
    if (x.currentLoop > loop) x.currentLoop = loop;
    DriveLoopTo(s, localSec);
}

void TweenManager::DriveLoopTo(TweenState& s, double localSec) {
    TweenExtras& x = ExtrasOf(s);
    const double d = s.durationSec;
    double u = (s.loopType == LoopType::Yoyo && (x.currentLoop & 1)) ? d - localSec : localSec;
    // Back and Elastic curves leave 0..1, so the eased time is held within the timeline. The
    // divisor is above 0 here, since DriveSequence deals with an empty duration before calling
    // this.
    if (s.ease != Ease::Linear) u = std::clamp(static_cast<double>(EaseEvaluate(s.ease, static_cast<float>(u / d))) * d, 0.0, d);
    const double from = x.prevLocalSec;
    // Stored first: a callback that completes this sequence continues from here, not again.
    x.prevLocalSec = u;
    DriveParts(s, from, u);
}

void TweenManager::DriveParts(TweenState& s, double fromSec, double toSec) {
    const uint32_t generation = s.generation;
    // Placing parts after the sequence has begun is refused, so `entries` is fixed here.
    std::vector<SequenceEntry>& entries = ExtrasOf(s).entries;
    if (toSec >= fromSec) {
        for (size_t i = 0; i < entries.size(); ++i) {
            SequenceEntry& e = entries[i];
            if (e.index == 0) {
                // The window excludes its start and includes its end, so a callback exactly on a
                // step boundary fires once: at 2, steps 1..2 and 2..3 fire it in the first only.
                if (fromSec < e.startSec && e.startSec <= toSec && e.callback) {
                    InvokeCallback(e.callback, &s, generation);
                    if (!IsCurrent(s, generation)) return;
                }
                continue;
            }
            TweenState* part = Find(e.index, e.generation);
            if (!part) continue;
            if (!OwnerUsable(*part)) {
                MarkDead(*part);
                continue;
            }
            const double partTo = toSec - e.startSec;
            if (partTo < 0) continue;
            const double span = FullDurationSec(*part);
            // Already at its end before this window and done for this loop, so driving it again
            // would only rewrite its end value. A zero-length part at 0 is not done when a yoyo
            // comes forward again, hence the second test.
            if (fromSec - e.startSec >= span && part->completedInLoop) continue;
            const uint32_t partGeneration = part->generation;
            Goto(*part, std::min(partTo, span));
            if (!IsCurrent(s, generation)) return;
            if (!IsCurrent(*part, partGeneration)) continue;
            if (partTo >= span && !part->completedInLoop) {
                // Set before the callback, so a nested drive cannot run it twice. The part stays
                // alive, since another loop or a yoyo may play it again.
                part->completedInLoop = true;
                if (std::function<void()>& onComplete = ExtrasOf(*part).onComplete) {
                    InvokeCallback(onComplete, part, partGeneration);
                    if (!IsCurrent(s, generation)) return;
                }
            }
        }
    } else {
        // Backwards (yoyo): parts unwind in reverse order; callbacks only fire going forwards.
        for (size_t i = entries.size(); i-- > 0;) {
            SequenceEntry& e = entries[i];
            if (e.index == 0) continue;
            TweenState* part = Find(e.index, e.generation);
            // A part that never started has written nothing and holds no start value to return to.
            if (!part || !part->started) continue;
            if (!OwnerUsable(*part)) {
                MarkDead(*part);
                continue;
            }
            const double partFrom = fromSec - e.startSec;
            const double partTo = toSec - e.startSec;
            const double span = FullDurationSec(*part);
            // Untouched by this window: it was already back at its start, or the window still lies
            // after its end.
            if (partFrom <= 0 || partTo >= span) continue;
            Goto(*part, std::max(partTo, 0.0));
            if (!IsCurrent(s, generation)) return;
        }
    }
}

void TweenManager::BeginLoop(TweenState& s) {
    TweenExtras& x = ExtrasOf(s);
    if (s.loopType == LoopType::Yoyo) {
        // The turning point is where the next loop begins, so the parts keep their positions and
        // may only report completion anew.
        for (SequenceEntry& e : x.entries)
            if (TweenState* part = Find(e.index, e.generation)) part->completedInLoop = false;
        return;
    }
    RewindParts(s);
    x.prevLocalSec = -1;
}

void TweenManager::RewindParts(TweenState& s) {
    const uint32_t generation = s.generation;
    std::vector<SequenceEntry>& entries = ExtrasOf(s).entries;
    // Reverse order matters when parts share a value: the earliest is rewound last, and its start
    // value is the one that remains.
    for (size_t i = entries.size(); i-- > 0;) {
        SequenceEntry& e = entries[i];
        if (TweenState* part = Find(e.index, e.generation)) Rewind(*part);
        if (!IsCurrent(s, generation)) return;
    }
}

void TweenManager::Rewind(TweenState& s) {
    s.positionSec = 0;
    s.completedInLoop = false;
    // The started flag is left set, so captured start values survive and a replay does not read
    // the value again.
    if (!s.started) return;
    if (s.kind == TweenKind::Sequence) {
        TweenExtras& x = ExtrasOf(s);
        x.currentLoop = 0;
        x.prevLocalSec = -1;
        RewindParts(s);
    } else {
        ApplyValue(s, 0, StartProgress(s));
    }
}

// ---- ending --------------------------------------------------------------------------------

void TweenManager::Finish(TweenState& s) {
    // Asked again because the tween's last setter or callback may have disabled its own owner or
    // queued its destruction; then no callback runs.
    if (!OwnerUsable(s)) {
        MarkDead(s);
        return;
    }
    TweenExtras& x = ExtrasOf(s);
    std::function<void()> onComplete = std::move(x.onComplete);
    std::function<void()> onKill = std::move(x.onKill);
    // Dead before the callbacks run, so inside them the handle is stale and a kill by target does
    // not meet this tween.
    MarkDead(s);
    if (onComplete) InvokeCallback(onComplete, nullptr, 0);
    if (onKill) InvokeCallback(onKill, nullptr, 0);
}

void TweenManager::InvokeCallback(std::function<void()>& callback, TweenState* owner, uint32_t generation) {
    // A callback may replace itself or kill its own tween; it runs from a moved-out copy.
    std::function<void()> running = std::move(callback);
    try {
        running();
    } catch (const std::exception& e) {
        LogCallbackError(e.what());
    } catch (...) {
        LogCallbackError("unknown");
    }
    // Put back for the next loop unless the tween died or the callback installed a new one. With a
    // null owner it is used once and dropped.
    if (owner && IsCurrent(*owner, generation) && !callback) callback = std::move(running);
}

void TweenManager::KillState(TweenState& s, bool complete) {
    BusyScope busy(*this);
    const uint32_t generation = s.generation;
    if (complete) {
        if (s.loops < 0 && s.durationSec > 0) {
            // An endless loop ends with the loop it is in.
            int loop;
            double localSec, progress;
            LoopAt(s, std::max(0.0, s.positionSec - s.delaySec), loop, localSec, progress);
            // Stopped at 5 s, a 2 s endless tween is in loop 2, gets 3 loops and jumps to 6 s.
            s.loops = loop + 1;
        }
        Goto(s, FullDurationSec(s));
        if (!IsCurrent(s, generation)) return;
        if (s.parent != 0 && s.completedInLoop) {
            // Its sequence already ran its OnComplete in this loop.
            ExtrasOf(s).onComplete = nullptr;
        }
        Finish(s);
        return;
    }
    std::function<void()> onKill = std::move(ExtrasOf(s).onKill);
    MarkDead(s);
    if (onKill) InvokeCallback(onKill, nullptr, 0);
}

void TweenManager::KillOwnedBy(const GameObject& owner) {
    if (_liveCount == 0) return;
    const ObjectId id = owner.Id();
    for (uint32_t i = 1; i < _poolSize; ++i) {
        TweenState& s = At(i);
        // Parts are matched by their own owner, so one may die here while its sequence, owned by
        // another object, goes on.
        if (s.alive && s.owner == id) MarkDead(s);
    }
}

int TweenManager::Kill(const void* target, bool complete) {
    BusyScope busy(*this);
    const uint64_t lastSerial = _nextSerial - 1;  // tweens made by callbacks of this pass survive it
    const uint32_t count = _poolSize;
    int killed = 0;
    for (uint32_t i = 1; i < count; ++i) {
        TweenState& s = At(i);
        if (!s.alive || s.target != target || s.serial > lastSerial) continue;
        KillState(s, complete);
        ++killed;
    }
    return killed;
}

bool TweenManager::IsTweening(const void* target) const {
    if (_liveCount == 0) return false;
    for (uint32_t i = 1; i < _poolSize; ++i) {
        const TweenState& s = At(i);
        if (s.alive && s.target == target) return true;
    }
    return false;
}

int TweenManager::KillAll(bool complete) {
    BusyScope busy(*this);
    const uint64_t lastSerial = _nextSerial - 1;
    const uint32_t count = _poolSize;
    int killed = 0;
    for (uint32_t i = 1; i < count; ++i) {
        TweenState& s = At(i);
        // Parts end with their top-level sequence and are not counted separately.
        if (!s.alive || s.parent != 0 || s.serial > lastSerial) continue;
        KillState(s, complete);
        ++killed;
    }
    return killed;
}

// ---- handle operations ---------------------------------------------------------------------

void TweenManager::RequireTopLevel(const TweenState& s, const char* operation) {
    if (s.parent != 0)
        throw std::logic_error(std::string("Tween ") + operation +
                               ": this tween is part of a sequence and is driven by it; control the sequence instead");
}

void TweenManager::RestartState(TweenState& s) {
    RequireTopLevel(s, "Restart");
    BusyScope busy(*this);
    s.playing = true;
    // The position returns to 0, so the delay runs again.
    Rewind(s);
}

void TweenManager::ApplyFrom(TweenState& s) {
    if (s.kind == TweenKind::Sequence)
        throw std::logic_error("From() is for tweens of a value, not for sequences");
    if (s.mode != TweenValueMode::Lerp && s.mode != TweenValueMode::RotateFast && s.mode != TweenValueMode::RotateEuler)
        throw std::logic_error("From() is not available for punch, shake or LocalAxisAdd rotation tweens");
    if (s.started && !s.isFrom)
        throw std::logic_error("From() must be called right after the tween is made, before it first runs");
    BusyScope busy(*this);
    const uint32_t generation = s.generation;
    TweenExtras& x = ExtrasOf(s);
    // Read only the first time; a second call, as from SetRelative, must not take the already
    // moved value for the end.
    if (!s.isFrom) {
        // The current value becomes the end; the given value the start.
        const Vector4 current = x.get();
        if (!IsCurrent(s, generation)) return;
        if (s.mode == TweenValueMode::RotateFast) s.change = Pack(glm::normalize(Unpack(current)));  // the end orientation
        else if (s.mode == TweenValueMode::RotateEuler) x.end = Vector4(EulerFromQuaternion(Unpack(current)), 0);
        else x.end = current;
        s.isFrom = true;
        // Marks the start as captured, so Goto holds the given value during the delay instead of
        // waiting.
        s.started = true;
    }
    if (s.mode == TweenValueMode::RotateFast) {
        const Vector3 endEuler = EulerFromQuaternion(Unpack(s.change));
        s.start = Pack(QuaternionFromEuler(s.relative ? endEuler + Vector3(x.given) : Vector3(x.given)));
    } else {
        // With 10 current and 3 given the tween runs from 3 to 10; as an offset it runs from 13 to
        // 10.
        s.start = s.relative ? x.end + x.given : x.given;
        s.change = x.end - s.start;
    }
    ApplyValue(s, 0, StartProgress(s));
}

void TweenManager::RequireBuildable(const TweenState& sequence) {
    // A sequence in its delay is not started yet but has a position above 0, so both are tested.
    if (sequence.started || sequence.positionSec > 0)
        throw std::logic_error("Sequence: place every part before the sequence first runs (it first runs at the next tween step of the frame loop)");
}

bool TweenManager::Place(TweenState& sequence, const TweenHandle* part, std::function<void()> callback,
                         double atSec, bool first) {
    if (!(atSec >= 0) || !std::isfinite(atSec))
        throw std::logic_error("Sequence: a part's time must be a finite number of seconds >= 0");
    RequireBuildable(sequence);
    SequenceEntry entry;
    entry.startSec = atSec;
    if (part) {
        TweenState* s = PartToPlace(sequence, *part);
        if (!s) return false;  // stale: nothing to place
        s->parent = sequence.index;
        // From now on Step skips the tween because of its parent; the flag has the list entry
        // removed.
        _topLevelStale = true;
        entry.index = s->index;
        entry.generation = s->generation;
    } else {
        entry.callback = std::move(callback);
    }
    auto byStart = [](const SequenceEntry& a, const SequenceEntry& b) { return a.startSec < b.startSec; };
    std::vector<SequenceEntry>& entries = ExtrasOf(sequence).entries;
    // Entries stay sorted by start. Equal times keep call order because a new entry goes after its
    // equals; only Prepend puts its part in front of others at 0.
    auto at = first ? std::lower_bound(entries.begin(), entries.end(), entry, byStart)
                    : std::upper_bound(entries.begin(), entries.end(), entry, byStart);
    entries.insert(at, std::move(entry));
    return true;
}

double TweenManager::SpanOf(const TweenHandle& part) const {
    // A foreign tween gets 0 and not -1, so the caller goes on to Place, which throws; -1 would
    // drop it silently.
    if (part._managerSerial != _serial) return part._managerSerial == 0 ? -1.0 : 0.0;
    const TweenState* s = Find(part._index, part._generation);
    return s ? FullDurationSec(*s) : -1.0;
}

TweenState* TweenManager::PartToPlace(const TweenState& sequence, const TweenHandle& part) {
    if (part._managerSerial == 0) return nullptr;
    if (part._managerSerial != _serial) throw std::logic_error("Sequence: the tween belongs to another runtime");
    TweenState* s = Find(part._index, part._generation);
    if (!s) return nullptr;
    if (s == &sequence) throw std::logic_error("Sequence: a sequence cannot contain itself");
    // Walks up the parents, because a cycle would make driving the parts recurse without end.
    for (uint32_t p = sequence.parent; p != 0; p = At(p).parent)
        if (p == s->index) throw std::logic_error("Sequence: a sequence cannot contain one of the sequences it is part of");
    if (s->parent != 0) throw std::logic_error("Sequence: this tween is already part of a sequence");
    // The position is tested and not the started flag, since From() sets that flag at once and
    // such a tween may still be placed.
    if (s->positionSec > 0) throw std::logic_error("Sequence: this tween has already run; place a fresh tween");
    if (FullDurationSec(*s) == kForever) throw std::logic_error("Sequence: a tween that loops forever cannot be part of a sequence");
    return s;
}

}  // namespace Engine

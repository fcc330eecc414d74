#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/Sequence.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenState.h"

namespace Engine {

class GameObject;
class Time;

// Owns every tween and sequence of one Runtime and steps them in the frame's StepTweens step:
// scaled tweens by DeltaTime, unscaled ones by UnscaledDeltaTime. Tweens live in a pool; making
// one may allocate (its callbacks), stepping never does. A tween dies, without any callback,
// when its owner is destroyed, queued for destruction or leaves the active hierarchy.
// Callbacks may make and kill tweens, their own included: records are only recycled once no
// tween code is running, and tweens made during a step first run on the next one.
class TweenManager {
public:
    explicit TweenManager(const Time& time);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    void Step();
    // Kills, without completing and without callbacks, every tween whose owner is this object.
    void KillOwnedBy(const GameObject& owner);
    // Live tweens and sequences, parts of sequences included.
    size_t ActiveCount() const { return _liveCount; }

    // The factories of Engine::Tweens build on these. An inactive owner gets a stale handle
    // (and a warning): a tween on it would be killed before it ever ran.
    TweenHandle CreateTweener(GameObject& owner, const void* target, TweenValueMode mode,
                              TweenValueAccess access, Vector4 endValue, float durationSec);
    Sequence CreateSequence(GameObject& owner);
    // Oscillations of a punch or shake tween (vibrato >= 1, elasticity clamped to 0..1).
    void SetShape(const TweenHandle& tween, int vibrato, float elasticity);

    // Returns how many were killed. Parts of sequences match too; they stop inside their
    // sequence, which plays on.
    int Kill(const void* target, bool complete = false);
    bool IsTweening(const void* target) const;
    int KillAll(bool complete = false);

private:
    friend class TweenHandle;
    friend class Sequence;
    class BusyScope;

    static TweenManager* FindBySerial(uint32_t serial);
    TweenState* Find(uint32_t index, uint32_t generation);
    const TweenState* Find(uint32_t index, uint32_t generation) const;
    TweenHandle HandleOf(const TweenState& state) const { return TweenHandle(_serial, state.index, state.generation); }
    bool IsCurrent(const TweenState& state, uint32_t generation) const { return state.alive && state.generation == generation; }

    // Records live in chunks that never move, so references to them survive the pool's growth.
    static constexpr uint32_t kChunkShift = 6;
    static constexpr uint32_t kChunkMask = (1u << kChunkShift) - 1;
    TweenState& At(uint32_t index) { return _states[index >> kChunkShift][index & kChunkMask]; }
    const TweenState& At(uint32_t index) const { return _states[index >> kChunkShift][index & kChunkMask]; }
    TweenExtras& ExtrasOf(const TweenState& state) { return _extras[state.index >> kChunkShift][state.index & kChunkMask]; }
    const TweenExtras& ExtrasOf(const TweenState& state) const { return _extras[state.index >> kChunkShift][state.index & kChunkMask]; }
    void SetOnUpdate(TweenState& state, std::function<void()> callback);

    TweenState* Allocate(GameObject& owner, TweenKind kind);
    void MarkDead(TweenState& state);
    void Release(TweenState& state);
    void FlushReleases();
    // Caches a positive answer in the state until the object hierarchy next changes.
    static bool OwnerUsable(TweenState& state);
    static double FullDurationSec(const TweenState& state);
    // The loop at playSec, the time into it and the progress through it (0..1; a tween of no
    // duration is at 1).
    static void LoopAt(const TweenState& state, double playSec, int& loop, double& localSec, double& progress);
    static double StartProgress(const TweenState& state) { return state.durationSec > 0 ? 0.0 : 1.0; }

    void Advance(TweenState& state, double deltaSec);
    void Goto(TweenState& state, double positionSec);
    void CaptureStart(TweenState& state);
    void ApplyValue(TweenState& state, int loop, double progress);
    // The value of a rotation, punch or shake at eased progress e.
    Vector4 ShapedValue(const TweenState& state, float e, float add) const;
    void DriveSequence(TweenState& sequence, double playSec);
    void DriveLoopTo(TweenState& sequence, double localSec);
    void DriveParts(TweenState& sequence, double fromSec, double toSec);
    void BeginLoop(TweenState& sequence);
    void RewindParts(TweenState& sequence);
    void Rewind(TweenState& state);
    void Finish(TweenState& state);
    void InvokeCallback(std::function<void()>& callback, TweenState* owner, uint32_t generation);

    // Handle operations.
    void KillState(TweenState& state, bool complete);
    void RestartState(TweenState& state);
    void ApplyFrom(TweenState& state);
    // Validates and places a part (a tween, or a callback when part is null). False when the
    // tween's handle is stale.
    bool Place(TweenState& sequence, const TweenHandle* part, std::function<void()> callback, double atSec, bool first);
    // Length of a tween placed as a part (delay and loops included); < 0 when its handle is stale.
    double SpanOf(const TweenHandle& part) const;
    TweenState* PartToPlace(const TweenState& sequence, const TweenHandle& part);
    static void RequireBuildable(const TweenState& sequence);
    static void RequireTopLevel(const TweenState& state, const char* operation);

    const Time& _time;
    uint32_t _serial;
    std::vector<std::unique_ptr<TweenState[]>> _states;   // index 0 unused
    std::vector<std::unique_ptr<TweenExtras[]>> _extras;  // the same indices
    uint32_t _poolSize = 1;
    std::vector<uint32_t> _free;
    std::vector<uint32_t> _topLevel;    // stepping order: creation order
    std::vector<uint32_t> _pendingRelease;
    size_t _liveCount = 0;
    int _busy = 0;
    uint64_t _stepFirstSerial = 0;  // tweens from this serial on were made during the current step
    bool _topLevelStale = false;  // _topLevel may hold dead tweens or sequence parts
    uint64_t _nextSerial = 1;
};

}  // namespace Engine

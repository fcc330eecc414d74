#pragma once
#include <cstdint>

namespace Engine {

// What happens when a looping tween reaches its end: start over, play backwards, or start over
// from where it ended (each loop adds the change once more).
enum class LoopType : uint8_t { Restart, Yoyo, Incremental };

// How a rotation tween travels. Fast: the shortest way between the two orientations.
// FastBeyond360: interpolates the Euler angles, so a turn of 540 degrees really turns that far.
// LocalAxisAdd: adds the given Euler angles about the object's own axes, on top of its rotation.
enum class RotateMode : uint8_t { Fast, FastBeyond360, LocalAxisAdd };

}  // namespace Engine

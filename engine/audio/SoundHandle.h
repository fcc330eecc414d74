#pragma once
#include <cstdint>

namespace Engine {

// A versioned reference to one playing voice of an AudioMixer. It goes stale when the voice ends,
// is stopped or is stolen; every mixer operation on a stale handle does nothing.
struct SoundHandle {
    uint32_t slot = 0;  // 0 is never a voice: the null handle
    uint32_t generation = 0;

    bool IsNull() const { return slot == 0; }
    friend bool operator==(const SoundHandle&, const SoundHandle&) = default;
};

}  // namespace Engine

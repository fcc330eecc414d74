#pragma once
#include <cstddef>

namespace Engine {

// The mixer's buses. Each has its own volume under the master volume; the player's settings set
// Music and Sound, the interface sounds follow Sound unless the game chooses otherwise.
enum class AudioChannel { Music = 0, Sound = 1, Interface = 2 };

inline constexpr size_t AudioChannelCount = 3;

}  // namespace Engine

#pragma once
#include <memory>
#include <vector>

namespace Engine {
class AudioClip;
}

namespace Common::GameLogic::DefaultMode::ObjectSystem {

// The bubbles' press sounds: a few pop variations from the engine's Synthesiser, rendered once per
// output sample rate and shared by every board. Empty when the current runtime has no AudioSystem
// (headless runs stay silent and render nothing).
class BubblePopSounds {
public:
    static constexpr int Variations = 6;
    // A fixed seed: the same pops in every run, so players hear a familiar board.
    static constexpr unsigned long long Seed = 0x504F50u;

    static std::vector<std::shared_ptr<const Engine::AudioClip>> Clips();
};

}  // namespace Common::GameLogic::DefaultMode::ObjectSystem

/*
 * Renders the pop clips the first time an output rate is asked for and gives later callers with
 * that rate the same shared clips.
 */
#include "game/modes/classic/BubblePopSounds.h"

#include <map>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/Synthesiser.h"
#include "engine/core/Runtime.h"

namespace Common::GameLogic::DefaultMode::ObjectSystem {

std::vector<std::shared_ptr<const Engine::AudioClip>> BubblePopSounds::Clips() {
    if (!Engine::Runtime::HasCurrent()) return {};
    auto* audio = dynamic_cast<Engine::AudioSystem*>(Engine::Runtime::Current().Audio());
    if (!audio) return {};
    static std::map<int, std::vector<std::shared_ptr<const Engine::AudioClip>>> cache;
    const int rate = audio->Mixer().SampleRateHz();
    // operator[] adds an empty list for a new rate, so an empty list means "not rendered yet".
    auto& clips = cache[rate];
    if (clips.empty()) {
        Engine::Synthesiser synth(Seed, rate);
        const char* names[] = {"pop_soft", "pop_round", "pop_bright"};
        // i % 3 goes round the names: variations 0 and 3 are both pop_soft.
        for (int i = 0; i < Variations; ++i) clips.push_back(synth.Render(names[i % 3]));
    }
    return clips;
}

}  // namespace Common::GameLogic::DefaultMode::ObjectSystem

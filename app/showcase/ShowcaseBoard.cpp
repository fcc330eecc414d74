/*
 * Keeps the press record of the showcase board and makes its sound. Awake renders a few pops if
 * the runtime has an AudioSystem, Press updates the record and plays one of them, and State
 * reports the record as JSON. Sound is optional throughout: without it the pops stay empty and
 * counting works the same.
 */
#include "app/showcase/ShowcaseBoard.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/Synthesiser.h"
#include "engine/core/Runtime.h"

namespace App {

namespace {

// Null when no runtime is current, when it has no audio, or when its audio is of another type.
Engine::AudioSystem* CurrentAudio() {
    if (!Engine::Runtime::HasCurrent()) return nullptr;
    return dynamic_cast<Engine::AudioSystem*>(Engine::Runtime::Current().Audio());
}

}  // namespace

ShowcaseBoard::ShowcaseBoard(int bubbleCount) {
    if (bubbleCount <= 0) throw std::logic_error("ShowcaseBoard needs at least one bubble");
    // The size of this vector is also the board's bubble count.
    _everPressed.assign(static_cast<size_t>(bubbleCount), false);
}

void ShowcaseBoard::Awake() {
    // Rendered once at scene build, so a press costs a voice and nothing else. Without sound
    // output there is nothing to render for.
    Engine::AudioSystem* audio = CurrentAudio();
    if (!audio) return;
    // The seed is drawn from the runtime's generator, so the pops follow the run's seed.
    Engine::Synthesiser synth(Engine::Runtime::Current().Rng().Engine()(), audio->Mixer().SampleRateHz());
    const char* names[] = {"pop_soft", "pop_round", "pop_bright", "pop_round"};
    for (int i = 0; i < PopVariations; ++i) _pops.push_back(synth.Render(names[i % 4]));
}

void ShowcaseBoard::Press(int index) {
    if (index < 0 || index >= BubbleCount())
        throw std::logic_error("ShowcaseBoard::Press: bubble " + std::to_string(index) + " is not on a board of " +
                               std::to_string(BubbleCount()) + "; give each bubble its index on this board");
    ++_presses;
    _everPressed[static_cast<size_t>(index)] = true;
    PlayPop();
}

bool ShowcaseBoard::WasPressed(int index) const {
    // Unlike Press, an index outside the board is simply answered with false.
    return index >= 0 && index < BubbleCount() && _everPressed[static_cast<size_t>(index)];
}

void ShowcaseBoard::SetPopVolume(float volume) { _popVolume = std::clamp(volume, 0.0f, 1.0f); }

nlohmann::json ShowcaseBoard::State() const {
    nlohmann::json pressed = nlohmann::json::array();
    for (int i = 0; i < BubbleCount(); ++i)
        if (_everPressed[static_cast<size_t>(i)]) pressed.push_back(i);
    return {{"presses", _presses}, {"pressed", std::move(pressed)}};
}

void ShowcaseBoard::PlayPop() {
    Engine::AudioSystem* audio = CurrentAudio();
    if (!audio || _pops.empty()) return;
    // The modulo below keeps the index valid whatever the draw: with 4 pops, a 4 would wrap to 0.
    const auto pick = static_cast<size_t>(Engine::Runtime::Current().Rng().Range(0, static_cast<int>(_pops.size())));
    audio->Mixer().Play(_pops[pick % _pops.size()], Engine::AudioChannel::Sound, _popVolume);
}

}  // namespace App

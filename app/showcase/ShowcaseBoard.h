#pragma once
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"

namespace Engine {
class AudioClip;
}

namespace App {

// The showcase's bubble board: counts presses, remembers which bubbles have been pressed at least
// once and plays a pop for each press through the runtime's AudioSystem, when it has one (a
// headless run has none and stays silent).
class ShowcaseBoard : public Engine::Component {
public:
    // How many pop variations are rendered up front; each press picks one at random.
    static constexpr int PopVariations = 4;

    explicit ShowcaseBoard(int bubbleCount);

    void Awake() override;
    bool TakesUpdates() const override { return false; }

    // Called by a bubble as it goes down. An index outside the board is a programmer error.
    void Press(int index);

    int Presses() const { return _presses; }
    int BubbleCount() const { return static_cast<int>(_everPressed.size()); }
    bool WasPressed(int index) const;
    // The pops' loudness, 0..1 (clamped).
    float PopVolume() const { return _popVolume; }
    void SetPopVolume(float volume);
    // {"presses": N, "pressed": [indices pressed at least once, ascending]}
    nlohmann::json State() const;

private:
    void PlayPop();

    int _presses = 0;
    float _popVolume = 0.8f;
    std::vector<bool> _everPressed;
    std::vector<std::shared_ptr<const Engine::AudioClip>> _pops;
};

}  // namespace App

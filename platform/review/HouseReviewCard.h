#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Engine {
class Label;
}

namespace Platform {

// The "Rate PopBoard" card: five stars (a tap picks a rating and lights the stars up to it),
// "Not now" and "Rate". Drawn above the game's screens on its own canvas; hidden until Open.
class HouseReviewCard : public Engine::Component {
public:
    static constexpr int SortingOrder = 2800;
    static constexpr int StarCount = 5;

    // Builds the card on its own persistent canvas; `answer` gets the stars (0: not now).
    static HouseReviewCard& Create(std::function<void(int)> answer);
    void Open();
    void Close();
    bool IsOpen() const;
    int PickedStars() const { return _picked; }
    void Pick(int stars);

private:
    void Build();
    void Submit();

    std::function<void(int)> _answer;
    std::vector<Engine::Handle<Engine::Label>> _stars;
    Engine::Handle<Engine::GameObject> _screen;
    Engine::Handle<Engine::GameObject> _rateButton;
    int _picked = 0;
};

}  // namespace Platform

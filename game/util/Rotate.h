#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

// Spins its object about the vertical axis at 100 degrees a second of game time, from the
// rotation it had when it started (decoration).
class Rotate : public Engine::Component {
public:
    static constexpr float DegreesPerSec = 100.0f;

    void Start() override;
    void Update() override;

private:
    Engine::Vector3 _eulerDegrees{0.0f};  // taken at start; Y grows each frame
};

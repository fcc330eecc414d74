#pragma once

namespace Engine {
class World;
}

namespace Game::Scenes {

// The home scene "game_universal": the bootstrap of the long-lived managers, the camera and light
// over a soft backdrop, the content transform that stands the board upright facing the camera,
// the canvas with the screen controller, the toast on top of everything, and the Classic game
// (object pool, score and level controllers, loading controller and FidgetGame, which the game
// manager starts one frame after the scene loads).
class ClassicScene {
public:
    // Camera framing: the board fills the middle of the portrait screen, between the top bar and
    // level panel and the bottom controls.
    static constexpr float CameraDistance = 19.0f;
    static constexpr float FieldOfViewDeg = 40.0f;
    static constexpr float BoardCentreY = -0.15f;
    static constexpr float BoardScale = 0.76f;
    // Where the loading screen waits for the set-up, and its start value.
    static constexpr float FakeTimeValueSec = 2.0f;
    static constexpr float FakeTimeStopValueSec = 1.9f;
    static constexpr float StartSliderValue = 0.1f;

    static void Build(Engine::World& world);
};

}  // namespace Game::Scenes

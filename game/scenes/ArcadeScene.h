#pragma once

namespace Engine {
class World;
}

namespace Game::Scenes {

// The arcade scene "game_arcade": the bootstrap, the camera and light, the level's background
// picture far behind the board, the content transform that stands the board upright facing the
// camera, the canvas with the screen controller, the toast, and the arcade game (object pool,
// score and arcade level controllers, loading controller and FidgetArcadeGame, which the game
// manager starts one frame after the scene loads).
class ArcadeScene {
public:
    static constexpr float CameraDistance = 19.0f;
    static constexpr float FieldOfViewDeg = 40.0f;
    // The board sits a little below the middle, clear of the level panels above it.
    static constexpr float BoardCentreY = -0.9f;
    static constexpr float BoardScale = 0.74f;
    static constexpr float BackgroundDepth = -14.0f;
    static constexpr float FakeTimeValueSec = 2.0f;
    static constexpr float FakeTimeStopValueSec = 1.9f;
    static constexpr float StartSliderValue = 0.1f;

    static void Build(Engine::World& world);
};

}  // namespace Game::Scenes

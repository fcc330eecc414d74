#pragma once

namespace Engine {
class World;
}

namespace Game::Scenes {

// The battle scene "game_battle": the bootstrap, camera and light over the backdrop, the board's
// content transform (the arcade board stands upright facing the camera, under the two race bars),
// the canvas with the screen controller, the toast, and the battle game (loading, level, score
// and ticket controllers, the object pool and FidgetBattleGame, which the game manager starts
// one frame after the scene loads).
class BattleScene {
public:
    static constexpr float CameraDistance = 19.0f;
    static constexpr float FieldOfViewDeg = 40.0f;
    static constexpr float BoardCentreY = -0.2f;
    static constexpr float BoardScale = 0.84f;
    static constexpr float FakeTimeValueSec = 2.0f;
    static constexpr float FakeTimeStopValueSec = 1.9f;
    static constexpr float StartSliderValue = 0.1f;

    static void Build(Engine::World& world);
};

}  // namespace Game::Scenes

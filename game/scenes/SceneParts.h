#pragma once

class CameraConstantWidth;

namespace Engine {
class World;
}

namespace Game::Scenes {

// The parts every mode scene is built of besides its own game: the bootstrap of the long-lived
// managers, the camera and light, the backdrop behind the board and the toast over every screen.
// The canvas with the screen controller and the scene's first screens are SceneScreens'.
class SceneParts {
public:
    // The bootstrap (ManagersCreator), built inactive so its scene values are in place before it wakes.
    static void AddBootstrap(Engine::World& world);
    // The main camera, `cameraDistance` in front of the origin looking down -Z, with the fitter
    // that keeps the reference width or height (returned), and the directional light.
    static CameraConstantWidth& AddCameraAndLight(Engine::World& world, float cameraDistance, float fieldOfViewDeg);
    // Large pale discs far behind the board, edge to edge on every screen shape.
    static void AddBackdrop(Engine::World& world);
    // The toast canvas, above every screen's; its pill never takes a touch.
    static void AddToast(Engine::World& world);
};

}  // namespace Game::Scenes

#pragma once

namespace Engine {
class World;
}

namespace Game::Scenes {

// The scene "loading": a canvas whose screen controller shows "ScreenLoadingScene", which loads
// the current mode's scene in the background.
class LoadingScene {
public:
    static void Build(Engine::World& world);
};

}  // namespace Game::Scenes

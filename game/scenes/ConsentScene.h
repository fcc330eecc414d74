#pragma once

namespace Engine {
class World;
}

namespace Game::Scenes {

// The first scene of the app: the privacy-policy consent window ("PolicyView") and its manager.
// An accepted policy moves on to the next scene at once.
class ConsentScene {
public:
    static constexpr const char* SceneName = "policy";
    static constexpr const char* PolicyUrl = "https://popboard.example/privacy";
    static void Build(Engine::World& world);
};

}  // namespace Game::Scenes

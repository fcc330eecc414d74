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
    // The privacy policy that ships with the game (content/privacy.html; beside the web page).
    static constexpr const char* PolicyUrl = "privacy.html";
    static void Build(Engine::World& world);
};

}  // namespace Game::Scenes

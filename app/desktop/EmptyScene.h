#pragma once

namespace Engine {
class SceneManager;
}

namespace App {

// "empty": a main camera clearing to the game's pink and nothing else, the baseline a drawn
// frame of any real scene is compared with.
class EmptyScene {
public:
    static constexpr const char* Name = "empty";
    static void Register(Engine::SceneManager& scenes);
};

}  // namespace App

#pragma once

namespace Engine {
class SceneManager;
}

namespace Game::Scenes {

// The app's scenes in the app's scene order. The home scene "game_universal" holds the bootstrap
// that creates the long-lived managers; the mode scenes fill in as their modes land.
void RegisterGameScenes(Engine::SceneManager& scenes);

// The scene a fresh start opens on.
const char* FirstSceneName();

}  // namespace Game::Scenes

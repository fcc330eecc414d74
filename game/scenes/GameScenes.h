#pragma once

namespace Engine {
class SceneManager;
}

namespace Game::Scenes {

// The app's scenes in the app's scene order: the consent scene first (it moves on to the next
// scene once the policy is accepted), then the home scene "game_universal" with the bootstrap that
// creates the long-lived managers, "loading" and the mode scenes.
void RegisterGameScenes(Engine::SceneManager& scenes);

// The scene a fresh start opens on.
const char* FirstSceneName();

}  // namespace Game::Scenes

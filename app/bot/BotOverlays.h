#pragma once
#include <functional>

namespace Engine {
class GameObject;
class World;
}  // namespace Engine

namespace App {

// What the platform lays over every screen, put away as a player would before anything else: a
// full-screen ad by its close button once that shows (until then the bot only waits), the review
// card by "Not now". The mode bots share it; the Classic bot has its own tap bookkeeping.
class BotOverlays {
public:
    // True when an overlay held the turn: `tapNode` was called on its button, or an ad is still
    // on screen without one. The caller steps a frame and asks again.
    static bool PutAway(Engine::World& world, const std::function<void(const Engine::GameObject*)>& tapNode);
};

}  // namespace App

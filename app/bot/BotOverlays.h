#pragma once
#include <functional>
#include <string>

#include "game/ui/framework/GUIController.h"

#include "engine/core/Math.h"

namespace Engine {
class GameObject;
class HeadlessHarness;
class World;
}  // namespace Engine

namespace App {

// What the platform lays over every screen, put away as a player would before anything else: a
// full-screen ad by its close button once that shows (until then the bot only waits; a rewarded
// clip is watched to its end first, so that it pays), the review
// card by "Not now". The mode bots share it; the Classic bot has its own tap bookkeeping.
class BotOverlays {
public:
    // True when an overlay held the turn: `tapNode` was called on its button, or an ad is still
    // on screen without one. The caller steps a frame and asks again.
    static bool PutAway(Engine::World& world, const std::function<void(const Engine::GameObject*)>& tapNode);

    // A finger's tap at a canvas point: down and up in the same frame.
    static void Tap(Engine::HeadlessHarness& harness, Engine::Vector2 point);
    // A tap at the middle of the node's rect on the canvas; nothing for a null or rect-less node.
    static void TapNode(Engine::HeadlessHarness& harness, const Engine::GameObject* node);

    // The first active button of that name under `root`, when a player could press it: fully
    // shown (no fading group above it) and interactable; null otherwise.
    static const Engine::GameObject* ReadyButton(const Engine::GameObject& root, const std::string& name);
    // The screen's object while the screen is shown, else null.
    template <class Screen>
    static const Engine::GameObject* ShownScreen() {
        using Common::BaseLogic::UISystem::GUIController;
        if (!GUIController::IsAwake()) return nullptr;
        Screen* screen = GUIController::Instance().FoundScreen<Screen>();
        return screen && screen->IsShowed() ? &screen->Owner() : nullptr;
    }
};

}  // namespace App

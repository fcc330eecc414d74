#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace Common::GameLogic::DefaultMode::ObjectSystem {
class BubbleItem;
class FidgetModel;
}  // namespace Common::GameLogic::DefaultMode::ObjectSystem

namespace Engine {
class GameObject;
}

namespace Tests {

class GameRun;

// A finger on a running game: it touches bubbles and interface elements with real pointer input
// at the points where they show on the canvas, so whatever covers them (a screen, an input
// blocker) gets the touch instead, as it would on a phone. Every gesture runs the frames that
// dispatch it.
class Finger {
public:
    using BubbleItem = Common::GameLogic::DefaultMode::ObjectSystem::BubbleItem;
    using FidgetModel = Common::GameLogic::DefaultMode::ObjectSystem::FidgetModel;

    explicit Finger(GameRun& run) : _run(run) {}

    // The board in play (the scene's level controller's), or null.
    FidgetModel* Board() const;
    // Bubbles whose outward side looks at the camera (the face the player sees).
    std::vector<BubbleItem*> FacingBubbles() const;
    std::vector<BubbleItem*> RaisedFacingBubbles() const;
    // Where the top of the bubble's dome is on the canvas.
    Engine::Vector2 CanvasPoint(const BubbleItem& bubble) const;
    // A touch at the bubble's point reaches the bubble (nothing lies over it).
    bool IsReachable(const BubbleItem& bubble) const;

    void Down(Engine::Vector2 point);
    // All points in one frame: a fast swipe.
    void MoveThrough(const std::vector<Engine::Vector2>& points);
    void Up(Engine::Vector2 point);
    void Tap(const BubbleItem& bubble);
    // Swipes across every row of the raised bubbles facing the camera, left to right, one fast
    // swipe per row (rows are bands of the canvas as tall as the bubbles are apart). Returns the
    // number of swipes.
    int SwipeRaisedRows();

    // The UI object shows on the canvas and a touch at its centre reaches it (or a child of it).
    bool CanTap(const Engine::GameObject& object) const;
    // Taps the object's centre; false (and no touch) when CanTap is false.
    bool TapObject(const Engine::GameObject& object);
    // The same for the first active object of that name under `root` (the root included).
    bool TapNamed(const Engine::GameObject& root, const std::string& name);
    static const Engine::GameObject* FindActive(const Engine::GameObject& root, const std::string& name);

private:
    GameRun& _run;
};

}  // namespace Tests

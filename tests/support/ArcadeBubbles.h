#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Camera.h"
#include "game/modes/arcade/BubbleArcadeItem.h"
#include "game/modes/arcade/FidgetArcadeModel.h"
#include "tests/support/Finger.h"
#include "tests/support/GameRun.h"

namespace Tests {

// The bubbles of an arcade board (Arcade and Battle race on it) as a player sees them.
class ArcadeBubbles {
public:
    using BubbleArcadeItem = Common::GameLogic::ArcadeMode::ObjectSystem::BubbleArcadeItem;
    using FidgetArcadeModel = Common::GameLogic::ArcadeMode::ObjectSystem::FidgetArcadeModel;

    // The raised, pressable targets (isSuccess) or decoys of the board; none without a board.
    static std::vector<BubbleArcadeItem*> Raised(const FidgetArcadeModel* board, bool isSuccess) {
        std::vector<BubbleArcadeItem*> out;
        if (!board) return out;
        for (BubbleArcadeItem* b : board->Bubbles())
            if (b->IsSuccess() == isSuccess && b->CanPop() && b->IsRaisedShown()) out.push_back(b);
        return out;
    }
    // Where a finger presses the bubble: a little above its middle, on its dome.
    static Engine::Vector2 PointOf(GameRun& run, const BubbleArcadeItem& bubble) {
        Engine::Vector3 point{0.0f};
        EXPECT_TRUE(Engine::Camera::Main()->WorldToCanvasPoint(bubble.GetTransform().TransformPoint({0.0f, 0.15f, 0.0f}), run.World().CanvasSize(), point));
        return {point.x, point.y};
    }
    static void Tap(GameRun& run, Finger& finger, const BubbleArcadeItem& bubble) {
        const Engine::Vector2 point = PointOf(run, bubble);
        finger.Down(point);
        finger.Up(point);
    }
};

}  // namespace Tests

#pragma once
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "game/board/BoardTemplate.h"

namespace Engine {
class Texture;
}

namespace Common::BaseLogic::UISystem::GameScreen {

// A small flat picture of a board as the player meets it: its body in the body colour with a
// darker rim below, and the bubbles of its up face in their row colours, centred in a square
// texture with a transparent background. Drawn on the CPU once per tile (anti-aliased by
// sub-pixel coverage), so the selection needs no camera and one quad per board.
class BoardPreviewPicture {
public:
    static constexpr int MinSizePx = 16;
    static constexpr int MaxSizePx = 1024;

    // Throws std::logic_error for a size outside MinSizePx..MaxSizePx. A board without an outline
    // gives a fully transparent picture.
    static std::shared_ptr<Engine::Texture> Draw(const GameLogic::DefaultMode::ObjectSystem::BoardTemplate& board, int sizePx);

    // Where a point of the board's plane lands in a picture of that size (pixels, y down).
    static Engine::Vector2 PixelOf(const GameLogic::DefaultMode::ObjectSystem::BoardTemplate& board, int sizePx, Engine::Vector2 boardPoint);

private:
    struct Fit {
        float scale = 1.0f;
        Engine::Vector2 offset{0.0f};
        Engine::Vector2 Map(Engine::Vector2 p) const { return offset + p * scale; }
    };
    static Fit FitOf(const std::vector<Engine::Vector2>& outline, int sizePx);
};

}  // namespace Common::BaseLogic::UISystem::GameScreen

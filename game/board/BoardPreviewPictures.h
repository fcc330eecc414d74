#pragma once
#include <cstddef>
#include <memory>

#include "game/board/BoardTemplate.h"

namespace Engine {
class Texture;
}

namespace Common::BaseLogic::UISystem::GameScreen {

// The Free selection's board pictures, drawn once per run. Every scene load builds the selection
// again (hidden, behind a Classic level too), so the pictures outlive the screen: a board's picture
// is drawn again only when its description or the picture's size changes. Main thread only.
class BoardPreviewPictures {
public:
    static std::shared_ptr<Engine::Texture> Get(const GameLogic::DefaultMode::ObjectSystem::BoardTemplate& board, int sizePx);
    // Pictures drawn in this run so far (each Get that had to draw).
    static size_t DrawnCount();
};

}  // namespace Common::BaseLogic::UISystem::GameScreen

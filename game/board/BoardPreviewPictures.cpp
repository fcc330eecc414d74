/*
 * Keeps one picture for each pair of board type and pixel size and hands out the shared texture.
 * Get copies the description's relevant fields, compares them with the copy saved beside the
 * picture, and draws anew when they differ or no picture exists yet. The map and the counter are
 * static and unlocked, so they last for the whole run and depend on single-threaded use.
 */
#include "game/board/BoardPreviewPictures.h"

#include <map>
#include <tuple>
#include <vector>

#include "engine/render/Texture.h"
#include "game/board/BoardPreviewPicture.h"

namespace Common::BaseLogic::UISystem::GameScreen {

namespace {

using GameLogic::DefaultMode::ObjectSystem::BoardTemplate;

// Everything of a description that the picture is drawn from, compared whole: a description
// changed on disk (and read again) never shows an old picture.
struct Drawn {
    std::string title, pattern;
    std::vector<Engine::Vector2> outline;
    float thickness = 0.0f, bevel = 0.0f;
    Engine::Vector2 center{0.0f};
    GameLogic::DefaultMode::LevelSystem::ColorData bodyColor;
    std::vector<Engine::Color> rowColors;
    std::vector<std::tuple<int, float, float, int>> variants;
    size_t defaultVariant = 0;
    friend bool operator==(const Drawn&, const Drawn&) = default;
};

// A field the drawing comes to depend on must be copied here too, or a change in it would keep
// returning the old picture.
Drawn DrawnOf(const BoardTemplate& board) {
    Drawn drawn{board.title, board.pattern, board.outline, board.thickness, board.bevel, board.center, board.bodyColor, board.rowColors, {},
                board.defaultVariant};
    for (const auto& v : board.variants) drawn.variants.emplace_back(static_cast<int>(v.difficulty), v.spacing, v.bubbleRadius, v.bubbleCount);
    return drawn;
}

struct Entry {
    Drawn drawn;
    std::shared_ptr<Engine::Texture> picture;
};

std::map<std::pair<int, int>, Entry>& Pictures() {
    static std::map<std::pair<int, int>, Entry> pictures;  // by (board type, size)
    return pictures;
}

size_t drawnCount = 0;

}  // namespace

std::shared_ptr<Engine::Texture> BoardPreviewPictures::Get(const BoardTemplate& board, int sizePx) {
    // A new pair gets an empty entry here, hence the test for a picture below.
    Entry& entry = Pictures()[{static_cast<int>(board.fidgetType), sizePx}];
    Drawn drawn = DrawnOf(board);
    if (entry.picture && entry.drawn == drawn) return entry.picture;
    entry.picture = BoardPreviewPicture::Draw(board, sizePx);
    // Saved only after Draw has returned, so if it throws, the entry's picture and description
    // still match.
    entry.drawn = std::move(drawn);
    ++drawnCount;
    return entry.picture;
}

size_t BoardPreviewPictures::DrawnCount() { return drawnCount; }

}  // namespace Common::BaseLogic::UISystem::GameScreen

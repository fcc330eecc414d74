/*
 * Draws preview pictures of boards from the content folder and reads single pixels back to see
 * what was painted where. Sample points are worked out in board units from the template's own
 * layout and outline, then turned into pixels by PixelOf, so the tests rely on Draw and PixelOf
 * using the same mapping. Board y and picture rows both grow downwards, so the smallest y of an
 * outline is its top. The tests at the end need no content and cover the allowed sizes and a
 * template with no outline.
 */
#include "game/board/BoardPreviewPicture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "engine/assets/Resources.h"
#include "engine/render/Texture.h"
#include "game/board/BoardTemplateOutline.h"

namespace {

using Common::BaseLogic::UISystem::GameScreen::BoardPreviewPicture;
using Common::GameLogic::DefaultMode::LevelSystem::FidgetTypeEnum;
using Common::GameLogic::DefaultMode::ObjectSystem::BoardTemplate;
using Common::GameLogic::DefaultMode::ObjectSystem::BoardTemplateOutline;

constexpr int SizePx = 256;

struct Rgba {
    int r, g, b, a;
};

// Cuts the position down to whole pixels and reads four bytes from there. With a width of 256, the
// point (10.7, 2.2) is pixel (10, 2) and starts at byte (2 * 256 + 10) * 4 = 2088. Nothing checks
// the range, so callers must pass a point inside the picture.
Rgba PixelAt(const Engine::Texture& texture, Engine::Vector2 at) {
    const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
    const auto& p = texture.Pixels();
    const size_t i = (static_cast<size_t>(y) * texture.Width() + x) * 4;
    return {p[i], p[i + 1], p[i + 2], p[i + 3]};
}

// Channels on the 0..255 scale of the board colours, within a rounding step or two.
void ExpectColor(const Rgba& pixel, const Engine::Color& color, const char* what) {
    EXPECT_NEAR(pixel.r, color.r, 3) << what;
    EXPECT_NEAR(pixel.g, color.g, 3) << what;
    EXPECT_NEAR(pixel.b, color.b, 3) << what;
    // Alpha gets no tolerance: a sample has to lie wholly inside the drawn shape, and a blended
    // edge pixel would fail here.
    EXPECT_EQ(pixel.a, 255) << what;
}

class BoardPreviewPictureTest : public ::testing::TestWithParam<FidgetTypeEnum> {
protected:
    static BoardTemplate Load(FidgetTypeEnum type) {
        const Engine::Resources resources(POPBOARD_CONTENT_DIR);
        auto board = BoardTemplate::Load(resources, type);
        // An ASSERT cannot be used in a function that returns a value, so a missing board is
        // reported here and an empty template is handed back in its place.
        EXPECT_TRUE(board.has_value());
        return board.value_or(BoardTemplate{});
    }
};

// Round, heart, star and a drawn shape (the bear).
INSTANTIATE_TEST_SUITE_P(Boards, BoardPreviewPictureTest,
                         ::testing::Values(FidgetTypeEnum::Fidget1, FidgetTypeEnum::Fidget3, FidgetTypeEnum::Fidget4,
                                           FidgetTypeEnum::Fidget10));

TEST_P(BoardPreviewPictureTest, ThePictureShowsTheBodyItsBubblesInRowColoursAndNothingAround) {
    const BoardTemplate board = Load(GetParam());
    const auto picture = BoardPreviewPicture::Draw(board, SizePx);
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(picture->Width(), SizePx);
    ASSERT_EQ(picture->Height(), SizePx);

    // Every bubble of the up face, at its centre, in its row's colour.
    const auto& variant = board.variants[board.defaultVariant];
    const auto spots = board.FaceLayout(variant);
    // Without this, an empty layout would skip the loop below and pass with no bubble checked.
    ASSERT_FALSE(spots.empty());
    // Sampled a little below and right of the centre, away from the shine at the upper left.
    const Engine::Vector2 offset = Engine::Vector2(variant.bubbleRadius * 0.25f);
    for (const auto& spot : spots) {
        // Row colours repeat when there are more rows than colours: with 6 colours, row 7 takes
        // colour 1.
        const Engine::Color row = board.rowColors[static_cast<size_t>(spot.row) % board.rowColors.size()];
        ExpectColor(PixelAt(*picture, BoardPreviewPicture::PixelOf(board, SizePx, spot.position + offset)), row, "bubble");
    }

    // Just inside the edge (bubbles keep clear of it) the body shows in its own colour; well
    // outside the outline nothing is drawn.
    Engine::Vector2 min, max;
    BoardTemplateOutline::Bounds(board.outline, min, max);
    const Engine::Vector2 centre = (min + max) * 0.5f;
    int bodyChecks = 0;
    // Takes at most eight points spread along the outline. With 64 points the step is 64 / 8 + 1 =
    // 9, giving 0, 9 and so on up to 63; the + 1 keeps the step above zero for outlines of fewer
    // than eight points.
    for (size_t i = 0; i < board.outline.size(); i += board.outline.size() / 8 + 1) {
        const Engine::Vector2 edge = board.outline[i];
        // Moves 4 % of the way to the middle. On a circle of radius 3 that is 0.12 units, clear of
        // the 0.05 limit below.
        const Engine::Vector2 inside = edge + (centre - edge) * 0.04f;
        // On a heart or star the move towards the middle can leave the body or run close along
        // another edge. Such points say nothing certain about the colour and are passed over.
        if (!BoardTemplateOutline::Contains(board.outline, inside) || BoardTemplateOutline::DistanceToEdge(board.outline, inside) < 0.05f)
            continue;
        ExpectColor(PixelAt(*picture, BoardPreviewPicture::PixelOf(board, SizePx, inside)), board.bodyColor._mainColor, "body");
        ++bodyChecks;
    }
    // Guards against every point having been passed over, which would leave the body colour
    // untested.
    EXPECT_GT(bodyChecks, 0);
    EXPECT_EQ(PixelAt(*picture, {1.0f, 1.0f}).a, 0) << "the corner stays clear";
    const Engine::Vector2 outside = BoardPreviewPicture::PixelOf(board, SizePx, {centre.x, min.y}) - Engine::Vector2(0.0f, 3.0f);
    // When the body starts within the top three rows there is no pixel to read above it, and
    // PixelAt must not get a negative row.
    if (outside.y >= 0.0f) EXPECT_EQ(PixelAt(*picture, outside).a, 0) << "above the top of the body";
}

TEST_P(BoardPreviewPictureTest, TheBoardFillsTheSquareWithADarkerRimAtItsFoot) {
    const BoardTemplate board = Load(GetParam());
    Engine::Vector2 min, max;
    BoardTemplateOutline::Bounds(board.outline, min, max);
    const Engine::Vector2 lo = BoardPreviewPicture::PixelOf(board, SizePx, min);
    const Engine::Vector2 hi = BoardPreviewPicture::PixelOf(board, SizePx, max);
    EXPECT_GE(lo.x, 0.0f);
    EXPECT_GE(lo.y, 0.0f);
    EXPECT_LE(hi.x, SizePx);
    EXPECT_LE(hi.y, SizePx);
    // The larger side is measured because a board need not be square. At 256 pixels it has to be
    // longer than 204.8.
    EXPECT_GT(std::max(hi.x - lo.x, hi.y - lo.y), SizePx * 0.8f) << "the board fills most of the picture";

    // The lowest drawn pixels of the middle column are the rim, darker than the body.
    const auto picture = BoardPreviewPicture::Draw(board, SizePx);
    const Engine::Vector2 middle = BoardPreviewPicture::PixelOf(board, SizePx, (min + max) * 0.5f);
    // Climbs from the bottom row past clear and half-covered pixels to the first opaque one. If
    // there is none it stops at row 0, which the assertion after the loop catches.
    int y = SizePx - 1;
    while (y > 0 && PixelAt(*picture, {middle.x, static_cast<float>(y)}).a < 255) --y;
    ASSERT_GT(y, middle.y) << "something is drawn below the middle";
    const Rgba rim = PixelAt(*picture, {middle.x, static_cast<float>(y - 1)});
    const Engine::Color body = board.bodyColor._mainColor;
    // The channels are summed, so the rim must be darker by more than 30 in total, about 10 a
    // channel. That is well beyond the rounding allowed in ExpectColor.
    EXPECT_LT(rim.r + rim.g + rim.b, body.r + body.g + body.b - 30);
}

TEST(BoardPreviewPictureSizeTest, SizesOutsideTheRangeAreMisuse) {
    BoardTemplate board;
    // A valid outline is set so that the size is all that can be wrong with these calls. The
    // smallest allowed size itself must still draw.
    board.outline = BoardTemplateOutline::Circle(1.0f);
    for (int size : {BoardPreviewPicture::MinSizePx - 1, 0, -5, BoardPreviewPicture::MaxSizePx + 1})
        EXPECT_THROW(BoardPreviewPicture::Draw(board, size), std::logic_error) << size;
    EXPECT_NE(BoardPreviewPicture::Draw(board, BoardPreviewPicture::MinSizePx), nullptr);
}

TEST(BoardPreviewPictureSizeTest, ABoardWithoutAnOutlineGivesAClearPicture) {
    const auto picture = BoardPreviewPicture::Draw(BoardTemplate{}, 32);
    ASSERT_NE(picture, nullptr);
    // Starts at byte 3 and goes on in fours, so it looks at alpha alone.
    for (size_t i = 3; i < picture->Pixels().size(); i += 4) ASSERT_EQ(picture->Pixels()[i], 0);
}

}  // namespace

/*
 * Checks how a JSON description becomes a BoardTemplate and how its outline is shaped. Valid()
 * supplies a small description that is accepted; the refusal test damages one value of it at a
 * time and expects no board and a filled error text. The outline tests need no board: they run the
 * generators and ask BoardTemplateOutline about the points. Outline points are 2D, with y standing
 * for the board's z.
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "game/modes/classic/BoardTemplate.h"
#include "game/modes/classic/BoardTemplateOutline.h"

namespace {

using Common::GameLogic::DefaultMode::LevelSystem::FidgetTypeEnum;
using Common::GameLogic::DefaultMode::LevelSystem::TypeDifficultyEnum;
using Common::GameLogic::DefaultMode::ObjectSystem::BoardTemplate;
using Common::GameLogic::DefaultMode::ObjectSystem::BoardTemplateOutline;
using nlohmann::json;

// Leaves out thickness, bevel, pattern and row colours, so reading it also exercises their
// defaults. The default names the second variant, so a reader that ignored it and kept index 0
// would be noticed.
json Valid() {
    return json::parse(R"({
        "outline": {"generator": "circle", "radius": 3},
        "variants": [{"difficulty": "Simple", "spacing": 1.2, "bubbleRadius": 0.45},
                     {"difficulty": "Hard", "spacing": 0.9, "bubbleRadius": 0.35}],
        "default": "Hard"
    })");
}

TEST(BoardTemplateTest, ReadsADescriptionWithItsDefaultVariant) {
    std::string error;
    const auto board = BoardTemplate::FromJson(FidgetTypeEnum::Fidget7, Valid(), error);
    ASSERT_TRUE(board) << error;
    EXPECT_EQ(board->fidgetType, FidgetTypeEnum::Fidget7);
    ASSERT_EQ(board->variants.size(), 2u);
    EXPECT_EQ(board->variants[board->defaultVariant].difficulty, TypeDifficultyEnum::Hard);
    // A difficulty the board lacks yields null, not the nearest variant.
    EXPECT_EQ(board->FindVariant(TypeDifficultyEnum::Middle), nullptr);
    EXPECT_FALSE(board->rowColors.empty());
    // Same outline, tighter grid: spacing 0.9 has to fit more bubbles on a face than spacing 1.2.
    EXPECT_LT(board->FaceLayout(board->variants[0]).size(), board->FaceLayout(board->variants[1]).size());
}

TEST(BoardTemplateTest, RefusesBrokenDescriptions) {
    struct Case {
        const char* name;
        const char* pointer;  // JSON pointer of the value to replace
        json value;
    };
    // Numbers are picked against Valid(). Spacing 0.9 is exactly twice the first variant's radius
    // of 0.45, so touching already counts as too close. The crossing outline's edges from (0,0) to
    // (2,2) and from (2,0) to (0,2) meet at (1,1).
    const Case cases[] = {
        {"no outline", "/outline", nullptr},
        {"unknown generator", "/outline", {{"generator", "blob"}}},
        {"negative radius", "/outline/radius", -1},
        {"two points", "/outline", {{"points", {{0, 0}, {1, 1}}}}},
        {"a crossing outline", "/outline", {{"points", {{0, 0}, {2, 2}, {2, 0}, {0, 2}}}}},
        {"too thin", "/thickness", 0.1},
        {"bevel over half the thickness", "/bevel", 0.4},
        {"unknown pattern", "/pattern", "spiral"},
        {"no variants", "/variants", json::array()},
        {"unknown difficulty", "/variants/0/difficulty", "Extreme"},
        {"touching bubbles", "/variants/0/spacing", 0.9},
        {"bubble wider than the board is thick", "/variants/0/bubbleRadius", 0.62},
        {"repeated difficulty", "/variants/1/difficulty", "Simple"},
        {"default names no variant", "/default", "Middle"},
        {"row colour out of range", "/rowColors", {{300, 0, 0}}},
        {"no bubble fits", "/outline/radius", 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new copy for each case, so the damage does not add up.
        json description = Valid();
        // A null value means that the key is removed. Dropping the pointer's leading slash gives
        // the key, which works for top-level names only. Otherwise the value is written through
        // the pointer, which also creates keys that Valid() leaves out, such as thickness.
        if (c.value.is_null())
            description.erase(std::string(c.pointer).substr(1));
        else
            description[json::json_pointer(c.pointer)] = c.value;
        // A radius of 0.62 makes bubbles 1.24 wide, which the spacing of 1.2 would already refuse
        // as overlapping. At 1.3 they are clear of each other, and the thickness is left as the
        // reason.
        if (std::string(c.pointer) == "/variants/0/bubbleRadius") description["variants"][0]["spacing"] = 1.3;
        std::string error;
        EXPECT_FALSE(BoardTemplate::FromJson(FidgetTypeEnum::Fidget1, description, error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(BoardTemplateOutlineTest, GeneratorsMakeSimpleOutlinesAroundTheirMiddle) {
    const std::vector<std::pair<const char*, std::vector<Engine::Vector2>>> outlines = {
        {"circle", BoardTemplateOutline::Circle(3)},
        {"rounded square", BoardTemplateOutline::RoundedSquare(5, 4, 1)},
        {"hexagon", BoardTemplateOutline::Polygon(6, 3, 0)},
        {"star", BoardTemplateOutline::Star(5, 3, 1.5f, 90)},
        {"heart", BoardTemplateOutline::Heart(6)},
    };
    for (const auto& [name, outline] : outlines) {
        SCOPED_TRACE(name);
        EXPECT_GE(outline.size(), 3u);
        EXPECT_TRUE(BoardTemplateOutline::IsSimple(outline));
        EXPECT_TRUE(BoardTemplateOutline::Contains(outline, {0.0f, 0.0f}));
        // The sizes asked for are at most 6 across, so a point 10 units from the middle has to lie
        // outside.
        EXPECT_FALSE(BoardTemplateOutline::Contains(outline, {10.0f, 0.0f}));
    }
}

TEST(BoardTemplateOutlineTest, ScreenUpIsTheBoardsMinusZ) {
    std::string error;
    // A heart's tip points down the screen: towards the board's +z.
    const auto heart = BoardTemplateOutline::FromJson(json{{"generator", "heart"}, {"width", 6}}, error);
    ASSERT_TRUE(heart) << error;
    Engine::Vector2 min, max;
    BoardTemplateOutline::Bounds(*heart, min, max);
    // The largest y is the point lowest on the screen, which for a heart is its tip.
    const auto tip = std::max_element(heart->begin(), heart->end(), [](auto a, auto b) { return a.y < b.y; });
    EXPECT_NEAR(tip->x, 0.0f, 1e-3f);
    // The lobes are wider than the tip region: the widest point lies in the upper (-z) half.
    const auto widest = std::max_element(heart->begin(), heart->end(), [](auto a, auto b) { return a.x < b.x; });
    // Compared with the middle of the bounds rather than with 0, since the heart need not reach
    // equally far up and down.
    EXPECT_LT(widest->y, 0.5f * (min.y + max.y));
}

}  // namespace

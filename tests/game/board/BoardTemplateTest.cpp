/*
 * Reads board descriptions from JSON, checks which ones are refused and with what message, and
 * tests the geometry of the outline generators. The refusal tests start from one valid description
 * and change a single value, adjusting a second one where the first change would otherwise hit a
 * different rule. A description goes through FromJson into a template, whose FaceLayout then
 * places the bubbles for a chosen variant. Outlines are lists of 2D points in board units, with y
 * standing for the board's z.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/board/BoardTemplate.h"
#include "game/board/BoardTemplateOutline.h"

namespace {

using Common::GameLogic::DefaultMode::LevelSystem::FidgetTypeEnum;
using Common::GameLogic::DefaultMode::LevelSystem::TypeDifficultyEnum;
using Common::GameLogic::DefaultMode::ObjectSystem::BoardTemplate;
using Common::GameLogic::DefaultMode::ObjectSystem::BoardTemplateOutline;
using nlohmann::json;

// The base of the refusal cases, parsed afresh on each call so that a change in one case cannot
// reach the next. Both variants keep their bubbles apart: 2 * 0.45 = 0.9 is below the spacing of
// 1.2, and 2 * 0.35 = 0.7 is below 0.9. Keep this valid, or the cases below would be refused for
// the wrong reason.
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
    // defaultVariant is an index into variants, found from the difficulty named in the
    // description; here it is the second entry.
    EXPECT_EQ(board->variants[board->defaultVariant].difficulty, TypeDifficultyEnum::Hard);
    EXPECT_EQ(board->FindVariant(TypeDifficultyEnum::Middle), nullptr);
    EXPECT_FALSE(board->rowColors.empty());
    // Same outline, tighter spacing: the Hard variant at 0.9 must fit more bubbles than the Simple
    // one at 1.2.
    EXPECT_LT(board->FaceLayout(board->variants[0]).size(), board->FaceLayout(board->variants[1]).size());
}

TEST(BoardTemplateTest, RefusesBrokenDescriptions) {
    struct Case {
        const char* name;
        const char* pointer;  // JSON pointer of the value to replace
        json value;
    };
    // Some values sit right on a limit. A spacing of 0.9 equals twice the bubble radius of 0.45,
    // so the bubbles would just touch, and that is already refused. An outline of radius 0.5 would
    // leave just 0.05 around such a bubble, which is too little as well.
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
        json description = Valid();
        // A null value means the member is removed. The pointer is turned into a plain key by
        // dropping its leading slash, so this works for top-level members alone: "/outline"
        // becomes "outline". For other values the JSON pointer also creates members that Valid()
        // does not have, such as "/thickness".
        if (c.value.is_null())
            description.erase(std::string(c.pointer).substr(1));
        else
            description[json::json_pointer(c.pointer)] = c.value;
        // A bubble radius of 0.62 needs a spacing above 1.24, and the 1.2 of the base would be
        // refused as touching. Widening it to 1.3 leaves the thickness as the reason.
        if (std::string(c.pointer) == "/variants/0/bubbleRadius") description["variants"][0]["spacing"] = 1.3;
        std::string error;
        EXPECT_FALSE(BoardTemplate::FromJson(FidgetTypeEnum::Fidget1, description, error));
        EXPECT_FALSE(error.empty());
    }
}

// Descriptions from a modded or damaged content folder: each is refused at once with its reason,
// where before some stalled the scene load for ever (a radius of 1e8: the layout's x += 0.1f
// stopped moving) or for many seconds (a radius of 120; thousands of bubbles on a face).
TEST(BoardTemplateTest, RefusesDescriptionsPastTheContentLimits) {
    // The points lie on a circle of radius 3, well within the 10 units allowed, so their number is
    // the one thing wrong with this outline.
    json manyPoints = json::array();
    for (int i = 0; i < 1000; ++i) {
        const double angle = 6.283185307 * i / 1000.0;
        manyPoints.push_back({3.0 * std::cos(angle), 3.0 * std::sin(angle)});
    }
    // Twelve arcs of 300 degrees each make 3600 degrees, ten full turns. The description is short,
    // and the limit has to apply to the points made from it, not to the number of arcs.
    json manyArcs = json::array();
    for (int i = 0; i < 12; ++i) manyArcs.push_back({{"center", {0, 0}}, {"radius", 3}, {"from", 30 * i}, {"to", 30 * i + 300}});
    struct Case {
        const char* name;
        const char* pointer;  // JSON pointer of the value to replace
        json value;
        const char* reason;  // part of the error
    };
    // Unlike the table above, this one also names part of the expected message, so a case cannot
    // pass by being refused under some other rule.
    const Case cases[] = {
        {"an outline of radius 1e8", "/outline/radius", 1e8, "past 10 units"},
        {"an outline of radius 120", "/outline/radius", 120, "past 10 units"},
        {"a polygon far off the middle", "/outline", {{"points", {{1e6, 0}, {1e6 + 5, 0}, {1e6, 5}}}}, "past 10 units"},
        {"a centre far off", "/center", {0, 1e7}, "\"center\""},
        {"1000 outline points", "/outline", {{"points", manyPoints}}, "at most 512 points"},
        {"arcs making too many points", "/outline", {{"arcs", manyArcs}}, "more than 512 outline points"},
        // Radius 9 at a spacing of 0.2: about 6,000 bubbles a face.
        {"thousands of bubbles", "/variants/0", {{"difficulty", "Simple"}, {"spacing", 0.2}, {"bubbleRadius", 0.06}}, "more than 200 bubbles"},
        {"an authored count of 2e9", "/variants/0/bubbleCount", 2000000000, "\"bubbleCount\""},
        {"a title of 10 000 bytes", "/title", std::string(10000, 'x'), "\"title\""},
        {"1000 row colours", "/rowColors", json(std::vector<std::vector<int>>(1000, {1, 2, 3})), "\"rowColors\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        json description = Valid();
        description[json::json_pointer(c.pointer)] = c.value;
        // Radius 9 stays below the limit of 10 units, so the outline is accepted and the number of
        // bubbles becomes the reason.
        if (std::string(c.name) == "thousands of bubbles") description["outline"]["radius"] = 9;
        std::string error;
        EXPECT_FALSE(BoardTemplate::FromJson(FidgetTypeEnum::Fidget1, description, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

// Layouts of templates made in code (not through FromJson) end too: past the limits there is
// nothing to lay out.
TEST(BoardTemplateTest, LayoutOfAnOversizedTemplateEndsEmpty) {
    // Near 1e8 neighbouring floats are 8 apart, so adding a small step to a coordinate changes
    // nothing. The layout has to notice the size before it starts to walk the face.
    BoardTemplate board;
    board.outline = BoardTemplateOutline::Circle(1e8f);
    board.pattern = "grid";
    Common::GameLogic::DefaultMode::ObjectSystem::BoardVariantLayout variant;
    for (const char* pattern : {"grid", "hex", "rings"}) {
        board.pattern = pattern;
        EXPECT_TRUE(board.FaceLayout(variant).empty()) << pattern;
    }
}

TEST(BoardTemplateOutlineTest, GeneratorsMakeSimpleOutlinesAroundTheirMiddle) {
    // Sizes are chosen so that one pair of probes suits all five shapes: the origin lies inside,
    // and the point (10, 0) lies beyond the reach of each of them.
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
        // Simple means that no two edges cross, the same demand that makes FromJson refuse the
        // crossing outline above.
        EXPECT_TRUE(BoardTemplateOutline::IsSimple(outline));
        EXPECT_TRUE(BoardTemplateOutline::Contains(outline, {0.0f, 0.0f}));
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
    // The point with the largest y is the lowest on the screen, so for a heart it must be the tip,
    // on the middle line at x = 0.
    const auto tip = std::max_element(heart->begin(), heart->end(), [](auto a, auto b) { return a.y < b.y; });
    EXPECT_NEAR(tip->x, 0.0f, 1e-3f);
    // The lobes are wider than the tip region: the widest point lies in the upper (-z) half.
    const auto widest = std::max_element(heart->begin(), heart->end(), [](auto a, auto b) { return a.x < b.x; });
    // Compared with the middle of the bounds and not with 0, so the check does not depend on the
    // heart being centred on the origin.
    EXPECT_LT(widest->y, 0.5f * (min.y + max.y));
}

}  // namespace

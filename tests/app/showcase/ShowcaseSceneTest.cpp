/*
 * Drives the showcase board through a console session and checks how presses are counted. Each
 * test sends text commands for the pointer and for waiting, then reads the board back from the
 * "showcase" field of the state answer. Bubble centres come from that same field, so the tests
 * hold no layout coordinates of their own. The last case opens another scene and expects the field
 * to be null there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/showcase/ShowcaseScene.h"
#include "app/showcase/ShowcaseBubble.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "tests/support/ConsoleSession.h"

using nlohmann::json;

namespace {

// Bubbles are numbered row by row, so an index is row * Columns + column.
constexpr int Columns = App::ShowcaseLayout::Columns;

// The showcase driven through the automation console: pointer commands go through the harness's
// input, and the "showcase" state field reports the board.
class ShowcaseSceneTest : public ::testing::Test {
protected:
    // Asks for the state anew on each call; a value kept from before a command does not follow it.
    json Showcase() { return session.Send("state")["showcase"]; }
    // An index outside the reported list makes at() throw, which fails the test.
    std::pair<double, double> BubblePoint(int index) {
        const json point = Showcase()["bubbles"].at(static_cast<size_t>(index));
        return {point[0].get<double>(), point[1].get<double>()};
    }
    json Pointer(const char* command, std::pair<double, double> p) {
        return session.Send(std::string(command) + " " + std::to_string(p.first) + " " + std::to_string(p.second));
    }
    // The point is read once, so press and release land on the same spot.
    void TapBubble(int index) {
        const auto p = BubblePoint(index);
        Pointer("down", p);
        Pointer("up", p);
    }

    // gtest builds a new fixture for each TEST_F, so every test starts with its own session and a
    // press count of its own.
    Tests::ConsoleSession session{App::RegisterShowcaseScene, App::ShowcaseSceneName, App::AddShowcaseConsoleProviders};
};

TEST_F(ShowcaseSceneTest, BuildsTheBoardWithEveryBubbleOnTheCanvasAndNothingPressed) {
    const json state = Showcase();
    ASSERT_TRUE(state.is_object()) << state;
    EXPECT_EQ(state["presses"], 0);
    EXPECT_EQ(state["pressed"], json::array());
    const json& bubbles = state["bubbles"];
    ASSERT_EQ(bubbles.size(), static_cast<size_t>(App::ShowcaseLayout::BubbleCount));
    const double width = state["canvasSize"][0], height = state["canvasSize"][1];
    for (size_t i = 0; i < bubbles.size(); ++i) {
        const double x = bubbles[i][0], y = bubbles[i][1];
        EXPECT_TRUE(x > 0 && x < width && y > 0 && y < height) << "bubble " << i << " at " << bubbles[i];
    }
    // Rows run down the screen, columns left to right.
    EXPECT_LT(bubbles[0][0].get<double>(), bubbles[1][0].get<double>());
    EXPECT_LT(bubbles[0][1].get<double>(), bubbles[Columns][1].get<double>());
}

TEST_F(ShowcaseSceneTest, TapPressesTheBubbleUnderTheFingerOnce) {
    const int index = 2 * Columns + 3;
    TapBubble(index);
    const json state = Showcase();
    EXPECT_EQ(state["presses"], 1);
    EXPECT_EQ(state["pressed"], json::array({index}));
}

TEST_F(ShowcaseSceneTest, BubbleThatIsDownTakesNoSecondPressUntilItSpringsBack) {
    TapBubble(0);
    TapBubble(0);
    EXPECT_EQ(Showcase()["presses"], 1);
    // Flatten time plus hold time, with 0.1 s to spare, so that the third tap meets a bubble that
    // takes presses again.
    session.Send("wait " + std::to_string(App::ShowcaseBubble::FlattenSec + App::ShowcaseBubble::HoldSec + 0.1));
    TapBubble(0);
    EXPECT_EQ(Showcase()["presses"], 2);
}

TEST_F(ShowcaseSceneTest, SwipeAlongARowPressesEachBubbleOfItOnce) {
    for (int row : {0, 3, App::ShowcaseLayout::Rows - 1}) {
        SCOPED_TRACE("row " + std::to_string(row));
        // Leaves the previous row's bubbles time to come back up.
        session.Send("wait 2");
        // The press count runs on across the rows, so each row is judged by its increase.
        const int before = Showcase()["presses"];
        const auto first = BubblePoint(row * Columns), last = BubblePoint(row * Columns + Columns - 1);
        // From beyond one end to beyond the other, in a single move.
        const double step = (last.first - first.first) / (Columns - 1);
        // With centres at 100 to 500 in five columns, step is 100 and the swipe runs from 55 to
        // 545.
        Pointer("down", {first.first - step * 0.45, first.second});
        Pointer("move", {last.first + step * 0.45, last.second});
        Pointer("up", {last.first + step * 0.45, last.second});
        const json state = Showcase();
        EXPECT_EQ(state["presses"].get<int>() - before, Columns);
        // Columns new presses and every bubble of the row down together mean one press each.
        for (int column = 0; column < Columns; ++column) {
            const json pressed = state["pressed"];
            EXPECT_NE(std::find(pressed.begin(), pressed.end(), json(row * Columns + column)), pressed.end()) << "column " << column;
        }
    }
}

TEST(ShowcaseStateTest, IsNullOutsideTheShowcase) {
    Tests::ConsoleSession session{[](Engine::SceneManager& scenes) {
                                      App::RegisterShowcaseScene(scenes);
                                      scenes.Register("elsewhere", [](Engine::World& world) { world.CreateObject("Nothing"); });
                                  },
                                  "elsewhere", App::AddShowcaseConsoleProviders};
    EXPECT_TRUE(session.Send("state")["showcase"].is_null());
}

}  // namespace

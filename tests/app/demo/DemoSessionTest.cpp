/*
 * Plays the demo scenes through console commands and checks the JSON answers: timing, taps,
 * swipes, scene switches and layout. Each test gets its own session, freshly started in "demo",
 * and the fixture's helpers read state or turn an object's rect into pointer coordinates. Time
 * moves only by commands: `wait` and `frames` advance it at 60 frames a second, a tap takes two
 * frames, and a down, move or up takes one. `state` and `find` take none, so helpers can be called
 * between steps without shifting frame counts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/demo/DemoScenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "tests/support/ConsoleSession.h"

using nlohmann::json;

namespace {

class DemoSessionTest : public ::testing::Test {
protected:
    json Demo() { return session.Send("state")["demo"]; }
    json Board() { return Demo()["board"]; }
    std::string Scene() { return session.Send("state")["scene"]; }
    // The canvas point of an object's centre, as `find` reports it.
    std::pair<double, double> Centre(const std::string& path) {
        const json rect = session.Send("find " + path)["rect"];
        // The rect is x, y, width, height. A 3D object has zero width, so its centre is simply the
        // reported point.
        return {rect[0].get<double>() + rect[2].get<double>() / 2, rect[1].get<double>() + rect[3].get<double>() / 2};
    }
    // Builds a pointer command such as "down 360.000000 640.000000 0"; the last number is the
    // finger, which must stay the same through one gesture.
    static std::string At(const char* command, std::pair<double, double> p, int finger) {
        return std::string(command) + " " + std::to_string(p.first) + " " + std::to_string(p.second) + " " + std::to_string(finger);
    }

    Tests::ConsoleSession session{App::RegisterDemoScenes, "demo", App::AddDemoConsoleProviders};
};

// Every field of `expected` must be in `answer` with the same value (numbers within 1e-6;
// objects compared field by field, so only the named parts of nested answers are checked).
void ExpectFields(const json& answer, const json& expected, const std::string& where) {
    // Fields that `answer` has beyond `expected` are ignored, but arrays are compared whole, so an
    // expected [] demands an empty list. A null where an object is expected fails as a missing
    // field. ASSERT_TRUE leaves only the current call, so the caller goes on with its next field.
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        ASSERT_TRUE(answer.contains(it.key())) << where << ": no \"" << it.key() << "\" in " << answer;
        const json& actual = answer[it.key()];
        if (it->is_object()) ExpectFields(actual, *it, where + "." + it.key());
        else if (it->is_number() && actual.is_number()) EXPECT_NEAR(actual.get<double>(), it->get<double>(), 1e-6) << where << "." << it.key();
        else EXPECT_EQ(actual, *it) << where << "." << it.key();
    }
}

TEST_F(DemoSessionTest, ScriptedSessionMovesTimeTapsSwipesAndSwitchesScenes) {
    struct Step {
        const char* line;
        const char* expected;  // JSON fields the answer must have
    };
    // The row's centres: x = 360 +- the projected spacing, y = 640 (see the layout test).
    const auto first = Centre("bubble0");
    const auto last = Centre("bubble7");
    // The steps below keep c_str() pointers into these strings, so the array must outlive them and
    // stay unchanged.
    const std::string swipe[] = {At("down", first, 0), At("move", last, 0), At("up", last, 0)};
    // The steps depend on each other, so inserting one that takes time shifts the later frame
    // numbers. Frame 1 plus 59 is 60, half a second adds 30 for 90, the tap ends at 92 and the
    // swipe at 95. The clock jump adds one day to the roughly 1.5 seconds already run, hence
    // 12:00:01. The swipe brings presses from 1 to 9, but sphere 5 is already in `pressed` and
    // keeps its first place. `back` loads no scene here: scenesLoaded gains a single "demo", from
    // the tap on backButton.
    const Step steps[] = {
        {"state", R"({"scene":"demo","frame":1,"timeScale":1,"now":"2026-12-22T12:00:00","demo":{"board":{"delayedFlag":false}}})"},
        {"frames 59", R"({"frame":60})"},
        {"wait 0.5", R"({"frame":90})"},
        {"state", R"({"demo":{"board":{"delayedFlag":true}}})"},
        {"clock +86400", R"({"now":"2026-12-23T12:00:01"})"},
        {"tap bubble5", R"({"ok":true,"frame":92,"path":"board/bubble5"})"},
        {"state", R"({"demo":{"board":{"pressed":[5],"presses":1,"clicks":1}}})"},
        {swipe[0].c_str(), R"({"frame":93})"},
        {swipe[1].c_str(), R"({"frame":94})"},
        {swipe[2].c_str(), R"({"frame":95})"},
        {"state", R"({"demo":{"board":{"pressed":[5,0,1,2,3,4,6,7],"presses":9,"clicks":1}}})"},
        {"tap uiRoot/switchButton", R"({"ok":true,"x":360,"y":1120})"},
        {"wait 0.6", R"({"ok":true})"},
        {"state", R"({"scene":"demo2","demo":{"board":null,"scenesLoaded":["demo","demo2"]}})"},
        {"tap bubble0", R"({"ok":false,"error":"no object 'bubble0'"})"},
        {"back", R"({"ok":true})"},
        {"tap backButton", R"({"ok":true})"},
        {"state", R"({"scene":"demo","demo":{"board":{"pressed":[]},"scenesLoaded":["demo","demo2","demo"]}})"},
        {"quit", R"({"ok":true})"},
    };
    for (const Step& step : steps) {
        const json answer = session.Send(step.line);
        ExpectFields(answer, json::parse(step.expected), step.line);
        // A refusal must say why. A non-object answer also enters here and fails, since contains()
        // is false for it; testing is_object() first avoids indexing such an answer.
        if (!answer.is_object() || answer["ok"] == false) {
            EXPECT_TRUE(answer.contains("error")) << step.line;
        }
    }
    EXPECT_TRUE(session.Console().QuitRequested());
}

TEST_F(DemoSessionTest, SpheresSitInARowAcrossTheMiddleOfTheCanvas) {
    std::vector<std::pair<double, double>> centres;
    for (int i = 0; i < 8; ++i) {
        const json found = session.Send("find board/bubble" + std::to_string(i));
        ASSERT_EQ(found["ok"], true);
        EXPECT_EQ(found["rect"][2], 0.0) << "a 3D object reports its projected centre";
        centres.push_back(Centre("board/bubble" + std::to_string(i)));
    }
    // A second loop, because the symmetry check needs the mirrored sphere's centre as well.
    // Spheres i and 7 - i must average 360, the middle of a canvas 720 wide, so their x values add
    // up to 720.
    for (int i = 0; i < 8; ++i) {
        EXPECT_NEAR(centres[i].second, 640.0, 0.5) << "the row faces the camera at mid height";
        EXPECT_NEAR(centres[i].first + centres[7 - i].first, 720.0, 0.5) << "the row is centred";
        if (i > 0) {
            EXPECT_GT(centres[i].first, centres[i - 1].first + 20.0) << "left to right, apart";
        }
    }
    // Given the order checked above, testing the two ends is enough to keep the whole row on the
    // canvas.
    EXPECT_GT(centres[0].first, 0.0);
    EXPECT_LT(centres[7].first, 720.0);
}

TEST_F(DemoSessionTest, TimedFlagAndRoutineFollowRealTime) {
    EXPECT_EQ(Board()["delayedFlag"], false);
    // Taken as a baseline, because the routine may already have counted frames when the session
    // starts.
    const int counted = Board()["routineFrames"];
    EXPECT_EQ(session.Send("wait 0.9")["ok"], true);
    EXPECT_EQ(Board()["delayedFlag"], false);
    // 0.9 seconds at 60 frames a second is 54 frames, one count for each. The further 0.2 seconds
    // below bring the total to about 1.1, past the one-second delay.
    EXPECT_EQ(Board()["routineFrames"], counted + 54);
    session.Send("wait 0.2");
    EXPECT_EQ(Board()["delayedFlag"], true) << "raised a second after the scene started";
}

TEST_F(DemoSessionTest, TapPressesAndClicksOneSphereWithItsPunch) {
    const json tap = session.Send("tap board/bubble2");
    ASSERT_EQ(tap["ok"], true) << tap;
    EXPECT_EQ(tap["path"], "board/bubble2");
    json board = Board();
    EXPECT_EQ(board["pressed"], json::array({2}));
    EXPECT_EQ(board["presses"], 1);
    EXPECT_EQ(board["clicks"], 1);
    // Read straight after the tap, while the punch is still running; half a second later it must
    // have ended.
    EXPECT_EQ(Demo()["pressAnimating"], json::array({2}));
    session.Send("wait 0.5");
    EXPECT_EQ(Demo()["pressAnimating"], json::array()) << "the punch is short";
}

TEST_F(DemoSessionTest, SwipeAcrossTheRowPressesEverySphereInOrder) {
    const auto first = Centre("bubble0");
    const auto last = Centre("bubble7");
    // One move jumps from the first sphere to the last, yet those in between are pressed too, so
    // the path between two pointer positions counts, not just its ends. Eight presses for eight
    // spheres means none was pressed twice.
    for (const std::string& line : {At("down", first, 1), At("move", last, 1), At("up", last, 1)}) {
        const json answer = session.Send(line);
        ASSERT_EQ(answer["ok"], true) << line << " -> " << answer;
    }
    const json board = Board();
    EXPECT_EQ(board["pressed"], json::array({0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(board["presses"], 8);
    EXPECT_EQ(board["clicks"], 0) << "released over another sphere than the one pressed";
}

TEST_F(DemoSessionTest, TapRefusesCoveredAndInactiveTargets) {
    const auto centre = Centre("bubble4");
    Engine::GameObject* cover = session.World().FindByPath("uiRoot")->CreateUiChild("cover");
    // Centred on bubble4 and 80 wide, the cover reaches 40 to each side, which leaves the centre
    // of bubble3 free. It has a Graphic but no Button: that is enough to block a tap.
    cover->GetRectTransform()->Place({0.0f, 0.0f}, {static_cast<float>(centre.first), static_cast<float>(centre.second)}, {80.0f, 80.0f});
    cover->AddComponent<Engine::Graphic>();

    const json covered = session.Send("tap bubble4");
    EXPECT_EQ(covered["ok"], false);
    EXPECT_NE(covered.value("error", std::string()).find("covered by 'uiRoot/cover'"), std::string::npos) << covered;
    EXPECT_EQ(session.Send("tap bubble3")["ok"], true) << "its neighbour is free";

    // Inactive objects are still resolved by name, so the refusal says "inactive" and not that the
    // object is missing.
    session.World().FindByPath("board/bubble5")->SetActive(false);
    const json inactive = session.Send("tap bubble5");
    EXPECT_EQ(inactive["ok"], false);
    EXPECT_NE(inactive.value("error", std::string()).find("inactive"), std::string::npos) << inactive;
    EXPECT_EQ(Board()["pressed"], json::array({3})) << "refused taps touch nothing";
}

TEST_F(DemoSessionTest, ButtonsSwitchScenesWhileThePersistentCounterKeepsCounting) {
    EXPECT_EQ(session.Send("tap bubble1")["ok"], true);
    // Read after the first tap, so that only the frames from the switch onwards are counted below.
    const int framesBefore = Demo()["persistentFrames"];
    EXPECT_EQ(session.Send("tap switchButton")["ok"], true);
    EXPECT_EQ(Demo()["switching"], true);
    session.Send("wait 0.4");
    EXPECT_EQ(Scene(), "demo") << "the switch waits half a real second";
    session.Send("wait 0.2");
    EXPECT_EQ(Scene(), "demo2");
    json demo = Demo();
    EXPECT_TRUE(demo["board"].is_null());
    // Two frames for the tap, 24 for 0.4 seconds and 12 for 0.2 seconds: 38 in all, with none lost
    // or counted twice across the scene load.
    EXPECT_EQ(demo["persistentFrames"], framesBefore + 2 + 24 + 12);
    EXPECT_EQ(demo["scenesLoaded"], json::array({"demo", "demo2"}));
    EXPECT_EQ(session.Send("find switchButton")["ok"], false) << "the old scene is gone";

    EXPECT_EQ(session.Send("tap backButton")["ok"], true);
    // Unlike switchButton, backButton needs no wait: the scene has changed by the time the tap
    // answers.
    EXPECT_EQ(Scene(), "demo");
    demo = Demo();
    EXPECT_EQ(demo["board"]["pressed"], json::array()) << "a fresh board";
    EXPECT_EQ(demo["scenesLoaded"], json::array({"demo", "demo2", "demo"}));
    // Counted among the root objects, because "demo" has now been loaded twice and a second
    // counter would appear there.
    int counters = 0;
    const json roots = session.Send("tree")["tree"];
    for (const json& root : roots)
        if (root["name"] == "persistentCounter") ++counters;
    EXPECT_EQ(counters, 1) << "reloading the scene does not make a second persistent object";
}

TEST_F(DemoSessionTest, FindReportsUiFields) {
    const json button = session.Send("find uiRoot/switchButton");
    EXPECT_EQ(button["ok"], true);
    EXPECT_EQ(button["interactable"], true);
    EXPECT_EQ(button["alpha"], 1.0);
    // The key must be absent, not null or zero, for an object that is not UI.
    EXPECT_FALSE(session.Send("find board").contains("alpha")) << "UI fields only where they apply";
}

}  // namespace

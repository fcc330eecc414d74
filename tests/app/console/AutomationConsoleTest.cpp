/*
 * Feeds text lines to the automation console and checks the JSON that comes back. Each test gets a
 * new session on a small scene of named objects: a line goes through Send, which gives the parsed
 * answer, through Execute, which may give none, or through Run, which reads a whole script from a
 * stream. Derived fixtures add buttons that record their clicks, for the tap and text cases, and a
 * scope provider, for paths that begin with a scope instead of a root. The session starts at frame
 * 1, and the frame numbers expected throughout count on from there.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/console/ConsoleError.h"
#include "app/console/ObjectLocator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "tests/support/ConsoleSession.h"

using nlohmann::json;

namespace {

// A small scene of named objects: two roots holding a "dup" each, a hidden panel, a UI panel at
// a known place on the canvas and one beside the canvas.
void RegisterPlainScene(Engine::SceneManager& scenes) {
    // The names are chosen for the lookup rules: "dup" occurs under both roots, so the bare name
    // is ambiguous while "left/dup" is not, and "leaf", "panel", "hidden" and "offscreen" each
    // occur once.
    scenes.Register("plain", [](Engine::World& w) {
        Engine::GameObject* left = w.CreateObject("left");
        left->CreateChild("dup")->CreateChild("leaf");
        w.CreateObject("right")->CreateChild("dup");
        Engine::GameObject* ui = w.CreateUiObject("ui");
        ui->GetRectTransform()->Stretch();
        Engine::GameObject* panel = ui->CreateUiChild("panel");
        panel->GetRectTransform()->Place({0.0f, 0.0f}, {10.0f, 20.0f}, {100.0f, 50.0f}, {0.0f, 0.0f});
        ui->CreateUiChild("hidden")->SetActive(false);
        // Spans x from -500 to -400, wholly left of the canvas, so it is active and can be found
        // but has no visible part to tap.
        ui->CreateUiChild("offscreen")->GetRectTransform()->Place({0.0f, 0.0f}, {-500.0f, 20.0f}, {100.0f, 50.0f}, {0.0f, 0.0f});
    });
}

class AutomationConsoleTest : public ::testing::Test {
protected:
    // GoogleTest builds the fixture anew for each test, so frame counts, added commands and scene
    // changes do not carry over from one test to the next.
    Tests::ConsoleSession session{RegisterPlainScene, "plain"};
};

// The fragment need only occur somewhere in the error text, so a case pins the reason for a
// refusal and not its whole wording.
struct BadLine {
    const char* line;
    const char* errorFragment;
};

// Taking the array by reference lets the compiler deduce N, so cases can be added without keeping
// a count. A failed ASSERT in here leaves only this helper; the calling test goes on with its next
// statement.
template <size_t N>
void ExpectRefused(Tests::ConsoleSession& session, const BadLine (&cases)[N]) {
    for (const BadLine& c : cases) {
        const json answer = session.Send(c.line);
        ASSERT_TRUE(answer.is_object()) << c.line;
        EXPECT_EQ(answer["ok"], false) << c.line;
        ASSERT_TRUE(answer.contains("error") && answer["error"].is_string()) << c.line;
        EXPECT_NE(answer["error"].get<std::string>().find(c.errorFragment), std::string::npos)
            << c.line << " -> " << answer["error"];
    }
}

TEST_F(AutomationConsoleTest, MalformedLinesAnswerNotOkWithAClearError) {
    // Number cases separate three refusals: text that is no number ("ten", "nan", "0x10"), a
    // well-formed number too large for a double ("1e400"), and a valid number outside the
    // command's range. 216001 frames is one more than an hour at 60 frames per second, and 3601 is
    // one more than an hour in seconds. "tap dup" is ambiguous because both objects of that name
    // are active here.
    const BadLine cases[] = {
        {"fly", "unknown command 'fly' (commands: back, clock, down, find"},
        {"frames", "missing arguments"},
        {"frames 1 2", "too many arguments"},
        {"frames ten", "'ten' is not a whole number"},
        {"frames 1.5", "not a whole number"},
        {"frames -1", "out of range"},
        {"frames 216001", "out of range"},
        {"frames 99999999999999999999999", "out of range"},
        {"wait", "missing arguments"},
        {"wait nan", "not a number"},
        {"wait inf", "not a number"},
        {"wait 1e400", "not a finite number"},
        {"wait 0x10", "not a number"},
        {"wait -0.5", "out of range"},
        {"wait 3601", "out of range"},
        {"clock", "missing arguments"},
        {"clock 60", "expected +SECONDS"},
        {"clock +nan", "not a number"},
        {"clock +1e300", "out of range"},
        {"clock set", "missing arguments"},
        {"clock set 2026-13-01T00:00:00", "not a date-time"},
        {"clock set tomorrow", "not a date-time"},
        {"clock +60 extra", "too many arguments"},
        {"down 1", "missing arguments"},
        {"down 1 2 3 4", "too many arguments"},
        {"down x 2", "'x' is not a number"},
        {"move 1 NaN", "not a number"},
        {"up 1 2 10", "out of range"},
        {"up 1 2 1.5", "not a whole number"},
        {"down 1e9 0", "out of range"},
        {"tap", "missing arguments"},
        {"tap nowhere", "no object 'nowhere'"},
        {"tap dup", "ambiguous"},
        {"tap ui/hidden", "inactive"},
        {"tap offscreen", "off screen"},
        {"find", "missing arguments"},
        {"find left/nothing", "no object 'left/nothing'"},
        {"find nowhere/leaf", "no object 'nowhere/leaf': no root is named 'nowhere'"},
        {"find /", "'/' starts with '/'"},
        {"find /left", "'/left' starts with '/': a path starts with a root's name"},
        {"tap left/", "'left/' ends with '/'"},
        {"tap left//leaf", "empty name between two '/'"},
        {"tree nowhere", "no object 'nowhere'"},
        {"back now", "too many arguments"},
        {"pause", "missing arguments"},
        {"pause maybe", "expected on or off"},
        {"state all", "too many arguments"},
        {"quit now", "too many arguments"},
    };
    ExpectRefused(session, cases);
    // "quit now" is among the refused lines, so a quit with a stray argument must not end the
    // session.
    EXPECT_FALSE(session.Console().QuitRequested());
    // "frames 0" runs nothing and just reports the counter, which makes it a way to read the frame
    // without changing it.
    EXPECT_EQ(session.Send("frames 0")["frame"], 1) << "no bad line ran a frame";
}

TEST_F(AutomationConsoleTest, BlankAndCommentLinesGetNoAnswer) {
    // Execute returns an empty optional for these, which is different from an answer that says not
    // ok. A lone "\r" is what an empty line of a CRLF script leaves once it is split at "\n".
    for (const char* line : {"", "   ", "\t", "# frames 10", "   # note", "\r"}) EXPECT_FALSE(session.Console().Execute(line).has_value()) << "'" << line << "'";
    EXPECT_EQ(session.Send("frames 0")["frame"], 1);
}

TEST_F(AutomationConsoleTest, ByteGarbageIsAnsweredWithValidJson) {
    // The bytes 0xff and 0xfe never occur in UTF-8, and the JSON library by default throws when it
    // writes out a string that is not valid UTF-8. An error that quotes the unknown command
    // therefore has to replace or escape such bytes before it is written.
    const json answer = session.Send("\xff\xfe \x01\x80");
    EXPECT_EQ(answer["ok"], false);
    // 0xc3 opens a two-byte character and "(" cannot be its second byte, so this is a broken
    // sequence inside an argument and not in the command name.
    EXPECT_EQ(session.Send("find \xc3(")["ok"], false);
    EXPECT_EQ(session.Send("frames 1\r")["ok"], true) << "a script written with CRLF line ends still works";
}

TEST_F(AutomationConsoleTest, FramesAndWaitReportFrameAndBothTimes) {
    // 59 frames on top of the first make 60, and at 1/60 s each both clocks read one second.
    json answer = session.Send("frames 59");
    EXPECT_EQ(answer["ok"], true);
    EXPECT_EQ(answer["frame"], 60);
    EXPECT_NEAR(answer["time"].get<double>(), 1.0, 1e-6);
    EXPECT_NEAR(answer["realtime"].get<double>(), 1.0, 1e-6);

    // "wait" counts real seconds and not scaled ones: 2 s is 120 frames, so the frame goes from 60
    // to 180 and real time from 1 to 3. Game time gains only 2 * 0.5 = 1 s and reaches 2.
    session.Harness().Runtime().GetTime().SetTimeScale(0.5f);
    answer = session.Send("wait 2");
    EXPECT_EQ(answer["frame"], 180);
    EXPECT_NEAR(answer["realtime"].get<double>(), 3.0, 1e-6);
    EXPECT_NEAR(answer["time"].get<double>(), 2.0, 1e-5) << "scaled time runs at half speed";
}

TEST_F(AutomationConsoleTest, ClockMovesOnlyTheWallClock) {
    // One frame (1/60 s) has passed since the session's start time.
    json answer = session.Send("clock +3600");
    EXPECT_EQ(answer["ok"], true);
    EXPECT_EQ(answer["now"], "2026-12-22T13:00:00");
    // 90000 s is 25 hours, so going back from 13:00 lands at 12:00 on the day before. The offset
    // applies to the clock as already moved, not to the session's start time.
    EXPECT_EQ(session.Send("clock -90000")["now"], "2026-12-21T12:00:00");
    EXPECT_EQ(session.Send("clock set 2027-02-28T23:59:59")["now"], "2027-02-28T23:59:59");
    // One second of frames carries the clock over midnight and the end of a 28-day February, which
    // shows that a clock set by hand keeps running with the frames.
    EXPECT_EQ(session.Send("wait 1")["ok"], true);
    EXPECT_EQ(session.Send("state")["now"], "2027-03-01T00:00:00");
    // Frame 1 plus the 60 frames of "wait 1"; the three clock commands added none.
    EXPECT_EQ(session.Send("state")["frame"], 61) << "moving the clock ran no frames";
}

TEST_F(AutomationConsoleTest, PauseSendsTheAppToTheBackgroundAndBack) {
    int flushes = 0;
    Engine::Event<>& flushing = session.Harness().Runtime().Flushing;
    // The handler captures the local `flushes` by reference, so its subscription must not outlive
    // this test body.
    const Engine::SubscriptionToken token = flushing.Subscribe(session.World().FindByPath("left")->Id(), [&] { ++flushes; });
    json answer = session.Send("pause on");
    EXPECT_EQ(answer["paused"], true);
    // Going to the background runs one frame, from 1 to 2, before the command answers.
    EXPECT_EQ(answer["frame"], 2);
    EXPECT_EQ(flushes, 1) << "going to the background flushes what waits to be written";
    EXPECT_EQ(session.Send("state")["paused"], true);
    EXPECT_EQ(session.Send("pause off")["paused"], false);
    flushing.Unsubscribe(token);  // the session flushes again when it ends, after `flushes` is gone
}

TEST_F(AutomationConsoleTest, FindReportsActiveFlagsAndCanvasRect) {
    json panel = session.Send("find ui/panel");
    EXPECT_EQ(panel["ok"], true);
    EXPECT_EQ(panel["active"], true);
    EXPECT_EQ(panel["path"], "ui/panel");
    // The rectangle reads x, y, width, height in canvas units, the same position and size the
    // scene gave the panel.
    EXPECT_EQ(panel["rect"], json::array({10.0, 20.0, 100.0, 50.0}));

    json hidden = session.Send("find hidden");
    EXPECT_EQ(hidden["ok"], true) << "a unique inactive name is still found";
    EXPECT_EQ(hidden["active"], false);

    // Turning off the root makes everything below it inactive without touching the objects' own
    // flags. That is why `active` and `activeSelf` differ for the leaf, and why the bare name
    // "dup" now has a single active match and is no longer ambiguous.
    session.World().FindByPath("left")->SetActive(false);
    json leaf = session.Send("find left/dup/leaf");
    EXPECT_EQ(leaf["active"], false) << "inactive through its parent";
    EXPECT_EQ(leaf["activeSelf"], true);
    EXPECT_EQ(session.Send("find dup")["path"], "right/dup") << "only one 'dup' is active now";
}

TEST_F(AutomationConsoleTest, TreeListsNamesNestedWithTheirActiveFlags) {
    const json all = session.Send("tree")["tree"];
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0]["name"], "left");
    EXPECT_EQ(all[0]["children"][0]["name"], "dup");
    EXPECT_EQ(all[0]["children"][0]["children"][0]["name"], "leaf");
    // A node without children carries an empty array, so a reader can walk the tree without
    // testing whether the key exists.
    EXPECT_EQ(all[0]["children"][0]["children"][0]["children"], json::array());

    // With a path, the list starts at the children of the named object; "ui" itself is not in it.
    const json ui = session.Send("tree ui")["tree"];
    // Compared as a whole, so an additional field on a node fails here just as a missing one does.
    const json expected = json::parse(R"([{"name":"panel","active":true,"children":[]},{"name":"hidden","active":false,"children":[]},
                                               {"name":"offscreen","active":true,"children":[]}])");
    EXPECT_EQ(ui, expected);
}

TEST_F(AutomationConsoleTest, StateCarriesSceneFrameTimeScaleAndLogSinceLastState) {
    Engine::Log::SetEcho(false);
    session.Send("state");  // drains what earlier cases logged
    Engine::Log::Warning("first line");
    json state = session.Send("state");
    // Echo is set through a static call and not per session, so it is turned on again before the
    // checks and no failure can leave it off for later tests.
    Engine::Log::SetEcho(true);
    EXPECT_EQ(state["scene"], "plain");
    EXPECT_EQ(state["frame"], 1);
    EXPECT_EQ(state["timeScale"], 1.0);
    EXPECT_EQ(state["log"], json::parse(R"([{"level":"warning","text":"first line"}])"));
    // Reading the state uses up the log: the warning was delivered by the call before, so nothing
    // is left for this one.
    EXPECT_EQ(session.Send("state")["log"], json::array());
}

TEST_F(AutomationConsoleTest, RegistriesAddCommandsStateAndFindFields) {
    App::AutomationConsole& console = session.Console();
    int calls = 0;
    // Whatever object a command returns is merged into the answer, so `said` appears at the top
    // level. State providers differ: their value is nested under the name they were added with.
    console.AddCommand("echo", [&](const App::ConsoleArguments& args) {
        ++calls;
        return json{{"said", args.Rest(0)}};
    });
    // The two throwing commands show how failures are worded. An ordinary exception is caught and
    // gets the command's name in front, "explode failed: boom", while the text of a ConsoleError
    // becomes the error as it is.
    console.AddCommand("explode", [](const App::ConsoleArguments&) -> json { throw std::runtime_error("boom"); });
    console.AddCommand("refuse", [](const App::ConsoleArguments&) -> json { throw App::ConsoleError("not now"); });
    console.AddStateProvider("score", [] { return json{{"total", 42}}; });
    // A field provider writes straight into the answer of "find". For left/dup/leaf the loop
    // passes dup and left, hence a depth of 2.
    console.AddFieldProvider("depth", [](const Engine::GameObject& o, json& fields) {
        int depth = 0;
        for (const Engine::GameObject* p = o.Parent(); p; p = p->Parent()) ++depth;
        fields["depth"] = depth;
    });

    // Both spaces between the words survive: Rest gives the original text from that argument on
    // and does not join the split words again.
    EXPECT_EQ(session.Send("echo two  words")["said"], "two  words");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(session.Send("explode")["error"], "explode failed: boom");
    EXPECT_EQ(session.Send("refuse")["error"], "not now");
    EXPECT_EQ(session.Send("state")["score"]["total"], 42);
    EXPECT_EQ(session.Send("find left/dup/leaf")["depth"], 2);

    // Registration throws at once on a name already added, on a built-in one ("frames", the
    // state's "frame") and on a command name with a space, which could not be typed since a space
    // ends the command word.
    EXPECT_THROW(console.AddCommand("echo", [](const App::ConsoleArguments&) { return json(); }), std::logic_error);
    EXPECT_THROW(console.AddCommand("frames", [](const App::ConsoleArguments&) { return json(); }), std::logic_error);
    EXPECT_THROW(console.AddCommand("two words", [](const App::ConsoleArguments&) { return json(); }), std::logic_error);
    EXPECT_THROW(console.AddStateProvider("frame", [] { return json(); }), std::logic_error);
    EXPECT_THROW(console.AddStateProvider("score", [] { return json(); }), std::logic_error);
    EXPECT_THROW(console.AddFieldProvider("depth", [](const Engine::GameObject&, json&) {}), std::logic_error);
}

TEST_F(AutomationConsoleTest, RunAnswersEachCommandOnOneLineAndStopsAtQuit) {
    // Six lines, one of them empty: the blank and the comment get no answer, "bogus" gets a
    // refusal without stopping the run, and "quit" is answered before the loop ends. That leaves
    // three answers, and the frame count stays at 1 + 2 = 3.
    std::istringstream in("frames 2\n\n# comment\nbogus\nquit\nframes 5\n");
    std::ostringstream out;
    session.Console().Run(in, out);
    std::vector<json> answers;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) answers.push_back(json::parse(line));
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[0]["frame"], 3);
    EXPECT_EQ(answers[1]["ok"], false);
    EXPECT_EQ(answers[2], json({{"ok", true}}));
    EXPECT_TRUE(session.Console().QuitRequested());
    EXPECT_EQ(session.Harness().Runtime().GetTime().FrameCount(), 3u) << "nothing after quit ran";
}

TEST_F(AutomationConsoleTest, RunEndsWhenTheGameAsksToQuit) {
    // Here the game's own application object is told to quit, not the console. Run has to notice
    // that after the command: "exit" still gets its answer, and "frames 1" is not run.
    session.Console().AddCommand("exit", [&](const App::ConsoleArguments&) {
        session.Harness().Runtime().App().Quit();
        return json::object();
    });
    std::istringstream in("exit\nframes 1\n");
    std::ostringstream out;
    session.Console().Run(in, out);
    EXPECT_EQ(out.str(), "{\"ok\":true}\n");
    EXPECT_EQ(session.Harness().Runtime().GetTime().FrameCount(), 1u);
}

// A press at the middle of what shows of a button: the part on the canvas, through a label that
// takes no pointers.
class TapPressTest : public AutomationConsoleTest {
protected:
    // Adds a button with a rectangle given by its top left corner and size, and records each click
    // under the button's name. The handler keeps only the pointer `name`, so the text must live as
    // long as the button; the callers pass string literals.
    Engine::Button& AddButton(Engine::GameObject& parent, const char* name, Engine::Vector2 topLeft, Engine::Vector2 size) {
        Engine::GameObject* object = parent.CreateUiChild(name);
        object->GetRectTransform()->Place({0.0f, 0.0f}, topLeft, size, {0.0f, 0.0f});
        object->AddComponent<Engine::Graphic>();
        Engine::Button& button = object->AddComponent<Engine::Button>();
        button.OnClick.Subscribe(object->Id(), [this, name] { clicks.push_back(name); });
        return button;
    }
    Engine::GameObject& Ui() { return *session.World().FindByPath("ui"); }

    std::vector<std::string> clicks;
};

TEST_F(TapPressTest, AButtonPartlyOffTheCanvasIsPressedInTheMiddleOfItsVisiblePart) {
    // "edge" spans x -60 to 40, of which 0 to 40 shows, so the press goes to x 20 and not to the
    // full button's middle at -10. "bottom" spans y 1260 to 1340 on a canvas 1280 high; 1260 to
    // 1280 shows, with its middle at 1270.
    AddButton(Ui(), "edge", {-60.0f, 300.0f}, {100.0f, 40.0f});
    AddButton(Ui(), "bottom", {300.0f, 1260.0f}, {120.0f, 80.0f});
    session.Send("frames 1");
    const json left = session.Send("tap edge");
    ASSERT_EQ(left["ok"], true) << left;
    EXPECT_EQ(left["x"], 20.0) << "the middle of the 40 units on the canvas";
    EXPECT_EQ(left["y"], 320.0);
    const json low = session.Send("tap ui/bottom");
    ASSERT_EQ(low["ok"], true) << low;
    EXPECT_EQ(low["x"], 360.0);
    EXPECT_EQ(low["y"], 1270.0);
    // The answers tell where the press went; this shows that each of them reached its button as a
    // click.
    EXPECT_EQ(clicks, (std::vector<std::string>{"edge", "bottom"}));
}

TEST_F(TapPressTest, ALabelThatTakesNoPointersPassesThePressToItsButton) {
    Engine::Button& button = AddButton(Ui(), "play", {200.0f, 600.0f}, {320.0f, 100.0f});
    Engine::GameObject* label = button.Owner().CreateUiChild("label");
    // The label fills the button, so the middle of the label is a point on the button too. With
    // its raycast target off, the press goes through to "play", and `hit` names the object that
    // took it and not the one the command named.
    label->GetRectTransform()->Stretch();
    label->AddComponent<Engine::Graphic>().SetRaycastTarget(false);
    session.Send("frames 1");
    const json answer = session.Send("tap ui/play/label");
    ASSERT_EQ(answer["ok"], true) << answer;
    EXPECT_EQ(answer["hit"], "ui/play");
    EXPECT_EQ(clicks, std::vector<std::string>{"play"});

    // Something else on top is still a cover, even over the label's own button.
    AddButton(Ui(), "cover", {200.0f, 600.0f}, {320.0f, 100.0f});
    session.Send("frames 1");
    const json covered = session.Send("tap ui/play/label");
    // The cover has the same rectangle and was added to the same parent after "play", so it lies
    // on top. The refusal names it, and the click list stays as it was: neither button was
    // pressed.
    EXPECT_EQ(covered["ok"], false);
    EXPECT_NE(covered.value("error", std::string()).find("covered by 'ui/cover'"), std::string::npos) << covered;
    EXPECT_EQ(clicks, std::vector<std::string>{"play"});
}

TEST_F(TapPressTest, AButtonThatMovesWhilePressedIsReleasedWhereItShowsAndClicks) {
    // A full-canvas panel scaling in about the canvas's centre carries a button near a corner
    // far faster than the button's own size grows.
    Engine::GameObject* panel = Ui().CreateUiChild("sheet");
    panel->GetRectTransform()->Stretch();
    // At scale 0.2 the button's middle is at y 640 - 0.2 * (640 - 110) = 534, and at full scale at
    // 110. It travels 424 units while its height grows from 12 to 60, so a release at the pressed
    // point could miss it.
    panel->GetTransform().SetLocalScale({0.2f, 0.2f, 1.0f});
    AddButton(*panel, "corner", {40.0f, 80.0f}, {120.0f, 60.0f});
    session.Send("frames 1");
    // Started just before the tap, so the 0.3 s animation runs during the frames between press and
    // release.
    Engine::Tweens::DoScale(panel->GetTransform(), 1.0f, 0.3f);
    const json answer = session.Send("tap ui/sheet/corner");
    ASSERT_EQ(answer["ok"], true) << answer;
    // `x` and `y` are where the finger went down and `release` is where it came up; the two differ
    // only because the tap looked the button's place up again before letting go.
    EXPECT_NE(answer["release"], json::array({answer["x"], answer["y"]})) << "the button had moved on";
    EXPECT_EQ(clicks, std::vector<std::string>{"corner"});

    // Half a second outlasts the 0.3 s animation, so the second tap meets a panel at rest.
    session.Send("wait 0.5");
    const json still = session.Send("tap ui/sheet/corner");
    EXPECT_EQ(still["release"], json::array({still["x"], still["y"]})) << "a button at rest is released where it was pressed";
    EXPECT_EQ(clicks, (std::vector<std::string>{"corner", "corner"}));
}

// `find` tells what a player reads: a label's characters without markup, the icon an icon label
// shows, and for a button the texts of the labels that show on it.
TEST_F(TapPressTest, FindReadsLabelsAndButtonsAsThePlayerDoes) {
    Engine::Button& button = AddButton(Ui(), "buy", {100.0f, 400.0f}, {400.0f, 120.0f});
    // Hands the label back so that the caller can go on with it: set an icon, hide its object or
    // turn rich text off.
    auto addLabel = [](Engine::GameObject& parent, const char* name, const std::string& text) -> Engine::Label& {
        Engine::Label& label = parent.CreateUiChild(name)->AddComponent<Engine::Label>();
        label.SetText(text);
        return label;
    };
    addLabel(button.Owner(), "caption", "<color=#FF0000>Buy</color> now");
    addLabel(button.Owner(), "icon", "").SetIcon("star");
    // A plain object between button and label: a button's text is gathered from all levels below
    // it, not just from its direct children.
    Engine::GameObject* row = button.Owner().CreateUiChild("row");
    addLabel(*row, "price", "<sprite index=0>120");
    addLabel(*row, "hint", "only on sale").Owner().SetActive(false);
    // A button inside a button. Its label belongs to the inner one, so "?" must show up for
    // "ui/buy/info" and stay out of the text of "ui/buy".
    Engine::Button& inner = AddButton(button.Owner(), "info", {0.0f, 0.0f}, {40.0f, 40.0f});
    addLabel(inner.Owner(), "infoText", "?");
    // With rich text off the tags are ordinary characters that the player sees, so they have to
    // stay in the reported text.
    addLabel(Ui(), "plain", "<b>as typed</b>").SetRichText(false);
    session.Send("frames 1");

    struct Case {
        const char* path;
        const char* field;
        json expected;
    };
    // The text of "ui/buy" is traced from its labels in tree order: "Buy now" from the caption,
    // nothing from the icon, "120" from the price after its sprite tag is dropped, then joined
    // with a space.
    const Case cases[] = {
        {"ui/buy/caption", "text", "Buy now"},
        {"ui/buy/row/price", "text", "120"},
        {"ui/buy/row/hint", "text", "only on sale"},  // found while hidden; a player does not see it on the button
        {"ui/buy", "text", "Buy now 120"},            // no icon, hidden label or nested button's text
        {"ui/buy/info", "text", "?"},
        {"ui/buy/icon", "icon", "star"},
        {"ui/plain", "text", "<b>as typed</b>"},
    };
    for (const Case& c : cases) {
        const json answer = session.Send(std::string("find ") + c.path);
        ASSERT_EQ(answer["ok"], true) << c.path << ": " << answer;
        // A field that is absent reads as null here, so the comparison fails with the path in its
        // message and no exception is thrown.
        EXPECT_EQ(answer.value(c.field, json()), c.expected) << c.path;
    }
    EXPECT_FALSE(session.Send("find ui/buy/icon").contains("text")) << "an icon is not text";
    EXPECT_FALSE(session.Send("find ui/panel").contains("text")) << "neither label nor button";
}

// Paths that start with a scope (of kind "zone"): "Box" is the object `left` (which holds dup/leaf), "panels" the
// UI root, which the test shows or hides.
class ScopedPathTest : public AutomationConsoleTest {
protected:
    ScopedPathTest() {
        // The provider builds its list when it is called and reads `panelsShown` at that moment,
        // so a test can hide the scope between two commands. "Box" leaves `shown` at its default,
        // which the answers report as true.
        session.Console().AddScopeProvider("zone", [this] {
            std::vector<App::ObjectScope> scopes;
            App::ObjectScope box;
            box.name = "Box";
            box.root = session.World().FindByPath("left");
            scopes.push_back(box);
            App::ObjectScope panels;
            panels.name = "Panels";
            panels.root = session.World().FindByPath("ui");
            panels.shown = panelsShown;
            scopes.push_back(panels);
            return scopes;
        });
    }
    bool panelsShown = true;
};

TEST_F(ScopedPathTest, ANodeIsFoundAnywhereBelowItsScopeFirstInDepthFirstOrder) {
    Engine::GameObject* left = session.World().FindByPath("left");
    // There are now two nodes named "leaf" below Box: left/dup/leaf, one level deeper, and
    // left/leaf. A breadth-first search would pick the second; depth-first goes through dup's
    // children before it reaches dup's sibling.
    left->CreateChild("leaf");  // after dup, so dup/leaf comes first depth-first
    json leaf = session.Send("find Box/leaf");
    ASSERT_EQ(leaf["ok"], true) << leaf;
    EXPECT_EQ(leaf["path"], "left/dup/leaf");
    EXPECT_EQ(leaf["scope"], json::parse(R"({"kind":"zone","name":"Box","shown":true})"));
    EXPECT_EQ(session.Send("find Box/dup/leaf")["path"], "left/dup/leaf") << "a deeper path below the scope";
    // "left" is a root's name, so each part of the path must be a direct child of the one before,
    // and the deeper leaf is not considered.
    EXPECT_EQ(session.Send("find left/leaf")["path"], "left/leaf") << "a path from a root wins and names a direct child";
    EXPECT_EQ(session.Send("tree Box/dup")["tree"][0]["name"], "leaf");
    // Only a path that was resolved through a scope carries the `scope` field.
    EXPECT_FALSE(session.Send("find left/dup").contains("scope"));
}

TEST_F(ScopedPathTest, ScopedPathsThatNameNothingAreRefusedWithTheReason) {
    // Skipping levels is allowed only for the first name after the scope; what follows must be its
    // direct children. So "leaf/dup" fails because the leaf has no child, and "dup/dup/leaf"
    // because dup has no dup below it. An unknown first name gets the list of the zones that
    // exist.
    const BadLine cases[] = {
        {"find Box/nothing", "zone 'Box' has no node 'nothing'"},
        {"find Box/left", "zone 'Box' has no node 'left'"},  // the scope's root is not below itself
        {"find Box/leaf/dup", "zone 'Box' has no node 'leaf/dup'"},
        {"find Box/dup/dup/leaf", "has no node 'dup/dup/leaf'"},
        {"find Shelf/leaf", "no object 'Shelf/leaf': no root and no zone is named 'Shelf'; zones: Box, Panels"},
        {"find Box/", "'Box/' ends with '/'"},
        {"find /leaf", "a path starts with a root's or a zone's name"},
        {"tap Box//leaf", "empty name between two '/'"},
    };
    ExpectRefused(session, cases);
}

TEST_F(ScopedPathTest, TapSaysWhenTheScopeIsHidden) {
    // The same path is tapped before and after hiding, so the scope's flag alone makes the
    // difference; the panel object itself stays active throughout.
    EXPECT_EQ(session.Send("tap Panels/panel")["ok"], true);
    panelsShown = false;
    const json hidden = session.Send("tap Panels/panel");
    EXPECT_EQ(hidden["ok"], false);
    EXPECT_EQ(hidden["error"], "tap: zone 'Panels' is hidden (shown zones: Box)");
    const json found = session.Send("find Panels/panel");
    EXPECT_EQ(found["ok"], true) << "find describes what is in a hidden scope";
    EXPECT_EQ(found["scope"]["shown"], false);
    // Even when the node does not exist, the error mentions that the scope is hidden.
    EXPECT_NE(session.Send("find Panels/gone")["error"].get<std::string>().find("(it is hidden)"), std::string::npos);
}

TEST_F(ScopedPathTest, ScopeProvidersAreCheckedWhenAdded) {
    App::AutomationConsole& console = session.Console();
    const auto none = [] { return std::vector<App::ObjectScope>(); };
    // The fixture's constructor has already added "zone", so this is the duplicate case. A kind
    // may not contain a space or a slash either.
    EXPECT_THROW(console.AddScopeProvider("zone", none), std::logic_error);
    EXPECT_THROW(console.AddScopeProvider("two words", none), std::logic_error);
    EXPECT_THROW(console.AddScopeProvider("a/b", none), std::logic_error);
    // "shelf" is a free and well-formed name, so the missing function is the one thing left to
    // refuse.
    EXPECT_THROW(console.AddScopeProvider("shelf", {}), std::logic_error);
}

}  // namespace

/*
 * Runs scripted console sessions against a canvas with three screens and checks how screens are
 * listed, how paths starting with a screen's class name resolve, and how bad ones are refused.
 * RegisterScreenScenes builds the scenes through AddScreen, the fixture starts one and hides the
 * dialog, and the tests send text commands and inspect the JSON answers. Button handlers append
 * labels to the list behind Clicks(), which shows which button really fired. That list outlives a
 * single test, so the fixture empties it before the test body runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game/GameConsoleFields.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/ui/framework/GUIController.h"
#include "game/ui/framework/GUIScreen.h"
#include "tests/support/ConsoleSession.h"

using nlohmann::json;

namespace ConsoleScreens {

using Common::BaseLogic::UISystem::GUIController;
using Common::BaseLogic::UISystem::GUIScreen;
using Common::BaseLogic::UISystem::ScreenLayer;

// Empty but distinct types: FoundScreen<T>() picks a screen by type, and the console addresses it
// by class name. The objects are called Home, Bar and Dialog instead, so an answer's path shows
// that a screen name was translated to its object.
class ScreenHome : public GUIScreen {};
class ScreenBar : public GUIScreen {};
class ScreenDialog : public GUIScreen {};

namespace {

std::vector<std::string>& Clicks() {
    static std::vector<std::string> clicks;
    return clicks;
}

// A full-canvas screen whose "panel" holds a button "okButton" at `buttonTop` (the same name in
// every screen, so only the screen tells them apart) and, on the home screen, "menu/okButton" too.
template <class T>
T& AddScreen(GUIController& controller, const char* name, ScreenLayer layer, float buttonTop) {
    Engine::GameObject* root = controller.Owner().CreateUiChild(name);
    root->GetRectTransform()->Stretch();
    T& screen = root->AddComponent<T>();
    screen.SetScreenLayer(layer);
    Engine::GameObject* panel = root->CreateUiChild("panel");
    panel->GetRectTransform()->Stretch();
    Engine::GameObject* ok = panel->CreateUiChild("okButton");
    // The position is the button's corner, so a tap lands half a size further in: x = 210 + 300 /
    // 2 = 360, and for Bar, with buttonTop 40, y = 40 + 100 / 2 = 90.
    ok->GetRectTransform()->Place({0.0f, 0.0f}, {210.0f, buttonTop}, {300.0f, 100.0f}, {0.0f, 0.0f});
    ok->AddComponent<Engine::Graphic>();
    const std::string label = std::string(name) + "/okButton";
    // The label is captured by value because the handler runs long after this function has
    // returned.
    ok->AddComponent<Engine::Button>().OnClick.Subscribe(ok->Id(), [label] { Clicks().push_back(label); });
    controller.AddCurrentScreen(screen);
    return screen;
}

// "screens": a canvas with three screens, the dialog hidden after the first frame; "bare": no
// screen controller at all.
void RegisterScreenScenes(Engine::SceneManager& scenes) {
    scenes.Register("screens", [](Engine::World& w) {
        Engine::GameObject* canvas = w.CreateUiObject("Canvas");
        canvas->GetRectTransform()->Stretch();
        GUIController& controller = canvas->AddComponent<GUIController>();
        controller.SetCanvas(canvas->GetRectTransform());
        ScreenHome& home = AddScreen<ScreenHome>(controller, "Home", ScreenLayer::Main, 900.0f);
        // Created after AddScreen has made "panel", so panel/okButton stays the first match. This
        // second okButton has no Button component and can never add a click; it exists to be
        // found.
        Engine::GameObject* menu = home.Owner().CreateUiChild("menu");
        menu->CreateUiChild("okButton");  // deeper than panel/okButton's subtree, later in depth-first order
        AddScreen<ScreenBar>(controller, "Bar", ScreenLayer::Top, 40.0f);
        AddScreen<ScreenDialog>(controller, "Dialog", ScreenLayer::Popup, 600.0f);
    });
    scenes.Register("bare", [](Engine::World& w) { w.CreateUiObject("Canvas"); });
}

class ScreenConsoleAccessTest : public ::testing::Test {
protected:
    // The scene name is a parameter so that a derived fixture can start the same session without
    // screens.
    explicit ScreenConsoleAccessTest(const std::string& scene = "screens")
        : session(RegisterScreenScenes, scene, App::RegisterScreenConsoleAccess) {
        Clicks().clear();
        // In the "bare" scene no controller is awake, so this block is skipped and `controller`
        // stays null.
        if (GUIController::IsAwake()) {
            session.Send("frames 1");
            controller = &GUIController::Instance();
            // Hiding keeps the dialog registered: FoundScreen still returns it, which lets a test
            // show it again.
            controller->HideScreen(*controller->FoundScreen<ScreenDialog>());
        }
    }

    Tests::ConsoleSession session;
    // Null in the "bare" scene, so tests on that fixture must not dereference it.
    GUIController* controller = nullptr;
};

TEST_F(ScreenConsoleAccessTest, StateListsTheShownScreensInDrawingOrder) {
    EXPECT_EQ(session.Send("state")["screens"], json::array({"ScreenHome", "ScreenBar"}));
    controller->ShowScreen(*controller->FoundScreen<ScreenDialog>(), false);
    EXPECT_EQ(session.Send("state")["screens"], json::array({"ScreenHome", "ScreenBar", "ScreenDialog"}));
    // Drawn last now, whatever the controller's list says.
    controller->FoundScreen<ScreenHome>()->Owner().SetAsLastSibling();
    EXPECT_EQ(session.Send("state")["screens"], json::array({"ScreenBar", "ScreenDialog", "ScreenHome"}));
    // With nothing shown the field is still present, as an empty array.
    controller->HideAll();
    EXPECT_EQ(session.Send("state")["screens"], json::array());
}

TEST_F(ScreenConsoleAccessTest, AScreenAndANodeNameTellSameNamedButtonsApart) {
    // A bare name is searched across the screens, matches several buttons, and is refused instead
    // of picking one.
    EXPECT_NE(session.Send("tap okButton")["error"].get<std::string>().find("ambiguous"), std::string::npos);

    const json bar = session.Send("tap ScreenBar/okButton");
    ASSERT_EQ(bar["ok"], true) << bar;
    EXPECT_EQ(bar["path"], "Canvas/Bar/panel/okButton");
    EXPECT_EQ(bar["x"], 360.0);
    EXPECT_EQ(bar["y"], 90.0);
    // Home holds two okButtons, yet a screen prefix does not make this ambiguous: the search takes
    // the first match. Naming "menu" as well reaches the other one.
    const json home = session.Send("tap ScreenHome/okButton");
    ASSERT_EQ(home["ok"], true) << home;
    EXPECT_EQ(home["path"], "Canvas/Home/panel/okButton") << "the first match depth-first";
    EXPECT_EQ(session.Send("find ScreenHome/menu/okButton")["path"], "Canvas/Home/menu/okButton");
    // Exactly two entries: the ambiguous tap was refused before it clicked, and `find` does not
    // click.
    EXPECT_EQ(Clicks(), (std::vector<std::string>{"Bar/okButton", "Home/okButton"}));
}

TEST_F(ScreenConsoleAccessTest, AHiddenScreenIsFoundButNotTapped) {
    // `find` resolves inside a hidden screen and reports its state, while `tap` on the same path
    // is refused with the list of screens that are shown.
    const json found = session.Send("find ScreenDialog/okButton");
    ASSERT_EQ(found["ok"], true) << found;
    EXPECT_EQ(found["active"], false);
    EXPECT_EQ(found["scope"], json::parse(R"({"kind":"screen","name":"ScreenDialog","shown":false})"));
    const json tap = session.Send("tap ScreenDialog/okButton");
    EXPECT_EQ(tap["ok"], false);
    EXPECT_EQ(tap["error"], "tap: screen 'ScreenDialog' is hidden (shown screens: ScreenHome, ScreenBar)");
    EXPECT_TRUE(Clicks().empty());
}

TEST_F(ScreenConsoleAccessTest, MalformedAndUnknownScreenPathsAreRefused) {
    struct Case {
        const char* line;
        const char* error;
    };
    // Messages are compared whole. The okButton/panel case uses two existing names in the wrong
    // nesting order, so path parts must follow the hierarchy. The last case lists the hidden
    // ScreenDialog too, since it names known screens, not shown ones.
    const Case cases[] = {
        {"tap /", "'/' starts with '/': a path starts with a root's or a screen's name"},
        {"tap /okButton", "'/okButton' starts with '/': a path starts with a root's or a screen's name"},
        {"tap ScreenHome/", "'ScreenHome/' ends with '/': name the object after the last '/'"},
        {"find ScreenHome//okButton", "'ScreenHome//okButton' has an empty name between two '/'"},
        {"tap ScreenHome/nothing", "screen 'ScreenHome' has no node 'nothing'"},
        {"find ScreenHome/okButton/panel", "screen 'ScreenHome' has no node 'okButton/panel'"},
        {"find ScreenDialog/nothing", "screen 'ScreenDialog' has no node 'nothing' (it is hidden)"},
        {"tap ScreenShop/okButton",
         "no object 'ScreenShop/okButton': no root and no screen is named 'ScreenShop'; screens: ScreenHome, ScreenBar, ScreenDialog"},
    };
    for (const Case& c : cases) {
        const json answer = session.Send(c.line);
        EXPECT_EQ(answer["ok"], false) << c.line;
        // value() supplies an empty string if "error" is absent, so the comparison fails with the
        // command line shown.
        EXPECT_EQ(answer.value("error", std::string()), c.error) << c.line;
    }
    EXPECT_TRUE(Clicks().empty());
    EXPECT_EQ(session.Send("find Canvas/Home/panel/okButton")["ok"], true) << "paths from a root still work";
}

class NoScreensTest : public ScreenConsoleAccessTest {
protected:
    NoScreensTest() : ScreenConsoleAccessTest("bare") {}
};

// Without a controller, `state` still answers with an empty list, and the error speaks of roots
// only, with no list of screens.
TEST_F(NoScreensTest, WithoutAControllerThereAreNoScreens) {
    EXPECT_EQ(session.Send("state")["screens"], json::array());
    EXPECT_EQ(session.Send("find ScreenHome/okButton")["error"], "no object 'ScreenHome/okButton': no root is named 'ScreenHome'");
}

}  // namespace
}  // namespace ConsoleScreens

/*
 * Builds a small UI world for screen tests and records what the controller makes each screen do.
 * The constructor leaves the canvas inactive so that Add can register templates first; Begin then
 * activates it, steps a frame and stores the built screens, which At returns by Add index. Create
 * takes another path and runs the controller's asynchronous CreateScreen to its end by stepping
 * frames. The counting screens hold no behaviour beyond their counters, so tests read these
 * directly.
 */
#pragma once
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "game/ui/framework/GUIController.h"
#include "game/ui/framework/GUIPopup.h"
#include "game/ui/framework/ScreenBinder.h"
#include "tests/support/TestRuntime.h"

namespace ScreenTests {

using Common::BaseLogic::UISystem::GUIController;
using Common::BaseLogic::UISystem::GUIScreen;
using Common::BaseLogic::UISystem::ScreenLayer;
using Effect = GUIScreen::EffectType;

// Counts what the controller makes a screen do.
class CountingScreen : public GUIScreen {
public:
    int shows = 0, hides = 0, endEffects = 0, backs = 0;
    int* hideSink = nullptr;  // also counts hides where a test can still read it after the screen is gone
    void OnShow() override { ++shows; }
    void OnHide() override {
        ++hides;
        if (hideSink) ++*hideSink;
    }
    void EndEffect() override { ++endEffects; }
    void BackButton() override { ++backs; }
};
// Distinct types let a test tell screens apart by class; SubScreenA also is a ScreenA, for lookups
// where inheritance matters.
class ScreenA : public CountingScreen {};
class ScreenB : public CountingScreen {};
class ScreenC : public CountingScreen {};
class SubScreenA : public ScreenA {};

// Built from content/screens/test/TestScreenMain.json.
class TestScreenMain : public CountingScreen {
public:
    Engine::Handle<Engine::GameObject> _playButton;
    Engine::Handle<Engine::GameObject> _closeButton;
    std::string _title;
    // Each field is bound under its member name with the underscore. The base class runs first to
    // bind its own settings.
    void BindTemplate(Common::BaseLogic::UISystem::ScreenBinder& binder) override {
        CountingScreen::BindTemplate(binder);
        binder.Bind("_playButton", _playButton);
        binder.Bind("_closeButton", _closeButton);
        binder.Value("_title", _title);
    }
};
class TestScreenBroken : public CountingScreen {};
class TestScreenOverlay : public CountingScreen {};

// An empty component whose sole use is to have an object on which routines can run.
struct TaskRunner : Engine::Component {};

// Turns a task's result into plain variables that a test loop can poll. The result is written
// before done is set, so done means out is ready. Both targets must outlive the routine.
template <class T>
Engine::Task<void> Capture(Engine::Task<T*> task, T** out, bool* done) {
    *out = co_await task;
    *done = true;
}

// A canvas (inactive until Begin) with a screens root and a controller on the canvas.
class ScreenFixture : public ::testing::Test {
protected:
    ScreenFixture() {
        canvas = t.World().CreateUiObject("Canvas");
        // Must come before the controller is added, or it could start before a test has registered
        // its templates.
        canvas->SetActive(false);
        root = canvas->CreateUiChild("Screens");
        controller = &canvas->AddComponent<GUIController>();
        controller->SetCanvas(canvas->GetRectTransform());
        controller->SetScreensRoot(root);
        // Lives on its own object outside the canvas, so the inactive canvas does not hold its
        // routines back.
        runner = &t.World().CreateObject("Runner")->AddComponent<TaskRunner>();
        Engine::Log::ClearCaptured();
    }

    // Adds a template for a screen of class T (screens are built hidden when the controller
    // starts); returns its index for At<T>.
    template <class T>
    size_t Add(ScreenLayer layer = ScreenLayer::Main, int offsetZ = 0, Effect appear = Effect::None, Effect fade = Effect::None,
               bool withGroup = false, bool withPanel = false, bool ignoreRoot = false) {
        const auto& entry = Common::BaseLogic::UISystem::ScreenRegistry::Register<T>();
        // The running number keeps names distinct when one class is added several times. Enums are
        // written as integers.
        nlohmann::json tmpl = {{"name", entry.className + std::to_string(templates)},
                               {"screen", {{"class", entry.className}, {"guiLayer", static_cast<int>(layer)}, {"offsetZ", offsetZ},
                                           {"appearEffect", static_cast<int>(appear)}, {"fadeEffect", static_cast<int>(fade)},
                                           {"isIgnoreRoot", ignoreRoot}}}};
        if (withGroup) tmpl["components"] = nlohmann::json::array({{{"type", "CanvasGroup"}}});
        if (withPanel) {
            tmpl["children"] = nlohmann::json::array({{{"name", "Panel"}}});
            tmpl["screen"]["panelScreenTransform"] = "Panel";
        }
        controller->AddScreenTemplate(tmpl);
        // Returns the old count, so the first template gets index 0, matching its place in the
        // list Begin reads.
        return templates++;
    }
    // Enables the canvas: the controller builds the templates.
    void Begin() {
        canvas->SetActive(true);
        t.Step();  // the controller starts
        // A snapshot: screens made later through Create are not in it, so At does not reach them.
        built = controller->Screens();
        // Drops the messages from building, so that Logged reports just what the test itself
        // causes.
        Engine::Log::ClearCaptured();
        ASSERT_EQ(built.size(), templates);
    }
    template <class T>
    T& At(size_t index) {
        // An index out of range throws from at, and a wrong class throws below, so a mistaken test
        // stops with a message instead of using a null reference.
        T* screen = dynamic_cast<T*>(built.at(index));
        if (!screen) throw std::logic_error("screen " + std::to_string(index) + " has another class");
        return *screen;
    }

    // Steps at most maxFrames frames until the task is done. An unfinished task fails the test and
    // returns null; a finished one may return null too, so callers check the result.
    template <class T>
    T* Create(const std::string& address, int maxFrames = 30) {
        T* out = nullptr;
        bool done = false;
        runner->StartRoutine(Capture<T>(controller->CreateScreen<T>(address), &out, &done));
        for (int i = 0; i < maxFrames && !done; ++i) t.Step();
        EXPECT_TRUE(done) << "CreateScreen(" << address << ") did not finish";
        return out;
    }

    // Plain substring search over the lines captured since the last clear.
    static bool Logged(const std::string& text) {
        for (const auto& line : Engine::Log::Captured())
            if (line.text.find(text) != std::string::npos) return true;
        return false;
    }

    Tests::TestRuntime t;
    Engine::GameObject* canvas = nullptr;
    Engine::GameObject* root = nullptr;
    GUIController* controller = nullptr;
    TaskRunner* runner = nullptr;
    size_t templates = 0;
    // Non-owning pointers, valid as long as the screens themselves exist.
    std::vector<GUIScreen*> built;
};

}  // namespace ScreenTests

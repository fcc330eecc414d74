#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "game/data/DataManager.h"
#include "game/localization/QTextSource.h"
#include "game/scenes/SceneScreens.h"
#include "game/ui/framework/GUIController.h"
#include "platform/browser/SimulatedBrowserService.h"
#include "tests/game/ui/framework/ScreenFixture.h"
#include "tests/support/GameRun.h"

namespace MenuScreensTests {

using Common::BaseLogic::Managers::DataSystem::DataManager;
using Common::BaseLogic::UISystem::GUIController;
using Common::BaseLogic::UISystem::GUIScreen;

using ScreenTests::Capture;
using ScreenTests::TaskRunner;

// A small home scene on a game run: a canvas with its screen controller, the data manager, English
// texts, a recording browser, and a backend that takes taps and back requests. Screens come from
// their real templates through the controller.
class MenuScreensFixture : public ::testing::Test {
protected:
    MenuScreensFixture() {
        QTools::QTextSource::SetSystemLanguageProvider([] { return QTools::SystemLanguage::English; });
        Platform::IBrowserService::Install(&browser);
        run.Rt().SetBackend(&backend);
        controller = &Game::Scenes::SceneScreens::AddCanvas(run.World());  // the scenes' own canvas
        runner = &run.World().CreateObject("Runner")->AddComponent<TaskRunner>();
        data = &DataManager::Instance();
        data->Init("MainProfile", false, Common::BaseLogic::Managers::DataSystem::DefaultProfile{}, "EN");
        run.Step();  // the controller and the data manager start
        Engine::Log::ClearCaptured();
    }
    ~MenuScreensFixture() override {
        Platform::IBrowserService::Install(nullptr);
        QTools::QTextSource::SetSystemLanguageProvider(nullptr);
    }

    template <class T>
    T* Create(const std::string& address) {
        T* out = nullptr;
        bool done = false;
        runner->StartRoutine(Capture<T>(controller->CreateScreen<T>(address), &out, &done));
        for (int i = 0; i < 30 && !done; ++i) run.Step();
        EXPECT_TRUE(done) << "CreateScreen(" << address << ") did not finish";
        return out;
    }

    // Shows the screen through the controller and lets `seconds` of real time pass.
    void Show(GUIScreen& screen, double seconds = 1.0) {
        controller->ShowScreen(screen, false);
        run.StepSeconds(seconds);
    }

    // A real finger: down and up over the middle of the node, one frame each.
    void Tap(const GUIScreen& screen, const std::string& node) {
        Engine::GameObject* object = screen.Owner().FindDeep(node);
        ASSERT_NE(object, nullptr) << "no node " << node;
        const Engine::Vector2 at = object->GetRectTransform()->CanvasRect().Center();
        for (auto phase : {Engine::PointerInput::Phase::Down, Engine::PointerInput::Phase::Up}) {
            Engine::PointerInput input;
            input.phase = phase;
            input.canvasPosition = at;
            backend.Inject(input);
            run.Step();
        }
    }
    void Back() {
        backend.InjectBack();
        run.Step();
    }

    Engine::Vector2 AnchoredPosition(const GUIScreen& screen, const std::string& node) const {
        Engine::GameObject* object = screen.Owner().FindDeep(node);
        return object ? object->GetRectTransform()->AnchoredPosition() : Engine::Vector2(-99999.0f);
    }

    long Clicks() { return Played("click"); }
    long Played(const std::string& clip) {
        const auto& calls = run.Sound().Calls();
        return std::count(calls.begin(), calls.end(), "PlaySound " + clip);
    }

    static int Warnings(const std::string& text) {
        int n = 0;
        for (const auto& line : Engine::Log::Captured())
            if (line.level != Engine::LogLevel::Info && line.text.find(text) != std::string::npos) ++n;
        return n;
    }

    // Declared before the run, which refers to them until it ends.
    Engine::HeadlessBackend backend;
    Platform::SimulatedBrowserService browser;
    Tests::GameRun run;
    GUIController* controller = nullptr;
    TaskRunner* runner = nullptr;
    DataManager* data = nullptr;
};

}  // namespace MenuScreensTests

#pragma once
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/console/AutomationConsole.h"
#include "engine/backend/headless/HeadlessHarness.h"
#include "tests/support/ScratchFolder.h"

namespace Tests {

// The automation console run in-process against a fresh headless harness (own data folder,
// fixed seed and wall clock): Send() a line, get its answer parsed.
class ConsoleSession {
public:
    using SceneRegistration = std::function<void(Engine::SceneManager&)>;
    using ConsoleSetup = std::function<void(App::AutomationConsole&)>;

    ConsoleSession(const SceneRegistration& registerScenes, const std::string& bootScene, const ConsoleSetup& setup = {});

    // The parsed answer of one command line. A line that gets no answer (blank, comment) or an
    // answer that is not one JSON object fails the current test and gives null.
    nlohmann::json Send(const std::string& line);
    // Sends every line (each must get an answer) and returns the answers in order.
    std::vector<nlohmann::json> SendAll(const std::vector<std::string>& lines);

    Engine::HeadlessHarness& Harness() { return _harness; }
    App::AutomationConsole& Console() { return _console; }
    Engine::World& World() { return _harness.Runtime().GetWorld(); }

    static Engine::DateTime StartTime() { return Engine::DateTime::FromParts(2026, 12, 22, 12, 0, 0); }

private:
    static Engine::HeadlessHarness::Options MakeOptions(const std::string& dataDir);

    ScratchFolder _folder;
    Engine::HeadlessHarness _harness;
    App::AutomationConsole _console;
};

}  // namespace Tests

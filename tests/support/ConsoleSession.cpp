/*
 * Runs command lines through the in-process console and hands back parsed JSON, turning a
 * malformed answer into a test failure rather than an exception. The constructor registers the
 * scenes, applies the optional console setup and boots last, so both are in place before the boot
 * scene starts. SendAll goes on after a failed line and keeps a null in its slot, so answers still
 * match lines by index.
 */
#include "tests/support/ConsoleSession.h"

#include <gtest/gtest.h>

namespace Tests {

Engine::HeadlessHarness::Options ConsoleSession::MakeOptions(const std::string& dataDir) {
    Engine::HeadlessHarness::Options options;
    options.dataDir = dataDir;
    options.contentDir = POPBOARD_CONTENT_DIR;
    options.seed = 1;
    options.startTime = StartTime();
    return options;
}

// The initialisers follow the header's declaration order: the harness needs the folder's path, and
// the console needs the harness. Destruction runs in reverse, so the folder goes last.
ConsoleSession::ConsoleSession(const SceneRegistration& registerScenes, const std::string& bootScene, const ConsoleSetup& setup)
    : _folder("console"), _harness(MakeOptions(_folder.Path())), _console(_harness) {
    registerScenes(_harness.Runtime().Scenes());
    if (setup) setup(_console);
    _harness.Boot(bootScene);
}

nlohmann::json ConsoleSession::Send(const std::string& line) {
    const std::optional<std::string> answer = _console.Execute(line);
    if (!answer) {
        ADD_FAILURE() << "no answer to '" << line << "'";
        return nullptr;
    }
    if (answer->find('\n') != std::string::npos) ADD_FAILURE() << "answer spans lines: " << *answer;
    // With exceptions off, invalid JSON gives a discarded value, which is not an object and fails
    // the check below.
    nlohmann::json parsed = nlohmann::json::parse(*answer, nullptr, false);
    if (!parsed.is_object() || !parsed.contains("ok") || !parsed["ok"].is_boolean()) {
        ADD_FAILURE() << "answer to '" << line << "' is not a JSON object with \"ok\": " << *answer;
        return nullptr;
    }
    return parsed;
}

std::vector<nlohmann::json> ConsoleSession::SendAll(const std::vector<std::string>& lines) {
    std::vector<nlohmann::json> answers;
    for (const std::string& line : lines) answers.push_back(Send(line));
    return answers;
}

}  // namespace Tests

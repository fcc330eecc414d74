// Feeds arbitrary script text to the automation console of a running demo: every line must get
// at most one answer, and every answer must be one JSON object with a boolean "ok".
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/console/AutomationConsole.h"
#include "app/console/ConsoleArguments.h"
#include "app/console/ConsoleError.h"
#include "app/demo/DemoScenes.h"
#include "engine/backend/headless/HeadlessHarness.h"
#include "engine/core/Log.h"

namespace {

// Built once and kept for the whole run, so whatever one input does to the demo is still there for
// the next. The scenes are registered before Boot asks for "demo" by name.
struct Session {
    Session() {
        Engine::Log::SetEcho(false);
        Engine::HeadlessHarness::Options options;
        options.dataDir = (std::filesystem::temp_directory_path() / "popboard-console-fuzz").string();
        options.contentDir = POPBOARD_CONTENT_DIR;
        // A fixed start time keeps the run from depending on the real clock.
        options.startTime = Engine::DateTime::FromParts(2026, 12, 22, 12, 0, 0);
        harness = std::make_unique<Engine::HeadlessHarness>(options);
        App::RegisterDemoScenes(harness->Runtime().Scenes());
        console = std::make_unique<App::AutomationConsole>(*harness);
        App::AddDemoConsoleProviders(*console);
        harness->Boot("demo");
    }
    std::unique_ptr<Engine::HeadlessHarness> harness;
    // Declared after harness because it is built on it: members are destroyed in reverse order, so
    // the console goes first.
    std::unique_ptr<App::AutomationConsole> console;
};

// Long runs of frames say nothing new about parsing and only slow the search down.
bool TooSlow(std::string_view line) {
    const App::ConsoleArguments args = App::ConsoleArguments::Parse(line);
    if (args.Name() != "frames" && args.Name() != "wait") return false;
    try {
        // "frames 120" still runs and "frames 121" is skipped. The huge bounds let large numbers
        // reach the comparison instead of being refused as out of range.
        return args.Count() == 1 && args.Number(0, -1e300, 1e300) > 120.0;
    } catch (const App::ConsoleError&) {
        // A malformed count is not slow, so the line goes on to the console, which has to cope
        // with it.
        return false;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Session session;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    size_t start = 0;
    // The <= also delivers the empty line after a final newline, and one empty line for empty
    // input. Skipped lines count towards the 64 too.
    for (int lines = 0; start <= text.size() && lines < 64; ++lines) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (TooSlow(line)) continue;
        const std::optional<std::string> answer = session.console->Execute(line);
        // No answer is allowed, for any line.
        if (!answer) continue;
        if (answer->find('\n') != std::string::npos) std::abort();
        // With exceptions off, bad JSON gives a discarded value, which fails the is_object check
        // below and aborts like any other broken answer.
        const nlohmann::json parsed = nlohmann::json::parse(*answer, nullptr, false);
        if (!parsed.is_object() || !parsed.contains("ok") || !parsed["ok"].is_boolean()) std::abort();
        if (parsed["ok"] == false && !parsed["error"].is_string()) std::abort();
    }
    return 0;
}

#pragma once
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/console/ConsoleArguments.h"
#include "app/console/ObjectLocator.h"
#include "engine/input/PointerInput.h"

namespace Engine {
class GameObject;
class HeadlessHarness;
}  // namespace Engine

namespace App {

// The automation console of headless runs: one command a line in, one JSON object a line out.
// Every answer has "ok" (and "error" when it is false); answers are stable, so later work adds
// fields and commands through the registries below and never renames what is there.
//
//   frames N | wait SECONDS | clock +S | clock -S | clock set YYYY-MM-DDTHH:MM:SS
//   down X Y [F] | move X Y [F] | up X Y [F] | tap PATH | back | pause on|off
//   find PATH | tree [PATH] | state | quit
//
// PATH is ROOT/CHILD/..., SCOPE/NODE (a screen's class name, then a node anywhere below it) or a
// unique NAME: see ObjectLocator::Locate.
//
// Blank lines and lines starting with '#' get no answer. Nothing a script sends can end the
// session except `quit` and the end of input: handler failures become "ok": false answers.
class AutomationConsole {
public:
    // Returns the answer's fields; "ok" is added by the console. Throw ConsoleError for a
    // request that cannot be carried out.
    using CommandHandler = std::function<nlohmann::json(const ConsoleArguments&)>;
    // Returns the value placed under its name in the `state` answer.
    using StateProvider = std::function<nlohmann::json()>;
    // Looks at an object and adds the fields that apply to it to a `find` answer.
    using FieldProvider = std::function<void(const Engine::GameObject&, nlohmann::json&)>;
    // Lists the scopes of one kind that paths may start from (the game's screens), each with
    // its name, root object and whether it is shown; `kind` is filled in by the console.
    using ScopeProvider = std::function<std::vector<ObjectScope>()>;

    // A sane bound for one command: an hour of frames at 60 fps.
    static constexpr int64_t MaxFramesPerCommand = 216000;
    static constexpr double MaxWaitSec = 3600.0;
    // Wall-clock moves stay within a century, far inside the date range.
    static constexpr double MaxClockShiftSec = 100.0 * 366.0 * 86400.0;
    // Pointer coordinates stay within a generous band around the canvas.
    static constexpr double MaxCanvasCoordinate = 100000.0;

    explicit AutomationConsole(Engine::HeadlessHarness& harness);

    // Registration of a name that is already taken is a programmer error.
    void AddCommand(const std::string& name, CommandHandler handler);
    void AddStateProvider(const std::string& name, StateProvider provider);
    void AddFieldProvider(const std::string& name, FieldProvider provider);
    // `kind` is one word naming what the scopes are ("screen"), used in answers and errors.
    void AddScopeProvider(const std::string& kind, ScopeProvider provider);
    bool HasCommand(const std::string& name) const { return _commands.count(name) != 0; }

    // The answer to one line, or nothing for blank and comment lines.
    std::optional<std::string> Execute(std::string_view line);
    // Reads lines until `quit`, the end of input or the app asking to quit; one answer per
    // command, flushed as it is written.
    void Run(std::istream& in, std::ostream& out);
    bool QuitRequested() const { return _quit; }

    Engine::HeadlessHarness& Harness() { return _harness; }

private:
    void AddBuiltInCommands();
    nlohmann::json FrameFields() const;
    nlohmann::json Frames(const ConsoleArguments& args);
    nlohmann::json Wait(const ConsoleArguments& args);
    nlohmann::json ClockCommand(const ConsoleArguments& args);
    nlohmann::json Pointer(const ConsoleArguments& args, Engine::PointerInput::Phase phase);
    nlohmann::json TapCommand(const ConsoleArguments& args);
    nlohmann::json BackCommand(const ConsoleArguments& args);
    nlohmann::json PauseCommand(const ConsoleArguments& args);
    nlohmann::json FindCommand(const ConsoleArguments& args);
    nlohmann::json TreeCommand(const ConsoleArguments& args);
    nlohmann::json StateCommand(const ConsoleArguments& args);
    nlohmann::json QuitCommand(const ConsoleArguments& args);
    nlohmann::json Describe(const Engine::GameObject& object) const;
    nlohmann::json TreeOf(const Engine::GameObject& object) const;
    std::vector<ObjectScope> Scopes() const;
    LocatedObject Locate(std::string_view path) const;

    Engine::HeadlessHarness& _harness;
    std::map<std::string, CommandHandler> _commands;
    std::vector<std::pair<std::string, StateProvider>> _stateProviders;
    std::vector<std::pair<std::string, FieldProvider>> _fieldProviders;
    std::vector<std::pair<std::string, ScopeProvider>> _scopeProviders;
    bool _quit = false;
};

}  // namespace App

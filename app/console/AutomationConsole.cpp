/*
 * Drives the headless game from lines of text and answers commands with one line of JSON each. Run
 * reads the lines; Execute finds the handler by the first word and wraps what it returns, or the
 * exception it throws, in an object with `ok`. Handlers act on the harness first and read the
 * clocks afterwards, so an answer describes the game as the command left it. Paths are resolved
 * through Locate with freshly collected scopes, and registered providers extend the answers of
 * `find` and `state`. Mistakes in registration throw logic_error at once, while a ConsoleError
 * from a handler only fails its own line.
 */
#include "app/console/AutomationConsole.h"

#include <cmath>
#include <fmt/format.h>
#include <istream>
#include <ostream>
#include <stdexcept>

#include "app/console/ConsoleError.h"
#include "app/console/ObjectLocator.h"
#include "app/console/UiFieldProviders.h"
#include "engine/backend/headless/HeadlessHarness.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"

namespace App {

namespace {
using Json = nlohmann::json;

// Names and texts come from scripts and content; a stray byte must not make an answer fail.
std::string Dump(const Json& answer) { return answer.dump(-1, ' ', false, Json::error_handler_t::replace); }

Json Failure(const std::string& error) { return Json{{"ok", false}, {"error", error}}; }

// Gives the level names used in the `log` of `state`; a value outside the enum reads as "info".
const char* LevelName(Engine::LogLevel level) {
    switch (level) {
        case Engine::LogLevel::Info: return "info";
        case Engine::LogLevel::Warning: return "warning";
        case Engine::LogLevel::Error: return "error";
    }
    return "info";
}

// `hit` must not be null; TapCommand tests for that before it calls this.
bool IsSameOrBelow(const Engine::GameObject* hit, const Engine::GameObject& target) {
    return hit == &target || hit->IsChildOf(&target);
}

Json RectJson(const Engine::Rect& r) { return Json::array({r.x, r.y, r.width, r.height}); }

// Keys that StateCommand or Execute write themselves. AddStateProvider refuses them, because a
// provider stored under "frame", for instance, would replace the frame count in the answer. A new
// built-in field of `state` has to be added here too.
const char* const BuiltInStateFields[] = {"ok", "error", "scene", "frame", "time", "realtime", "timeScale", "now", "paused", "log"};
}  // namespace

// The built-in commands go in first, so a later AddCommand with one of their names throws. Their
// handlers capture `this`, so the console must stay at its address for as long as they can be
// called.
AutomationConsole::AutomationConsole(Engine::HeadlessHarness& harness) : _harness(harness) {
    AddBuiltInCommands();
    AddUiFieldProviders(*this);
}

void AutomationConsole::AddCommand(const std::string& name, CommandHandler handler) {
    // Execute skips a line whose first word starts with '#', so a command named that way could not
    // be reached, and a name with a blank in it would not be one word.
    if (name.empty() || name.find_first_of(" \t#") != std::string::npos)
        throw std::logic_error("AutomationConsole::AddCommand: '" + name + "' is not a command name; use one word");
    if (!handler) throw std::logic_error("AutomationConsole::AddCommand: '" + name + "' needs a handler");
    // emplace leaves an existing entry alone, so a refused duplicate does not disturb the handler
    // already registered.
    if (!_commands.emplace(name, std::move(handler)).second)
        throw std::logic_error("AutomationConsole::AddCommand: '" + name + "' is already a command; pick another name");
}

void AutomationConsole::AddStateProvider(const std::string& name, StateProvider provider) {
    if (!provider) throw std::logic_error("AutomationConsole::AddStateProvider: '" + name + "' needs a provider");
    for (const char* taken : BuiltInStateFields)
        if (name == taken) throw std::logic_error("AutomationConsole::AddStateProvider: '" + name + "' is a built-in state field; pick another name");
    // A linear search over a list rather than a map: providers run in the order they were added.
    for (auto& [existing, _] : _stateProviders)
        if (existing == name) throw std::logic_error("AutomationConsole::AddStateProvider: '" + name + "' is already provided; pick another name");
    _stateProviders.emplace_back(name, std::move(provider));
}

void AutomationConsole::AddFieldProvider(const std::string& name, FieldProvider provider) {
    if (!provider) throw std::logic_error("AutomationConsole::AddFieldProvider: '" + name + "' needs a provider");
    for (auto& [existing, _] : _fieldProviders)
        if (existing == name) throw std::logic_error("AutomationConsole::AddFieldProvider: '" + name + "' is already registered; pick another name");
    _fieldProviders.emplace_back(name, std::move(provider));
}

void AutomationConsole::AddScopeProvider(const std::string& kind, ScopeProvider provider) {
    if (kind.empty() || kind.find_first_of(" \t/") != std::string::npos)
        throw std::logic_error("AutomationConsole::AddScopeProvider: '" + kind + "' is not a kind of scope; use one word");
    if (!provider) throw std::logic_error("AutomationConsole::AddScopeProvider: '" + kind + "' needs a provider");
    for (auto& [existing, _] : _scopeProviders)
        if (existing == kind) throw std::logic_error("AutomationConsole::AddScopeProvider: '" + kind + "' is already provided; pick another kind");
    _scopeProviders.emplace_back(kind, std::move(provider));
}

// Asks the providers anew on each call, so the `shown` flags are those of this moment and nothing
// is cached between commands. One failing provider fails the whole collection.
std::vector<ObjectScope> AutomationConsole::Scopes() const {
    std::vector<ObjectScope> scopes;
    for (auto& [kind, provider] : _scopeProviders) {
        std::vector<ObjectScope> found;
        try {
            found = provider();
        } catch (const std::exception& e) {
            // Puts the kind in front of the message. With kind "screen" and the error "no
            // manager", a `find` answers "find failed: screen scopes: no manager".
            throw std::runtime_error(fmt::format("{} scopes: {}", kind, e.what()));
        }
        for (ObjectScope& scope : found) {
            // Overwrites whatever kind the provider filled in, so the kind in an answer is the
            // registered one.
            scope.kind = kind;
            scopes.push_back(std::move(scope));
        }
    }
    return scopes;
}

LocatedObject AutomationConsole::Locate(std::string_view path) const {
    return ObjectLocator::Locate(_harness.Runtime().GetWorld(), path, Scopes());
}

// Returns nothing for a blank line or a comment, and otherwise one JSON text. Once the line is
// parsed, an exception from the handler becomes a failed answer instead of leaving this method, so
// one bad command does not end the script.
std::optional<std::string> AutomationConsole::Execute(std::string_view line) {
    const ConsoleArguments args = ConsoleArguments::Parse(line);
    if (args.Name().empty() || args.Name()[0] == '#') return std::nullopt;
    auto command = _commands.find(args.Name());
    if (command == _commands.end()) {
        std::string known;
        for (auto& [name, _] : _commands) known += (known.empty() ? "" : ", ") + name;
        return Dump(Failure(fmt::format("unknown command '{}' (commands: {})", args.Name(), known)));
    }
    Json answer;
    try {
        Json fields = command->second(args);
        // Brings the handler's result into object form: null becomes {}, and a bare value such as
        // 5 becomes {"result": 5}.
        if (fields.is_null()) fields = Json::object();
        if (!fields.is_object()) fields = Json{{"result", std::move(fields)}};
        answer = Json{{"ok", true}};
        answer.update(fields);
        // Set again after the merge, because a handler's own `ok` field would have replaced it.
        // {"ok": false, "n": 1} is answered as {"ok": true, "n": 1}; a handler reports failure by
        // throwing.
        answer["ok"] = true;
    } catch (const ConsoleError& e) {
        answer = Failure(e.what());
    } catch (const std::exception& e) {
        // A fault inside the game while it ran the command: the script learns of it, the run
        // goes on, and the log keeps the line for whoever reads stderr.
        Engine::Log::Error(fmt::format("Console command '{}' failed: {}", args.Name(), e.what()));
        answer = Failure(fmt::format("{} failed: {}", args.Name(), e.what()));
    } catch (...) {
        Engine::Log::Error(fmt::format("Console command '{}' failed with an unknown exception", args.Name()));
        answer = Failure(fmt::format("{} failed with an unknown exception", args.Name()));
    }
    return Dump(answer);
}

// Ends at the end of the input, after `quit`, or when the game or the backend asks to quit. The
// flag is tested before the next line is read, so the command that caused the end still gets its
// answer.
void AutomationConsole::Run(std::istream& in, std::ostream& out) {
    std::string line;
    while (!_quit && std::getline(in, line)) {
        // Flushed per answer, so a script that waits for the reply before sending its next line is
        // not left hanging. Skipped lines write nothing, not even an empty line.
        if (auto answer = Execute(line)) out << *answer << '\n' << std::flush;
        Engine::Runtime& runtime = _harness.Runtime();
        if (runtime.App().QuitRequested() || _harness.Backend().QuitRequested()) _quit = true;
    }
}

void AutomationConsole::AddBuiltInCommands() {
    AddCommand("frames", [this](const ConsoleArguments& a) { return Frames(a); });
    AddCommand("wait", [this](const ConsoleArguments& a) { return Wait(a); });
    AddCommand("clock", [this](const ConsoleArguments& a) { return ClockCommand(a); });
    AddCommand("down", [this](const ConsoleArguments& a) { return Pointer(a, Engine::PointerInput::Phase::Down); });
    AddCommand("move", [this](const ConsoleArguments& a) { return Pointer(a, Engine::PointerInput::Phase::Move); });
    AddCommand("up", [this](const ConsoleArguments& a) { return Pointer(a, Engine::PointerInput::Phase::Up); });
    AddCommand("tap", [this](const ConsoleArguments& a) { return TapCommand(a); });
    AddCommand("back", [this](const ConsoleArguments& a) { return BackCommand(a); });
    AddCommand("pause", [this](const ConsoleArguments& a) { return PauseCommand(a); });
    AddCommand("find", [this](const ConsoleArguments& a) { return FindCommand(a); });
    AddCommand("tree", [this](const ConsoleArguments& a) { return TreeCommand(a); });
    AddCommand("state", [this](const ConsoleArguments& a) { return StateCommand(a); });
    AddCommand("quit", [this](const ConsoleArguments& a) { return QuitCommand(a); });
}

// The clock fields shared by the answers of commands that may move the game. Call it after the
// harness has acted, or the numbers are those from before the command.
Json AutomationConsole::FrameFields() const {
    const Engine::Time& time = _harness.Runtime().GetTime();
    return Json{{"frame", time.FrameCount()}, {"time", time.TimeSinceStart()}, {"realtime", time.RealtimeSinceStartup()}};
}

Json AutomationConsole::Frames(const ConsoleArguments& args) {
    args.RequireCount(1, 1);
    // The bound is applied before the narrowing to int. Zero is accepted.
    _harness.StepFrames(static_cast<int>(args.Integer(0, 0, MaxFramesPerCommand)));
    return FrameFields();
}

Json AutomationConsole::Wait(const ConsoleArguments& args) {
    args.RequireCount(1, 1);
    _harness.AdvanceRealSeconds(args.Number(0, 0.0, MaxWaitSec));
    return FrameFields();
}

// Moves or sets the wall clock. The word count is checked twice: 1 to 2 before the form is known,
// then exactly 2 for `set` and exactly 1 for a shift, so "clock +5 10" is refused.
Json AutomationConsole::ClockCommand(const ConsoleArguments& args) {
    args.RequireCount(1, 2);
    const std::string& what = args.Text(0);
    if (what == "set") {
        args.RequireCount(2, 2);
        Engine::DateTime when;
        // The year range is checked apart from the parsing, so a text that parses but lies outside
        // 1 to 9999 gets the same error.
        if (!Engine::DateTime::TryParseIso(args.Text(1), when) || when.Year() < 1 || when.Year() > 9999)
            throw ConsoleError(fmt::format("clock: '{}' is not a date-time of the form YYYY-MM-DDTHH:MM:SS", args.Text(1)));
        _harness.SetWallClock(when);
    } else if (!what.empty() && (what[0] == '+' || what[0] == '-')) {
        args.RequireCount(1, 1);
        const double shift = args.Number(0, -MaxClockShiftSec, MaxClockShiftSec);
        // Works out the target in milliseconds before anything is moved: a shift of 90 adds 90000.
        // A shift within MaxClockShiftSec can still leave the valid range when the clock is near
        // one end of it, and is then refused with the clock untouched.
        const double movedMs = static_cast<double>(_harness.WallNow().Milliseconds()) + shift * 1000.0;
        if (movedMs < 0.0 || movedMs > static_cast<double>(Engine::DateTime::MaxMilliseconds))
            throw ConsoleError("clock: the shift would move the clock out of the years 1 to 9999");
        _harness.ShiftWallClock(shift);
    } else {
        throw ConsoleError(fmt::format("clock: expected +SECONDS, -SECONDS or set YYYY-MM-DDTHH:MM:SS, got '{}'", what));
    }
    return Json{{"now", _harness.WallNow().ToIso()}};
}

// Shared by `down`, `move` and `up`. The third word picks the finger, from 0 to MaxFingers - 1,
// and finger 0 is used without it.
Json AutomationConsole::Pointer(const ConsoleArguments& args, Engine::PointerInput::Phase phase) {
    args.RequireCount(2, 3);
    const float x = static_cast<float>(args.Number(0, -MaxCanvasCoordinate, MaxCanvasCoordinate));
    const float y = static_cast<float>(args.Number(1, -MaxCanvasCoordinate, MaxCanvasCoordinate));
    const int finger = args.Count() > 2 ? static_cast<int>(args.Integer(2, 0, Engine::InputSystem::MaxFingers - 1)) : 0;
    switch (phase) {
        case Engine::PointerInput::Phase::Down: _harness.PointerDown(x, y, finger); break;
        case Engine::PointerInput::Phase::Move: _harness.PointerMove(x, y, finger); break;
        case Engine::PointerInput::Phase::Up: _harness.PointerUp(x, y, finger); break;
    }
    return FrameFields();
}

// Presses and releases at the middle of the object's visible part, after checking that a finger
// could get there. The checks run from the hidden scope to the covered point, so the error names
// the outermost reason, and no input is sent unless they all pass.
Json AutomationConsole::TapCommand(const ConsoleArguments& args) {
    // Up to 64 words, because the path is the rest of the line and names may contain spaces.
    args.RequireCount(1, 64);
    const std::string path = args.Rest(0);
    Engine::World& world = _harness.Runtime().GetWorld();
    const LocatedObject located = Locate(path);
    Engine::GameObject& target = *located.object;
    if (located.scope && !located.scope->shown) {
        std::string shown;
        // Lists what could be tapped instead, limited to the same kind of scope: "tap: screen
        // 'Shop' is hidden (shown screens: Menu, Hud)".
        for (const ObjectScope& s : Scopes())
            if (s.kind == located.scope->kind && s.shown) shown += (shown.empty() ? "" : ", ") + s.name;
        throw ConsoleError(fmt::format("tap: {} '{}' is hidden (shown {}s: {})", located.scope->kind, located.scope->name, located.scope->kind,
                                       shown.empty() ? "none" : shown));
    }
    if (!target.ActiveInHierarchy()) throw ConsoleError(fmt::format("tap: '{}' is inactive", target.Path()));
    const Engine::Vector2 canvas = world.CanvasSize();
    // Two rectangles tell two failures apart: no full rectangle means there is no place on the
    // canvas at all, while a full one without a visible part means the object lies outside it.
    const std::optional<Engine::Rect> full = ObjectLocator::CanvasRectOf(target, canvas);
    if (!full) throw ConsoleError(fmt::format("tap: '{}' is not on screen (no main camera sees it)", target.Path()));
    // A finger presses what shows of the object: the middle of its part on the canvas.
    const std::optional<Engine::Rect> visible = ObjectLocator::VisibleRectOf(target, canvas);
    if (!visible) {
        const Engine::Vector2 centre = full->Center();
        // A NaN or infinite centre gets its own message, since coordinates like that would not
        // tell the script where the object went.
        if (!std::isfinite(centre.x) || !std::isfinite(centre.y))
            throw ConsoleError(fmt::format("tap: '{}' has no finite position on the canvas", target.Path()));
        throw ConsoleError(fmt::format("tap: '{}' is off screen at ({}, {})", target.Path(), centre.x, centre.y));
    }
    const Engine::Vector2 centre = visible->Center();
    const Engine::GameObject* hit = _harness.Runtime().Input().HitTest(centre);
    // A UI press on a part of the target that takes no pointers (a button's label) lands on what
    // lies under it in the target's own parents, as a finger's would.
    const bool reaches = !hit || IsSameOrBelow(hit, target) || (target.IsUi() && hit->IsUi() && target.IsChildOf(hit));
    if (!reaches) throw ConsoleError(fmt::format("tap: '{}' is covered by '{}' at ({}, {})", target.Path(), hit->Path(), centre.x, centre.y));
    // Both paths are copied as text before the press, because neither object may exist afterwards.
    const std::string targetPath = target.Path();
    const Json hitPath = hit ? Json(hit->Path()) : Json(nullptr);
    const Engine::Handle<Engine::GameObject> held(&target);
    _harness.PointerDown(centre.x, centre.y);
    // A UI target that moved while pressed (a screen scaling in) is released where it shows
    // now, as an eye-guided finger would, so the press still ends on it and clicks. The press may
    // also have destroyed it (a bubble that pops), so it is only read through the handle.
    Engine::Vector2 release = centre;
    // Reads the target again after the press. If it is destroyed, inactive or not UI, the release
    // stays at the pressed point.
    if (const Engine::GameObject* now = held.Get(); now && now->IsUi() && now->ActiveInHierarchy()) {
        const std::optional<Engine::Rect> moved = ObjectLocator::VisibleRectOf(*now, world.CanvasSize());
        // The release moves only when the pressed point is no longer inside. Pressed at (100, 100)
        // with the target now at x 200, y 80 and 40 by 40 in size, it goes to (220, 100).
        if (moved && !moved->Contains(centre)) release = moved->Center();
    }
    _harness.PointerUp(release.x, release.y);
    Json answer = FrameFields();
    // `x` and `y` are the pressed point; `release` differs from them only if the target moved
    // away.
    answer["x"] = centre.x;
    answer["y"] = centre.y;
    answer["release"] = Json::array({release.x, release.y});
    answer["path"] = targetPath;
    answer["hit"] = hitPath;
    return answer;
}

Json AutomationConsole::BackCommand(const ConsoleArguments& args) {
    args.RequireCount(0, 0);
    _harness.Back();
    return FrameFields();
}

Json AutomationConsole::PauseCommand(const ConsoleArguments& args) {
    args.RequireCount(1, 1);
    const std::string& what = args.Text(0);
    // Checked before Pause is called, because the comparison with "on" would take a misspelt word
    // for "off".
    if (what != "on" && what != "off") throw ConsoleError(fmt::format("pause: expected on or off, got '{}'", what));
    _harness.Pause(what == "on");
    Json answer = FrameFields();
    // Read back from the runtime rather than repeated from the argument, so the answer gives the
    // state that resulted.
    answer["paused"] = _harness.Runtime().IsPaused();
    return answer;
}

// Builds the answer of `find`: the common fields first, then what the field providers add. They
// run in the order of registration on the same object, and their key names are not checked against
// those already there.
Json AutomationConsole::Describe(const Engine::GameObject& object) const {
    Json fields{{"name", object.Name()}, {"path", object.Path()}, {"active", object.ActiveInHierarchy()}, {"activeSelf", object.ActiveSelf()}};
    const std::optional<Engine::Rect> rect = ObjectLocator::CanvasRectOf(object, _harness.Runtime().GetWorld().CanvasSize());
    // Null tells the script that the object has no rectangle on the canvas.
    fields["rect"] = rect ? RectJson(*rect) : Json(nullptr);
    for (auto& [name, provider] : _fieldProviders) {
        try {
            provider(object, fields);
        } catch (const std::exception& e) {
            // Thrown as runtime_error, so Execute treats it as a fault in the game and logs it,
            // not as a mistake in the script.
            throw std::runtime_error(fmt::format("field provider '{}': {}", name, e.what()));
        }
    }
    return fields;
}

Json AutomationConsole::FindCommand(const ConsoleArguments& args) {
    args.RequireCount(1, 64);
    const LocatedObject located = Locate(args.Rest(0));
    Json fields = Describe(*located.object);
    if (located.scope) fields["scope"] = Json{{"kind", located.scope->kind}, {"name", located.scope->name}, {"shown", located.scope->shown}};
    return fields;
}

// Recurses as deep as the hierarchy goes. Children queued for destruction are left out together
// with everything below them, while inactive ones stay in and are marked by `active`.
Json AutomationConsole::TreeOf(const Engine::GameObject& object) const {
    Json children = Json::array();
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        const Engine::GameObject& child = *object.Child(i);
        if (!child.IsDestroyQueued()) children.push_back(TreeOf(child));
    }
    return Json{{"name", object.Name()}, {"active", object.ActiveInHierarchy()}, {"children", std::move(children)}};
}

Json AutomationConsole::TreeCommand(const ConsoleArguments& args) {
    const Engine::World& world = _harness.Runtime().GetWorld();
    Json tree = Json::array();
    if (args.Count() == 0) {
        for (size_t i = 0; i < world.RootCount(); ++i)
            if (!world.Root(i)->IsDestroyQueued()) tree.push_back(TreeOf(*world.Root(i)));
    } else {
        // With a path the answer holds the children of that object and not the object itself, so
        // both forms give `tree` as an array.
        tree = TreeOf(*Locate(args.Rest(0)).object)["children"];
    }
    return Json{{"tree", std::move(tree)}};
}

Json AutomationConsole::StateCommand(const ConsoleArguments& args) {
    args.RequireCount(0, 0);
    Engine::Runtime& runtime = _harness.Runtime();
    Json state = FrameFields();
    state["scene"] = runtime.Scenes().ActiveSceneName();
    state["timeScale"] = runtime.GetTime().TimeScale();
    state["now"] = _harness.WallNow().ToIso();
    state["paused"] = runtime.IsPaused();
    for (auto& [name, provider] : _stateProviders) {
        try {
            // Stored under the provider's name without a check, which is why AddStateProvider
            // refuses names already taken.
            state[name] = provider();
        } catch (const std::exception& e) {
            throw std::runtime_error(fmt::format("state provider '{}': {}", name, e.what()));
        }
    }
    // Drained last, so a failing provider leaves the lines for the next `state`.
    Json log = Json::array();
    // Draining empties the log, so a line is reported by one `state` and not by the next.
    for (const Engine::LogLine& line : Engine::Log::Drain()) log.push_back(Json{{"level", LevelName(line.level)}, {"text", line.text}});
    state["log"] = std::move(log);
    return state;
}

Json AutomationConsole::QuitCommand(const ConsoleArguments& args) {
    args.RequireCount(0, 0);
    // Only sets the flag; Run stops at its next loop test, after this answer has been written.
    _quit = true;
    return Json::object();
}

}  // namespace App

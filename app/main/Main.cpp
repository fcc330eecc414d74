// The native entry point. `popboard --headless` runs the game without a window, driven by the
// automation console (commands on stdin or from --script, JSON answers on stdout).
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

#include "app/bot/ArcadeBotRun.h"
#include "app/bot/BattleBotRun.h"
#include "app/bot/ClassicBotRun.h"
#include "app/console/AutomationConsole.h"
#include "app/console/ConsoleError.h"
#include "app/demo/DemoScenes.h"
#if defined(POPBOARD_HAS_DESKTOP)
#include "app/desktop/ConsoleRenderer.h"
#include "app/desktop/DesktopApp.h"
#endif
#include "app/game/AdsConsoleCommands.h"
#include "app/game/BoardConsoleCommands.h"
#include "app/game/ProgressionConsoleCommands.h"
#include "app/game/GameConsoleFields.h"
#include "app/game/GameServices.h"
#include "app/game/LanguageConsoleCommand.h"
#include "app/showcase/ShowcaseScene.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/backend/headless/HeadlessHarness.h"
#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/time/DateTime.h"
#include "engine/ui/CanvasScaler.h"
#include "game/scenes/GameScenes.h"

namespace {

// Printed by --help and after a command line that Parse rejects; a desktop build also prints it
// below the window's own usage line.
constexpr const char* Usage =
    "usage: popboard --headless [--data-dir DIR] [--content-dir DIR] [--seed N] [--now YYYY-MM-DDTHH:MM:SS] "
    "[--script FILE] [--scene NAME] [--render [--render-scale S]] [--size WxH] [--null-audio]\n       popboard --headless --bot LEVELS [--mode classic|arcade|battle] [--pace SEC] [--data-dir DIR] [--seed N]";

#ifdef POPBOARD_CONTENT_DIR
// The build can fix the content folder; otherwise it is looked for relative to the working
// directory. --content-dir replaces either one in headless runs.
constexpr const char* DefaultContentDir = POPBOARD_CONTENT_DIR;
#else
constexpr const char* DefaultContentDir = "./content";
#endif

// What Parse collects for RunHeadless and RunBot. Defaults double as "not given": an empty string,
// a zero size, a zero scale or zero levels mean that the option was absent, and the checks at the
// end of Parse rely on this. Window runs use App::DesktopOptions instead.
struct CommandLine {
    bool headless = false;
    bool help = false;
    Engine::HeadlessHarness::Options harness;
    std::string script;
    std::string scene;
    bool render = false;  // draw with the real renderer (needs a display) so `screenshot` works
    int surfaceWidth = 0;   // with --size: the screen's shape (and the drawn picture's size, in pixels)
    int surfaceHeight = 0;
    float renderScale = 0;  // with --render: drawable pixels per canvas unit; 0 for the default
    bool nullAudio = false;  // mix the game's sound into a silent device, so `state` shows what plays
    int32_t botLevels = 0;  // with --bot: the Classic levels the bot plays, no console
    bool botArcade = false;  // --mode arcade: the bot plays Arcade levels instead
    bool botBattle = false;  // --mode battle: the bot plays battles (LEVELS counts battles)
    // RunBot hands this to the battle bot as well; the Classic bot takes no pace.
    double botPaceSec = App::ArcadeBotRun::DefaultPaceSec;  // --pace: seconds between the arcade bot's presses
};

// Reads a whole number that fits 64 bits and leaves `out` untouched on failure. Only digits are
// let through, because strtoull would also take leading spaces and signs, turning "-1" into
// 18446744073709551615. Besides --seed, it reads the level count of --bot.
bool ParseSeed(const std::string& text, uint64_t& out) {
    if (text.empty() || text.size() > 20) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    // strtoull sets errno on overflow but never clears it, so an old ERANGE would reject a good
    // number. The length limit alone is not enough: 18446744073709551616 also has 20 digits and is
    // caught here.
    errno = 0;
    char* end = nullptr;
    const unsigned long long value = std::strtoull(text.c_str(), &end, 10);
    if (errno == ERANGE || *end != '\0') return false;
    out = value;
    return true;
}

// A plain decimal (digits with at most one point) from 0.1 to 2.
bool ParseScale(const std::string& text, float& out) {
    // These checks keep out signs, exponents, "inf" and "nan", all of which strtof would otherwise
    // read.
    if (text.empty() || text.size() > 12 || std::count(text.begin(), text.end(), '.') > 1) return false;
    for (char c : text)
        if ((c < '0' || c > '9') && c != '.') return false;
    const float value = std::strtof(text.c_str(), nullptr);
    // A lone "." passes the character checks but converts to 0 and fails here, as does "2.5".
    // --pace uses the same limits, read as seconds.
    if (!(value >= 0.1f && value <= 2.0f)) return false;
    out = value;
    return true;
}

// Returns an error text, or nothing when the command line is good.
std::optional<std::string> Parse(int argc, char** argv, CommandLine& cl) {
    // Set before the loop, so that --content-dir can replace it.
    cl.harness.contentDir = DefaultContentDir;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the following argument as the option's value and moves `i` past it, so the loop
        // does not read it as an option. A missing or empty value gives false, which each caller
        // turns into its own error text.
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= argc || argv[i + 1][0] == '\0') return false;
            out = argv[++i];
            return true;
        };
        std::string text;
        if (arg == "--headless") {
            cl.headless = true;
        } else if (arg == "--help" || arg == "-h") {
            cl.help = true;
        } else if (arg == "--data-dir") {
            if (!value(cl.harness.dataDir)) return "--data-dir needs a folder";
        } else if (arg == "--content-dir") {
            if (!value(cl.harness.contentDir)) return "--content-dir needs a folder";
        } else if (arg == "--seed") {
            if (!value(text) || !ParseSeed(text, cl.harness.seed)) return "--seed needs a whole number from 0 to 18446744073709551615";
        } else if (arg == "--now") {
            Engine::DateTime now;
            if (!value(text) || !Engine::DateTime::TryParseIso(text, now)) return "--now needs a date-time YYYY-MM-DDTHH:MM:SS";
            cl.harness.startTime = now;
        } else if (arg == "--script") {
            if (!value(cl.script)) return "--script needs a file";
        } else if (arg == "--render") {
            cl.render = true;
        } else if (arg == "--size") {
            int w = 0, h = 0;
            char tail = 0;
            // The trailing %c detects leftovers: "720x1280" fills two fields and passes,
            // "720x1280px" fills three and "720" only one, so both of those are refused.
            if (!value(text) || std::sscanf(text.c_str(), "%dx%d%c", &w, &h, &tail) != 2 || w < 64 || h < 64 || w > 8192 || h > 8192)
                return "--size needs WIDTHxHEIGHT in pixels, 64 to 8192 each";
            cl.surfaceWidth = w;
            cl.surfaceHeight = h;
            // The canvas follows the requested shape even without --render, so layouts can be
            // checked for a screen size with no display.
            cl.harness.canvasSize = Engine::CanvasScaler::CanvasSizeFor(static_cast<float>(w), static_cast<float>(h));
        } else if (arg == "--render-scale") {
            if (!value(text) || !ParseScale(text, cl.renderScale)) return "--render-scale needs a number from 0.1 to 2 (pixels per canvas unit)";
        } else if (arg == "--null-audio") {
            cl.nullAudio = true;
        } else if (arg == "--scene") {
            if (!value(cl.scene)) return "--scene needs a scene name";
        } else if (arg == "--mode") {
            if (!value(text) || (text != "arcade" && text != "classic" && text != "battle")) return "--mode needs classic, arcade or battle";
            // Both flags are written each time, so the last --mode wins and "classic" clears an
            // earlier choice.
            cl.botArcade = text == "arcade";
            cl.botBattle = text == "battle";
        } else if (arg == "--pace") {
            float pace = 0;
            if (!value(text) || !ParseScale(text, pace)) return "--pace needs a number of seconds from 0.1 to 2";
            cl.botPaceSec = pace;
        } else if (arg == "--bot") {
            uint64_t levels = 0;
            // The upper limit also keeps the cast to int32_t below within range.
            if (!value(text) || !ParseSeed(text, levels) || levels < 1 || levels > 1000000) return "--bot needs a number of levels from 1 to 1000000";
            cl.botLevels = static_cast<int32_t>(levels);
        } else {
            return "unknown option '" + arg + "'";
        }
    }
    // Combinations are checked after the loop, so the order of the options does not matter. A
    // scale above 0 means it was given, as ParseScale accepts nothing below 0.1.
    if (cl.renderScale > 0 && !cl.render) return "--render-scale sizes the --render window: add --render";
    if (cl.renderScale > 0 && cl.surfaceWidth > 0) return "--render-scale and --size both size the picture: give one of them";
    if (cl.botLevels > 0 && !cl.headless) return "--bot runs headless: add --headless";
    if (cl.botLevels > 0 && (!cl.script.empty() || !cl.scene.empty() || cl.render || cl.surfaceWidth > 0))
        return "--bot plays on its own from the first scene: leave out --script, --scene, --render and --size";
    return std::nullopt;
}

void ConfigureLog() {
    // stdout carries only the console's answers; the log goes to stderr, errors only unless
    // POPBOARD_VERBOSE is set.
    Engine::Log::SetEcho(true);
    const char* verbose = std::getenv("POPBOARD_VERBOSE");
    // Unset, empty and "0" all count as off; any other value turns on the Info level.
    const bool isVerbose = verbose && *verbose && std::strcmp(verbose, "0") != 0;
    Engine::Log::SetMinimumEchoLevel(isVerbose ? Engine::LogLevel::Info : Engine::LogLevel::Error);
}

// The game's scenes first (the first one is where a run starts), then the engine demo.
void RegisterAppScenes(Engine::SceneManager& scenes) {
    Game::Scenes::RegisterGameScenes(scenes);
    App::RegisterDemoScenes(scenes);
    App::RegisterShowcaseScene(scenes);
}

// Builds the runtime and the console, boots one scene and feeds commands until the console's Run
// returns. A bad script path, an unknown scene or a missing renderer returns 2 before booting;
// exceptions go up to main. The order of the locals matters, since they are destroyed in reverse:
// console, renderer, harness, audio, services. Each may therefore use those declared before it
// right to the end.
int RunHeadless(const CommandLine& cl) {
    std::ifstream scriptFile;
    // Opened first, so a wrong path ends the run before the game is set up.
    if (!cl.script.empty()) {
        scriptFile.open(cl.script);
        if (!scriptFile) {
            std::fprintf(stderr, "popboard: cannot open script '%s'\n", cl.script.c_str());
            return 2;
        }
    }
    Engine::HeadlessHarness::Options options = cl.harness;
    if (options.dataDir.empty()) options.dataDir = Engine::DataFolder::DefaultPath("PopBoard");
    App::GameServices services(options.dataDir);
    // Made before the harness, so it outlives the runtime that mixes into it.
    std::unique_ptr<Engine::AudioSystem> audio;
    if (cl.nullAudio) audio = std::make_unique<Engine::AudioSystem>(std::make_unique<Engine::NullAudioDevice>(Engine::NullAudioDevice::Mode::MixAndDiscard));
    Engine::HeadlessHarness harness(options);
    // The runtime gets a plain pointer, and ownership stays with `audio` above.
    if (audio) harness.Runtime().SetAudio(audio.get());
    Engine::SceneManager& scenes = harness.Runtime().Scenes();
    RegisterAppScenes(scenes);
    // The default is the first registered scene, so registration has to come before this line.
    const std::string scene = cl.scene.empty() ? scenes.SceneNameAt(0) : cl.scene;
    if (!scenes.HasScene(scene)) {
        std::fprintf(stderr, "popboard: no scene named '%s'\n", scene.c_str());
        return 2;
    }
#if defined(POPBOARD_HAS_DESKTOP)
    std::unique_ptr<App::ConsoleRenderer> renderer;
    const float renderScale = cl.renderScale > 0 ? cl.renderScale : App::ConsoleRenderer::DefaultScale;
    // The renderer is assigned inside the condition: without --render nothing is created, and with
    // it a null result ends the run.
    if (cl.render && !(renderer = App::ConsoleRenderer::Create(harness.Runtime(), renderScale, cl.surfaceWidth, cl.surfaceHeight))) {
        std::fprintf(stderr, "popboard: --render needs a display with OpenGL 3.3 (for example: xvfb-run -a popboard --headless --render)\n");
        return 2;
    }
    // True exactly when a renderer exists, so the screenshot command can test it before using the
    // pointer.
    const bool canDraw = static_cast<bool>(renderer);
#else
    if (cl.render) {
        std::fprintf(stderr, "popboard: --render needs the desktop build (libglfw3-dev, OpenGL, libopenal-dev)\n");
        return 2;
    }
    // This build has no `renderer` variable at all, which is why the screenshot command mentions
    // it only inside the #if.
    const bool canDraw = false;
#endif
    App::AutomationConsole console(harness);
    // The captures refer to locals of this function, which is fine because the console holding the
    // command is destroyed before they are.
    console.AddCommand("screenshot", [&](const App::ConsoleArguments& args) -> nlohmann::json {
        // Up to 64 words, so that a path may contain spaces.
        args.RequireCount(1, 64);
        const std::string path = args.Rest(0);
        if (!canDraw) throw App::ConsoleError("no renderer in this run: start it with --render under a display (xvfb-run -a popboard --headless --render)");
#if defined(POPBOARD_HAS_DESKTOP)
        if (!renderer->SaveScreenshot(path)) throw App::ConsoleError("could not write a screenshot to '" + path + "' (nothing drawn yet, or the file cannot be written)");
#endif
        return {{"file", path}};
    });
    // What the renderer did in the last frame drawn; null without --render.
    console.AddStateProvider("render", [&harness]() -> nlohmann::json {
        const Engine::Renderer* drawing = harness.Runtime().GetRenderer();
        // Null both without a renderer and when the renderer has no figures to report.
        const Engine::RenderStats* stats = drawing ? drawing->LastFrameStats() : nullptr;
        if (!stats) return nullptr;
        return {{"drawCalls", stats->drawCalls},       {"triangles", stats->triangles},
                {"instances", stats->instances},       {"stateChanges", stats->stateChanges},
                {"textureUploads", stats->textureUploads}, {"meshUploads", stats->meshUploads},
                {"uploadedBytes", stats->uploadedBytes}};
    });
    App::AddDemoConsoleProviders(console);
    App::AddShowcaseConsoleProviders(console);
    App::RegisterGameConsoleFields(console, services);
    App::RegisterBoardConsoleCommands(console);
    App::RegisterProgressionConsoleCommands(console);
    App::RegisterLanguageConsoleCommand(console);
    App::RegisterAdsConsoleCommands(console, services);
    // Everything is registered by now, so the first command read below already finds a booted
    // scene and the full set of commands.
    harness.Boot(scene);
    // Both sources go through the same loop and answer on stdout; only the input stream differs.
    if (cl.script.empty()) console.Run(std::cin, std::cout);
    else console.Run(scriptFile, std::cout);
    return 0;
}

// Plays Classic levels with the bot and prints one JSON line of figures; a stuck run says why on
// standard error and exits 1.
int RunBot(const CommandLine& cl) {
    // A copy, because the command line is const and the data folder may still need its default.
    Engine::HeadlessHarness::Options options = cl.harness;
    if (options.dataDir.empty()) options.dataDir = Engine::DataFolder::DefaultPath("PopBoard");
    // Battle is tested first, then arcade, and Classic is what remains. Parse never sets both
    // flags, so the order decides nothing today, but a new mode needs its own branch ahead of the
    // Classic run.
    if (cl.botBattle) {
        const App::BattleBotRun::Result battle = App::BattleBotRun::Play(cl.botLevels, cl.botPaceSec, options);
        if (!battle.finished) {
            // The reason goes to stderr and stdout stays empty, so a caller reading the JSON line
            // never gets half an answer.
            std::fprintf(stderr, "popboard: battle bot %s\n", battle.error.c_str());
            return 1;
        }
        std::printf("%s\n", battle.ToJson().dump().c_str());
        return 0;
    }
    if (cl.botArcade) {
        const App::ArcadeBotRun::Result arcade = App::ArcadeBotRun::Play(cl.botLevels, cl.botPaceSec, options);
        if (!arcade.finished) {
            std::fprintf(stderr, "popboard: arcade bot %s\n", arcade.error.c_str());
            return 1;
        }
        std::printf("%s\n", arcade.ToJson().dump().c_str());
        return 0;
    }
    const App::ClassicBotRun::Result result = App::ClassicBotRun::Play(cl.botLevels, options);
    if (!result.finished) {
        std::fprintf(stderr, "popboard: bot %s\n", result.error.c_str());
        return 1;
    }
    std::printf("%s\n", result.ToJson().dump().c_str());
    return 0;
}

// Compares whole arguments without parsing them, so main can choose between window and console
// before either parser runs. An option's value that equals `wanted` counts as a match too.
bool HasArgument(int argc, char** argv, const char* wanted) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], wanted) == 0) return true;
    return false;
}

#if defined(POPBOARD_HAS_DESKTOP)
// Runs the game in a window with its own option parser. A bad option returns 2 after printing the
// window usage and the headless usage.
int RunWindow(int argc, char** argv) {
    App::DesktopOptions desktop;
    desktop.contentDir = DefaultContentDir;
    // Passed as a function, so the window registers the same scenes in the same order as a
    // headless run.
    desktop.registerScenes = RegisterAppScenes;
    if (auto error = desktop.ParseArguments(argc, argv)) {
        std::fprintf(stderr, "popboard: %s\nusage: popboard %s\n       %s\n", error->c_str(), App::DesktopOptions::Usage, Usage);
        return 2;
    }
    // Filled in before GameServices is made, since that takes the folder in its constructor.
    // `services` then lives until RunDesktop returns.
    if (desktop.dataDir.empty()) desktop.dataDir = Engine::DataFolder::DefaultPath("PopBoard");
    // Without --scene the window opens the game at its first scene (the consent window); the
    // showcase stays one `--scene showcase` away.
    App::GameServices services(desktop.dataDir);
    return App::RunDesktop(desktop);
}
#endif

}  // namespace

// Chooses the kind of run. A desktop build with a display opens the window unless an argument asks
// for something else; all other runs go through Parse to help, the bot or the console. The exit
// code is 2 for a bad command line and 1 for an exception or a bot that got stuck.
int main(int argc, char** argv) {
    ConfigureLog();
#if defined(POPBOARD_HAS_DESKTOP)
    // Only the presence of either variable is tested, for X11 or Wayland, not whether the display
    // can be opened.
    const bool hasDisplay = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    // --bot is in this list although it also needs --headless: given alone it reaches Parse, which
    // answers with the hint to add --headless.
    if (hasDisplay && !HasArgument(argc, argv, "--headless") && !HasArgument(argc, argv, "--bot") && !HasArgument(argc, argv, "--help") && !HasArgument(argc, argv, "-h")) {
        try {
            return RunWindow(argc, argv);
        } catch (const std::exception& e) {
            Engine::Log::Error(std::string("popboard: ") + e.what());
            return 1;
        }
    }
#endif
    CommandLine cl;
    if (auto error = Parse(argc, argv, cl)) {
        std::fprintf(stderr, "popboard: %s\n%s\n", error->c_str(), Usage);
        return 2;
    }
    // Checked before the headless test so that --help works alone. Parse has already run, so an
    // unknown option next to --help is still reported as an error.
    if (cl.help) {
        std::printf("%s\n", Usage);
        return 0;
    }
    // Reached when no window was tried and --headless was not given. This counts as advice, not an
    // error, so the exit code is 0.
    if (!cl.headless) {
        std::printf(
            "PopBoard cannot open a window here (no display, or a build without the desktop window).\n"
            "Run it headless:     popboard --headless [--script FILE]   (commands on stdin, JSON answers on stdout)\n"
            "Or play it in a browser: scripts/serve-web.sh, then open the printed 127.0.0.1 address.\n");
        return 0;
    }
    try {
        // Parse accepts no level count below 1, so a value above 0 means that --bot was given.
        if (cl.botLevels > 0) return RunBot(cl);
        return RunHeadless(cl);
    } catch (const std::exception& e) {
        // ConfigureLog has turned the echo on and errors pass in either mode, so the message
        // reaches stderr without mixing into the answers on stdout.
        Engine::Log::Error(std::string("popboard: ") + e.what());
        return 1;
    }
}

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/Texture.h"
#include "engine/ui/RichText.h"
#include "tests/support/ConsoleProcess.h"
#include "tests/support/PopboardProcess.h"
#include "tests/support/ScratchFolder.h"

// The game played through the console with the real renderer drawing every frame, under a
// virtual display, the way a player goes: the first launch, levels won, Multiply, Next, the Free
// boards, the settings and the exit prompt, in every language, so that the glyph atlas has to grow
// while frames are drawn. In the sanitizer build (ctest --preset asan) a renderer that touches
// freed memory ends the run with the sanitizer's report, which the failure shows.
//
// Each test is its own ctest entry (app_rendered_*), so they run beside the other tests.

namespace {

using Json = nlohmann::json;

bool HaveXvfb() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }
bool InCi() {
    const char* ci = std::getenv("CI");
    return ci && std::string(ci) == "true";
}

// A small window: the frames are drawn just the same, with fewer pixels to fill.
constexpr const char* RenderScale = "0.125";  // 90 x 160
// How often a wait looks at the game: every sixth of a second.
constexpr const char* PollFrames = "frames 10";
constexpr double PollSec = 10.0 / 60.0;

class RenderedGame {
public:
    explicit RenderedGame(const std::string& tag)
        : _folder(tag),
          _process("--headless --render --render-scale " + std::string(RenderScale) + " --seed 7 --now 2026-12-22T10:00:00 --data-dir '" +
                       _folder.File("data") + "'",
                   // The GL driver's own allocations, from a library it loads and unloads, show as
                   // leaks in sanitizer builds; they are not ours to free.
                   "env ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 640x480x24'", _folder.File("stderr.txt")) {}

    // The answer; a refusal or a process that has ended is recorded as the run's error (and
    // answered with an empty object).
    Json Send(const std::string& line) {
        Json answer = _process.Send(line);
        if (answer.is_null()) {
            Fail("popboard ended at '" + line + "'");
            return Json::object();
        }
        if (!answer.value("ok", false)) Fail("'" + line + "' was refused: " + answer.dump());
        return answer;
    }

    // `state`, keeping what it reports only since the last one: the log, the screens shown.
    Json State() {
        Json state = Send("state");
        for (const Json& line : state.value("log", Json::array())) _log.push_back(line.value("text", ""));
        for (const Json& screen : state.value("screens", Json::array())) _screensSeen.insert(screen.get<std::string>());
        // The player closes an interstitial at the end of a loading screen once its close button
        // shows (rewarded videos are the steps' own business).
        const Json showing = state.value("ads", Json::object()).value("network", Json::object()).value("showing", Json());
        if (showing.is_object() && showing.value("format", "") != "rewarded" && showing.value("closeShown", false)) {
            Send("ads close");
            ++_adsClosed;
        }
        return state;
    }
    int AdsClosed() const { return _adsClosed; }

    // Runs frames until `ready` holds for the state.
    bool WaitFor(const std::string& what, const std::function<bool(const Json&)>& ready, double maxSec = 12.0) {
        for (double waited = 0; waited <= maxSec && Ok(); waited += PollSec) {
            if (ready(State())) return true;
            Send(PollFrames);
        }
        return Fail("still waiting for " + what + " after " + std::to_string(maxSec) + " s of game time");
    }
    bool WaitForScreen(const std::string& screen, double maxSec = 12.0) {
        return WaitFor(screen, [&](const Json& s) { return Shows(s, screen); }, maxSec);
    }
    // The menu's play button, past the daily quests that open before the menu after a new
    // player's first win or a completed quest (closed, collecting nothing).
    bool WaitForMenu() {
        bool quests = false;
        if (!WaitFor("the menu or the daily quests", [&](const Json& s) { return (quests = Shows(s, "PopupDailyQuest")) || Shows(s, "ScreenMenu"); }))
            return false;
        // An interstitial at the end of the loading screen may cover the popup until it is closed.
        if (quests && !(WaitFor("the interstitial to close", [](const Json& s) { return !ShowsAd(s); }) &&
                        WaitForControl("PopupDailyQuest/closeButton") && Tap("PopupDailyQuest/closeButton")))
            return false;
        return WaitForControl("ScreenMenu/playButton");
    }
    static bool ShowsAd(const Json& state) {
        return state.value("ads", Json::object()).value("network", Json::object()).value("showing", Json()).is_object();
    }
    static bool Shows(const Json& state, const std::string& screen) {
        for (const Json& shown : state.value("screens", Json::array()))
            if (shown == screen) return true;
        return false;
    }

    // Multiply starts a rewarded video over the win screen; the player closes it before its end
    // (no reward, a toast) and is back on the win screen.
    bool MultiplyAndSkipTheVideo() {
        if (!Tap("ScreenWin/doubleRewardMoneyButton", 0.5)) return false;
        const Json closed = Send("ads skip");
        if (!closed.value("ok", false)) return Fail("no rewarded video came up after Multiply: " + closed.dump());
        Send("wait 1");
        return true;
    }
    bool Tap(const std::string& path, double settleSec = 0.4) {
        Send("tap " + path);
        if (settleSec > 0) Send("wait " + std::to_string(settleSec));
        return Ok();
    }

    // Presses every bubble on the face toward the player (at most `most` that pop); the number
    // that popped.
    int PressFace(int most = 1000) {
        int popped = 0;
        for (const Json& bubble : Send("bubbles").value("bubbles", Json::array())) {
            if (popped >= most || !Ok()) break;
            if (!Poppable(bubble)) continue;
            // A refusal here is play, not failure: the board may be done.
            const Json answer = _process.Send("press " + std::to_string(bubble["index"].get<int>()));
            if (answer.is_null()) {
                Fail("popboard ended while pressing");
                break;
            }
            popped += answer.value("popped", false) ? 1 : 0;
        }
        return popped;
    }

    // Runs frames until the board shows a face of bubbles to press and has stopped moving (it
    // comes in, and turns over half-way), or until `orScreen` shows; false after `maxSec`.
    bool WaitForFaceAtRest(const std::string& orScreen = {}, double maxSec = 12.0) {
        Json previous;
        for (double waited = 0; waited <= maxSec && Ok(); waited += PollSec) {
            if (!orScreen.empty() && Shows(State(), orScreen)) return true;
            Json points = Json::array();
            for (const Json& bubble : Send("bubbles").value("bubbles", Json::array()))
                if (Poppable(bubble)) points.push_back(Json::array({std::round(bubble["x"].get<double>()), std::round(bubble["y"].get<double>())}));
            if (!points.empty() && points == previous) return true;
            previous = std::move(points);
            Send(PollFrames);
        }
        return Fail("no board at rest with bubbles to press" + (orScreen.empty() ? "" : " nor " + orScreen) + " after " + std::to_string(maxSec) + " s");
    }

    // A Classic level from its board to its win screen: one face, the half-way turn, the other.
    bool PlayLevelToWin() {
        if (!WaitForScreen("ScreenGameDefaultMode")) return false;
        for (int face = 0; face < 4 && Ok(); ++face) {
            if (!WaitForFaceAtRest("ScreenWin")) return false;
            if (Shows(State(), "ScreenWin"))
                return WaitForControl("ScreenWin/nextLevelButton") && WaitForControl("ScreenWin/doubleRewardMoneyButton");
            if (PressFace() == 0) return Fail("a face at rest had bubbles but none popped");
        }
        return Fail("the level was not won after pressing every face shown");
    }

    static bool Poppable(const Json& bubble) {
        return bubble.value("face", "") == "up" && bubble.value("canPop", false) && bubble.value("onCanvas", false);
    }

    // Runs frames until the control can be pressed where it rests: on a shown screen, whole on the
    // canvas, interactable, opaque, and where it was one look before (its entrance
    // animation is over; a pulse about its centre is fine).
    bool WaitForControl(const std::string& path, double maxSec = 12.0) {
        Json previousRect;
        for (double waited = 0; waited <= maxSec && Ok(); waited += PollSec) {
            State();  // the screens it passes through count as seen
            const Json found = _process.Send("find " + path);
            if (!found.is_object()) return Fail("popboard ended while waiting for " + path);
            const bool usable = found.value("ok", false) && found.value("active", false) && found.value("interactable", false) &&
                                found.value("alpha", 0.0) > 0.99 && OnCanvas(found["rect"]) &&
                                (!found.contains("scope") || found["scope"].value("shown", false));
            if (usable && SameCentre(found["rect"], previousRect)) return true;
            previousRect = usable ? found["rect"] : Json();
            Send(PollFrames);
        }
        return Fail(path + " could not be pressed after " + std::to_string(maxSec) + " s of game time");
    }

    static bool SameCentre(const Json& a, const Json& b) {
        if (!a.is_array() || !b.is_array() || a.size() != 4 || b.size() != 4) return false;
        const double ax = a[0].get<double>() + a[2].get<double>() / 2, ay = a[1].get<double>() + a[3].get<double>() / 2;
        const double bx = b[0].get<double>() + b[2].get<double>() / 2, by = b[1].get<double>() + b[3].get<double>() / 2;
        return std::abs(ax - bx) < 2 && std::abs(ay - by) < 2;
    }
    static bool OnCanvas(const Json& rect) {
        if (!rect.is_array() || rect.size() != 4) return false;
        const double x = rect[0], y = rect[1], w = rect[2], h = rect[3];
        return x >= 0 && y >= 0 && x + w <= 720 && y + h <= 1280;
    }

    bool SwitchLanguage(const std::string& code) {
        const Json answer = Send("language " + code);
        if (Ok() && answer.value("language", "") != code) return Fail("the language stayed " + answer.dump());
        return Ok();
    }

    // The screenshot of the last frame, checked to show a picture: many colours, not one fill.
    bool ScreenshotShowsAPicture(const std::string& name) {
        const std::string file = _folder.File(name + ".png");
        Send("screenshot " + file);
        if (!Ok()) return false;
        auto picture = Engine::Texture::Load(file);
        if (!picture) return Fail("the screenshot " + file + " cannot be read");
        std::set<uint32_t> colours;
        const std::vector<uint8_t>& p = picture->Pixels();
        for (size_t i = 0; i + 3 < p.size(); i += 4 * 7) colours.insert(p[i] << 16 | p[i + 1] << 8 | p[i + 2]);
        if (colours.size() < 50) return Fail("the screenshot " + name + " has only " + std::to_string(colours.size()) + " colours");
        return true;
    }

    // Ends the run: false (with the reason) unless it quits cleanly.
    bool Finish() {
        const int exitCode = _process.Finish();
        if (exitCode != 0 && _error.empty()) _error = "popboard exited with " + std::to_string(exitCode);
        return Ok();
    }

    bool Ok() const { return _error.empty(); }
    bool Fail(const std::string& why) {
        if (_error.empty()) _error = why;
        return false;
    }
    // The first error and what popboard wrote to standard error: a sanitizer's report from its
    // start (where it names the fault and the line), else the last part.
    std::string Report() const {
        const std::string errors = _process.ErrorTail(400000);
        size_t from = errors.size() > 4000 ? errors.size() - 4000 : 0;
        for (const char* start : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:"})
            if (const size_t at = errors.find(start); at != std::string::npos) {
                from = errors.rfind('\n', at) == std::string::npos ? 0 : errors.rfind('\n', at) + 1;
                break;
            }
        return _error + "\n--- popboard's standard error ---\n" + errors.substr(from, 4000);
    }

    bool LogHas(const std::string& fragment) const {
        for (const std::string& line : _log)
            if (line.find(fragment) != std::string::npos) return true;
        return false;
    }
    const std::set<std::string>& ScreensSeen() const { return _screensSeen; }

private:
    Tests::ScratchFolder _folder;
    Tests::ConsoleProcess _process;
    std::string _error;
    std::vector<std::string> _log;
    std::set<std::string> _screensSeen;
    int _adsClosed = 0;
};

struct Step {
    const char* what;
    std::function<bool()> run;
};

// Runs the steps in order; the first that fails ends the run, named with the reason.
void RunSteps(RenderedGame& game, const std::vector<Step>& steps) {
    const auto start = std::chrono::steady_clock::now();
    for (const Step& step : steps) {
        const bool done = step.run() && game.Ok();
        ASSERT_TRUE(done) << "step '" << step.what << "' failed: " << game.Report();
    }
    game.State();  // the log since the last look
    ASSERT_TRUE(game.Finish()) << game.Report();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ::testing::Test::RecordProperty("seconds", std::to_string(seconds));
}

bool CanRender() {
    if (!Tests::PopboardExists()) return false;
    if (HaveXvfb()) return true;
    if (InCi()) ADD_FAILURE() << "xvfb-run is missing (scripts/setup.sh installs it): CI must play through the real renderer";
    return false;
}

// Code points of a script, to tell which language a text is in.
bool HasCharacterIn(const std::string& text, char32_t first, char32_t last) {
    for (size_t at = 0; at < text.size();) {
        const char32_t c = Engine::RichText::DecodeUtf8(text, at);
        if (c >= first && c <= last) return true;
    }
    return false;
}

}  // namespace

// The way the player who found the crash went: a fresh profile, the first level won, Multiply,
// Next, then the second level. Next loads the menu in a new scene, whose texts make the glyph
// atlas grow while a frame is drawn.
TEST(RenderedPlay, CrashRouteFirstLevelMultiplyNextSecondLevel) {
    if (!CanRender()) GTEST_SKIP() << "needs xvfb-run and the popboard executable";
    RenderedGame game("crash-route");
    RunSteps(game, {
        {"the consent window", [&] { return game.WaitForScreen("PolicyView") && game.Tap("PolicyView/okButton"); }},
        {"the first level to its win", [&] { return game.PlayLevelToWin(); }},
        {"Multiply, the video skipped", [&] { return game.MultiplyAndSkipTheVideo(); }},
        {"Next", [&] { return game.Tap("ScreenWin/nextLevelButton", 0); }},
        {"the menu of level 2", [&] { return game.WaitForMenu(); }},
        {"Play", [&] { return game.Tap("ScreenMenu/playButton", 0); }},
        {"the second level to its win", [&] { return game.PlayLevelToWin(); }},
        {"the win screen drawn", [&] { return game.ScreenshotShowsAPicture("level2-win"); }},
    });
    EXPECT_TRUE(game.LogHas("FontAtlas: full, growing")) << "the route no longer makes the atlas grow, so it no longer tests the crash";
}

// A long run over everything a player reaches today, switching the language before each new scene
// so that all six languages' texts are drawn in one run and the atlas fills.
TEST(RenderedPlay, LongTourOfEveryScreenInEveryLanguage) {
    if (!CanRender()) GTEST_SKIP() << "needs xvfb-run and the popboard executable";
    RenderedGame game("long-tour");
    std::map<std::string, std::string> playText;  // the menu's Play button, as read in each language
    auto menuIn = [&](const std::string& code) {
        return game.WaitForMenu() &&
               !(playText[code] = game.Send("find ScreenMenu/playButton").value("text", "")).empty();
    };
    auto freeBoard = [&] {
        return game.Tap("ScreenMenu/openFreeModeButton", 0) &&
               game.WaitForControl("ScreenSelectFree/selectButton") &&
               game.Tap("ScreenSelectFree/selectButton", 0) && game.WaitForScreen("ScreenTutor") &&
               game.WaitForFaceAtRest() && (game.PressFace(10) > 0 || game.Fail("no bubble of the Free board popped"));
    };
    auto settingsAndExitPrompt = [&] {
        return game.Tap("ScreenTop/settingButton") && game.Tap("ScreenTop/soundButton") && game.Tap("ScreenTop/soundButton") &&
               game.Tap("ScreenTop/settingButton") && !game.Send("back").empty() && game.WaitForScreen("ScreenMessageExit") &&
               game.Tap("ScreenMessageExit/noButton");
    };
    auto winWithMultiply = [&] {
        return game.Tap("ScreenMenu/playButton", 0) && game.PlayLevelToWin() && game.MultiplyAndSkipTheVideo();
    };
    RunSteps(game, {
        {"EN: the consent window", [&] { return game.WaitForScreen("PolicyView") && game.Tap("PolicyView/okButton"); }},
        {"EN: the first level, Multiply", [&] { return game.PlayLevelToWin() && game.MultiplyAndSkipTheVideo(); }},
        {"RU: Next to the menu", [&] { return game.SwitchLanguage("RU") && game.Tap("ScreenWin/nextLevelButton", 0) && menuIn("RU"); }},
        {"RU: settings, sound off and on, the exit prompt", settingsAndExitPrompt},
        {"RU: a Free board with the tutorial", freeBoard},
        {"CN: Menu from the Free board", [&] { return game.SwitchLanguage("CN") && game.Tap("ScreenGameFreeMode/menuButton", 0) && menuIn("CN"); }},
        {"CN: the second level, Multiply", winWithMultiply},
        {"JP: Next to the menu", [&] { return game.SwitchLanguage("JP") && game.Tap("ScreenWin/nextLevelButton", 0) && menuIn("JP"); }},
        {"JP: a Free board", freeBoard},
        {"JP: the board drawn", [&] { return game.ScreenshotShowsAPicture("jp-free"); }},
        {"DE: Menu from the Free board", [&] { return game.SwitchLanguage("DE") && game.Tap("ScreenGameFreeMode/menuButton", 0) && menuIn("DE"); }},
        {"DE: the third level, Multiply", winWithMultiply},
        {"PT: Next to the menu", [&] { return game.SwitchLanguage("PT") && game.Tap("ScreenWin/nextLevelButton", 0) && menuIn("PT"); }},
        {"PT: settings and the exit prompt", settingsAndExitPrompt},
        {"PT: the Free selection and back", [&] {
             return game.Tap("ScreenMenu/openFreeModeButton", 0) &&
                    game.WaitForControl("ScreenSelectFree/backButton") &&
                    game.Tap("ScreenSelectFree/backButton", 0) && menuIn("PT");
         }},
        {"PT: the menu drawn", [&] { return game.ScreenshotShowsAPicture("pt-menu"); }},
    });

    const std::set<std::string> expected = {"PolicyView",       "ScreenFakeLoading", "ScreenGameDefaultMode", "ScreenTop",  "ScreenWin",
                                            "ScreenMenu",       "ScreenMessageExit", "ScreenSelectFree",      "ScreenTutor", "ScreenGameFreeMode"};
    for (const std::string& screen : expected) EXPECT_TRUE(game.ScreensSeen().count(screen)) << screen << " was never shown";
    EXPECT_TRUE(game.LogHas("FontAtlas: full, growing")) << "six languages' texts no longer make the atlas grow";

    // What the player read on Play was each language's own word.
    ASSERT_EQ(playText.size(), 5u);
    std::set<std::string> distinct;
    for (const auto& [code, text] : playText) distinct.insert(text);
    EXPECT_EQ(distinct.size(), playText.size()) << "two languages showed the same Play text";
    EXPECT_TRUE(HasCharacterIn(playText["RU"], 0x0400, 0x04FF)) << playText["RU"];
    EXPECT_TRUE(HasCharacterIn(playText["CN"], 0x4E00, 0x9FFF)) << playText["CN"];
    EXPECT_TRUE(HasCharacterIn(playText["JP"], 0x3040, 0x9FFF)) << playText["JP"];
}

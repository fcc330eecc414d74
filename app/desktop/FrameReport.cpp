/*
 * Times a set number of frames and prints the result as one JSON line. The caller wraps each frame
 * in BeforeFrame and AfterFrame, and AfterFrame returns true when the run should end, with the
 * outcome in the exit code. The phases go one way: ReachBoard, skipped without a play target,
 * brings the game to the wanted screen by bot or, for arcade, by starting the menu's game; WarmUp
 * lets it settle; Measure collects frame times until there are enough.
 */
#include "app/desktop/FrameReport.h"

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "app/bot/ClassicBot.h"
#include "engine/core/Backend.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "game/core/GameManager.h"
#include "game/modes/arcade/LevelController.h"
#include "game/ui/framework/GUIController.h"
#include "game/ui/screens/arcade/ScreenMenuArcadeMode.h"

namespace App {

// A clear-only run is labelled "clear" in the report but still plays to its target first if it has
// one. With an empty playTo there is nothing to reach and the phase starts at WarmUp.
FrameReport::FrameReport(Engine::Runtime& runtime, int frames, const std::string& playTo, bool clearOnly)
    : _runtime(runtime), _frames(frames), _target(clearOnly ? "clear" : playTo), _phase(playTo.empty() ? Phase::WarmUp : Phase::ReachBoard) {
    if (frames < 1) throw std::logic_error("FrameReport: time at least one frame");
    _frameMs.reserve(static_cast<size_t>(frames));
    if (playTo == "arcade") {
        _isArcade = true;
    } else if (!playTo.empty()) {
        // The bot's samples go straight into the input system, ahead of the window's own.
        _bot = std::make_unique<ClassicBot>(runtime, [&runtime](const Engine::PointerInput& input) { runtime.Input().Enqueue(input); });
        if (playTo == "menu") _bot->SetDestination(ClassicBot::Destination::Menu);
        else if (playTo == "free") _bot->SetDestination(ClassicBot::Destination::FreeBoard);
        else if (playTo != "board") throw std::logic_error("FrameReport: play to board, menu, free or arcade, not '" + playTo + "'");
    }
    // For arcade this first marks the start of the time limit for reaching a level. It is set anew
    // when the target is reached, so the time spent getting there does not count as warm-up.
    _warmUpStart = Clock::now();
}

FrameReport::~FrameReport() = default;

void FrameReport::BeforeFrame() {
    // The board is left alone once live: the frames timed are those of a board waiting for a press.
    if (_phase == Phase::ReachBoard && _bot) _bot->BeforeFrame();
    if (_phase == Phase::ReachBoard && _isArcade) PressArcadePlay();
    _frameStart = Clock::now();
}

bool FrameReport::AfterFrame() {
    switch (_phase) {
        case Phase::ReachBoard:
            if (_isArcade) {
                if (IsArcadeLevelLive()) {
                    KeepArcadeLevelLive();
                    _reached = true;
                    _phase = Phase::WarmUp;
                    _warmUpStart = Clock::now();
                } else if (std::chrono::duration<double>(Clock::now() - _warmUpStart).count() > ArcadeReachSec) {
                    Engine::Log::Error("Frame report: no arcade level came into play (run it with --scene game_arcade)");
                    _exitCode = 1;
                    return true;
                }
                return false;
            }
            // A bot exists here: this phase needs a play target, and arcade, the one target
            // without a bot, has returned above.
            _bot->AfterFrame();
            if (_bot->IsStuck()) {
                Engine::Log::Error("Frame report: the bot could not reach a live board: " + _bot->Situation());
                _exitCode = 1;
                return true;
            }
            if (_bot->IsAtDestination()) {
                _reached = true;
                _phase = Phase::WarmUp;
                _warmUpStart = Clock::now();
            }
            return false;
        // Both limits must be met: a fast renderer can get through the frames before the time is
        // up, and a slow one can use up the time in too few frames. The frame that ends the
        // warm-up is not timed itself.
        case Phase::WarmUp:
            // Long enough in real time for the screens' show animations to settle.
            if (++_warmUpFrames >= WarmUpFrames && std::chrono::duration<double>(Clock::now() - _warmUpStart).count() >= WarmUpSec) _phase = Phase::Measure;
            return false;
        case Phase::Measure:
            // The span runs from the end of BeforeFrame to this call, so it covers whatever the
            // caller does between the two, the buffer swap included.
            _frameMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - _frameStart).count());
            if (static_cast<int>(_frameMs.size()) < _frames) return false;
            PrintReport();
            return true;
    }
    return false;
}

void FrameReport::PrintReport() const {
    std::vector<double> sorted = _frameMs;
    std::sort(sorted.begin(), sorted.end());
    const size_t n = sorted.size();
    // An even count takes the mean of the middle two: 10, 12, 14 and 40 ms give a median of 13 and
    // a mean of 19, so one slow frame shifts the mean far more.
    const double median = n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) * 0.5;
    const double mean = std::accumulate(sorted.begin(), sorted.end(), 0.0) / static_cast<double>(n);
    nlohmann::json render = nullptr;
    if (const Engine::Renderer* renderer = _runtime.GetRenderer())
        if (const Engine::RenderStats* stats = renderer->LastFrameStats())
            render = nlohmann::json{{"drawCalls", stats->drawCalls}, {"triangles", stats->triangles}, {"instances", stats->instances},
                      {"stateChanges", stats->stateChanges}, {"textureUploads", stats->textureUploads}};
    // Counted only with --count-fragments: how many times the average pixel was shaded.
    if (render.is_object() && _runtime.GetRenderer()->LastFrameStats()->windowPixels > 0) {
        // render is an object only if the renderer and its stats were found above, so both
        // pointers can be followed here. 1,080,000 fragments in a 450 x 800 window (360,000
        // pixels) give 3.0.
        const Engine::RenderStats& stats = *_runtime.GetRenderer()->LastFrameStats();
        render["fragmentsPerPixel"] = static_cast<double>(stats.shadedFragments) / static_cast<double>(stats.windowPixels);
    }
    const std::string& scene = _runtime.Scenes().ActiveSceneName();
    // boardLive is the state at print time, while reached remembers that the target came up once;
    // a run without a target reports reached as true.
    const nlohmann::ordered_json line{{"scene", scene},
                                      {"target", _target.empty() ? scene : _target},
                                      {"frames", n},
                                      {"meanMs", mean},
                                      {"medianMs", median},
                                      {"boardLive", _bot ? _bot->IsBoardLive() : _isArcade && IsArcadeLevelLive()},
                                      {"reached", _bot || _isArcade ? _reached : true},
                                      {"render", render}};
    std::printf("%s\n", line.dump().c_str());
    std::fflush(stdout);
}

void FrameReport::PressArcadePlay() {
    // Play as the menu's button gives it, once the menu shows; the timed frames are those of the
    // level in play, its countdown running.
    using Common::BaseLogic::UISystem::GUIController;
    using Common::BaseLogic::UISystem::MenuScreen::ScreenMenuArcadeMode;
    // Tried each frame until the menu shows, then done once: the flag keeps later frames from
    // calling PlayGame again while the level comes up.
    if (_arcadePlayPressed || !GUIController::IsAwake()) return;
    ScreenMenuArcadeMode* menu = GUIController::Instance().FoundScreen<ScreenMenuArcadeMode>();
    if (!menu || !menu->IsShowed()) return;
    _arcadePlayPressed = true;
    menu->PlayGame();
}

void FrameReport::KeepArcadeLevelLive() {
    // A level's countdown is shorter than a slow renderer's timed frames: an hour's countdown in
    // its place keeps every timed frame one of the level in play (the countdown still running).
    auto* levels = _runtime.GetWorld().FindObjectOfType<Common::GameLogic::ArcadeMode::LevelSystem::LevelController>();
    if (!levels) return;
    levels->SetTimeAddForAds(ArcadeTimedCountdownSec);
    levels->RestartTimer();
}

bool FrameReport::IsArcadeLevelLive() const {
    using Common::BaseLogic::Managers::MainSystem::GameManager;
    using Common::BaseLogic::Managers::MainSystem::StateGameEnum;
    const auto* levels = _runtime.GetWorld().FindObjectOfType<Common::GameLogic::ArcadeMode::LevelSystem::LevelController>();
    // The order matters: the null check comes before the controller is used, and IsAwake before
    // Instance.
    return levels && levels->CurrentFidgetModel() && levels->HasTimer() && GameManager::IsAwake() &&
           GameManager::Instance().CurrentStateGame() == StateGameEnum::Game;
}

}  // namespace App

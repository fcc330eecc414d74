#pragma once
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Runtime;
}

namespace App {

class ClassicBot;

// The desktop window's frame-time report: optionally plays the home scene with ClassicBot (the
// same taps the headless bot makes) to a destination, "board" (a live Classic board), "menu" (the
// menu after the first won level), "free" (a live Free board) or "arcade" (the arcade scene's
// level in play: Play pressed on its menu, the countdown running), then warms up, then times
// `frames` whole frames (update, draw and buffer swap: from the frame's start to the end of its
// swap) and prints {"scene", "target", "frames", "meanMs", "medianMs", "boardLive", "reached",
// "render"} as one line on standard output. "target" is the destination, or "clear" for a run
// that only clears and swaps, or the scene's name; "render" is the renderer's last frame's
// statistics (null without them).
// The window must not wait for the display's refresh while it runs (vsync off), or every frame
// would measure the refresh interval.
class FrameReport {
public:
    static constexpr double WarmUpSec = 1.0;
    static constexpr int WarmUpFrames = 30;
    // How long "arcade" waits (real time) for the arcade menu and its Play.
    static constexpr double ArcadeReachSec = 30.0;
    static constexpr float ArcadeTimedCountdownSec = 3600.0f;

    // playTo: "board", "menu", "free", "arcade" or empty (time the scene as it starts).
    FrameReport(Engine::Runtime& runtime, int frames, const std::string& playTo, bool clearOnly);
    ~FrameReport();
    FrameReport(const FrameReport&) = delete;
    FrameReport& operator=(const FrameReport&) = delete;

    // Around each frame of the window's loop (the swap included before AfterFrame). AfterFrame
    // returns true once the report is printed (or the board cannot be reached): the loop ends.
    void BeforeFrame();
    bool AfterFrame();
    // 0 after a printed report, 1 when the bot got stuck before the board.
    int ExitCode() const { return _exitCode; }

private:
    enum class Phase { ReachBoard, WarmUp, Measure };
    using Clock = std::chrono::steady_clock;

    void PrintReport() const;
    void PressArcadePlay();
    bool IsArcadeLevelLive() const;
    void KeepArcadeLevelLive();

    Engine::Runtime& _runtime;
    int _frames;
    std::string _target;
    bool _reached = false;
    std::unique_ptr<ClassicBot> _bot;
    Phase _phase;
    Clock::time_point _frameStart{};
    Clock::time_point _warmUpStart{};
    int _warmUpFrames = 0;
    std::vector<double> _frameMs;
    int _exitCode = 0;
    bool _isArcade = false;
    bool _arcadePlayPressed = false;
};

}  // namespace App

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

// The desktop window's frame-time report: optionally plays the home scene up to a live Classic
// board with ClassicBot (the same taps the headless bot makes), then warms up, then times
// `frames` whole frames (update, draw and buffer swap: from the frame's start to the end of its swap) and
// prints {"scene", "frames", "meanMs", "medianMs", "boardLive"} as one line on standard output.
// The window must not wait for the display's refresh while it runs (vsync off), or every frame
// would measure the refresh interval.
class FrameReport {
public:
    static constexpr double WarmUpSec = 1.0;
    static constexpr int WarmUpFrames = 30;

    FrameReport(Engine::Runtime& runtime, int frames, bool playToBoard);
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

    Engine::Runtime& _runtime;
    int _frames;
    std::unique_ptr<ClassicBot> _bot;
    Phase _phase;
    Clock::time_point _frameStart{};
    Clock::time_point _warmUpStart{};
    int _warmUpFrames = 0;
    std::vector<double> _frameMs;
    int _exitCode = 0;
};

}  // namespace App

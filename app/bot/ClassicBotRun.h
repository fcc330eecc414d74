#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/bot/ClassicBot.h"
#include "engine/backend/headless/HeadlessHarness.h"

namespace App {

// One headless bot session: the game's scenes on the headless harness with the app's simulated
// services and a silent mixer, booted at the consent scene like a fresh install (or wherever the
// data folder's player left off) and played by ClassicBot on 1/60 s frames, as fast as the
// machine runs them, until `levels` Classic levels are completed.
class ClassicBotRun {
public:
    struct Result {
        bool finished = false;  // every level asked for was completed
        std::string error;      // why not, with what was on screen
        int32_t levels = 0;
        double wallSeconds = 0;
        double gameSeconds = 0;  // frame time the run took
        uint64_t frames = 0;
        int64_t presses = 0;
        int32_t lastLevel = 0;        // the saved level counters at the end
        int32_t lastLevelSecond = 0;
        std::vector<ClassicBot::ShownWin> winsShown;  // per completed level

        // {"levels", "wallSeconds", "gameSeconds", "frames", "presses", "lastLevel", "lastLevelSecond"}
        nlohmann::ordered_json ToJson() const;
    };

    // Called once per completed level with the number completed so far, between frames.
    using LevelObserver = std::function<void(int32_t levelsCompleted)>;

    // `levels` must be at least 1. The save is flushed before this returns.
    static Result Play(int32_t levels, const Engine::HeadlessHarness::Options& options, const LevelObserver& onLevel = {});
};

}  // namespace App

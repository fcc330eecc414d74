#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/input/PointerInput.h"

namespace Engine {
class Button;
class GameObject;
class Runtime;
}  // namespace Engine

namespace Common::BaseLogic::UISystem {
class GUIScreen;
}
namespace Common::GameLogic::DefaultMode::LevelSystem {
class LevelController;
}
namespace Common::GameLogic::DefaultMode::ObjectSystem {
class BubbleItem;
class FidgetModel;
}  // namespace Common::GameLogic::DefaultMode::ObjectSystem

namespace App {

// A player made of code for the Classic mode. It looks at the game the way a player looks at the
// screen and answers with pointer samples only, one frame at a time: it accepts the consent
// window, taps the menu's play button, presses every raised bubble that faces the camera and is
// not covered (one finger sliding from bubble to bubble, re-reading their canvas points every
// frame because the board turns over at half-way), and taps the win screen's next button, on and
// on through the scene reloads.
//
// The caller owns the frame loop: BeforeFrame queues the frame's input through the sink, the
// caller runs the frame, then AfterFrame reads what happened. Nothing is kept across frames but
// handles and plain values, so a scene reload never leaves the bot holding a dead object.
class ClassicBot {
public:
    using BubbleItem = Common::GameLogic::DefaultMode::ObjectSystem::BubbleItem;
    using FidgetModel = Common::GameLogic::DefaultMode::ObjectSystem::FidgetModel;
    using LevelController = Common::GameLogic::DefaultMode::LevelSystem::LevelController;

    // What a completed level's win screen showed when its next button was tapped: the reward it
    // pays and the text the player read.
    struct ShownWin {
        int64_t reward = 0;
        std::string rewardText;
    };

    // No change of scene, screen, game state or pressed bubble for this long means the game (or the
    // bot) is stuck.
    static constexpr double StuckAfterSec = 60.0;
    // Frames left alone after a tap, so the screen can react before the bot looks again.
    static constexpr int TapSettleFrames = 6;
    // A button is tapped once it is at least this opaque: a player taps what they can see.
    static constexpr float VisibleAlpha = 0.5f;

    using PointerSink = std::function<void(const Engine::PointerInput&)>;

    // Where the bot is headed. KeepPlaying plays level after level; Menu stops tapping once the
    // menu shows after a won level (the first level starts without it); FreeBoard opens the Free
    // selection from that menu instead and takes its first board.
    enum class Destination { KeepPlaying, Menu, FreeBoard };

    // `sink` must deliver a sample to the runtime's next frame (the headless backend's queue, or
    // the input system itself).
    ClassicBot(Engine::Runtime& runtime, PointerSink sink);

    // Looks at the game and queues this frame's input (at most one sample).
    void BeforeFrame();
    // Counts the frame's presses and completed levels and notes whether the game moved on.
    void AfterFrame();

    // Classic levels played to the end: won, the win screen's next tapped and the scene reloading.
    int32_t LevelsCompleted() const { return _levelsCompleted; }
    // Bubbles pressed in by the bot's finger.
    int64_t Presses() const { return _presses; }
    // One per completed level, in order.
    const std::vector<ShownWin>& WinsShown() const { return _winsShown; }
    // A Classic board is in play and has bubbles left to press.
    bool IsBoardLive() const;
    void SetDestination(Destination destination) { _destination = destination; }
    // KeepPlaying: a live Classic board; Menu: the menu after a won level; FreeBoard: a live Free
    // board. Once there, the caller stops calling the bot, so the game is left as it stands.
    bool IsAtDestination() const;
    // Frame time since the game last moved on.
    double SecondsWithoutProgress() const;
    bool IsStuck() const { return SecondsWithoutProgress() >= StuckAfterSec; }
    // What is on screen and what the bot did last, for the message of a stuck run.
    std::string Situation() const;

    // Where a finger would press the bubble: its canvas point, when it is raised, on the face
    // turned to the main camera and on the canvas. Whether something covers it is Reaches's answer.
    static std::optional<Engine::Vector2> PointToPress(Engine::Runtime& runtime, const BubbleItem& bubble);
    // True when a touch at `point` lands on `target` (or something below it) first.
    static bool Reaches(Engine::Runtime& runtime, Engine::Vector2 point, const Engine::GameObject& target);

private:
    void Send(Engine::PointerInput::Phase phase, Engine::Vector2 position);
    // The board of a Classic level in play, or null.
    FidgetModel* LiveBoard() const;
    // Slides or puts the finger onto the next bubble; false when there is none to press.
    bool PressNextBubble(FidgetModel& board);
    // Taps the button a shown screen waits for: the win screen's next, the menu's play, the
    // consent window's OK. False when none is ready for a finger.
    bool TapScreenButton();
    bool TryTap(Common::BaseLogic::UISystem::GUIScreen& screen, Engine::Button* button);
    bool TryTapButton(const std::string& where, Engine::Button* button);
    // Closes a full-screen ad or the review card over the screens; true while one is there.
    bool PutAwayOverlay();
    int CountPressed(FidgetModel& board) const;
    std::string ProgressSignature() const;
    std::string ShownScreens() const;

    bool IsFreeMode() const;

    Engine::Runtime& _runtime;
    PointerSink _sink;
    Destination _destination = Destination::KeepPlaying;

    bool _fingerDown = false;
    Engine::Vector2 _fingerPosition{0.0f};
    bool _tapUpPending = false;
    int _settleFrames = 0;

    mutable Engine::Handle<LevelController> _levels;  // found once per scene
    Engine::Handle<FidgetModel> _board;
    int _boardPressed = 0;
    int64_t _presses = 0;

    bool _awaitingReload = false;
    ShownWin _pendingWin;
    int32_t _levelsCompleted = 0;
    std::vector<ShownWin> _winsShown;

    std::string _scene;
    std::string _signature;
    double _lastProgressSec = 0.0;
    std::string _lastAction = "nothing yet";
};

}  // namespace App

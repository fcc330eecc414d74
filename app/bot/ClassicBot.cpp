/*
 * Plays Classic levels by feeding pointer events into a running game, one step per frame.
 * BeforeFrame sends at most one event: it finishes a pending tap, slides to the next bubble, lifts
 * the finger, or looks for a screen button. AfterFrame then compares the scene, the board and the
 * shown screens with what was last seen, and from that counts levels and presses and notes
 * progress. The two share the finger state, the board handle and the pending win, so they must be
 * called in turn around each frame.
 */
#include "app/bot/ClassicBot.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "game/core/GameManager.h"
#include "game/modes/classic/BubbleItem.h"
#include "game/modes/classic/FidgetModel.h"
#include "game/modes/classic/LevelController.h"
#include "game/ui/framework/GUIController.h"
#include "game/ui/screens/classic/ScreenSelectFree.h"
#include "game/ui/screens/classic/ScreenWin.h"
#include "game/ui/screens/home/PolicyView.h"
#include "game/ui/screens/home/PopupDailyQuest.h"
#include "game/ui/screens/home/ScreenMenu.h"

namespace App {

namespace {

using Common::BaseLogic::Managers::MainSystem::GameManager;
using Common::BaseLogic::Managers::MainSystem::StateGameEnum;
using Common::BaseLogic::UISystem::GUIController;
using Common::BaseLogic::UISystem::GUIScreen;
using Common::BaseLogic::UISystem::GameScreen::ScreenSelectFree;
using Common::BaseLogic::UISystem::GameScreen::ScreenWin;
using Common::BaseLogic::UISystem::GameScreen::PopupDailyQuest;
using Common::BaseLogic::UISystem::MenuScreen::ScreenMenu;
using Common::GameLogic::DefaultMode::LevelSystem::LevelController;
using Common::GameLogic::DefaultMode::ObjectSystem::BubbleItem;
using Common::GameLogic::DefaultMode::ObjectSystem::FidgetModel;

// The active object of that name at or below `root`, depth first; null when there is none.
Engine::GameObject* FindActive(Engine::GameObject& root, std::string_view name) {
    // A name inside a switched-off branch must not be found, since a player could not see it.
    if (!root.ActiveInHierarchy()) return nullptr;
    if (root.Name() == name) return &root;
    for (size_t i = 0; i < root.ChildCount(); ++i)
        if (Engine::GameObject* found = FindActive(*root.Child(i), name)) return found;
    return nullptr;
}

// Climbs from the object through its parents. A null object, as when a touch hits nothing, gives
// false.
bool IsSameOrBelow(const Engine::GameObject* object, const Engine::GameObject& target) {
    for (; object; object = object->Parent())
        if (object == &target) return true;
    return false;
}

// Rejects NaN and infinite coordinates; the edges count as inside, so x = 1080 passes on a canvas
// 1080 wide.
bool IsOnCanvas(Engine::Vector3 p, Engine::Vector2 canvas) {
    return std::isfinite(p.x) && std::isfinite(p.y) && p.x >= 0.0f && p.y >= 0.0f && p.x <= canvas.x && p.y <= canvas.y;
}

// A player sees a bubble only on the face turned toward them: its outward direction (local +Y)
// points at the camera.
bool FacesCamera(const BubbleItem& bubble, const Engine::Camera& camera) {
    const Engine::Transform& t = bubble.GetTransform();
    const Engine::Vector3 outward = t.Rotation() * Engine::Vector3(0.0f, 1.0f, 0.0f);
    // Only the sign matters, so neither vector to the camera nor its length needs normalising.
    // With outward pointing up, a camera 5 units above gives 5 and is faced, one 5 units below
    // gives -5 and is not; exactly edge-on gives 0 and is refused.
    return glm::dot(outward, camera.GetTransform().Position() - t.Position()) > 0.0f;
}

}  // namespace

// Records the time, scene and signature at the start, so the first AfterFrame compares against the
// real situation and does not take it for a change.
ClassicBot::ClassicBot(Engine::Runtime& runtime, PointerSink sink) : _runtime(runtime), _sink(std::move(sink)) {
    // Checks the member, because the parameter has been moved from by now.
    if (!_sink) throw std::logic_error("ClassicBot: give it a pointer sink that feeds the runtime's next frame");
    _lastProgressSec = _runtime.GetTime().UnscaledTime();
    _scene = _runtime.Scenes().ActiveSceneName();
    _signature = ProgressSignature();
}

void ClassicBot::Send(Engine::PointerInput::Phase phase, Engine::Vector2 position) {
    Engine::PointerInput input;
    input.phase = phase;
    // One finger number throughout, so a down, its moves and its up belong to the same touch.
    input.finger = 0;
    input.canvasPosition = position;
    _sink(input);
}

bool ClassicBot::Reaches(Engine::Runtime& runtime, Engine::Vector2 point, const Engine::GameObject& target) {
    // The hit may be a child of the target, such as a label on a button, and still count. A panel
    // lying on top is neither the target nor below it, so the point is refused.
    return IsSameOrBelow(runtime.Input().HitTest(point), target);
}

// Gives the canvas point of a bubble that can be popped, faces the camera and lies on the canvas,
// or nothing. Whether something covers that point is not tested here; PressNextBubble asks Reaches
// for that.
std::optional<Engine::Vector2> ClassicBot::PointToPress(Engine::Runtime& runtime, const BubbleItem& bubble) {
    Engine::World& world = runtime.GetWorld();
    const Engine::Camera* camera = Engine::Camera::Main(world);
    if (!camera || !bubble.CanPop() || !FacesCamera(bubble, *camera)) return std::nullopt;
    const Engine::Vector2 canvas = world.CanvasSize();
    Engine::Vector3 p{0.0f};
    if (!camera->WorldToCanvasPoint(bubble.GetTransform().Position(), canvas, p) || !IsOnCanvas(p, canvas)) return std::nullopt;
    return Engine::Vector2{p.x, p.y};
}

// Returns the board only while a level is in play. The level controller is looked up once and kept
// in a handle, which AfterFrame clears when the scene changes so that the next call searches the
// new one.
FidgetModel* ClassicBot::LiveBoard() const {
    if (!GameManager::IsAwake() || GameManager::Instance().CurrentStateGame() != StateGameEnum::Game) return nullptr;
    if (!_levels) _levels = Engine::Handle<LevelController>(_runtime.GetWorld().FindObjectOfType<LevelController>());
    LevelController* levels = _levels.Get();
    return levels ? levels->CurrentFidgetModel() : nullptr;
}

// A board with every bubble pressed is no longer live, even though it is still there.
bool ClassicBot::IsBoardLive() const {
    FidgetModel* board = LiveBoard();
    if (!board) return false;
    for (const BubbleItem* bubble : board->Bubbles())
        if (bubble && bubble->CanPop()) return true;
    return false;
}

bool ClassicBot::IsFreeMode() const {
    return GameManager::IsAwake() && GameManager::Instance().CurrentTypeGame() == Common::BaseLogic::Managers::MainSystem::TypeGameEnum::FreeMode;
}

// Tells whether the game stands where the current destination wants it. The menu counts only after
// a completed level, otherwise the menu at the very start would pass as the goal.
bool ClassicBot::IsAtDestination() const {
    switch (_destination) {
        case Destination::KeepPlaying: return IsBoardLive() && !IsFreeMode();
        case Destination::Menu: {
            if (_levelsCompleted < 1 || !GUIController::IsAwake()) return false;
            const ScreenMenu* menu = GUIController::Instance().FoundScreen<ScreenMenu>();
            return menu && menu->IsShowed() && menu->Owner().ActiveInHierarchy();
        }
        case Destination::FreeBoard: return IsFreeMode() && IsBoardLive();
    }
    return false;
}

bool ClassicBot::PressNextBubble(FidgetModel& board) {
    // From the finger (or, for a fresh touch, the top-left corner) to the nearest raised bubble in
    // sight, so one slide sweeps the face row by row.
    const Engine::Vector2 from = _fingerDown ? _fingerPosition : Engine::Vector2(0.0f);
    struct Target {
        const BubbleItem* bubble;
        Engine::Vector2 point;
        float distance;
    };
    // Candidates are sorted by distance before the touch test, so the hit test runs only until the
    // first one passes. From a finger at (100, 100), a bubble at (150, 100) is 50 away and is
    // tried before one at (400, 100), 300 away.
    std::vector<Target> targets;
    for (const BubbleItem* bubble : board.Bubbles()) {
        if (!bubble) continue;
        if (const std::optional<Engine::Vector2> point = PointToPress(_runtime, *bubble))
            targets.push_back({bubble, *point, glm::length(*point - from)});
    }
    std::sort(targets.begin(), targets.end(), [](const Target& a, const Target& b) { return a.distance < b.distance; });
    for (const Target& target : targets) {
        // A bubble under a panel or behind the board's edge is out of a finger's reach.
        if (!Reaches(_runtime, target.point, target.bubble->Owner())) continue;
        // A finger already down slides on with a Move; a second Down without an Up between them
        // would break the touch.
        Send(_fingerDown ? Engine::PointerInput::Phase::Move : Engine::PointerInput::Phase::Down, target.point);
        _fingerDown = true;
        _fingerPosition = target.point;
        _lastAction = fmt::format("finger on bubble '{}' at ({:.0f}, {:.0f})", target.bubble->Owner().Name(), target.point.x, target.point.y);
        return true;
    }
    // Nothing is in reach, which tells BeforeFrame to lift the finger.
    return false;
}

bool ClassicBot::TryTap(GUIScreen& screen, Engine::Button* button) { return TryTapButton(screen.Owner().Name(), button); }

// Sends only the press. The release follows at the next BeforeFrame through _tapUpPending, so the
// game sees the two on separate frames. False means nothing was sent and the bot may try again
// later.
bool ClassicBot::TryTapButton(const std::string& where, Engine::Button* button) {
    if (!button || !button->IsActiveAndEnabled() || !button->IsInteractable()) return false;
    Engine::GameObject& buttonObject = button->Owner();
    const Engine::RectTransform* rect = buttonObject.GetRectTransform();
    if (!rect) return false;
    // Still fading in, flying in or under a blocker: a player would wait too.
    if (Engine::CanvasGroup::EffectiveAlpha(buttonObject) < VisibleAlpha) return false;
    const Engine::Vector2 centre = rect->CanvasRect().Center();
    // Tests the very point that will be touched, so a button whose middle is covered by something
    // else is left alone.
    if (!Reaches(_runtime, centre, buttonObject)) return false;
    Send(Engine::PointerInput::Phase::Down, centre);
    _tapUpPending = true;
    // Kept for the release, which must come at the same place as the press.
    _fingerPosition = centre;
    _lastAction = fmt::format("tap '{}' on {}", buttonObject.Name(), where);
    return true;
}

// What the platform lays over every screen: a full-screen ad (its close button, once it shows)
// and the review card (Not now). A player puts them away before anything else.
bool ClassicBot::PutAwayOverlay() {
    const Engine::World& world = _runtime.GetWorld();
    for (size_t i = 0; i < world.RootCount(); ++i) {
        Engine::GameObject& root = *world.Root(i);
        for (const char* name : {"houseAdClose", "houseReviewNotNow"}) {
            Engine::GameObject* found = FindActive(root, name);
            // A button that cannot be tapped yet does not end the search; the other name and the
            // remaining roots are still looked at.
            if (found && TryTapButton(root.Name(), found->GetComponent<Engine::Button>())) return true;
        }
        // Reporting true without a tap keeps TapScreenButton from reaching for the screens under
        // the ad.
        if (root.Name() == "HouseAdNetwork" && FindActive(root, "HouseAdFullScreen")) return true;  // waiting for its close button
    }
    return false;
}

// Works through overlays and then screens in a fixed order and acts on the first one shown. If
// that screen's button is not ready, it returns false without trying the screens behind it.
bool ClassicBot::TapScreenButton() {
    if (PutAwayOverlay()) return true;
    if (!GUIController::IsAwake()) return false;
    const GUIController& controller = GUIController::Instance();
    // Called with the screen type as a template argument; gives null unless the screen exists, is
    // shown and is active.
    auto shown = [&controller]<class T>() -> T* {
        T* screen = controller.FoundScreen<T>();
        return screen && screen->IsShowed() && screen->Owner().ActiveInHierarchy() ? screen : nullptr;
    };
    // A win screen first: it covers everything else.
    if (ScreenWin* win = shown.template operator()<ScreenWin>()) {
        if (!TryTap(*win, win->NextLevelButton())) return false;
        const Engine::Label* text = win->AddMoneyText();
        // The reward and its text are copied now, because the screen may be gone after the scene
        // reloads. AfterFrame adds them to _winsShown only once the scene has changed. A missing
        // label gives empty text.
        _pendingWin = {win->Reward(), text ? text->Text() : std::string()};
        _awaitingReload = true;
        return true;
    }
    if (ScreenSelectFree* select = shown.template operator()<ScreenSelectFree>()) {
        Engine::GameObject* take = FindActive(select->Owner(), "selectButton");
        return take && TryTap(*select, take->GetComponent<Engine::Button>());
    }
    // The daily quests open in place of the menu now and then: the bot closes them, collecting
    // nothing, so its coins stay those of the win screens.
    if (PopupDailyQuest* quests = shown.template operator()<PopupDailyQuest>()) {
        Engine::GameObject* close = FindActive(quests->Owner(), "closeButton");
        return close && TryTap(*quests, close->GetComponent<Engine::Button>());
    }
    if (ScreenMenu* menu = shown.template operator()<ScreenMenu>()) {
        const bool pastFirstLevel = _levelsCompleted >= 1;
        // The menu is where the bot was sent, so it stops tapping here.
        if (_destination == Destination::Menu && pastFirstLevel) return false;
        // The free board is opened only after one completed level: heading for FreeBoard with 0
        // levels done taps "playButton", with 1 done "openFreeModeButton".
        const char* button = _destination == Destination::FreeBoard && pastFirstLevel ? "openFreeModeButton" : "playButton";
        Engine::GameObject* found = FindActive(menu->Owner(), button);
        return found && TryTap(*menu, found->GetComponent<Engine::Button>());
    }
    if (PolicyPopup::PolicyView* consent = shown.template operator()<PolicyPopup::PolicyView>()) {
        PolicyPopup::PolicyWindow* window = consent->Window();
        return window && TryTap(*consent, window->okButton.Get());
    }
    return false;
}

// Call once before each frame. The order of the steps matters: the release of a tap comes first,
// bubbles come before screen buttons, and a button is looked for only with the finger up and the
// settling frames over.
void ClassicBot::BeforeFrame() {
    if (_tapUpPending) {
        Send(Engine::PointerInput::Phase::Up, _fingerPosition);
        _tapUpPending = false;
        // Leaves the game some frames to react, so the same button is not tapped again before its
        // screen has changed. Bubbles do not wait for this.
        _settleFrames = TapSettleFrames;
        return;
    }
    if (FidgetModel* board = LiveBoard()) {
        // The board's pressed bubbles before the bot's first touch of it: its own presses count
        // from here (a board first seen after the frame of a press would swallow that press).
        if (board != _board.Get()) {
            _board = Engine::Handle<FidgetModel>(board);
            _boardPressed = CountPressed(*board);
        }
        if (PressNextBubble(*board)) return;
    }
    // No live board or no bubble within reach: the slide ends here, and the next one starts with a
    // fresh Down.
    if (_fingerDown) {
        Send(Engine::PointerInput::Phase::Up, _fingerPosition);
        _fingerDown = false;
        return;
    }
    if (_settleFrames > 0) {
        --_settleFrames;
        return;
    }
    TapScreenButton();
}

int ClassicBot::CountPressed(FidgetModel& board) const {
    int pressed = 0;
    // A bubble counts as pressed when it cannot be popped; null entries add nothing.
    for (const BubbleItem* bubble : board.Bubbles()) pressed += bubble && !bubble->CanPop() ? 1 : 0;
    return pressed;
}

// Joins the names of the shown screens with commas; empty when none is shown or the controller is
// not awake.
std::string ClassicBot::ShownScreens() const {
    std::string names;
    if (!GUIController::IsAwake()) return names;
    for (const GUIScreen* screen : GUIController::Instance().Screens()) {
        if (!screen || !screen->IsShowed()) continue;
        if (!names.empty()) names += ", ";
        names += screen->Owner().Name();
    }
    return names;
}

// Packs scene, game state and shown screens into one string, so a change in any of them is found
// by a single comparison. The state is -1 while there is no game manager.
std::string ClassicBot::ProgressSignature() const {
    const int state = GameManager::IsAwake() ? static_cast<int>(GameManager::Instance().CurrentStateGame()) : -1;
    return fmt::format("{}|{}|{}", _runtime.Scenes().ActiveSceneName(), state, ShownScreens());
}

// Call once after each frame. It learns what the frame changed by comparing with the values kept
// from the last call, then stores the new ones.
void ClassicBot::AfterFrame() {
    const double now = _runtime.GetTime().UnscaledTime();
    bool progressed = false;

    const std::string& scene = _runtime.Scenes().ActiveSceneName();
    if (scene != _scene) {
        _scene = scene;
        progressed = true;
        // The controller belonged to the old scene; LiveBoard looks up the new one.
        _levels.Reset();
        // Tapping the win screen's next reloads the scene: that level is over, its reward paid.
        if (_awaitingReload) {
            // Only a scene change that follows a tap on the win screen's next button completes a
            // level; other changes leave the count alone.
            _awaitingReload = false;
            ++_levelsCompleted;
            _winsShown.push_back(_pendingWin);
        }
        // Whatever the finger held went with the old scene; a new touch starts clean.
        _fingerDown = false;
    }

    // Does not ask for a level in play as LiveBoard does, so the press that finishes a level can
    // still be counted after the game state has moved on.
    FidgetModel* board = _levels ? _levels->CurrentFidgetModel() : nullptr;
    if (board != _board.Get()) {
        _board = Engine::Handle<FidgetModel>(board);
        // A new board starts from its own count, so bubbles already pressed on it are not added to
        // the bot's presses.
        _boardPressed = board ? CountPressed(*board) : 0;
        progressed = true;
    } else if (board) {
        const int pressed = CountPressed(*board);
        // Adds the difference, since one frame may press several: going from 4 to 6 adds 2. A
        // fall, as when bubbles are raised again, adds nothing, but the baseline below follows it
        // down so later presses count in full.
        if (pressed > _boardPressed) {
            _presses += pressed - _boardPressed;
            progressed = true;
        }
        _boardPressed = pressed;
    }

    std::string signature = ProgressSignature();
    if (signature != _signature) {
        _signature = std::move(signature);
        progressed = true;
    }
    // One timestamp covers all kinds of change; SecondsWithoutProgress measures from it.
    if (progressed) _lastProgressSec = now;
}

double ClassicBot::SecondsWithoutProgress() const { return _runtime.GetTime().UnscaledTime() - _lastProgressSec; }

// Puts the scene, play state, shown screens and last action into one line of text for a report on
// where the bot stands.
std::string ClassicBot::Situation() const {
    const std::string screens = ShownScreens();
    const char* state = "no game manager";
    if (GameManager::IsAwake()) state = GameManager::Instance().CurrentStateGame() == StateGameEnum::Game ? "a level in play" : "no level in play";
    return fmt::format("scene '{}', {}, screens shown: {}; last action: {}", _runtime.Scenes().ActiveSceneName(), state,
                       screens.empty() ? "none" : screens, _lastAction);
}

}  // namespace App

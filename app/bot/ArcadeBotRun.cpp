/*
 * Runs one unattended arcade session from boot to tally. Play builds the services, a null audio
 * device and the harness, boots the scene, then loops: a pass reads the current state, takes at
 * most one action and goes round again, so little is remembered beyond a few clocks and the last
 * level seen. Wins are read from the level number in DataManager and losses from the fail screen,
 * not from the taps. The loop ends at the wanted count, on a quit request or when progress stalls,
 * and ToJson turns the totals into a report.
 */
#include "app/bot/ArcadeBotRun.h"

#include <chrono>
#include <memory>
#include <stdexcept>
#include <vector>

#include <fmt/format.h>

#include "app/bot/BotOverlays.h"
#include "app/game/GameServices.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/GameManager.h"
#include "game/data/DataManager.h"
#include "game/modes/arcade/BubbleArcadeItem.h"
#include "game/modes/arcade/FidgetArcadeModel.h"
#include "game/modes/arcade/LevelController.h"
#include "game/scenes/GameScenes.h"
#include "game/ui/framework/GUIController.h"
#include "game/ui/screens/arcade/PopupEndTime.h"
#include "game/ui/screens/arcade/ScreenFailArcadeMode.h"
#include "game/ui/screens/arcade/ScreenMenuArcadeMode.h"
#include "game/ui/screens/arcade/ScreenWinArcadeMode.h"

namespace App {

namespace {

using Common::BaseLogic::Managers::DataSystem::DataManager;
using Common::BaseLogic::Managers::MainSystem::GameManager;
using Common::BaseLogic::Managers::MainSystem::StateGameEnum;
using Common::BaseLogic::UISystem::GUIController;
using Common::GameLogic::ArcadeMode::LevelSystem::LevelController;
using Common::GameLogic::ArcadeMode::ObjectSystem::BubbleArcadeItem;

}  // namespace

// The ordered type keeps the keys in the order written here. `finished` and `error` are not among
// them, so a caller that needs to know why a run stopped reads them from the Result.
nlohmann::ordered_json ArcadeBotRun::Result::ToJson() const {
    return nlohmann::ordered_json{{"mode", "arcade"},       {"won", won},       {"lost", lost},     {"record", record},
                                  {"wallSeconds", wallSeconds}, {"gameSeconds", gameSeconds}, {"frames", frames}, {"presses", presses}};
}

ArcadeBotRun::Result ArcadeBotRun::Play(int32_t levels, double paceSec, const Engine::HeadlessHarness::Options& options) {
    if (levels < 1) throw std::logic_error("ArcadeBotRun::Play: ask for at least one level");
    // Written as a negated comparison so that NaN is refused too: with a NaN pace, `now >=
    // nextPressAt` would be false from then on and the bot would stop pressing.
    if (!(paceSec > 0)) throw std::logic_error("ArcadeBotRun::Play: the pace must be above 0 seconds between presses");
    Result result;
    const auto wallStart = std::chrono::steady_clock::now();
    GameServices services(options.dataDir);
    // Declared outside the block below, so it outlives the harness: the runtime is handed a plain
    // pointer to it.
    Engine::AudioSystem audio(std::make_unique<Engine::NullAudioDevice>(Engine::NullAudioDevice::Mode::Skip));
    {
        Engine::HeadlessHarness harness(options);
        Engine::Runtime& runtime = harness.Runtime();
        runtime.SetAudio(&audio);
        // Boot finds its scene by name, so the scenes are registered first.
        Game::Scenes::RegisterGameScenes(runtime.Scenes());
        harness.Boot(GameManager::GAME_ARCADE_MODE_SCENE_NAME);
        // A reference, so later calls read the clock as it stands then, not as it stood at boot.
        const Engine::Time& time = runtime.GetTime();
        auto tap = [&harness](Engine::Vector2 point) { BotOverlays::Tap(harness, point); };
        auto tapNode = [&harness](const Engine::GameObject* node) { BotOverlays::TapNode(harness, node); };
        double nextPressAt = 0, lastProgressAt = 0;
        int32_t lastLevel = -1;
        bool failCounted = false;
        while (result.won + result.lost < levels) {
            if (harness.QuitRequested()) {
                result.error = "stopped: the game asked to quit";
                break;
            }
            const double now = time.UnscaledTime();
            // Measured from the last sign of progress: if that came at 30 s, the run gives up once
            // the clock passes 150 s.
            if (now - lastProgressAt > StuckAfterSec) {
                result.error = fmt::format("stuck: nothing moved on for {:.0f} s after {} won and {} lost", StuckAfterSec, result.won, result.lost);
                break;
            }
            if (DataManager::IsAwake() && DataManager::Instance().IsLoaded()) {
                const int32_t level = DataManager::Instance().LastArcadeLevel();
                // A win shows only as a rise in the stored level: 3 on one pass and 4 on the next
                // adds one win. The first reading (lastLevel is -1) just sets the baseline, so
                // progress saved earlier is not taken for a win.
                if (lastLevel >= 0 && level > lastLevel) {
                    ++result.won;
                    lastProgressAt = now;
                }
                lastLevel = level;
            }
            if (BotOverlays::PutAway(runtime.GetWorld(), tapNode)) {
                harness.StepFrames(1);
                // Time spent on an overlay counts as progress, so a long ad does not use up the
                // stuck limit.
                lastProgressAt = time.UnscaledTime();
                continue;
            }
            if (const Engine::GameObject* fail = BotOverlays::ShownScreen<Common::BaseLogic::UISystem::GameScreen::ScreenFailArcadeMode>()) {
                if (!failCounted) {
                    // The fail screen stays up over many passes; the flag makes it one loss, and
                    // is cleared once the screen is gone.
                    failCounted = true;
                    ++result.lost;
                    lastProgressAt = now;
                    // Leaves before tapping restart, so no extra level is begun after the last one
                    // wanted.
                    if (result.won + result.lost >= levels) break;
                }
                if (const Engine::GameObject* restart = BotOverlays::ReadyButton(*fail, "restartButton")) {
                    tapNode(restart);
                    lastLevel = -1;  // the retry starts from level 1
                    continue;
                }
            } else {
                failCounted = false;
            }
            if (const Engine::GameObject* popup = BotOverlays::ShownScreen<Common::BaseLogic::UISystem::GameScreen::PopupEndTime>()) {
                if (const Engine::GameObject* close = BotOverlays::ReadyButton(*popup, "closeButton")) {
                    tapNode(close);
                    continue;
                }
            }
            if (const Engine::GameObject* win = BotOverlays::ShownScreen<Common::BaseLogic::UISystem::GameScreen::ScreenWinArcadeMode>()) {
                if (const Engine::GameObject* next = BotOverlays::ReadyButton(*win, "nextLevelButton")) {
                    tapNode(next);
                    continue;
                }
            }
            if (const Engine::GameObject* menu = BotOverlays::ShownScreen<Common::BaseLogic::UISystem::MenuScreen::ScreenMenuArcadeMode>()) {
                // The button alone is not enough: the game must also be in its Menu state, so Play
                // is not tapped again while a level is already running.
                if (const Engine::GameObject* play = BotOverlays::ReadyButton(*menu, "playButton"); play && GameManager::Instance().CurrentStateGame() == StateGameEnum::Menu) {
                    harness.AdvanceRealSeconds(paceSec * 2);  // a person reads the menu first
                    tapNode(play);
                    lastProgressAt = time.UnscaledTime();
                    // The clock is read again because `now` dates from before the wait. The first
                    // press comes at least one pace after Play.
                    nextPressAt = time.UnscaledTime() + paceSec;
                    continue;
                }
            }
            LevelController* levelsInPlay = runtime.GetWorld().FindObjectOfType<LevelController>();
            const bool playing = GameManager::IsAwake() && GameManager::Instance().CurrentStateGame() == StateGameEnum::Game;
            // The board is scanned only when a level is in play, the spin is over, the pace has
            // passed and a model exists; otherwise the pass falls through to a plain frame step.
            if (playing && levelsInPlay && !levelsInPlay->IsSpinning() && now >= nextPressAt && levelsInPlay->CurrentFidgetModel()) {
                const Engine::Camera* camera = Engine::Camera::Main();
                for (BubbleArcadeItem* bubble : levelsInPlay->CurrentFidgetModel()->Bubbles()) {
                    if (!bubble->IsSuccess() || !bubble->CanPop() || !bubble->IsRaisedShown() || !camera) continue;
                    Engine::Vector3 point;
                    // Aims 0.15 along the bubble's own Y axis from its origin rather than at the
                    // origin itself. A bubble that does not project onto the canvas is passed over
                    // for the next one.
                    if (!camera->WorldToCanvasPoint(bubble->GetTransform().TransformPoint({0.0f, 0.15f, 0.0f}), runtime.GetWorld().CanvasSize(), point)) continue;
                    tap({point.x, point.y});
                    ++result.presses;
                    lastProgressAt = time.UnscaledTime();
                    break;
                }
                // Set whether or not a target was found, so a fruitless scan costs a full pace as
                // well: a scan at 10.00 s with a pace of 0.45 is followed by one no sooner than
                // 10.45 s.
                nextPressAt = time.UnscaledTime() + paceSec;
                continue;
            }
            harness.StepFrames(1);
        }
        // Every early stop sets `error` while the count is still short, so an unfinished result
        // carries a reason.
        result.finished = result.won + result.lost >= levels;
        // The stored record counts from zero; one is added to match the level number a player
        // sees. It stays 0 if the data manager never woke.
        if (DataManager::IsAwake()) result.record = DataManager::Instance().RecordArcadeLevel() + 1;
        result.gameSeconds = time.UnscaledTime();
        result.frames = time.FrameCount();
    }
    // Taken after the block closes, so the wall time includes tearing down the harness.
    result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    return result;
}

}  // namespace App

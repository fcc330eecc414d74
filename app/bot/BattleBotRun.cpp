#include "app/bot/BattleBotRun.h"

#include <chrono>
#include <memory>
#include <random>
#include <stdexcept>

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
#include "game/modes/battle/FidgetBattleGame.h"
#include "game/modes/battle/LevelController.h"
#include "game/scenes/GameScenes.h"
#include "game/services/RewardedVideo.h"
#include "game/ui/framework/GUIController.h"
#include "game/ui/screens/battle/ScreenFailBattleMode.h"
#include "game/ui/screens/battle/ScreenNewBattleMode.h"
#include "game/ui/screens/battle/ScreenWinBattleMode.h"

namespace App {

namespace {

using Common::BaseLogic::Managers::AdsSystem::RewardedVideo;
using Common::BaseLogic::Managers::DataSystem::DataManager;
using Common::BaseLogic::Managers::MainSystem::GameManager;
using Common::BaseLogic::Managers::MainSystem::StateGameEnum;
using Common::BaseLogic::UISystem::GUIController;
using Common::BaseLogic::UISystem::GUIScreen;
using Common::GameLogic::ArcadeMode::ObjectSystem::BubbleArcadeItem;
using Common::GameLogic::BattleMode::LevelSystem::LevelController;
using Common::GameLogic::BattleMode::MainSystem::FidgetBattleGame;

}  // namespace

nlohmann::ordered_json BattleBotRun::Result::ToJson() const {
    nlohmann::ordered_json difficulties = nlohmann::ordered_json::object();
    for (const auto& [name, tally] : byDifficulty) {
        // Guards the divisions below, since a tally with no battles would divide by zero. With 3
        // won, 1 lost and 80 race seconds in all, the win rate is 0.75 and the mean race 20 s.
        const int32_t n = tally.won + tally.lost;
        difficulties[name] = {{"won", tally.won}, {"lost", tally.lost}, {"winRate", n ? static_cast<double>(tally.won) / n : 0.0},
                              {"meanRaceSeconds", n ? tally.raceSeconds / n : 0.0}};
    }
    // The race time is reported as a mean over all battles, while Result itself holds the sum;
    // with no battles counted the mean is 0.
    return nlohmann::ordered_json{{"mode", "battle"},     {"won", won},           {"lost", lost},           {"byDifficulty", difficulties},
                                  {"tickets", tickets},   {"videos", videos},     {"money", money},         {"wallSeconds", wallSeconds},
                                  {"gameSeconds", gameSeconds}, {"frames", frames}, {"presses", presses},
                                  {"meanRaceSeconds", won + lost ? raceSeconds / (won + lost) : 0.0}};
}

BattleBotRun::Result BattleBotRun::Play(int32_t battles, double paceSec, const Engine::HeadlessHarness::Options& options) {
    if (battles < 1) throw std::logic_error("BattleBotRun::Play: ask for at least one battle");
    // The negated test refuses NaN as well as zero and negative values. A pace above 0 also keeps
    // the range of press gaps below in order.
    if (!(paceSec > 0)) throw std::logic_error("BattleBotRun::Play: the pace must be above 0 seconds between presses");
    Result result;
    const auto wallStart = std::chrono::steady_clock::now();
    GameServices services(options.dataDir);
    Engine::AudioSystem audio(std::make_unique<Engine::NullAudioDevice>(Engine::NullAudioDevice::Mode::Skip));
    // A player who watches every video to the end, standing in for an ads controller.
    const bool standInVideos = !RewardedVideo::HasProvider();
    // Installed before the scene boots, and only when no provider exists, so a real one is left in
    // place. It reports success at once and ignores the other two callbacks.
    if (standInVideos) RewardedVideo::SetProvider([](auto onSuccess, auto, auto) { onSuccess(); });
    {
        Engine::HeadlessHarness harness(options);
        Engine::Runtime& runtime = harness.Runtime();
        runtime.SetAudio(&audio);
        Game::Scenes::RegisterGameScenes(runtime.Scenes());
        // The scenes must be registered and the audio attached by now, as booting starts the game.
        harness.Boot(GameManager::GAME_BATTLE_MODE_SCENE_NAME);
        const Engine::Time& time = runtime.GetTime();
        auto tap = [&harness](Engine::Vector2 point) { BotOverlays::Tap(harness, point); };
        auto tapNode = [&harness](const Engine::GameObject* node) { BotOverlays::TapNode(harness, node); };
        double nextPressAt = 0, lastProgressAt = 0, raceStartedAt = -1;
        Engine::ObjectId countedGame;  // the battle whose result is counted
        // The bot's own draws: the game's generator stays the game's, so a seed plays the same battles.
        std::mt19937_64 hand(options.seed ^ 0x9e3779b97f4a7c15ull);
        // At the default pace of 0.45 the gaps run from 0.27 to 0.63 s. The range is even about
        // the pace, so the average gap is the pace itself.
        std::uniform_real_distribution<double> gap(0.6 * paceSec, 1.4 * paceSec);
        while (result.won + result.lost < battles) {
            if (harness.QuitRequested()) {
                result.error = "stopped: the game asked to quit";
                break;
            }
            const double now = time.UnscaledTime();
            // Presses, overlays, results and accepted offers all renew lastProgressAt; when none
            // has come for StuckAfterSec, the run ends with an error instead of looping for ever.
            if (now - lastProgressAt > StuckAfterSec) {
                result.error = fmt::format("stuck: nothing moved on for {:.0f} s after {} won and {} lost", StuckAfterSec, result.won, result.lost);
                break;
            }
            if (BotOverlays::PutAway(runtime.GetWorld(), tapNode)) {
                harness.StepFrames(1);
                lastProgressAt = time.UnscaledTime();
                continue;
            }
            Engine::World& world = runtime.GetWorld();
            // Looked up afresh on each pass, because moving on to another battle may replace these
            // objects.
            FidgetBattleGame* game = world.FindObjectOfType<FidgetBattleGame>();
            LevelController* levels = world.FindObjectOfType<LevelController>();
            const bool racing = GameManager::IsAwake() && GameManager::Instance().CurrentStateGame() == StateGameEnum::Game;
            // The race clock starts on the first pass that finds a level in play, so the count
            // before it is left out. A negative value means no race is being timed.
            if (racing && raceStartedAt < 0) raceStartedAt = now;
            // Result() is an empty string until the battle is decided. The id check matters
            // because the finished game can still be in the world on later passes and would be
            // counted again. This comes before the taps below, while the decided battle can still
            // be found.
            if (game && levels && game->Id() != countedGame && *game->Result()) {
                countedGame = game->Id();
                const bool won = std::string(game->Result()) == "won";
                // The map entry is made at the first battle against that difficulty, so
                // difficulties never met do not appear in the report.
                Tally& tally = result.byDifficulty[Common::GameLogic::BattleSystem::TypeDifficultyBotName(levels->BattleBot().TypeDifficultyBot())];
                // The conditional picks the counter itself, not a copy, so the increment lands in
                // the right field. A decided result other than "won" counts as a loss.
                ++(won ? result.won : result.lost);
                ++(won ? tally.won : tally.lost);
                const double raceSec = raceStartedAt >= 0 ? now - raceStartedAt : 0.0;
                tally.raceSeconds += raceSec;
                result.raceSeconds += raceSec;
                raceStartedAt = -1;
                lastProgressAt = now;
                // Stops before the next battle is entered, so no ticket or video is spent on one
                // that would not be counted.
                if (result.won + result.lost >= battles) break;
            }
            if (const Engine::GameObject* win = BotOverlays::ShownScreen<Common::BaseLogic::UISystem::BattleScreen::ScreenWinBattleMode>()) {
                if (const Engine::GameObject* next = BotOverlays::ReadyButton(*win, "nextLevelButton")) {
                    tapNode(next);
                    continue;
                }
            }
            const Engine::GameObject* offer = BotOverlays::ShownScreen<Common::BaseLogic::UISystem::BattleScreen::ScreenNewBattleMode>();
            // The fail screen has the same two button names as the offer screen, so one block
            // serves both.
            if (!offer) offer = BotOverlays::ShownScreen<Common::BaseLogic::UISystem::BattleScreen::ScreenFailBattleMode>();
            if (offer) {
                // The ticket is tried first; the video is asked for only when the ticket button is
                // not ready to press.
                if (const Engine::GameObject* start = BotOverlays::ReadyButton(*offer, "startForTicketButton")) {
                    harness.AdvanceRealSeconds(paceSec * 2);  // a person reads the offer first
                    tapNode(start);
                    ++result.tickets;
                    // Read anew, since the wait above has moved the clock past `now`.
                    lastProgressAt = time.UnscaledTime();
                    continue;
                }
                if (const Engine::GameObject* video = BotOverlays::ReadyButton(*offer, "getAdsTicketsButton")) {
                    harness.AdvanceRealSeconds(paceSec * 2);
                    tapNode(video);
                    ++result.videos;
                    lastProgressAt = time.UnscaledTime();
                    continue;
                }
            }
            if (racing && levels && now >= nextPressAt && levels->CurrentFidgetModel()) {
                const Engine::Camera* camera = Engine::Camera::Main();
                for (BubbleArcadeItem* bubble : levels->CurrentFidgetModel()->Bubbles()) {
                    // Without a camera no bubble passes, and the frame step below lets the game go
                    // on.
                    if (!bubble->IsSuccess() || !bubble->CanPop() || !bubble->IsRaisedShown() || !camera) continue;
                    Engine::Vector3 point;
                    if (!camera->WorldToCanvasPoint(bubble->GetTransform().TransformPoint({0.0f, 0.15f, 0.0f}), world.CanvasSize(), point)) continue;
                    tap({point.x, point.y});
                    ++result.presses;
                    lastProgressAt = time.UnscaledTime();
                    // Moved only by a press actually sent, unlike a fixed beat: if no target is
                    // up, the bot looks again on the next frame and presses as soon as one
                    // appears.
                    nextPressAt = time.UnscaledTime() + gap(hand);
                    break;
                }
                // True only when nothing was pressed. The frame must then be stepped here, or the
                // loop would scan the same frame for ever. After a press at 20.00 s with a gap of
                // 0.30, nextPressAt is at least 20.30, so this is skipped.
                if (now >= nextPressAt) harness.StepFrames(1);
                continue;
            }
            harness.StepFrames(1);
        }
        result.finished = result.won + result.lost >= battles;
        // Read inside the block, while the harness and its game still exist.
        if (DataManager::IsAwake()) result.money = DataManager::Instance().Money();
        result.gameSeconds = time.UnscaledTime();
        result.frames = time.FrameCount();
    }
    // Takes away only what this run installed, and only after the harness is gone, so the game has
    // its provider for as long as it runs.
    if (standInVideos) RewardedVideo::SetProvider({});
    result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    return result;
}

}  // namespace App

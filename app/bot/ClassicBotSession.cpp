/*
 * Assembles a headless game with its services, mixer and bot, and steps them together. The
 * constructor boots the first scene before the bot exists. PlayFrame then runs the bot's input,
 * one harness frame and the bot's bookkeeping in that order, and PlayTo and PlayToLiveBoard repeat
 * it until their goal, a stuck bot or a quit request.
 */
#include "app/bot/ClassicBotSession.h"

#include "app/bot/ClassicBot.h"
#include "app/game/GameServices.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "game/scenes/GameScenes.h"

namespace App {

ClassicBotSession::ClassicBotSession(const Engine::HeadlessHarness::Options& options, Engine::NullAudioDevice::Mode audioMode)
    : ClassicBotSession(options, std::make_unique<Engine::NullAudioDevice>(audioMode)) {}

ClassicBotSession::ClassicBotSession(const Engine::HeadlessHarness::Options& options, std::unique_ptr<Engine::AudioDevice> device)
    : _services(std::make_unique<GameServices>(options.dataDir)),
      _audio(std::make_unique<Engine::AudioSystem>(std::move(device))),
      _harness(std::make_unique<Engine::HeadlessHarness>(options)) {
    Engine::Runtime& runtime = _harness->Runtime();
    // Before the first scene: boards take their pop sounds from the mixer when they are built.
    runtime.SetAudio(_audio.get());
    Game::Scenes::RegisterGameScenes(runtime.Scenes());
    _harness->Boot(Game::Scenes::FirstSceneName());
    Engine::HeadlessHarness* harness = _harness.get();
    // The sink holds a plain pointer to the harness, which stays valid because the destructor
    // drops the bot first.
    _bot = std::make_unique<ClassicBot>(runtime, [harness](const Engine::PointerInput& input) { harness->Backend().Inject(input); });
}

ClassicBotSession::~ClassicBotSession() {
    _bot.reset();
    // Gone before the members are destroyed, while the mixer its runtime points to still exists.
    _harness.reset();
}

void ClassicBotSession::PlayFrame() {
    _bot->BeforeFrame();
    _harness->StepFrames(1);
    _bot->AfterFrame();
}

bool ClassicBotSession::PlayTo(ClassicBot::Destination destination) {
    _bot->SetDestination(destination);
    // The goal is tested first, so a bot already there plays no frame.
    while (!_bot->IsAtDestination()) {
        if (_bot->IsStuck() || _harness->QuitRequested()) return false;
        PlayFrame();
    }
    return true;
}

bool ClassicBotSession::PlayToLiveBoard() {
    while (!_bot->IsBoardLive()) {
        if (_bot->IsStuck() || _harness->QuitRequested()) return false;
        PlayFrame();
    }
    return true;
}

}  // namespace App

#pragma once
#include <memory>

#include "engine/audio/NullAudioDevice.h"
#include "app/bot/ClassicBot.h"
#include "engine/backend/headless/HeadlessHarness.h"

namespace Engine {
class AudioSystem;
}

namespace App {

class GameServices;

// The game as a bot plays it headless: the app's simulated services, a mixer on a null audio
// device, the game's scenes on a HeadlessHarness booted at the first scene (the consent window
// on a fresh data folder), and a ClassicBot whose pointer samples go through the harness's
// backend like a finger's. Benchmarks and tests use it to reach a live board the way a player does.
class ClassicBotSession {
public:
    explicit ClassicBotSession(const Engine::HeadlessHarness::Options& options,
                               Engine::NullAudioDevice::Mode audioMode = Engine::NullAudioDevice::Mode::Skip);
    // The same game playing through the given device (a sound card, for the latency tests).
    ClassicBotSession(const Engine::HeadlessHarness::Options& options, std::unique_ptr<Engine::AudioDevice> device);
    // The harness's teardown flushes the save while the services are still installed.
    ~ClassicBotSession();
    ClassicBotSession(const ClassicBotSession&) = delete;
    ClassicBotSession& operator=(const ClassicBotSession&) = delete;

    Engine::HeadlessHarness& Harness() { return *_harness; }
    Engine::AudioSystem& Audio() { return *_audio; }
    GameServices& Services() { return *_services; }
    ClassicBot& Bot() { return *_bot; }

    // One 1/60 s frame with the bot's input.
    void PlayFrame();
    // Plays until a Classic board is live; false when the bot got stuck or the game quit first
    // (Bot().Situation() says what was on screen).
    bool PlayToLiveBoard();
    // Plays until the bot is at `destination` (ClassicBot::IsAtDestination), then leaves the
    // game as it stands; false as PlayToLiveBoard.
    bool PlayTo(ClassicBot::Destination destination);

private:
    std::unique_ptr<GameServices> _services;
    std::unique_ptr<Engine::AudioSystem> _audio;
    std::unique_ptr<Engine::HeadlessHarness> _harness;
    std::unique_ptr<ClassicBot> _bot;
};

}  // namespace App

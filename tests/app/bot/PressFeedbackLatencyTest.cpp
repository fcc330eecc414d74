#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>
#include <string>
#include <vector>

#include "app/bot/ClassicBot.h"
#include "app/bot/ClassicBotSession.h"
#include "app/game/GameServices.h"
#include "engine/audio/AudioSystem.h"
#if defined(POPBOARD_HAS_OPENAL) || defined(POPBOARD_HAS_DESKTOP)
#include "engine/backend/openal/OpenAlAudioDevice.h"
#endif
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/modes/classic/BubbleItem.h"
#include "game/modes/classic/FidgetModel.h"
#include "game/modes/classic/LevelController.h"
#include "tests/support/ScratchFolder.h"

// A press is seen, heard and felt in the frame that dispatches its pointer event: the real home
// scene with a live board, a mixer on a null audio device and the recording haptics service.
// Each feedback is located by the first frame, counted from the dispatching frame (0), in which
// it shows.

namespace {

using App::ClassicBot;
using Common::GameLogic::DefaultMode::LevelSystem::LevelController;
using Common::GameLogic::DefaultMode::ObjectSystem::BubbleItem;

struct Reachable {
    BubbleItem* bubble = nullptr;
    Engine::Vector2 point{0.0f};
};

std::vector<Reachable> ReachableBubbles(Engine::Runtime& runtime) {
    std::vector<Reachable> found;
    LevelController* levels = runtime.GetWorld().FindObjectOfType<LevelController>();
    if (!levels || !levels->CurrentFidgetModel()) return found;
    for (BubbleItem* bubble : levels->CurrentFidgetModel()->Bubbles()) {
        if (!bubble) continue;
        const auto point = ClassicBot::PointToPress(runtime, *bubble);
        if (point && ClassicBot::Reaches(runtime, *point, bubble->Owner())) found.push_back({bubble, *point});
    }
    return found;
}

int MediumImpacts(App::GameServices& services) {
    const auto& played = services.Haptics().Played();
    return static_cast<int>(std::count(played.begin(), played.end(), std::string("MediumImpact")));
}

struct PressCase {
    const char* name;
    bool slideOn;  // the finger slides onto the bubble from another one instead of landing on it
};

class PressFeedbackLatency : public ::testing::TestWithParam<PressCase> {};

TEST_P(PressFeedbackLatency, AnimationSoundAndHapticStartInTheDispatchingFrame) {
    Tests::ScratchFolder folder{"press-latency"};
    Engine::HeadlessHarness::Options options;
    options.dataDir = folder.Path();
    options.contentDir = POPBOARD_CONTENT_DIR;
    App::ClassicBotSession session(options);
    ASSERT_TRUE(session.PlayToLiveBoard()) << session.Bot().Situation();
    Engine::HeadlessHarness& harness = session.Harness();
    harness.StepFrames(60);  // the game screen's show animations settle

    const std::vector<Reachable> bubbles = ReachableBubbles(harness.Runtime());
    ASSERT_GE(bubbles.size(), 2u);
    const Reachable& target = bubbles[1];
    if (GetParam().slideOn) {
        harness.PointerDown(bubbles[0].point.x, bubbles[0].point.y);
        ASSERT_FALSE(bubbles[0].bubble->CanPop()) << "the finger landed on the first bubble";
    }
    ASSERT_TRUE(target.bubble->CanPop());
    Engine::Transform* pressedShape = target.bubble->BubbleOffTransform();
    ASSERT_NE(pressedShape, nullptr);
    const float restY = target.bubble->BaseScale().y;
    const Engine::AudioMixer& mixer = session.Audio().Mixer();
    const int voicesBefore = mixer.ActiveVoiceCount(Engine::AudioChannel::Sound);
    const int impactsBefore = MediumImpacts(session.Services());

    Engine::PointerInput input;
    input.phase = GetParam().slideOn ? Engine::PointerInput::Phase::Move : Engine::PointerInput::Phase::Down;
    input.canvasPosition = target.point;
    harness.Backend().Inject(input);
    int animationFrame = -1, soundFrame = -1, hapticFrame = -1;
    for (int frame = 0; frame < 30; ++frame) {
        harness.StepFrames(1);  // frame 0 dispatches the sample
        if (animationFrame < 0 && pressedShape->Owner().ActiveInHierarchy() && pressedShape->LocalScale().y < restY) animationFrame = frame;
        if (soundFrame < 0 && mixer.ActiveVoiceCount(Engine::AudioChannel::Sound) > voicesBefore) soundFrame = frame;
        if (hapticFrame < 0 && MediumImpacts(session.Services()) > impactsBefore) hapticFrame = frame;
    }
    EXPECT_FALSE(target.bubble->CanPop()) << "the bubble was pressed";
    EXPECT_EQ(animationFrame, 0) << "the pressed-in shape starts flattening";
    EXPECT_EQ(soundFrame, 0) << "a pop voice sounds";
    EXPECT_EQ(hapticFrame, 0) << "the medium impact is played";
}

#if defined(POPBOARD_HAS_OPENAL) || defined(POPBOARD_HAS_DESKTOP)

// The same press on the real path: the mixer streamed through OpenAL (OpenAL Soft's null driver
// where there is no sound card, which plays at the card's pace in a thread of its own). The pop is
// followed to the stream position of its first non-zero sample, and the latency is how much audio
// the card still had to play before it when that sample was handed over. Frames are paced at
// 60 per second of real time, as a display would pace them, so the card drains the queue as it
// would in play.
TEST(PressSoundLatency, ThePopsFirstSampleReachesTheCardWithin20MsOfThePressFrame) {
    setenv("ALSOFT_DRIVERS", "null", 0);
    std::unique_ptr<Engine::AudioDevice> opened = Engine::OpenAlAudioDevice::OpenOrNull();
    auto* device = dynamic_cast<Engine::OpenAlAudioDevice*>(opened.get());
    if (!device) GTEST_SKIP() << "no OpenAL device here, not even the null driver";
    const int rateHz = device->SampleRateHz();

    Tests::ScratchFolder folder{"press-sound-latency"};
    Engine::HeadlessHarness::Options options;
    options.dataDir = folder.Path();
    options.contentDir = POPBOARD_CONTENT_DIR;
    App::ClassicBotSession session(options, std::move(opened));
    ASSERT_TRUE(session.PlayToLiveBoard()) << session.Bot().Situation();
    Engine::HeadlessHarness& harness = session.Harness();
    auto next = std::chrono::steady_clock::now();
    const auto pacedFrame = [&] {
        next += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(next);
        harness.StepFrames(1);
    };
    // Only the pop may sound: the music fades out and the game screen's sounds ring out.
    session.Audio().Mixer().SetChannelVolume(Engine::AudioChannel::Music, 0.0f);
    // Four seconds of play: long enough for a queue lengthened by loading's slow frames to
    // shorten again.
    for (int i = 0; i < 240; ++i) pacedFrame();

    const std::vector<Reachable> bubbles = ReachableBubbles(harness.Runtime());
    ASSERT_FALSE(bubbles.empty());
    int frame = -1;
    int64_t firstSound = -1, playedThen = -1;
    std::chrono::steady_clock::time_point pressFrameStart, handedAt;
    bool heardBefore = false;
    device->SetTap([&](const float* samples, size_t frames, uint64_t streamFrame) {
        if (firstSound >= 0) return;
        for (size_t i = 0; i < frames; ++i) {
            if (std::fabs(samples[2 * i]) <= 1e-5f) continue;
            if (frame < 0) heardBefore = true;
            firstSound = static_cast<int64_t>(streamFrame + i);
            playedThen = static_cast<int64_t>(device->FramesPlayed());
            handedAt = std::chrono::steady_clock::now();
            return;
        }
    });
    const uint64_t underrunsBefore = device->Underruns();
    Engine::PointerInput input;
    input.phase = Engine::PointerInput::Phase::Down;
    input.canvasPosition = bubbles.front().point;
    harness.Backend().Inject(input);
    int soundFrame = -1;
    for (frame = 0; frame < 30 && soundFrame < 0; ++frame) {
        next += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(next);
        if (frame == 0) pressFrameStart = std::chrono::steady_clock::now();
        harness.StepFrames(1);  // frame 0 dispatches the press
        if (firstSound >= 0) soundFrame = frame;
    }
    device->SetTap({});
    ASSERT_FALSE(heardBefore) << "something sounded before the press";
    ASSERT_GE(soundFrame, 0) << "the pop never reached the card";
    // Mixed at the press frame's pump, or at the next one when the card had not yet taken a
    // buffer since the last: a sound waits for a free buffer, never for more.
    EXPECT_LE(soundFrame, 1);
    // From the start of the press's frame to the card playing the pop: the time until it was
    // handed over, plus the audio the card had still to play before it.
    const double latencyMs = std::chrono::duration<double, std::milli>(handedAt - pressFrameStart).count() +
                             1000.0 * static_cast<double>(firstSound - playedThen) / rateHz;
    const double queueMs = 1000.0 * device->QueueBuffers() * Engine::OpenAlAudioDevice::BufferFrames / rateHz;
    std::printf("press to card: %.1f ms (queue %d x %d frames = %.1f ms, %llu underruns while pressing)\n", latencyMs, device->QueueBuffers(),
                Engine::OpenAlAudioDevice::BufferFrames, queueMs, static_cast<unsigned long long>(device->Underruns() - underrunsBefore));
    EXPECT_GE(latencyMs, 0.0);
    EXPECT_LE(latencyMs, queueMs + 2 * 16.7) << "no more than the queue, and a frame's wait for a free buffer, lies ahead of a new sound";
    // A machine too loaded to keep a short queue fed lengthens it (counted as underruns); on one
    // that keeps up, the queue stays at its start length and the pop is heard within 20 ms.
    if (device->QueueBuffers() == Engine::OpenAlAudioDevice::StartBufferCount) EXPECT_LE(latencyMs, 20.0);
}

#endif

INSTANTIATE_TEST_SUITE_P(Presses, PressFeedbackLatency, ::testing::Values(PressCase{"FingerLandsOnIt", false}, PressCase{"FingerSlidesOntoIt", true}),
                         [](const ::testing::TestParamInfo<PressCase>& info) { return std::string(info.param.name); });

}  // namespace

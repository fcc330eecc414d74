#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/bot/ClassicBot.h"
#include "app/bot/ClassicBotSession.h"
#include "app/game/GameServices.h"
#include "engine/audio/AudioSystem.h"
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

INSTANTIATE_TEST_SUITE_P(Presses, PressFeedbackLatency, ::testing::Values(PressCase{"FingerLandsOnIt", false}, PressCase{"FingerSlidesOntoIt", true}),
                         [](const ::testing::TestParamInfo<PressCase>& info) { return std::string(info.param.name); });

}  // namespace

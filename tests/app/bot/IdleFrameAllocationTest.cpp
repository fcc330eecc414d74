#include <gtest/gtest.h>

#include "app/bot/ClassicBot.h"
#include "app/bot/ClassicBotSession.h"
#include "engine/audio/NullAudioDevice.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/ScratchFolder.h"

// A screen waiting for the player allocates nothing, frame after frame: the real home scene
// reached by the bot as a player reaches it, with the mixer rendering into a buffer nobody hears
// (so the sound path is part of the frame). Allocations of every kind count (new, malloc and the
// rest; see AllocationCounter).

namespace {

using App::ClassicBot;

struct IdleCase {
    const char* name;
    ClassicBot::Destination destination;
};

class IdleFrameAllocation : public ::testing::TestWithParam<IdleCase> {};

TEST_P(IdleFrameAllocation, AWaitingScreenAllocatesNothing) {
    Tests::ScratchFolder folder{"idle-allocation"};
    Engine::HeadlessHarness::Options options;
    options.dataDir = folder.Path();
    options.contentDir = POPBOARD_CONTENT_DIR;
    App::ClassicBotSession session(options, Engine::NullAudioDevice::Mode::MixAndDiscard);
    ASSERT_TRUE(session.PlayTo(GetParam().destination)) << session.Bot().Situation();
    Engine::HeadlessHarness& harness = session.Harness();
    // The screens' show animations settle, and everything a screen makes once (a label's first
    // layout, a pool's first objects) is made.
    harness.StepFrames(180);
    constexpr int Frames = 240;
    const size_t before = Tests::AllocationCount();
    harness.StepFrames(Frames);
    EXPECT_EQ(Tests::AllocationCount() - before, 0u) << "allocations over " << Frames << " idle frames";
    EXPECT_TRUE(session.Bot().IsAtDestination()) << "the game moved on while it was left alone: " << session.Bot().Situation();
}

INSTANTIATE_TEST_SUITE_P(Screens, IdleFrameAllocation,
                         ::testing::Values(IdleCase{"LiveClassicBoard", ClassicBot::Destination::KeepPlaying},
                                           IdleCase{"Menu", ClassicBot::Destination::Menu},
                                           IdleCase{"LiveFreeBoard", ClassicBot::Destination::FreeBoard}),
                         [](const ::testing::TestParamInfo<IdleCase>& info) { return std::string(info.param.name); });

}  // namespace

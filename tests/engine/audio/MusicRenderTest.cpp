#include "engine/audio/MusicRender.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "engine/audio/MusicLoop.h"
#include "engine/audio/Synthesiser.h"

// A loop rendered in steps between frames must be the very loop rendered at once: the same
// samples, whatever the steps' size. Shipped loops of every timbre (the vibrato of "soft" and
// the recurrence of the steady ones), at two rates.

using namespace Engine;

namespace {

MusicLoop ContentLoop(const std::string& name) {
    std::ifstream in(std::filesystem::path(POPBOARD_CONTENT_DIR) / "music" / (name + ".json"));
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto loop = MusicLoop::FromJson(name, text.str(), error);
    if (!loop) throw std::runtime_error(name + ": " + error);
    return *loop;
}

}  // namespace

TEST(MusicRender, StepsMakeTheSameSamplesAsOneGo) {
    struct Case {
        const char* loop;
        int rateHz;
        double budgetSec;  // 0: a single slice (one partial of one note) per step
    };
    const Case cases[] = {
        {"music_wallpaper2", 22050, 0.0},     // soft (vibrato), bell, pad, bass
        {"music_wallpaper1", 22050, 0.0},     // keys, pluck arpeggio, pad, bass
        {"music_wallpaper8", 44100, 0.002},   // bell, keys: steps of a couple of milliseconds
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.loop) + " at " + std::to_string(c.rateHz) + " Hz");
        const MusicLoop loop = ContentLoop(c.loop);
        const auto whole = Synthesiser(7, c.rateHz).RenderMusic(loop);
        auto render = Synthesiser(7, c.rateHz).BeginMusic(loop);
        EXPECT_THROW(render->Clip(), std::logic_error) << "no clip before the last step";
        size_t steps = 0;
        while (!render->Advance(c.budgetSec)) ++steps;
        ASSERT_TRUE(render->Done());
        EXPECT_GT(steps, 10u) << "the work was split";
        const auto stepped = render->Clip();
        EXPECT_EQ(stepped->Name(), whole->Name());
        EXPECT_EQ(stepped->SampleRateHz(), c.rateHz);
        ASSERT_EQ(stepped->Samples().size(), whole->Samples().size());
        size_t differing = 0;
        for (size_t i = 0; i < whole->Samples().size(); ++i) differing += stepped->Samples()[i] != whole->Samples()[i];
        EXPECT_EQ(differing, 0u) << "samples differ from the loop rendered at once";
        EXPECT_TRUE(render->Advance(0.0)) << "a finished render stays finished";
    }
}

TEST(MusicRender, ADescriptionThatCannotRenderIsRefusedUpFront) {
    MusicLoop loop = ContentLoop("music_wallpaper1");
    loop.instruments.clear();
    EXPECT_THROW(Synthesiser(1).BeginMusic(loop), std::logic_error);
}

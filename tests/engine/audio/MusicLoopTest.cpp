/*
 * Turns JSON descriptions into loops with MusicLoop::FromJson and checks them at three points: the
 * notes worked out from scale degrees, the rendered samples, and the reason given for a refusal.
 * FromJson signals failure with an empty optional and fills the error string, so the tests look at
 * the optional before they use the loop. The content loops are found by listing the music folder
 * at run time, so a new JSON file there is tested without a change here.
 */
#include "engine/audio/MusicLoop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/Synthesiser.h"

// The music loops that ship as content: each reads, renders within full scale, and wraps
// without a click. A description gone wrong is refused with its reason, never rendered.

using namespace Engine;

namespace {

// A missing folder makes directory_iterator throw, which fails the calling test. The order of the
// files is unspecified.
std::vector<std::filesystem::path> ContentLoops() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(POPBOARD_CONTENT_DIR) / "music"))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    return files;
}

// A file that cannot be opened gives an empty string, not an error.
std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The caller keeps from + count within the buffer and count above zero. The sum is a double so
// that small squares are not lost against a large total in a long loop.
double Rms(const std::vector<float>& s, size_t from, size_t count) {
    double sum = 0;
    for (size_t i = from; i < from + count; ++i) sum += static_cast<double>(s[i]) * s[i];
    return std::sqrt(sum / static_cast<double>(count));
}

// Leaves out scale and beats, so the chord test also relies on the defaults: its expected notes
// are those of a major scale.
const std::string Minimal = R"({"tempoBpm": 80, "rootMidi": 60, "chords": [{"degree": 1}],
  "instruments": [{"role": "pad", "timbre": "pad"}]})";

}  // namespace

TEST(MusicLoop, TheWallpaperLoopShipsAsContent) {
    const auto files = ContentLoops();
    // With an empty folder the next test would have nothing to loop over and still pass, so one
    // file is asked for by name.
    EXPECT_NE(std::find(files.begin(), files.end(), std::filesystem::path(POPBOARD_CONTENT_DIR) / "music" / "music_wallpaper1.json"), files.end());
}

TEST(MusicLoop, EveryContentLoopRendersWithinFullScaleAndWrapsSmoothly) {
    for (const auto& file : ContentLoops()) {
        SCOPED_TRACE(file.string());
        std::string error;
        const auto loop = MusicLoop::FromJson(file.stem().string(), Read(file), error);
        ASSERT_TRUE(loop.has_value()) << error;
        Synthesiser synth(1);
        const auto clip = synth.RenderMusic(*loop);
        const auto& s = clip->Samples();
        ASSERT_GT(clip->DurationSec(), 8.0) << "long enough not to tire the ear";
        EXPECT_NEAR(clip->DurationSec(), loop->LengthSec(), 0.001);
        EXPECT_LE(clip->Peak(), 0.7f) << "headroom for the pops";
        EXPECT_GT(clip->Peak(), 0.2f);
        const size_t n = s.size();
        float maxStep = 0;
        // The largest step between neighbouring samples measures how fast this loop moves by
        // itself, so the seam's limit follows its loudness and pitch.
        for (size_t i = 1; i < n; ++i) maxStep = std::max(maxStep, std::fabs(s[i] - s[i - 1]));
        EXPECT_LE(std::fabs(s[0] - s[n - 1]), maxStep) << "the seam moves no faster than the music";
        // A tenth of a second at each end is compared with the whole loop; a fade to silence there
        // would push its RMS under a fifth of the total.
        const size_t tenth = static_cast<size_t>(clip->SampleRateHz() / 10);
        const double whole = Rms(s, 0, n);
        EXPECT_GT(Rms(s, 0, tenth), whole * 0.2) << "no gap at the start";
        EXPECT_GT(Rms(s, n - tenth, tenth), whole * 0.2) << "no gap at the end";
    }
}

TEST(MusicLoop, ChordsByDegreeAreVoicedCloseAboveTheRoot) {
    std::string error;
    auto loop = MusicLoop::FromJson("t", Minimal, error);
    ASSERT_TRUE(loop) << error;
    struct Case {
        int degree;
        std::vector<int> notes;
        int bass;
    };
    // C major from C4: I = C E G B; V = G B D F folded into C4..B4; vi = A C E G.
    for (const Case& c : {Case{1, {60, 64, 67, 71}, 48}, Case{5, {62, 65, 67, 71}, 55}, Case{6, {60, 64, 67, 69}, 57}}) {
        MusicLoop::Chord chord;
        chord.degree = c.degree;
        // Degree 5 stacks 67, 71, 74 and 77. The last two lie above B4 (71) and drop an octave to
        // 62 and 65, and in rising order that gives 62, 65, 67, 71.
        EXPECT_EQ(loop->ChordNotes(chord), c.notes) << c.degree;
        // The bass is the chord's own root an octave down, not folded: 60 - 12 = 48, 67 - 12 = 55
        // and 69 - 12 = 57.
        EXPECT_EQ(loop->ChordBass(chord), c.bass) << c.degree;
    }
    // Degrees count from 1 and run on past the seven notes of the scale, so 8 is the root an
    // octave up, 60 + 12, and 0 is one scale step below the root, 71 - 12.
    EXPECT_EQ(loop->DegreeMidi(8), 72);
    EXPECT_EQ(loop->DegreeMidi(0), 59) << "degree 0 is the seventh below";
}

TEST(MusicLoop, ABrokenDescriptionIsRefusedWithItsReason) {
    struct Case {
        const char* text;
        const char* reason;
    };
    // Each row after the first is well-formed JSON with a single fault, so the reason must name
    // that fault. In the last row, 64 beats at 30 beats per minute take 128 s, over the 60 that
    // the reason mentions.
    const Case cases[] = {
        {"{", "parse"},
        {R"({"rootMidi": 60, "chords": [{"degree": 1}], "instruments": [{"role": "pad", "timbre": "pad"}]})", "tempoBpm"},
        {R"({"tempoBpm": 1000, "rootMidi": 60, "chords": [{"degree": 1}], "instruments": [{"role": "pad", "timbre": "pad"}]})", "tempo"},
        {R"({"tempoBpm": 80, "rootMidi": 60, "chords": [], "instruments": [{"role": "pad", "timbre": "pad"}]})", "progression"},
        {R"({"tempoBpm": 80, "rootMidi": 60, "chords": [{"degree": 1}], "instruments": [{"role": "pad", "timbre": "kazoo"}]})", "kazoo"},
        {R"({"tempoBpm": 80, "rootMidi": 60, "chords": [{"degree": 1}], "instruments": [{"role": "drums", "timbre": "pad"}]})", "drums"},
        {R"({"tempoBpm": 80, "rootMidi": 60, "chords": [{"degree": 1}], "instruments": [{"role": "arpeggio", "timbre": "pluck"}]})", "pattern"},
        {R"({"tempoBpm": 80, "rootMidi": 60, "scale": [0, 14], "chords": [{"degree": 1}], "instruments": [{"role": "pad", "timbre": "pad"}]})", "scale"},
        {R"({"tempoBpm": 30, "rootMidi": 60, "chords": [{"degree": 1, "beats": 32}, {"degree": 2, "beats": 32}], "instruments": [{"role": "pad", "timbre": "pad"}]})", "at most 60"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A new string for each row, so the reason from an earlier row cannot satisfy the search.
        std::string error;
        EXPECT_FALSE(MusicLoop::FromJson("broken", c.text, error).has_value());
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

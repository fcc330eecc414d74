// Renders every synthesised clip to a 16-bit mono WAV file, for listening to the sound design.
//   popboard_render_clips <output folder> [seed] [content folder]
// Pops are rendered three times each (pop_round-1.wav ...) to hear their variation. With a
// content folder, every music description in its music/ folder is rendered too, as the game
// renders it (a broken description is reported and fails the run).
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/audio/MusicLoop.h"

#include "engine/audio/Synthesiser.h"

namespace {

// One synthesiser, built from the seed, renders the built-in clips and then any music, and each
// result goes straight to its own file. The WAV writer lays down a 44-byte header followed by the
// samples, passing its numbers through this little-endian helper so the bytes do not depend on the
// host's byte order. The first failed write or unreadable music description ends the run with code
// 1, leaving earlier files in place.
void PutLe(std::ofstream& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

bool WriteWav(const std::filesystem::path& path, const Engine::AudioClip& clip) {
    std::ofstream out(path, std::ios::binary);
    // Two bytes per mono frame. The header states this size before any sample is written, so the
    // frame count must match the number of samples looped over below.
    const auto dataBytes = static_cast<uint32_t>(clip.FrameCount() * 2);
    const auto rate = static_cast<uint32_t>(clip.SampleRateHz());
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 44 bytes of header less 8 is 36.
    PutLe(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    PutLe(out, 16, 4);
    PutLe(out, 1, 2);  // PCM
    PutLe(out, 1, 2);  // mono
    PutLe(out, rate, 4);
    // Bytes per second, then bytes per frame and bits per sample; all three must change together
    // if the sample format does.
    PutLe(out, rate * 2, 4);
    PutLe(out, 2, 2);
    PutLe(out, 16, 2);
    out.write("data", 4);
    PutLe(out, dataBytes, 4);
    for (float s : clip.Samples()) {
        // Clamping comes before scaling so that loud samples flatten at the limit instead of
        // wrapping round in 16 bits. For example, 0.5 becomes 16383.5 and rounds to 16384, while
        // 1.7 becomes 32767.
        const long v = std::lround(std::fmax(-1.0f, std::fmin(1.0f, s)) * 32767.0f);
        // Going through int16_t keeps the two's complement pattern: -1 is written as FF FF.
        PutLe(out, static_cast<uint32_t>(static_cast<int16_t>(v)) & 0xFFFF, 2);
    }
    // Stream errors stick, so a failed open also shows up here.
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <output folder> [seed]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    // Without a seed the run uses 1; text that is not a number gives 0.
    const uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
    std::filesystem::create_directories(folder);
    Engine::Synthesiser synth(seed);
    for (const std::string& name : Engine::Synthesiser::ClipNames()) {
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        const int takes = name.rfind("pop_", 0) == 0 ? 3 : 1;
        for (int take = 1; take <= takes; ++take) {
            const std::string file = takes > 1 ? name + "-" + std::to_string(take) + ".wav" : name + ".wav";
            if (!WriteWav(folder / file, *synth.Render(name))) {
                std::fprintf(stderr, "could not write %s\n", (folder / file).string().c_str());
                return 1;
            }
            std::printf("%s\n", (folder / file).string().c_str());
        }
    }
    // Arguments are positional, so a content folder needs a seed before it.
    if (argc > 3) {
        const std::filesystem::path music = std::filesystem::path(argv[3]) / "music";
        // The music folder must exist, as the iterator throws otherwise. Files come in no fixed
        // order.
        for (const auto& entry : std::filesystem::directory_iterator(music)) {
            if (entry.path().extension() != ".json") continue;
            std::ifstream in(entry.path());
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            const std::string name = entry.path().stem().string();
            std::string error;
            const auto loop = Engine::MusicLoop::FromJson(name, text, error);
            if (!loop) {
                std::fprintf(stderr, "%s: %s\n", entry.path().string().c_str(), error.c_str());
                return 1;
            }
            // Music shares the output folder with the clips, so a description with the same stem
            // as a clip file would overwrite it.
            const std::filesystem::path file = folder / (name + ".wav");
            if (!WriteWav(file, *synth.RenderMusic(*loop))) {
                std::fprintf(stderr, "could not write %s\n", file.string().c_str());
                return 1;
            }
            std::printf("%s\n", file.string().c_str());
        }
    }
    return 0;
}

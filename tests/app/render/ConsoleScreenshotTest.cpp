#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/Texture.h"
#include "tests/support/PopboardProcess.h"
#include "tests/support/ScratchFolder.h"

// The console with the real renderer under a virtual display: what `screenshot` writes is what a
// player sees, and a tap shows on the next picture.

namespace {

bool HaveXvfb() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    bool Load(const std::string& path) {
        auto texture = Engine::Texture::Load(path);
        if (!texture) return false;
        width = texture->Width();
        height = texture->Height();
        rgba = texture->Pixels();
        return true;
    }
    // Mean absolute difference of the RGB channels over a square around a canvas point.
    double DifferenceAround(const Picture& other, float canvasX, float canvasY, int halfSide) const {
        const int cx = static_cast<int>(canvasX / 720.0f * width), cy = static_cast<int>(canvasY / 720.0f * width);
        double sum = 0;
        int n = 0;
        for (int y = cy - halfSide; y <= cy + halfSide; ++y)
            for (int x = cx - halfSide; x <= cx + halfSide; ++x) {
                if (x < 0 || y < 0 || x >= width || y >= height) continue;
                for (int c = 0; c < 3; ++c) sum += std::abs(rgba[(y * width + x) * 4 + c] - other.rgba[(y * width + x) * 4 + c]);
                ++n;
            }
        return n ? sum / (3.0 * n) : 0;
    }
};

}  // namespace

TEST(ConsoleScreenshot, TheRealRendererDrawsTheSceneAndATapShowsOnTheNextPicture) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed (scripts/setup.sh installs it)";
    ASSERT_TRUE(Tests::PopboardExists()) << Tests::PopboardPath();
    Tests::ScratchFolder folder{"render"};
    const std::string before = folder.File("before.png"), after = folder.File("after.png");
    {
        std::ofstream script(folder.File("script.txt"));
        script << "frames 10\nscreenshot " << before << "\nstate\ndown 360 517\nframes 6\nscreenshot " << after << "\nup 360 517\nquit\n";
    }
    const auto run = Tests::RunPopboard("--headless --render --scene showcase --data-dir '" + folder.Path() + "' --script '" +
                                        folder.File("script.txt") + "'",
                                        // The GL driver's own allocations, from a library it loads and unloads,
                                        // show as leaks in sanitizer builds; they are not ours to free.
                                        "env ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 1024x768x24' ");
    if (run.exitCode == 2 && run.stdoutLines.empty()) GTEST_SKIP() << "no OpenGL 3.3 display could be opened here";
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.stdoutLines.size(), 8u);
    for (const std::string& line : run.stdoutLines) EXPECT_TRUE(nlohmann::json::parse(line)["ok"].get<bool>()) << line;

    Picture first, second;
    ASSERT_TRUE(first.Load(before));
    ASSERT_TRUE(second.Load(after));
    EXPECT_EQ(first.width, second.width);
    EXPECT_GT(first.width, 100);
    // The pressed bubble (row 1, centre) changed; a bubble far from it did not.
    const nlohmann::json state = nlohmann::json::parse(run.stdoutLines[2]);
    const auto pressedPoint = state["showcase"]["bubbles"][7];
    const auto farPoint = state["showcase"]["bubbles"][29];
    const double pressedChange = first.DifferenceAround(second, pressedPoint[0], pressedPoint[1], 16);
    const double farChange = first.DifferenceAround(second, farPoint[0], farPoint[1], 16);
    EXPECT_GT(pressedChange, 3.0);
    EXPECT_LT(farChange, 0.5);
}

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/bot/ClassicBotRun.h"
#include "engine/assets/AddressableAssets.h"
#include "engine/backend/headless/HeadlessHarness.h"
#include "engine/core/Log.h"
#include "tests/support/ScratchFolder.h"

// A modder or a damaged install breaks a screen template the flow needs: the game makes that
// screen from its built-in copy, so a player still gets from the consent window through the menu
// to the next level. Before, a broken menu left the player on the top bar alone, and a broken
// consent window on an empty canvas, for ever.

namespace {

namespace fs = std::filesystem;

// The game's content with its screens folder copied, so one template can be changed.
void CopyContentWithOwnScreens(const std::string& into) {
    for (const auto& entry : fs::directory_iterator(POPBOARD_CONTENT_DIR)) {
        const fs::path target = fs::path(into) / entry.path().filename();
        if (entry.path().filename() == "screens") fs::copy(entry.path(), target, fs::copy_options::recursive);
        else fs::create_symlink(entry.path(), target);
    }
}

std::string DeepTemplate(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += R"({"name": "n", "children": [)";
    text += R"({"name": "leaf"})";
    for (int i = 0; i < depth; ++i) text += "]}";
    return text;
}

TEST(BrokenScreenTemplates, TheFlowGoesOnWithTheBuiltInScreens) {
    struct Case {
        const char* name;
        const char* screen;  // the template changed
        std::string text;    // its new content; empty: the file is removed
    };
    const Case cases[] = {
        {"menu not JSON", "ScreenMenu", R"({"name": "ScreenMenu", broken)"},
        {"menu missing", "ScreenMenu", ""},
        {"menu nested 20 000 deep", "ScreenMenu", DeepTemplate(20000)},
        {"menu of another class", "ScreenMenu", R"({"name": "ScreenMenu", "screen": {"class": "ScreenTop"}})"},
        {"menu with an unknown component", "ScreenMenu", R"({"name": "ScreenMenu", "components": [{"type": "Nope"}], "screen": {"class": "ScreenMenu"}})"},
        {"consent window not JSON", "PolicyView", "{ not json"},
        {"consent window missing", "PolicyView", ""},
        {"loading screen not JSON", "ScreenLoadingScene", "["},
        {"win screen not JSON", "ScreenWin", "nope"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tests::ScratchFolder content("content-broken-screen");
        Tests::ScratchFolder data("data-broken-screen");
        CopyContentWithOwnScreens(content.Path());
        // Templates sit in one subfolder per mode; the address finds the file wherever it is.
        const std::string file = Engine::AddressableAssets(content.Path()).Locate(c.screen).path;
        ASSERT_FALSE(file.empty()) << c.screen;
        if (c.text.empty()) fs::remove(file);
        else std::ofstream(file, std::ios::trunc) << c.text;

        Engine::HeadlessHarness::Options options;
        options.dataDir = data.Path();
        options.contentDir = content.Path();
        options.seed = 5;
        Engine::Log::ClearCaptured();
        // The first level starts without the menu; the second is started from it.
        const App::ClassicBotRun::Result result = App::ClassicBotRun::Play(2, options);
        EXPECT_TRUE(result.finished) << result.error;
        EXPECT_EQ(result.levels, 2);
        int fallbacks = 0;
        for (const auto& line : Engine::Log::Captured())
            if (line.text.find(std::string("the game's built-in ") + c.screen + " is used") != std::string::npos) ++fallbacks;
        EXPECT_GE(fallbacks, 1) << "the fallback is logged";
    }
}

}  // namespace

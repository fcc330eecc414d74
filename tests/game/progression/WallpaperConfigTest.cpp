/*
 * Loads the wallpaper table from the content directory and holds it against the built-in one, then
 * tries texts and resource names that must not load. Parse and Load answer failure differently:
 * Parse returns false with a reason and leaves its target as it was, while Load still returns a
 * full table and logs an error. The captured log is shared between tests, so it is cleared before
 * each load whose lines are counted. The last test checks the scenes that table entries name.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "game/progression/WallpaperConfig.h"
#include "game/progression/WallpaperScenes.h"

using namespace Common::GameLogic::WallpaperSystem;

namespace {

// Makes a new reader on the real content directory at each call, so these tests read the files the
// game ships. The path is a macro that has to be defined when the test is built.
Engine::Resources ContentResources() { return Engine::Resources(POPBOARD_CONTENT_DIR); }

}  // namespace

TEST(WallpaperConfigTest, TheShippedTableHasEveryWallpaperOnceAndEveryKindOfLock) {
    // Lines captured by earlier tests would otherwise be counted against this load.
    Engine::Log::ClearCaptured();
    const WallpaperConfig config = WallpaperConfig::Load(ContentResources());
    for (const auto& line : Engine::Log::Captured())
        EXPECT_LT(line.level, Engine::LogLevel::Warning) << "the content file must read without a fallback: " << line.text;
    // Stops here on a wrong count. Together with the set of distinct types below, the right count
    // means that each type is listed exactly once.
    ASSERT_EQ(config.WallpaperData().size(), static_cast<size_t>(TypeWallpaperCount));
    EXPECT_GT(config.WallpaperUnlockCost(), 0);
    std::set<int> types;
    std::set<std::string> clips;
    int free = 0, byScore = 0, byAchievement = 0, byVideo = 0;
    for (const WallpaperData& w : config.WallpaperData()) {
        types.insert(static_cast<int>(w.TypeWallpaper()));
        clips.insert(w.BackGroundAudioClip());
        // Types count from 0 and music names from 1, so type 0 plays music_wallpaper1 and type 4
        // plays music_wallpaper5.
        EXPECT_EQ(w.BackGroundAudioClip(), "music_wallpaper" + std::to_string(static_cast<int>(w.TypeWallpaper()) + 1));
        EXPECT_TRUE(w.WallpaperObjects().IsValid());
        // An assertion and not an expectation, because the next lines dereference both pictures.
        ASSERT_TRUE(w.WallpaperIcon() && w.WallpaperBigIcon());
        EXPECT_EQ(w.WallpaperIcon()->Width(), w.WallpaperIcon()->Height());
        EXPECT_GT(w.WallpaperBigIcon()->Height(), w.WallpaperBigIcon()->Width());
        // The order decides the group. An open entry counts as free whatever its other flags say,
        // a blocked one counts by score before achievement, and a blocked one with neither flag is
        // unlocked by video.
        if (!w.IsBlock()) ++free;
        else if (w.BlockRate()) ++byScore;
        else if (w.BlockAchievement()) ++byAchievement;
        else ++byVideo;
    }
    EXPECT_EQ(types.size(), static_cast<size_t>(TypeWallpaperCount));
    EXPECT_EQ(clips.size(), static_cast<size_t>(TypeWallpaperCount));
    EXPECT_GE(free, 1);
    EXPECT_GE(byScore, 1);
    EXPECT_GE(byAchievement, 1);
    EXPECT_GE(byVideo, 1);
    // The first wallpaper is the one a fresh profile starts on: it must be free.
    EXPECT_FALSE(config.Find(TypeWallpaperEnum::Wallpaper1)->IsBlock());
}

TEST(WallpaperConfigTest, TheBuiltInTableIsTheShippedOne) {
    const WallpaperConfig shipped = WallpaperConfig::Load(ContentResources());
    const WallpaperConfig builtIn = WallpaperConfig::Default();
    // The loop indexes both tables with one counter, so unequal sizes must end the test first.
    ASSERT_EQ(shipped.WallpaperData().size(), builtIn.WallpaperData().size());
    EXPECT_EQ(shipped.WallpaperUnlockCost(), builtIn.WallpaperUnlockCost());
    // Entries are compared by position, so the same wallpapers in another order also fail. A
    // change to the content file has to be made in the built-in table too.
    for (size_t i = 0; i < shipped.WallpaperData().size(); ++i) {
        const WallpaperData& a = shipped.WallpaperData()[i];
        const WallpaperData& b = builtIn.WallpaperData()[i];
        EXPECT_EQ(a.TypeWallpaper(), b.TypeWallpaper()) << i;
        EXPECT_EQ(a.WallpaperObjects(), b.WallpaperObjects()) << i;
        EXPECT_EQ(a.IsBlock(), b.IsBlock()) << i;
        EXPECT_EQ(a.BlockRate(), b.BlockRate()) << i;
        EXPECT_EQ(a.NeedScore(), b.NeedScore()) << i;
        EXPECT_EQ(a.BlockAchievement(), b.BlockAchievement()) << i;
        EXPECT_EQ(a.UnlockAchievement(), b.UnlockAchievement()) << i;
    }
}

TEST(WallpaperConfigTest, ATableThatDoesNotHoldIsRefusedWithItsReason) {
    // The smallest entry the cases use. Writing it twice gives two entries of type 0, which makes
    // the duplicate case.
    const std::string one = R"({"_typeWallpaper": 0, "_wallpaperObject": "Bubbles"})";
    struct Case {
        std::string text;
        // A piece of text the error must contain, mostly the name of the offending key. This shows
        // that the text was refused for the intended reason and not for some other one.
        std::string reason;
    } cases[] = {
        {"[]", "not a JSON object"},
        {R"({"_wallpaperData": [)" + one + "]}", "_wallpaperUnlockCost"},
        {R"({"_wallpaperUnlockCost": 0, "_wallpaperData": [)" + one + "]}", "_wallpaperUnlockCost"},
        {R"({"_wallpaperUnlockCost": 5, "_wallpaperData": []})", "_wallpaperData"},
        {R"({"_wallpaperUnlockCost": 5, "_wallpaperData": [)" + one + "," + one + "]}", "listed twice"},
        {R"({"_wallpaperUnlockCost": 5, "_wallpaperData": [{"_typeWallpaper": 9, "_wallpaperObject": "Bubbles"}]})", "_typeWallpaper"},
        {R"({"_wallpaperUnlockCost": 5, "_wallpaperData": [{"_wallpaperObject": "Bubbles"}]})", "_typeWallpaper"},
        {R"({"_wallpaperUnlockCost": 5, "_wallpaperData": [{"_typeWallpaper": 1, "_wallpaperObject": "Nowhere"}]})", "_wallpaperObject"},
        {R"({"_wallpaperUnlockCost": 5, "_wallpaperData": [{"_typeWallpaper": 1, "_wallpaperObject": "Waves", "_needScore": -1}]})", "_needScore"},
        {R"({"_wallpaperUnlockCost": 5, "_wallpaperData": [{"_typeWallpaper": 1, "_wallpaperObject": "Waves", "_isBlock": 1}]})", "_isBlock"},
        {R"({"_wallpaperUnlockCost": 5, "_wallpaperData": [{"_typeWallpaper": 1, "_wallpaperObject": "Waves", "_achievementNames": 9}]})",
         "_achievementNames"},
    };
    for (const Case& c : cases) {
        // No text here contains 77, so finding it again after the call shows that the cost was not
        // written.
        WallpaperConfig out(77, {});
        std::string error;
        EXPECT_FALSE(WallpaperConfig::Parse(c.text, out, error)) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << " -> " << error;
        EXPECT_EQ(out.WallpaperUnlockCost(), 77) << "a refused table leaves the target alone";
    }
}

TEST(WallpaperConfigTest, AMissingOrBrokenResourceFallsBackToTheBuiltInTableWithOneLine) {
    // Both names have to end the same way: a complete table for the caller and exactly one error
    // in the log. Two lines for one failure fail the test just as silence does.
    for (const char* name : {"config/NoSuchWallpaperConfig", "config/ScoreBonusConfig"}) {
        Engine::Log::ClearCaptured();
        const WallpaperConfig config = WallpaperConfig::Load(ContentResources(), name);
        EXPECT_EQ(config.WallpaperData().size(), static_cast<size_t>(TypeWallpaperCount)) << name;
        size_t errors = 0;
        for (const auto& line : Engine::Log::Captured())
            if (line.level == Engine::LogLevel::Error) ++errors;
        EXPECT_EQ(errors, 1u) << name;
    }
}

TEST(WallpaperConfigTest, EveryTableSceneIsDistinctAndEveryTemplateMakesItsOwnCopies) {
    std::set<std::string> names;
    std::set<uint64_t> ids;
    for (const WallpaperScene& scene : WallpaperScenes::All()) {
        names.insert(scene.name);
        EXPECT_GE(scene.sky.size(), 2u) << scene.name;
        EXPECT_GE(scene.layers.size(), 3u) << scene.name << ": a scene of fewer elements reads as a flat picture";
        // Asking for the same name twice must give the same id, so the template is kept and not
        // rebuilt. The set of ids then has to be as large as the set of names, which rules out two
        // scenes sharing one template.
        ids.insert(WallpaperScenes::Template(scene.name).Id());
        EXPECT_EQ(WallpaperScenes::Template(scene.name).Id(), WallpaperScenes::Template(scene.name).Id()) << "made once a run";
    }
    EXPECT_EQ(names.size(), static_cast<size_t>(TypeWallpaperCount));
    EXPECT_EQ(ids.size(), names.size());
    // An unknown scene name throws here, whereas Parse turns the same name in a table into an
    // ordinary refusal with a reason.
    EXPECT_THROW(WallpaperScenes::Template("Nowhere"), std::logic_error);
}

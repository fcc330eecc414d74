/*
 * Runs backdrops and unlock rules in a live game world, then reads the music files from disk. A
 * backdrop holds animators, Init gives them their speeds, and the area swaps one backdrop for
 * another. The unlock rules write to the shared player data, so calls within a test see what
 * earlier calls unlocked and their order matters. Creating and destroying objects is followed by a
 * step before the result is checked.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "engine/audio/MusicLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/data/DataManager.h"
#include "game/progression/WallpaperArea.h"
#include "game/progression/WallpaperConfig.h"
#include "game/progression/WallpaperObject.h"
#include "game/progression/WallpaperSpriteLayer.h"
#include "game/progression/WallpaperUnlocks.h"
#include "tests/support/GameRun.h"

using namespace Common::GameLogic::WallpaperSystem;
using Common::BaseLogic::Managers::DataSystem::DataManager;

namespace {

// The test framework builds a new fixture for each test, so each one starts with its own GameRun.
class WallpaperObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Called for its effect alone: the returned manager is not needed here, but it is reached
        // before the world takes its first steps.
        DataManager::Instance();
        run.Step(2);
    }
    // Skips backdrops already queued for destruction, so one that has been replaced but is still
    // in the world is not counted. Each comparison adds 0 or 1.
    size_t LiveBackdrops() {
        size_t n = 0;
        for (WallpaperObject* w : run.World().FindObjectsOfType<WallpaperObject>()) n += !w->Owner().IsDestroyQueued();
        return n;
    }
    Tests::GameRun run;
};

TEST_F(WallpaperObjectTest, InitGivesEveryAnimatorItsOwnSpeedWithinTheRange) {
    Engine::GameObject* root = run.World().CreateObject("Backdrop");
    // The animators sit on child objects and are registered by hand, so Init works on the list
    // filled by AddAnimator.
    auto& wallpaper = root->AddComponent<WallpaperObject>();
    std::vector<WallpaperAnimator*> animators;
    for (int i = 0; i < 8; ++i) {
        animators.push_back(&root->CreateChild("Element")->AddComponent<WallpaperAnimator>());
        wallpaper.AddAnimator(animators.back());
    }
    // One element gone before Init: skipped, the others still get theirs.
    run.World().Destroy(&animators[3]->Owner());
    // Lets the destruction go through before Init, which then meets an entry whose object is gone.
    // From here on the pointer at index 3 must not be used, which is why the loop below skips it.
    run.Step();
    wallpaper.Init();
    std::set<float> speeds;
    for (size_t i = 0; i < animators.size(); ++i) {
        if (i == 3) continue;
        const float speed = animators[i]->GetFloat(WallpaperAnimator::MultySpeedParameter);
        EXPECT_GE(speed, WallpaperObject::MinMultySpeed);
        EXPECT_LE(speed, WallpaperObject::MaxMultySpeed);
        speeds.insert(speed);
    }
    // Seven animators are left. Asking for six different speeds allows one chance match but fails
    // when they share a common speed.
    EXPECT_GE(speeds.size(), 6u) << "the elements move at different speeds";
    // The element's clock runs at its speed.
    const double before = animators[0]->AnimationTimeSec();
    // One second passes, so the time the animation gains is equal to its speed. The tolerance of
    // 0.03 is slack for the stepping.
    run.StepSeconds(1.0);
    EXPECT_NEAR(animators[0]->AnimationTimeSec() - before, animators[0]->GetFloat(WallpaperAnimator::MultySpeedParameter), 0.03);
}

TEST_F(WallpaperObjectTest, ShowingReplacesTheBackdropAndAWallpaperTheTableLacksChangesNothing) {
    WallpaperArea& area = WallpaperArea::AddTo(run.World());
    const WallpaperConfig full = WallpaperConfig::Default();
    ASSERT_TRUE(area.ShowWallpaper(full, TypeWallpaperEnum::Wallpaper2));
    run.Step();
    ASSERT_TRUE(area.ShowWallpaper(full, TypeWallpaperEnum::Wallpaper6));
    run.Step();
    // Two wallpapers were shown in turn, so a count of 1 means the second call removed the first
    // backdrop.
    EXPECT_EQ(LiveBackdrops(), 1u);
    EXPECT_EQ(area.ShownType(), TypeWallpaperEnum::Wallpaper6);
    // Every element of the shown backdrop is one of its animators.
    ASSERT_NE(area.Shown(), nullptr);
    // Counts the sprite layers below the backdrop and compares them with its animator list. A
    // layer that was never registered would get no speed from Init, and the two sizes would
    // differ.
    std::vector<WallpaperSpriteLayer*> layers;
    area.Shown()->Owner().GetComponentsInChildren<WallpaperSpriteLayer>(layers);
    EXPECT_EQ(area.Shown()->Animators().size(), layers.size());

    // A table without the saved wallpaper: nothing is destroyed, nothing plays.
    std::vector<WallpaperData> some(full.WallpaperData().begin(), full.WallpaperData().begin() + 3);
    // Holds only the first three entries, so the saved Wallpaper8 cannot be found in it. The
    // lookup must fail before the old backdrop is touched, or the player would be left with an
    // empty background.
    const WallpaperConfig partial(500, some);
    DataManager::Instance().SetCurrentWallpaper(TypeWallpaperEnum::Wallpaper8);
    // Showing the earlier wallpapers may have recorded calls. Clearing them makes the empty list
    // below speak of the refused call alone.
    run.Sound().ClearCalls();
    EXPECT_FALSE(area.ShowCurrentWallpaper(partial));
    run.Step();
    EXPECT_EQ(area.ShownType(), TypeWallpaperEnum::Wallpaper6);
    EXPECT_EQ(LiveBackdrops(), 1u);
    EXPECT_TRUE(run.Sound().Calls().empty());

    area.Clear();
    run.Step();
    EXPECT_EQ(LiveBackdrops(), 0u);
    EXPECT_EQ(area.ShownType(), std::nullopt);
}

TEST_F(WallpaperObjectTest, TheScoreRuleUnlocksAtTheThresholdOnlyScoreLockedWallpapersAndEachOnce) {
    const WallpaperConfig config = WallpaperConfig::Default();
    DataManager& data = DataManager::Instance();
    // Writes the score directly and runs the rule once. Unlocks stay in the data between calls, so
    // the scores have to be tried in rising order: 999 gives nothing, 1000 gives Wallpaper3, and
    // 5000 gives only Wallpaper4.
    auto unlockedBy = [&](int64_t score) {
        data.GetCurrentData().PlayerData.Score = score;
        return WallpaperUnlocks::UnlockByScore(config);
    };
    EXPECT_TRUE(unlockedBy(999).empty());
    EXPECT_EQ(unlockedBy(1000), std::vector<TypeWallpaperEnum>{TypeWallpaperEnum::Wallpaper3});
    EXPECT_TRUE(unlockedBy(4999).empty()) << "already unlocked ones are not unlocked again";
    EXPECT_EQ(unlockedBy(5000), std::vector<TypeWallpaperEnum>{TypeWallpaperEnum::Wallpaper4});
    // Far past every threshold: the last score wallpaper; the video and achievement ones stay locked.
    EXPECT_EQ(unlockedBy(INT64_MAX), std::vector<TypeWallpaperEnum>{TypeWallpaperEnum::Wallpaper8});
    // The three score wallpapers are now open. The four still locked must all be of the other
    // kinds, even at the highest possible score.
    EXPECT_EQ(WallpaperUnlocks::Locked(config).size(), 4u);
    for (const WallpaperData* w : WallpaperUnlocks::Locked(config)) EXPECT_FALSE(w->BlockRate());
}

TEST_F(WallpaperObjectTest, AnAchievementLockedWallpaperUnlocksOnlyOnceItsAchievementIsEarned) {
    const WallpaperConfig config = WallpaperConfig::Default();
    const WallpaperData& aurora = *config.Find(TypeWallpaperEnum::Wallpaper6);
    ASSERT_TRUE(aurora.BlockAchievement());
    AchievementNames asked = AchievementNames::Jump10;
    // The rule asks the caller's function whether the achievement is earned. This one notes which
    // achievement it was asked about and says no, so the wallpaper has to stay locked.
    EXPECT_FALSE(WallpaperUnlocks::UnlockByAchievement(aurora, [&](AchievementNames a) {
        asked = a;
        return false;
    }));
    EXPECT_EQ(asked, aurora.UnlockAchievement());
    EXPECT_FALSE(WallpaperUnlocks::IsAvailable(aurora));
    EXPECT_TRUE(WallpaperUnlocks::UnlockByAchievement(aurora, [](AchievementNames) { return true; }));
    EXPECT_TRUE(WallpaperUnlocks::IsAvailable(aurora));
    // The function still says yes, but the wallpaper is already open. True is kept for the call
    // that unlocks it, so a caller can announce the result once.
    EXPECT_FALSE(WallpaperUnlocks::UnlockByAchievement(aurora, [](AchievementNames) { return true; })) << "once";
    // Not achievement-locked: the rule leaves it alone.
    EXPECT_FALSE(WallpaperUnlocks::UnlockByAchievement(*config.Find(TypeWallpaperEnum::Wallpaper5), [](AchievementNames) { return true; }));
}

TEST(WallpaperMusicContentTest, EveryWallpaperHasItsOwnLoopThatReads) {
    std::set<std::string> signatures;
    for (int n = 1; n <= TypeWallpaperCount; ++n) {
        const std::string name = "music_wallpaper" + std::to_string(n);
        std::ifstream in(std::string(POPBOARD_CONTENT_DIR) + "/music/" + name + ".json");
        // Stops on a missing file, since an empty text would only give a less clear parse error
        // further on.
        ASSERT_TRUE(in) << name;
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        const auto loop = Engine::MusicLoop::FromJson(name, text.str(), error);
        ASSERT_TRUE(loop) << name << ": " << error;
        EXPECT_GE(loop->LengthSec(), 15.0) << name << ": a loop this short repeats too often to leave on";
        EXPECT_LE(loop->tempoBpm, 100.0f) << name << ": calm";
        // Joins tempo, root note and the chord degrees in playing order into one string. Two loops
        // give the same string only when all of these agree, so loops in the same tempo and key
        // still count as different if their chords differ.
        std::string signature = std::to_string(loop->tempoBpm) + "/" + std::to_string(loop->rootMidi);
        for (const auto& chord : loop->chords) signature += "," + std::to_string(chord.degree);
        signatures.insert(signature);
    }
    EXPECT_EQ(signatures.size(), static_cast<size_t>(TypeWallpaperCount)) << "no two loops share tempo, key and progression";
}

}  // namespace

/*
 * Checks the wallpaper and avatar choices at three places at once: the saved player data, the
 * objects alive in the scene, and the log of sound calls. Setting a choice in the data does not
 * redraw the scene by itself; FidgetGame applies the wallpaper when asked, and a start applies
 * what the save holds. The helpers read the scene afresh on each call, because backdrops are
 * replaced and a restart builds a new world, so pointers from before must not be used after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/RenderTexture.h"
#include "game/modes/classic/FidgetGame.h"
#include "game/modes/classic/LevelProgress.h"
#include "game/progression/AvatarController.h"
#include "game/progression/AvatarModel.h"
#include "game/progression/WallpaperArea.h"
#include "game/progression/WallpaperObject.h"
#include "game/ui/screens/classic/ScreenWin.h"
#include "game/ui/screens/home/ScreenMenu.h"
#include "tests/game/scenes/ClassicFlowFixture.h"

// The wallpaper behind the board and the avatar on the menu, played through the real home scene:
// what a fresh start shows, the score rule after a won level's payment, the music following the
// wallpaper, and both choices surviving a restart.

namespace {

using Common::BaseLogic::UISystem::GameScreen::ScreenWin;
using Common::BaseLogic::UISystem::MenuScreen::ScreenMenu;
using Common::GameLogic::AvatarSystem::AvatarController;
using Common::GameLogic::AvatarSystem::AvatarModel;
using Common::GameLogic::AvatarSystem::AvatarVariantType;
using Common::GameLogic::DefaultMode::LevelSystem::LevelProgress;
using Common::GameLogic::DefaultMode::MainSystem::FidgetGame;
using Common::GameLogic::WallpaperSystem::TypeWallpaperEnum;
using Common::GameLogic::WallpaperSystem::WallpaperArea;
using Common::GameLogic::WallpaperSystem::WallpaperObject;

class ProgressionFlow : public Tests::ClassicFlowTest {
protected:
    // Null while the scene has no game object, for instance during loading; WaitSetUp() therefore
    // tests the pointer before asking whether the set-up is done.
    FidgetGame* Game() { return run.World().FindObjectOfType<FidgetGame>(); }
    bool WaitSetUp() {
        return StepUntil([this] { return Game() && Game()->IsInitial(); }, HomeSceneTimeoutSec);
    }
    // The backdrops alive in the scene (a replaced one is gone after the frame's safe point).
    std::vector<WallpaperObject*> Backdrops() {
        // A replaced backdrop can still be found while it is queued for destruction. Leaving those
        // out makes the count mean what stays in the scene.
        std::vector<WallpaperObject*> live;
        for (WallpaperObject* w : run.World().FindObjectsOfType<WallpaperObject>())
            if (!w->Owner().IsDestroyQueued()) live.push_back(w);
        return live;
    }
    // Empty both when the scene has no wallpaper area and when the area shows nothing yet, so a
    // comparison with a type fails cleanly in either case.
    std::optional<TypeWallpaperEnum> ShownWallpaper() {
        WallpaperArea* area = WallpaperArea::Find();
        return area ? area->ShownType() : std::nullopt;
    }
    // Follows model, shown part and variant, and gives an empty result if the model or the part is
    // missing.
    std::optional<AvatarVariantType> ShownAvatar() {
        AvatarModel* model = run.World().FindObjectOfType<AvatarModel>(true);
        const AvatarModel::AvatarPart* part = model ? model->ShownPart() : nullptr;
        if (!part) return std::nullopt;
        return part->AvatarVariant();
    }
    // Counts log lines equal to the whole text, such as "PlayMusic music_wallpaper1 1", since the
    // last ClearCalls(). A call with another last argument is not counted.
    int MusicCalls(const std::string& clip) {
        const auto& calls = run.Sound().Calls();
        return static_cast<int>(std::count(calls.begin(), calls.end(), "PlayMusic " + clip + " 1"));
    }
    bool WinLevel() {
        for (int face = 0; face < 2 && State() == StateGameEnum::Game; ++face) {
            finger.SwipeRaisedRows();
            // Waits out the board's turn by its own duration plus a tenth of a second, so a change
            // of that duration does not break the swipe on the second face.
            run.StepSeconds(LevelProgress::HalfWayTurnDurationSec + 0.1);
        }
        return State() == StateGameEnum::Pause && WaitShown<ScreenWin>(2.0);
    }
};

TEST_F(ProgressionFlow, AFreshProfileShowsTheFirstWallpaperWithItsMusicAndTheFirstAvatarOnTheMenu) {
    BootHomeWithProgress(2, 0);
    ASSERT_TRUE(WaitShown<ScreenMenu>());
    EXPECT_EQ(ShownWallpaper(), TypeWallpaperEnum::Wallpaper1);
    EXPECT_EQ(Backdrops().size(), 1u);
    // At least once, not exactly once: the log is not cleared here and may hold an earlier start
    // of the same loop.
    EXPECT_GE(MusicCalls("music_wallpaper1"), 1);
    EXPECT_EQ(ShownAvatar(), AvatarVariantType::Avatar1);
    AvatarController* avatars = AvatarController::Find();
    ASSERT_NE(avatars, nullptr);
    ASSERT_NE(avatars->GetTexture(), nullptr);
    // The menu's portrait shows the avatar camera's live picture.
    const Engine::GameObject* portrait = Tests::Finger::FindActive(Screen<ScreenMenu>()->Owner(), "avatarRawImage");
    ASSERT_NE(portrait, nullptr);
    const Engine::Image* image = portrait->GetComponent<Engine::Image>();
    ASSERT_NE(image, nullptr);
    // Compares the shared pointers themselves, after a cast to the common base type: the portrait
    // must use the very texture the avatar controller hands out, not a copy with equal content.
    EXPECT_EQ(image->GetSprite().texture, std::static_pointer_cast<Engine::Texture>(avatars->GetTexture()));
}

TEST_F(ProgressionFlow, TheMusicAndTheBackdropFollowTheWallpaperAndASecondShowOfTheSameKeepsTheLoop) {
    BootHomeWithProgress(2, 0);
    ASSERT_TRUE(WaitSetUp());
    // Drops the calls of the start, so that the exact list below holds only what the change of
    // wallpaper caused.
    run.Sound().ClearCalls();
    Data().SetCurrentWallpaper(TypeWallpaperEnum::Wallpaper4);
    Game()->UpdateCurrentWallpaper();
    // The old backdrop is destroyed at the frame's safe point, so one frame has to pass before the
    // count of one is meaningful.
    run.Step();
    const std::vector<std::string> expected{"StopAllMusic", "PlayMusic music_wallpaper4 1"};
    // The order matters as much as the content: stopping after playing would silence the new loop.
    EXPECT_EQ(run.Sound().Calls(), expected);
    ASSERT_EQ(Backdrops().size(), 1u) << "the previous backdrop is destroyed";
    EXPECT_EQ(ShownWallpaper(), TypeWallpaperEnum::Wallpaper4);

    // The same wallpaper again: a new backdrop copy, the same loop playing on.
    run.Sound().ClearCalls();
    // Kept only to compare addresses; the object is destroyed by the next update, so it must not
    // be read through this pointer.
    const WallpaperObject* before = Backdrops().front();
    Game()->UpdateCurrentWallpaper();
    run.Step();
    EXPECT_TRUE(run.Sound().Calls().empty());
    ASSERT_EQ(Backdrops().size(), 1u);
    EXPECT_NE(Backdrops().front(), before);
}

TEST_F(ProgressionFlow, AScoreLockedWallpaperUnlocksWithThePaymentThatReachesItsScoreAndNotBefore) {
    // 1 000 points unlock the starry night (Wallpaper3), 5 000 the petals (Wallpaper4).
    BootHomeWithProgress(2, 0, [](DataManager& data) { data.AddScore(995); });
    ASSERT_TRUE(WaitShown<ScreenMenu>());
    EXPECT_FALSE(Data().CheckUnlockWallpaper(TypeWallpaperEnum::Wallpaper3)) << "no score gain, no unlock";
    ASSERT_TRUE(TapWhenReady<ScreenMenu>("playButton"));
    ASSERT_TRUE(WaitForPlay(2.0));
    ASSERT_TRUE(WinLevel());
    // Winning alone leaves the score at 995; only the tap on the next-level button pays.
    EXPECT_FALSE(Data().CheckUnlockWallpaper(TypeWallpaperEnum::Wallpaper3)) << "the reward is not paid yet";
    ScreenWin* win = Screen<ScreenWin>();
    ASSERT_NE(win, nullptr);
    run.StepSeconds(2.2);
    ASSERT_TRUE(win->NextLevelButton() && finger.TapObject(win->NextLevelButton()->Owner()));
    // Starting from 995, a payment of 5 gives 1000 and just reaches the limit, while 4 would leave
    // 999 and the wallpaper locked. This is asserted first, so that a changed reward fails here
    // and not as a missing unlock.
    ASSERT_GE(Data().Score(), 1000) << "the level pays at least 5 points";
    EXPECT_TRUE(Data().CheckUnlockWallpaper(TypeWallpaperEnum::Wallpaper3));
    EXPECT_FALSE(Data().CheckUnlockWallpaper(TypeWallpaperEnum::Wallpaper4));
    const auto& unlocked = Data().PlayerData().UnlockWallpapers;
    // Exactly one entry: the unlock must not be added again if the score rule runs more than once.
    EXPECT_EQ(std::count(unlocked.begin(), unlocked.end(), TypeWallpaperEnum::Wallpaper3), 1);
    EXPECT_EQ(Data().PlayerData().CurrentWallpaper, TypeWallpaperEnum::Wallpaper1) << "an unlock does not change the wallpaper";
}

TEST_F(ProgressionFlow, TheChosenWallpaperAndAvatarAreShownAgainAfterARestart) {
    BootHomeWithProgress(4, 0);
    ASSERT_TRUE(WaitSetUp());
    Data().UnlockWallpaper(TypeWallpaperEnum::Wallpaper5);
    Data().SetCurrentWallpaper(TypeWallpaperEnum::Wallpaper5);
    // Unlocking through the controller also puts the avatar on, as the next check shows; the
    // wallpaper above needs a separate call for that.
    AvatarController::Find()->UnlockAvatar(AvatarVariantType::Avatar7);
    EXPECT_EQ(ShownAvatar(), AvatarVariantType::Avatar7);
    run.StepSeconds(1.5);  // the deferred write
    run.Restart();
    // Emptied before the boot, so that the counts below speak of the new start alone.
    run.Sound().ClearCalls();
    BootHome();
    ASSERT_TRUE(WaitShown<ScreenMenu>());
    EXPECT_EQ(ShownWallpaper(), TypeWallpaperEnum::Wallpaper5);
    EXPECT_GE(MusicCalls("music_wallpaper5"), 1);
    // The saved wallpaper has to be known before the music starts; showing the first one for a
    // moment and then switching would leave a call here.
    EXPECT_EQ(MusicCalls("music_wallpaper1"), 0);
    EXPECT_EQ(ShownAvatar(), AvatarVariantType::Avatar7);
    EXPECT_TRUE(Data().CheckUnlockAvatar(AvatarVariantType::Avatar7));
}

}  // namespace

/*
 * Each test boots the home scene with prepared save data, opens the shop through the menu's button
 * and then presses shop buttons by object name. Results are read from three places that have to
 * agree: the saved player data, the live scene (wallpaper area and avatar model) and the log of
 * sound calls. The fixture's helpers wrap these reads, and OpenShop has to run before Shop() or a
 * tile tap is of use. Tests that loop over cases restart the game at the end of each pass, so the
 * next OpenShop boots again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/progression/AvatarController.h"
#include "game/progression/AvatarModel.h"
#include "game/progression/WallpaperArea.h"
#include "game/ui/screens/home/ScreenMenu.h"
#include "game/ui/screens/home/ScreenShop.h"
#include "tests/game/scenes/ClassicFlowFixture.h"

// The shop played through the real home scene: choosing a wallpaper (it shows and plays at once
// and survives a restart), a locked one's reason, the video unlock, the roulette for coins or a
// video (coins taken once, the wallpaper given whatever the player does meanwhile) and the avatar
// tab's preview.

namespace {

using Common::BaseLogic::UISystem::GameScreen::ScreenShop;
using Common::BaseLogic::UISystem::MenuScreen::ScreenMenu;
using Common::GameLogic::AvatarSystem::AvatarController;
using Common::GameLogic::AvatarSystem::AvatarModel;
using Common::GameLogic::AvatarSystem::AvatarVariantType;
using Common::GameLogic::WallpaperSystem::TypeWallpaperEnum;
using Common::GameLogic::WallpaperSystem::WallpaperArea;

// The shipped table: 1 and 2 free, 3 for 1000 points, 5 and 7 for a video, 6 and 9 for achievements.
constexpr TypeWallpaperEnum Clouds = TypeWallpaperEnum::Wallpaper2;
constexpr TypeWallpaperEnum StarryNight = TypeWallpaperEnum::Wallpaper3;
constexpr TypeWallpaperEnum Waves = TypeWallpaperEnum::Wallpaper5;

// Shown() and ShownAvatar() read the live scene, while Current() and Unlocked() read the player
// data. Tests compare the two sides to catch a choice that is saved but not displayed, or
// displayed but not saved.
class ShopFlow : public Tests::ClassicFlowTest {
protected:
    // A returning player with `money` coins in the open shop.
    void OpenShop(int64_t money, const std::function<void(DataManager&)>& more = {}) {
        // Money is set before `more` runs, so a test's own setup has the last word on the data. An
        // ASSERT_ that fails in this helper returns from OpenShop only, not from the calling test.
        BootHomeWithProgress(2, 0, [&](DataManager& data) {
            data.SetMoney(money);
            if (more) more(data);
        });
        ASSERT_TRUE(WaitShown<ScreenMenu>());
        ASSERT_TRUE(TapWhenReady<ScreenMenu>("shopButton"));
        ASSERT_TRUE(WaitShown<ScreenShop>());
    }
    ScreenShop* Shop() { return Screen<ScreenShop>(); }
    std::string Tile(TypeWallpaperEnum type) { return "selectWallpaperButton" + std::to_string(static_cast<int>(type)); }
    bool TapTile(TypeWallpaperEnum type) { return TapWhenReady<ScreenShop>(Tile(type)); }
    std::optional<TypeWallpaperEnum> Shown() { return WallpaperArea::Find() ? WallpaperArea::Find()->ShownType() : std::nullopt; }
    TypeWallpaperEnum Current() { return Data().PlayerData().CurrentWallpaper; }
    // Returned by value, so a list taken before a purchase stays as it was and can be compared
    // with the list afterwards.
    std::vector<TypeWallpaperEnum> Unlocked() { return Data().PlayerData().UnlockWallpapers; }
    // Matches the start of each logged call, so whatever the log writes after the clip name
    // doesn't matter. The count runs from the last ClearCalls().
    int CountMusic(const std::string& clip) {
        const auto& calls = run.Sound().Calls();
        return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const std::string& c) { return c.rfind("PlayMusic " + clip, 0) == 0; }));
    }
    // Every wallpaper but `except` unlocked.
    static void UnlockAllBut(DataManager& data, std::vector<TypeWallpaperEnum> except) {
        for (int32_t t = 0; t < Common::GameLogic::WallpaperSystem::TypeWallpaperCount; ++t)
            if (std::find(except.begin(), except.end(), static_cast<TypeWallpaperEnum>(t)) == except.end()) data.UnlockWallpaper(static_cast<TypeWallpaperEnum>(t));
    }
    // Goes from the controller to its model to the part on show, and gives nullopt if one of them
    // is absent. An empty optional never equals an avatar type, so a missing model fails the
    // expectation instead of crashing the test.
    std::optional<AvatarVariantType> ShownAvatar() {
        const AvatarController* controller = AvatarController::Find();
        const AvatarModel* model = controller ? controller->Owner().GetComponentInChildren<AvatarModel>() : nullptr;
        const auto* part = model ? model->ShownPart() : nullptr;
        return part ? std::optional(part->AvatarVariant()) : std::nullopt;
    }
};

TEST_F(ShopFlow, ChoosingAnAvailableWallpaperShowsAndPlaysItAtOnceAndKeepsItAcrossARestart) {
    OpenShop(0);
    // Drops the music calls logged while booting, so the count of 1 below covers the tap alone.
    run.Sound().ClearCalls();
    ASSERT_TRUE(TapTile(Clouds));
    run.Step(2);
    EXPECT_EQ(Current(), Clouds);
    EXPECT_EQ(Shown(), Clouds) << "the backdrop behind the shop changes at once";
    EXPECT_EQ(CountMusic("music_wallpaper2"), 1) << "with its music";
    // A locked one only tells why.
    ASSERT_TRUE(TapTile(StarryNight));
    EXPECT_EQ(Current(), Clouds);
    EXPECT_NE(Shop()->LockReasonText().find("1000"), std::string::npos) << Shop()->LockReasonText();
    ASSERT_TRUE(TapWhenReady<ScreenShop>("closeButton"));
    ASSERT_TRUE(WaitShown<ScreenMenu>());
    run.Restart();
    // No progress is prepared this time, so the wallpaper shown has to come from what the first
    // run saved.
    BootHome();
    ASSERT_TRUE(WaitShown<ScreenMenu>());
    EXPECT_EQ(Shown(), Clouds) << "the wallpaper survives a restart";
}

TEST_F(ShopFlow, AVideoUnlocksTheChosenWallpaperOnlyWhenWatchedToTheEnd) {
    OpenShop(0);
    ASSERT_TRUE(TapTile(Waves));
    // No ad network in the scene: the video fails and nothing changes.
    ASSERT_TRUE(TapWhenReady<ScreenShop>("lockAdsPanelButton"));
    EXPECT_FALSE(Data().CheckUnlockWallpaper(Waves));
    int videos = 0;
    // The provider reports success synchronously through its first callback. The second tap needs
    // no new tile tap, because Waves is still the selected wallpaper.
    RewardedVideo::SetProvider([&](auto onSuccess, auto, auto) {
        ++videos;
        onSuccess();
    });
    ASSERT_TRUE(TapWhenReady<ScreenShop>("lockAdsPanelButton"));
    run.Step(2);
    EXPECT_EQ(videos, 1);
    EXPECT_TRUE(Data().CheckUnlockWallpaper(Waves));
    EXPECT_EQ(Current(), Waves) << "and makes it current";
    EXPECT_EQ(Shown(), Waves);
}

TEST_F(ShopFlow, TheRouletteTakesTheCoinsOnceAndGivesTheWallpaperEvenWhenTheShopClosesMidSpin) {
    struct Case {
        const char* what;
        bool closeMidSpin;
    };
    for (const Case& c : {Case{"watched to its end", false}, Case{"shop closed mid-spin", true}}) {
        SCOPED_TRACE(c.what);
        OpenShop(1200);
        const auto before = Unlocked();
        run.Sound().ClearCalls();
        ASSERT_TRUE(TapWhenReady<ScreenShop>("currencyPurchaseButton"));
        // 1200 - 500 = 700, which would still pay for another spin. The repeated press below is
        // therefore refused because the roulette is running, not for lack of coins.
        EXPECT_EQ(Data().Money(), 700) << "500 coins";
        ASSERT_TRUE(Shop()->IsRouletteRunning());
        ASSERT_TRUE(Shop()->WallpaperToUnlock());
        // The prize is copied while the spin runs, so the later checks don't depend on the shop
        // still holding it.
        const TypeWallpaperEnum won = *Shop()->WallpaperToUnlock();
        EXPECT_TRUE(Data().CheckUnlockWallpaper(won)) << "saved as won before the animation";
        EXPECT_EQ(std::find(before.begin(), before.end(), won), before.end()) << "a wallpaper that was locked";
        // Pressing again while it spins starts nothing and takes nothing.
        Shop()->OnCurrencyPurchaseButtonClicked();
        // Both handlers are called directly, so the guard has to be in them and not just in the
        // buttons' state.
        Shop()->OnAdPurchaseButtonClicked();
        EXPECT_EQ(Data().Money(), 700);
        if (c.closeMidSpin) {
            run.StepSeconds(0.5);
            ASSERT_TRUE(TapWhenReady<ScreenShop>("closeButton"));
            run.Step(2);
        } else {
            EXPECT_TRUE(StepUntil([this] { return !Shop()->IsRouletteRunning(); }, 6.0));
        }
        // Read in both cases, so closing the shop has to end the spin as well as hide the screen.
        EXPECT_FALSE(Shop()->IsRouletteRunning());
        EXPECT_EQ(Current(), won) << "the won wallpaper is the current one";
        EXPECT_EQ(Shown(), won);
        // Enum values start at zero and clip names at one: Wallpaper2 has the value 1 and plays
        // music_wallpaper2.
        EXPECT_EQ(CountMusic("music_wallpaper" + std::to_string(static_cast<int>(won) + 1)), 1) << "its music plays";
        EXPECT_EQ(Unlocked().size(), before.size() + 1) << "one wallpaper";
        EXPECT_EQ(Data().Money(), 700) << "paid once";
        run.Restart();
    }
}

TEST_F(ShopFlow, TheRouletteTakesNoCoinsWhenItCannotGiveAWallpaper) {
    struct Case {
        const char* what;
        int64_t money;
        std::vector<TypeWallpaperEnum> locked;
    };
    // 499 is one coin below the price, with two wallpapers still to win. In the second case the
    // empty list makes UnlockAllBut unlock everything, so 5000 coins can't buy anything.
    const std::vector<Case> cases = {
        {"too few coins", 499, {StarryNight, Waves}},
        {"nothing left to win", 5000, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenShop(c.money, [&](DataManager& data) { UnlockAllBut(data, c.locked); });
        const auto before = Unlocked();
        Engine::Button* buy = Tests::Finger::FindActive(Shop()->Owner(), "currencyPurchaseButton")->GetComponent<Engine::Button>();
        EXPECT_FALSE(buy->Interactable());
        Shop()->OnCurrencyPurchaseButtonClicked();  // the press that slips past a stale button state
        run.Step(2);
        EXPECT_EQ(Data().Money(), c.money);
        EXPECT_EQ(Unlocked(), before);
        EXPECT_FALSE(Shop()->IsRouletteRunning());
        run.Restart();
    }
}

TEST_F(ShopFlow, ARouletteForAVideoWithOneWallpaperLeftGoesStraightToIt) {
    // With no coins and only Waves locked, the video is the sole way to pay and the prize is known
    // in advance, so the test needs no control over chance.
    OpenShop(0, [](DataManager& data) { UnlockAllBut(data, {Waves}); });
    RewardedVideo::SetProvider([](auto onSuccess, auto, auto) { onSuccess(); });
    ASSERT_TRUE(TapWhenReady<ScreenShop>("adPurchaseButton"));
    EXPECT_EQ(Shop()->WallpaperToUnlock(), Waves);
    EXPECT_TRUE(Data().CheckUnlockWallpaper(Waves));
    EXPECT_TRUE(StepUntil([this] { return !Shop()->IsRouletteRunning(); }, 2.0)) << "one step: the unlock effect alone";
    EXPECT_EQ(Current(), Waves);
    EXPECT_EQ(Data().Money(), 0);
}

TEST_F(ShopFlow, ALockedAvatarIsPreviewedWithItsWayToWinItAndClosingPutsTheSavedOneBack) {
    OpenShop(0);
    // Taken before the preview, as the reference for both later checks: the data must not change,
    // and the model must return to it.
    const AvatarVariantType saved = Data().PlayerData().AvatarData.CurrentAvatarType;
    ASSERT_TRUE(TapWhenReady<ScreenShop>("avatarsButton"));
    run.StepSeconds(0.3);
    ASSERT_TRUE(TapWhenReady<ScreenShop>("selectAvatarButton5"));
    // Button numbers start at zero, so selectAvatarButton5 stands for Avatar6.
    EXPECT_EQ(ShownAvatar(), AvatarVariantType::Avatar6) << "previewed on the live model";
    EXPECT_TRUE(Tests::Finger::FindActive(Shop()->Owner(), "lockDailyQuestPanel")) << "the way to win it";
    EXPECT_EQ(Data().PlayerData().AvatarData.CurrentAvatarType, saved) << "not worn";
    ASSERT_TRUE(TapWhenReady<ScreenShop>("closeButton"));
    // Reads the model through AvatarController and not through the shop, so it still works once
    // the shop is closed.
    EXPECT_EQ(ShownAvatar(), saved);
}

}  // namespace

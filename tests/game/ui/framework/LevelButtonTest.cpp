/*
 * Presses a level tile through simulated pointer input and checks whether it plays its level or
 * asks for a rewarded video first. The fixture builds the tile, replaces the video provider and
 * the sound service with test doubles, and records results in played, unlocked and videoRequests.
 * Init hands the tile its data and callbacks, Press sends a down and an up, and the provider ends
 * the request as videoEnd dictates. Provider, sound service and toast history are global, so the
 * fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/input/PointerInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/localization/QLocalizationManager.h"
#include "game/modes/classic/FreeLevelData.h"
#include "game/services/RewardedVideo.h"
#include "game/ui/framework/LevelButton.h"
#include "game/util/ToastMessage.h"
#include "platform/sound/NullSoundService.h"
#include "tests/support/TestRuntime.h"

namespace {

using Common::BaseLogic::Managers::AdsSystem::RewardedVideo;
using Common::BaseLogic::UISystem::GameScreen::GUIElements::LevelButton;
using Common::GameLogic::DefaultMode::LevelSystem::FidgetTypeEnum;
using Common::GameLogic::DefaultMode::LevelSystem::FreeLevelData;

enum class VideoEnd { Success, Failed, Skipped, Pending };

// A 200x200 tile at x 100..300, y 100..300 whose press button covers it; the video provider
// ends every request as `videoEnd` says (Pending keeps the callbacks for later).
class LevelButtonTest : public ::testing::Test {
protected:
    LevelButtonTest() {
        Platform::ISoundService::Install(&sound);
        ToastMessage::ClearHistory();
        // The lambda captures this, so it must not outlive the fixture; the destructor replaces it
        // with an empty provider.
        RewardedVideo::SetProvider([this](RewardedVideo::Callback ok, RewardedVideo::Callback failed, RewardedVideo::Callback skipped) {
            ++videoRequests;
            switch (videoEnd) {
                case VideoEnd::Success: ok(); break;
                case VideoEnd::Failed: failed(); break;
                case VideoEnd::Skipped: skipped(); break;
                // Keeps just the success callback, which a test can call later to imitate a video
                // that ends after something else has happened.
                case VideoEnd::Pending: pendingSuccess = ok; break;
            }
        });
        tileObject = t.World().CreateUiObject("Tile");
        tileObject->GetRectTransform()->Place({0, 0}, {100, 100}, {200, 200}, {0, 0});
        Engine::GameObject* press = tileObject->CreateUiChild("selectButton");
        press->GetRectTransform()->Stretch();
        press->AddComponent<Engine::Image>();
        press->AddComponent<Engine::Button>();
        back = &press->CreateUiChild("backImage")->AddComponent<Engine::Image>();
        // The pictures lie over the button, so their raycasts are switched off to let the press
        // reach it.
        back->SetRaycastTarget(false);
        Engine::GameObject* iconObject = press->CreateUiChild("iconImage");
        icon = &iconObject->AddComponent<Engine::Image>();
        icon->SetRaycastTarget(false);
        glyph = &iconObject->CreateUiChild("glyph")->AddComponent<Engine::Label>();
        badge = press->CreateUiChild("adsImage");
        // Added after its parts, so they already exist when the tile wakes. The last test covers
        // the opposite order.
        tile = &tileObject->AddComponent<LevelButton>();
        t.Step();
    }
    ~LevelButtonTest() override {
        RewardedVideo::SetProvider({});
        // The installed service is a member of this fixture, so the global pointer is cleared
        // before that member is destroyed.
        Platform::ISoundService::Install(nullptr);
        ToastMessage::ClearHistory();
    }

    // Can be called repeatedly on the same tile. Pictures come from iconPicture and backPicture,
    // so a test sets those first. The unlock callback also fills unlockedSet, which the check
    // reads, so a tile unlocked by a video reports itself open afterwards. Without withCheck the
    // tile gets an empty function.
    void Init(int32_t index, bool adsLock, bool withCheck = true) {
        FreeLevelData data(index, FidgetTypeEnum::Fidget1, 1.0f, adsLock);
        data.SetSprites(iconPicture, backPicture, "");
        tile->Init(
            data, [this](int32_t i) { played.push_back(i); },
            [this](int32_t i) {
                unlocked.push_back(i);
                unlockedSet.insert(i);
            },
            withCheck ? std::function<bool(int32_t)>([this](int32_t i) { return unlockedSet.count(i) > 0; }) : std::function<bool(int32_t)>());
    }
    // The point (200, 200) is the centre of the tile. Down and up land on the same spot, which
    // makes a click.
    void Press() {
        t.SendPointer(Engine::PointerInput::Phase::Down, {200, 200});
        t.SendPointer(Engine::PointerInput::Phase::Up, {200, 200});
    }
    // Empty when no toast has been shown, so a comparison fails cleanly instead of reading the
    // back of an empty list.
    std::string LastToast() const { return ToastMessage::History().empty() ? "" : ToastMessage::History().back().message; }

    Tests::TestRuntime t;
    Platform::NullSoundService sound;
    Engine::GameObject* tileObject = nullptr;
    Engine::Image* back = nullptr;
    Engine::Image* icon = nullptr;
    Engine::Label* glyph = nullptr;
    Engine::GameObject* badge = nullptr;
    LevelButton* tile = nullptr;
    std::string iconPicture, backPicture;
    VideoEnd videoEnd = VideoEnd::Success;
    int videoRequests = 0;
    RewardedVideo::Callback pendingSuccess;
    std::vector<int32_t> played, unlocked;
    std::set<int32_t> unlockedSet;
};

TEST_F(LevelButtonTest, AnOpenTilePlaysItsLevelWithAClick) {
    Init(6, false);
    EXPECT_FALSE(tile->IsLock());
    EXPECT_FALSE(badge->ActiveSelf());
    EXPECT_EQ(tile->IndexLevel(), 6);
    Press();
    EXPECT_EQ(played, (std::vector<int32_t>{6}));
    EXPECT_EQ(videoRequests, 0);
    // The whole call list is compared, so a second click or another sound would fail too.
    EXPECT_EQ(sound.Calls(), (std::vector<std::string>{"PlaySound click"}));
}

TEST_F(LevelButtonTest, ALockedTileStartsNothingAndAWatchedVideoUnlocksIt) {
    Init(3, true);
    ASSERT_TRUE(tile->IsLock());
    EXPECT_TRUE(badge->ActiveSelf());
    Press();
    EXPECT_TRUE(played.empty());
    // The provider answers inside the press itself, so the unlock results can be checked without
    // stepping a frame.
    EXPECT_EQ(videoRequests, 1);
    EXPECT_EQ(unlocked, (std::vector<int32_t>{3}));
    EXPECT_FALSE(tile->IsLock());
    EXPECT_FALSE(badge->ActiveSelf());
    EXPECT_EQ(sound.Calls(), (std::vector<std::string>{"PlaySound click"}));
    Press();  // now it plays
    EXPECT_EQ(played, (std::vector<int32_t>{3}));
    // Still 1: the second press goes straight to the level and asks for no further video.
    EXPECT_EQ(videoRequests, 1);
}

TEST_F(LevelButtonTest, AVideoThatDoesNotFinishKeepsTheLockAndSaysWhy) {
    struct Case {
        VideoEnd end;
        const char* key;
    };
    // Both endings run on the same tile, and Init locks it again for the second. The toast history
    // is not cleared between them, which the comparison after the loop relies on.
    for (const Case c : {Case{VideoEnd::Failed, "video_failed"}, Case{VideoEnd::Skipped, "video_skipped"}}) {
        videoEnd = c.end;
        Init(4, true);
        Press();
        const std::string expected = QTools::QLocalizationManager::Instance().GetLocalText(c.key);
        // Guards the next check: with an empty text, a missing toast would compare equal to it.
        EXPECT_FALSE(expected.empty()) << c.key;
        EXPECT_EQ(LastToast(), expected) << c.key;
        EXPECT_TRUE(tile->IsLock());
        EXPECT_TRUE(badge->ActiveSelf());
        EXPECT_TRUE(unlocked.empty());
        EXPECT_TRUE(played.empty());
    }
    // The constructor emptied the history, so entries 0 and 1 are the failed and the skipped
    // message, and the player must be able to tell them apart.
    EXPECT_NE(ToastMessage::History()[0].message, ToastMessage::History()[1].message);
}

TEST_F(LevelButtonTest, WithoutAVideoProviderThePressFailsVisibly) {
    // Removes the provider the fixture installed, so the request has nobody to answer it and must
    // end as a failure.
    RewardedVideo::SetProvider({});
    Init(2, true);
    Press();
    EXPECT_EQ(LastToast(), QTools::QLocalizationManager::Instance().GetLocalText("video_failed"));
    EXPECT_TRUE(tile->IsLock());
}

TEST_F(LevelButtonTest, LockFollowsTheCheck) {
    struct Case {
        bool adsLock;
        bool withCheck;
        bool alreadyUnlocked;
        bool locked;
    };
    const Case cases[] = {
        {false, true, false, false},  // not a video level
        {true, true, false, true},
        {true, true, true, false},    // unlocked in an earlier session
        {true, false, true, true},    // nobody can say it is open: locked
    };
    for (const Case& c : cases) {
        // Cleared for each row, since a 9 left by an earlier row would open the tile. The third
        // row differs from the second just by that 9, and its expected lock flips from true to
        // false.
        unlockedSet.clear();
        if (c.alreadyUnlocked) unlockedSet.insert(9);
        Init(9, c.adsLock, c.withCheck);
        EXPECT_EQ(tile->IsLock(), c.locked) << c.adsLock << c.withCheck << c.alreadyUnlocked;
        EXPECT_EQ(badge->ActiveSelf(), c.locked);
    }
}

TEST_F(LevelButtonTest, AVideoEndingAfterTheTileIsGoneTouchesNothing) {
    videoEnd = VideoEnd::Pending;
    Init(5, true);
    Press();
    // Proves that the press reached the provider and a callback was kept; calling an empty
    // std::function below would throw.
    ASSERT_TRUE(pendingSuccess);
    t.World().Destroy(tileObject);
    // The step lets the destruction take effect before the late callback arrives.
    t.Step();
    pendingSuccess();
    EXPECT_TRUE(unlocked.empty());
}

TEST_F(LevelButtonTest, PicturesAreColoursOrIconsAndBindingFindsTheParts) {
    EXPECT_EQ(tile->IconImage(), icon);
    EXPECT_EQ(tile->BackImage(), back);
    EXPECT_EQ(tile->AdsImage(), badge);
    ASSERT_NE(tile->SelectButton(), nullptr);

    const Engine::Color authored = back->GetColor();
    iconPicture = "star";
    // Read as red, green, blue, alpha: ff is 255 and gives 1.0, 80 is 128 and gives about 0.502,
    // 00 gives 0. Hence the same expected value for green and alpha.
    backPicture = "#ff800080";
    Init(0, false);
    EXPECT_EQ(glyph->Text().empty(), false);
    const Engine::Color tinted = back->GetColor();
    EXPECT_FLOAT_EQ(tinted.r, 1.0f);
    EXPECT_NEAR(tinted.g, 128.0f / 255.0f, 1e-5f);
    EXPECT_FLOAT_EQ(tinted.b, 0.0f);
    EXPECT_NEAR(tinted.a, 128.0f / 255.0f, 1e-5f);

    // Puts the original colour back, so that the next Init can be seen to leave it alone when the
    // picture text is not recognised.
    back->SetColor(authored);
    backPicture = "not-a-picture";
    Init(0, false);
    EXPECT_EQ(back->GetColor(), authored);

    // Init twice hooks the press once.
    Press();
    // Init ran twice above; had each call added its own handler, one press would play the level
    // twice.
    EXPECT_EQ(played.size(), 1u);
}

TEST_F(LevelButtonTest, ATileMadeInCodeFindsPartsAddedAfterIt) {
    // back, icon and glyph belonged to this tile and are not reassigned below, so the test uses
    // just the new tile and badge.
    t.World().Destroy(tileObject);
    t.Step();
    Engine::GameObject* late = t.World().CreateUiObject("LateTile");
    late->GetRectTransform()->Place({0, 0}, {100, 100}, {200, 200}, {0, 0});
    tile = &late->AddComponent<LevelButton>();  // wakes before it has any parts
    Engine::GameObject* press = late->CreateUiChild("selectButton");
    press->GetRectTransform()->Stretch();
    press->AddComponent<Engine::Image>();
    press->AddComponent<Engine::Button>();
    badge = press->CreateUiChild("adsImage");
    // The tile had no children when it woke, so by this call it must find the button and the badge
    // that were added since.
    Init(1, true);
    EXPECT_NE(tile->SelectButton(), nullptr);
    EXPECT_TRUE(badge->ActiveSelf());
    Press();
    EXPECT_EQ(unlocked, (std::vector<int32_t>{1}));
    EXPECT_FALSE(badge->ActiveSelf());
}

}  // namespace

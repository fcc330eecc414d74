/*
 * Checks the choice, preview, unlocking and purchase by video of avatars, along with the shop
 * list, the generated pictures and the blink curve. The fixture first loads the data manager; Make
 * then builds a model with chosen variants and a controller whose Init shows the variant stored in
 * the save. Tests change the save through DataManager or the controller and compare three things:
 * the saved variant, the part the model says it shows, and the objects that are really active. The
 * video provider is shared by all tests, so the fixture clears it at the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Texture.h"
#include "game/data/DataManager.h"
#include "game/progression/AvatarBuilder.h"
#include "game/progression/AvatarController.h"
#include "game/progression/AvatarIdle.h"
#include "game/progression/AvatarPictures.h"
#include "game/progression/AvatarShopConfig.h"
#include "game/services/RewardedVideo.h"
#include "tests/support/GameRun.h"

using namespace Common::GameLogic::AvatarSystem;
using Common::BaseLogic::Managers::AdsSystem::RewardedVideo;
using Common::BaseLogic::Managers::DataSystem::DataManager;

namespace {

// A model of only some variants under a controller, over a loaded data manager.
class AvatarControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The first access starts the data manager and the two frames let it finish loading.
        // Without them a test would change data that is not loaded yet.
        DataManager::Instance();
        run.Step(2);
        ASSERT_TRUE(DataManager::Instance().IsLoaded());
    }
    // Removes the provider because one set by a test may capture that test's local variables by
    // reference.
    ~AvatarControllerTest() override { RewardedVideo::SetProvider({}); }

    // Builds a model holding parts only for the listed variants, so a test can ask for one that
    // has no part. The save must be prepared beforehand, as Init reads the current variant from
    // it.
    AvatarController& Make(std::initializer_list<AvatarVariantType> modelled, AvatarShopConfig config = AvatarShopConfig::Default()) {
        Engine::GameObject* root = run.World().CreateObject("Avatars");
        auto& model = root->AddComponent<AvatarModel>();
        std::vector<AvatarModel::AvatarPart> parts;
        for (AvatarVariantType v : modelled) parts.push_back(AvatarBuilder::Build(*root, v));
        model.SetParts(std::move(parts));
        auto& controller = root->AddComponent<AvatarController>();
        // The model gets its parts before the controller is given the scene and initialised, since
        // Init already shows a part.
        controller.SetScene(&model, nullptr, nullptr);
        controller.Init(std::move(config));
        _model = &model;
        return controller;
    }
    // Gives the variant the model believes it is showing, or nothing when there is no model or no
    // shown part.
    std::optional<AvatarVariantType> Shown() const {
        const AvatarModel::AvatarPart* part = _model ? _model->ShownPart() : nullptr;
        if (!part) return std::nullopt;
        return part->AvatarVariant();
    }
    // Which variants' main objects are active.
    std::set<AvatarVariantType> Visible() const {
        // Looks at the objects themselves instead of the model's own record, so two variants
        // active at once would be noticed. Make must have been called first.
        std::set<AvatarVariantType> visible;
        for (const auto& part : _model->AvatarParts())
            if (part.MainTransform() && part.MainTransform()->ActiveSelf()) visible.insert(part.AvatarVariant());
        return visible;
    }
    // Installs a video that ends at once, within the request itself: finished calls the first
    // callback, otherwise the second. The third is not used. The flag is captured by value because
    // the provider outlives this call.
    static void ScriptVideo(bool finished) {
        RewardedVideo::SetProvider([finished](RewardedVideo::Callback ok, RewardedVideo::Callback failed, RewardedVideo::Callback) {
            if (finished && ok) ok();
            if (!finished && failed) failed();
        });
    }

    Tests::GameRun run;
    AvatarModel* _model = nullptr;
};

TEST_F(AvatarControllerTest, InitShowsTheSavedVariantAndSetAvatarPreviewsWithoutSaving) {
    DataManager::Instance().UnlockAvatar(AvatarVariantType::Avatar3);
    DataManager::Instance().SetCurrentAvatar(AvatarVariantType::Avatar3);
    AvatarController& c = Make({AvatarVariantType::Avatar1, AvatarVariantType::Avatar3, AvatarVariantType::Avatar5});
    EXPECT_EQ(Shown(), AvatarVariantType::Avatar3);
    EXPECT_EQ(Visible(), std::set<AvatarVariantType>{AvatarVariantType::Avatar3});
    // Avatar5 is still locked here, and a preview shows it all the same while the saved choice
    // stays on Avatar3.
    c.SetAvatar(AvatarVariantType::Avatar5);
    EXPECT_EQ(Visible(), std::set<AvatarVariantType>{AvatarVariantType::Avatar5});
    EXPECT_TRUE(c.IsCurrentAvatarType(AvatarVariantType::Avatar3)) << "a preview saves nothing";
    c.SetCurrentAvatar(AvatarVariantType::Avatar1);
    EXPECT_EQ(c.GetCurrentAvatarType(), AvatarVariantType::Avatar1);
    EXPECT_EQ(Visible(), std::set<AvatarVariantType>{AvatarVariantType::Avatar1});
}

TEST_F(AvatarControllerTest, AVariantWithoutAModelPartLeavesThePreviousOneVisible) {
    AvatarController& c = Make({AvatarVariantType::Avatar1, AvatarVariantType::Avatar2});
    c.SetAvatar(AvatarVariantType::Avatar2);
    // Avatar9 has no part in this model. The request must not hide Avatar2, or the player would
    // see no avatar.
    c.SetAvatar(AvatarVariantType::Avatar9);
    EXPECT_EQ(Visible(), std::set<AvatarVariantType>{AvatarVariantType::Avatar2});
    EXPECT_EQ(Shown(), AvatarVariantType::Avatar2);
}

TEST_F(AvatarControllerTest, TheRandomUnlockTakesOnlyLockedVariantsAndFallsBackToTheFirstWhenNoneIsLeft) {
    struct Case {
        const char* name;
        std::vector<AvatarVariantType> locked;
    } cases[] = {
        {"one left", {AvatarVariantType::Avatar8}},
        {"two left", {AvatarVariantType::Avatar4, AvatarVariantType::Avatar12}},
        {"none left", {}},
    };
    for (const Case& k : cases) {
        // Each case starts from a restarted game, so the data manager is fetched and loaded again
        // and unlocks do not carry over.
        run.Restart();
        DataManager::Instance();
        run.Step(2);
        DataManager& data = DataManager::Instance();
        data.GetCurrentData().PlayerData.AvatarData.UnlockAvatarTypes = {AvatarVariantType::Avatar1};
        // Starts at 1 because Avatar1 is already in the list, and unlocks everything the case does
        // not name as locked.
        for (int32_t i = 1; i < AvatarVariantCount; ++i) {
            const auto v = static_cast<AvatarVariantType>(i);
            if (std::find(k.locked.begin(), k.locked.end(), v) == k.locked.end()) data.UnlockAvatar(v);
        }
        // Avatar2 is current before the draw, so winning Avatar1 in the "none left" case is a
        // visible change.
        data.SetCurrentAvatar(AvatarVariantType::Avatar2);
        AvatarController& c = Make({AvatarVariantType::Avatar1, AvatarVariantType::Avatar2});
        const size_t before = data.PlayerData().AvatarData.UnlockAvatarTypes.size();
        const AvatarVariantType won = c.UnlockAvatar();
        if (k.locked.empty()) {
            EXPECT_EQ(won, AvatarVariantType::Avatar1) << k.name;
            EXPECT_EQ(data.PlayerData().AvatarData.UnlockAvatarTypes.size(), before) << k.name << ": nothing new";
            EXPECT_TRUE(c.IsUnlockAllAvatar()) << k.name;
        } else {
            EXPECT_NE(std::find(k.locked.begin(), k.locked.end(), won), k.locked.end()) << k.name;
            EXPECT_EQ(data.PlayerData().AvatarData.UnlockAvatarTypes.size(), before + 1) << k.name;
            // The draw takes one variant, so everything is unlocked afterwards only if exactly one
            // was left.
            EXPECT_EQ(c.IsUnlockAllAvatar(), k.locked.size() == 1) << k.name;
        }
        EXPECT_TRUE(c.IsUnlockAvatar(won)) << k.name;
        EXPECT_EQ(c.GetCurrentAvatarType(), won) << k.name << ": the won variant becomes current";
    }
}

TEST_F(AvatarControllerTest, AVideoUnlocksOnlyWhenWatchedToTheEndEvenIfTheSceneIsGoneByThen) {
    AvatarController& c = Make({AvatarVariantType::Avatar1, AvatarVariantType::Avatar6});
    // An unfinished video must change neither the unlocked list nor the current variant.
    ScriptVideo(false);
    c.BuAvatarForAds(AvatarVariantType::Avatar6);
    EXPECT_FALSE(c.IsUnlockAvatar(AvatarVariantType::Avatar6));
    EXPECT_EQ(c.GetCurrentAvatarType(), AvatarVariantType::Avatar1);

    ScriptVideo(true);
    c.BuAvatarForAds(AvatarVariantType::Avatar6);
    EXPECT_TRUE(c.IsUnlockAvatar(AvatarVariantType::Avatar6));
    EXPECT_EQ(c.GetCurrentAvatarType(), AvatarVariantType::Avatar6);
    EXPECT_EQ(Shown(), AvatarVariantType::Avatar6);

    // A video that ends after the controller is destroyed still pays, into the save.
    RewardedVideo::Callback pending;
    // Keeps the success callback instead of calling it, which leaves the video running while the
    // controller goes away.
    RewardedVideo::SetProvider([&pending](RewardedVideo::Callback ok, RewardedVideo::Callback, RewardedVideo::Callback) { pending = ok; });
    c.BuAvatarForAds(AvatarVariantType::Avatar9);
    run.World().Destroy(&c.Owner());
    run.Step();
    ASSERT_TRUE(pending);
    // The controller is gone by now, so the callback may not touch it and has to reach the save
    // through the data manager.
    pending();
    EXPECT_TRUE(DataManager::Instance().CheckUnlockAvatar(AvatarVariantType::Avatar9));
    EXPECT_EQ(DataManager::Instance().PlayerData().AvatarData.CurrentAvatarType, AvatarVariantType::Avatar9);
}

TEST_F(AvatarControllerTest, ShopLookupsFindTheFirstEntryAndAnEmptyShopCountsAsAllUnlocked) {
    AvatarController& c = Make({AvatarVariantType::Avatar1});
    ASSERT_NE(c.GetShopItemData(AvatarVariantType::Avatar4), nullptr);
    EXPECT_TRUE(c.GetShopItemData(AvatarVariantType::Avatar4)->IsVip());
    EXPECT_FALSE(c.GetShopItemData(AvatarVariantType::Avatar1)->IsVip());
    // The shop hands out the same picture object as AvatarPictures, not a copy with equal pixels.
    EXPECT_EQ(c.GetAvatarSprite(AvatarVariantType::Avatar4), AvatarPictures::Icon(AvatarVariantType::Avatar4));
    EXPECT_FALSE(c.IsUnlockAllAvatar());
    // With no entries there is nothing left to unlock, so the answer is true, and lookups find
    // neither an item nor a picture.
    c.Init(AvatarShopConfig());
    EXPECT_TRUE(c.IsUnlockAllAvatar());
    EXPECT_EQ(c.GetShopItemData(AvatarVariantType::Avatar4), nullptr);
    EXPECT_EQ(c.GetAvatarSprite(AvatarVariantType::Avatar4), nullptr);
}

TEST(AvatarShopConfigTest, TheShippedShopListsEveryVariantOnceWithTheFirstFree) {
    AvatarShopConfig config = AvatarShopConfig::Load(Engine::Resources(POPBOARD_CONTENT_DIR));
    // The count, together with the size of the set below, proves that each variant is listed
    // exactly once.
    ASSERT_EQ(config.ShopItemDataset().size(), static_cast<size_t>(AvatarVariantCount));
    std::set<AvatarVariantType> seen;
    for (const AvatarItemData& item : config.ShopItemDataset()) {
        seen.insert(item.AvatarVariantType());
        EXPECT_EQ(item.IsVip(), item.AvatarVariantType() != AvatarVariantType::Avatar1);
        ASSERT_NE(item.IconSprite(), nullptr);
    }
    EXPECT_EQ(seen.size(), static_cast<size_t>(AvatarVariantCount));
    // Refused are a root that is not an object, a variant number past the last one (they start at
    // 0, so Avatar12 is 11), a variant listed twice, and a VIP flag that is not a boolean.
    const char* refused[] = {
        R"([])",
        R"({"_shopItemDataset": [{"_avatarVariantType": 12}]})",
        R"({"_shopItemDataset": [{"_avatarVariantType": 1}, {"_avatarVariantType": 1}]})",
        R"({"_shopItemDataset": [{"_avatarVariantType": 1, "_isVip": "yes"}]})",
    };
    for (const char* text : refused) {
        AvatarShopConfig out;
        std::string error;
        EXPECT_FALSE(AvatarShopConfig::Parse(text, out, error)) << text;
        EXPECT_FALSE(error.empty());
    }
}

TEST(AvatarPicturesTest, EveryVariantLooksDifferentFromEveryOther) {
    for (int32_t i = 0; i < AvatarVariantCount; ++i) {
        const auto a = AvatarPictures::Icon(static_cast<AvatarVariantType>(i));
        ASSERT_NE(a, nullptr);
        // Transparent around the creature, opaque in its middle.
        EXPECT_EQ(a->Pixels()[3], 0) << i;
        // Pixels have four bytes with alpha last. For a 64 by 64 picture the middle one is (32 *
        // 64 + 32) * 4 + 3 = 8323.
        EXPECT_EQ(a->Pixels()[(static_cast<size_t>(a->Height() / 2) * a->Width() + a->Width() / 2) * 4 + 3], 255) << i;
        // Compares with earlier variants only, so each pair is checked once.
        for (int32_t j = 0; j < i; ++j) {
            const auto b = AvatarPictures::Icon(static_cast<AvatarVariantType>(j));
            double diff = 0;
            // Sums the differences byte by byte using the first picture's size, so all pictures
            // need the same dimensions.
            for (size_t k = 0; k < a->Pixels().size(); ++k) diff += std::abs(int(a->Pixels()[k]) - int(b->Pixels()[k]));
            // The average difference must exceed 6 out of 255 per byte, alpha included. The
            // transparent area they share lowers it, so the creatures themselves have to differ by
            // more.
            EXPECT_GT(diff / static_cast<double>(a->Pixels().size()), 6.0) << "avatar " << i + 1 << " looks like avatar " << j + 1;
        }
    }
}

TEST(AvatarIdleTest, ABlinkClosesTheEyesOnceAndOpensThemAgain) {
    EXPECT_EQ(AvatarIdle::BlinkClosure(-0.1f), 0.0f);
    EXPECT_EQ(AvatarIdle::BlinkClosure(0.0f), 0.0f);
    // The eyes are fully closed half-way through the blink and open at both ends and before it
    // starts.
    EXPECT_NEAR(AvatarIdle::BlinkClosure(AvatarIdle::BlinkDurationSec * 0.5f), 1.0f, 1e-5f);
    EXPECT_EQ(AvatarIdle::BlinkClosure(AvatarIdle::BlinkDurationSec), 0.0f);
    // A straight ramp would give exactly 0.5 at a quarter of the time, so the eyes have to close
    // faster than that at first.
    EXPECT_GT(AvatarIdle::BlinkClosure(AvatarIdle::BlinkDurationSec * 0.25f), 0.5f);
}

}  // namespace

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/data/Base64.h"
#include "game/data/DefaultProfile.h"
#include "game/data/SaveFile.h"
#include "engine/assets/Resources.h"

using namespace Common::BaseLogic::Managers::DataSystem;
using Common::GameLogic::DailyQuestSystem::DailyQuestTypeEnum;
using Common::GameLogic::WallpaperSystem::TypeWallpaperEnum;

namespace {

std::string DecodedJsonText(const GameData& d) {
    auto text = Base64::Decode(SaveFile::Encode(d));
    EXPECT_TRUE(text.has_value());
    return text.value_or("");
}

GameData Sample() {
    GameData d;
    d.SoundValue = 0.25f;
    d.Vibration = false;
    d.TypeLanguage = TypeLanguageEnum::Russian;
    d.PlayerData.Money = 9000000000LL;
    d.PlayerData.UnlockFreeLevels = {3, 1};
    d.PlayerData.UnlockWallpapers = {TypeWallpaperEnum::Wallpaper1, TypeWallpaperEnum::Wallpaper9};
    d.PlayerData.GetAchievement = {AchievementNames::TakeStar15};
    d.PlayerData.BattleModeData.NickName = "Пузырь \"1\"";
    DailyQuestData q;
    q._id = 2;
    q._dailyQuestType = DailyQuestTypeEnum::CompleteLevelBattleMode;
    q._reward = 150;
    q._isShowInGame = true;
    d.PlayerData.DailyQuestData.DailyQuestDataset = {q};
    return d;
}

TEST(SaveFileTest, FileIsOneBase64LineOfOneJsonLineStartingWithVersion) {
    const std::string file = SaveFile::Encode(Sample());
    EXPECT_EQ(file.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="), std::string::npos);
    const std::string json = DecodedJsonText(Sample());
    EXPECT_EQ(json.find('\n'), std::string::npos);
    EXPECT_EQ(json.rfind("{\"Version\":", 0), 0u);
}

TEST(SaveFileTest, KeysFollowTheRecordOrder) {
    const auto json = nlohmann::ordered_json::parse(DecodedJsonText(Sample()));
    auto keys = [](const nlohmann::ordered_json& object) {
        std::vector<std::string> out;
        for (auto it = object.begin(); it != object.end(); ++it) out.push_back(it.key());
        return out;
    };
    using Keys = std::vector<std::string>;
    EXPECT_EQ(keys(json), (Keys{"Version", "SoundValue", "MusicValue", "Vibration", "TimeShowRateUse", "PlayerData", "TypeLanguage"}));
    EXPECT_EQ(keys(json["PlayerData"]),
              (Keys{"adsDisabled", "convertScoreToMoney", "Money", "IdLastLevel", "IdLastLevelSecond", "Score", "TutorCompleted",
                    "UnlockFreeLevels", "GetAchievement", "HelperAchievementUseFidget", "HelperAchievementCompleteLevel", "UnlockWallpapers",
                    "CurrentWallpaper", "ArcadeSave", "BattleModeData", "DailyQuestData", "AvatarData"}));
    EXPECT_EQ(keys(json["PlayerData"]["DailyQuestData"]["DailyQuestDataset"][0]),
              (Keys{"_id", "_dailyQuestType", "_currentProgress", "_needProgress", "_helperValue", "_reward", "_isComplete",
                    "_isRewardClaimed", "_isShowInGame"}));
    EXPECT_EQ(keys(json["PlayerData"]["BattleModeData"]), (Keys{"NickName", "Tickets", "CountCompleteBattle", "IdBot", "TimeNextGetTicket"}));
    EXPECT_TRUE(json["PlayerData"]["CurrentWallpaper"].is_number_integer()) << "enumerations are integers";
}

TEST(SaveFileTest, RoundTripKeepsEveryField) {
    const GameData original = Sample();
    GameData read;
    std::string error;
    ASSERT_TRUE(SaveFile::Decode(SaveFile::Encode(original), read, error)) << error;
    EXPECT_EQ(read, original);
}

TEST(SaveFileTest, MissingKeysKeepDefaultsAndUnknownKeysAreIgnored) {
    GameData read;
    std::string error;
    ASSERT_TRUE(SaveFile::Decode(Base64::Encode(R"({"PlayerData":{"Money":12,"Future":[1]},"Extra":true})"), read, error)) << error;
    GameData expected;
    expected.PlayerData.Money = 12;
    EXPECT_EQ(read, expected);
}

TEST(SaveFileTest, WrongTypesAndRangesRejectTheWholeFile) {
    const char* cases[] = {
        R"({"Version":1})",
        R"({"SoundValue":"loud"})",
        R"({"Vibration":1})",
        R"({"PlayerData":[]})",
        R"({"PlayerData":{"IdLastLevel":2147483648}})",
        R"({"PlayerData":{"IdLastLevel":1.5}})",
        R"({"PlayerData":{"Money":18446744073709551615}})",
        R"({"PlayerData":{"UnlockFreeLevels":[1,"2"]}})",
        R"({"PlayerData":{"UnlockWallpapers":[9]}})",
        R"({"PlayerData":{"GetAchievement":[-1]}})",
        R"({"PlayerData":{"HelperAchievementUseFidget":[30]}})",
        R"({"PlayerData":{"AvatarData":{"UnlockAvatarTypes":[12]}}})",
        R"({"PlayerData":{"DailyQuestData":{"DailyQuestDataset":[{"_dailyQuestType":256}]}}})",
        R"({"PlayerData":{"DailyQuestData":{"DailyQuestDataset":[{"_reward":true}]}}})",
        R"({"TypeLanguage":2})",
        R"({"MusicValue":1e300})",
    };
    for (const char* json : cases) {
        GameData read;
        read.PlayerData.Money = -5;
        std::string error;
        EXPECT_FALSE(SaveFile::Decode(Base64::Encode(json), read, error)) << json;
        EXPECT_FALSE(error.empty()) << json;
        EXPECT_EQ(read.PlayerData.Money, -5) << "nothing is half-loaded: " << json;
    }
}

TEST(SaveFileTest, InvalidUtf8InATextIsReplacedNotFatal) {
    GameData d;
    d.PlayerData.BattleModeData.NickName = std::string("ab\xff\xfe", 4);
    GameData read;
    std::string error;
    ASSERT_TRUE(SaveFile::Decode(SaveFile::Encode(d), read, error)) << error;
    EXPECT_EQ(read.PlayerData.BattleModeData.NickName.substr(0, 2), "ab");
}

TEST(SaveFileTest, AuthoredDefaultProfileHoldsTheFirstRunValues) {
    Engine::Resources resources(POPBOARD_CONTENT_DIR);
    auto profile = DefaultProfile::Load(resources);
    ASSERT_TRUE(profile.has_value());
    const GameData& d = profile->profileData;
    EXPECT_EQ(d.PlayerData.BattleModeData.Tickets, 3);
    EXPECT_EQ(d.PlayerData.AvatarData.UnlockAvatarTypes, (std::vector{Common::GameLogic::AvatarSystem::AvatarVariantType::Avatar1}));
    EXPECT_EQ(d.PlayerData.ArcadeSave.LastFidgetType, -1);
    EXPECT_EQ(d.PlayerData.ArcadeSave.RecordLevel, -1);
    EXPECT_TRUE(d.Vibration);
}

TEST(Base64Test, RoundTripsEveryLengthAndByte) {
    std::string bytes;
    for (int i = 0; i < 256; ++i) {
        bytes += static_cast<char>(i);
        const std::string encoded = Base64::Encode(bytes.substr(0, static_cast<size_t>(i % 7 == 0 ? i : i / 2)));
        EXPECT_EQ(encoded.size() % 4, 0u);
        EXPECT_EQ(Base64::Decode(encoded), bytes.substr(0, static_cast<size_t>(i % 7 == 0 ? i : i / 2)));
    }
    EXPECT_EQ(Base64::Decode(Base64::Encode(bytes)), bytes);
}

TEST(Base64Test, MatchesTheStandardAlphabetAndPadding) {
    // RFC 4648 section 10.
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (auto [plain, encoded] : vectors) {
        EXPECT_EQ(Base64::Encode(plain), encoded);
        EXPECT_EQ(Base64::Decode(encoded), std::string(plain));
    }
    EXPECT_EQ(Base64::Encode("\xfb\xff"), "+/8=");
}

TEST(Base64Test, RejectsAnythingButCanonicalBase64) {
    const char* cases[] = {"Zg=", "Zg===", "Z===", "Zm9v!", "Zm=v", "Zh==", "Zm9=Zm9v", "-_8=", "Zm 9v"};
    for (const char* text : cases) EXPECT_FALSE(Base64::Decode(text).has_value()) << text;
    EXPECT_EQ(Base64::Decode("Zm9v\n"), std::string("foo")) << "a final line break is tolerated";
}

}  // namespace

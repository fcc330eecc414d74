/*
 * Turns GameData records into save text and back to check the format both ways. SaveFile::Encode
 * yields JSON wrapped in Base64, and the tests look at that JSON directly, decode it again, or
 * feed SaveFile::Decode hand-written JSON that Encode would not produce. Compile-time assertions
 * compare each record's member count with its field list, and a table-driven test then sends the
 * fields through the file one at a time. The closing tests exercise the Base64 layer alone, since
 * a save is read only if that layer accepts its text.
 */
#include <gtest/gtest.h>

#include <functional>
#include <tuple>

#include <nlohmann/json.hpp>

#include "game/data/Base64.h"
#include "game/data/DefaultProfile.h"
#include "game/data/SaveFile.h"
#include "engine/assets/Resources.h"

using namespace Common::BaseLogic::Managers::DataSystem;
using Common::GameLogic::AvatarSystem::AvatarVariantType;
using Common::GameLogic::DailyQuestSystem::DailyQuestTypeEnum;
using Common::GameLogic::DefaultMode::LevelSystem::FidgetTypeEnum;
using Common::GameLogic::WallpaperSystem::TypeWallpaperEnum;

namespace {

// Undoes only the Base64 layer, so a test sees the JSON text exactly as written, before any
// parsing. ASSERT macros cannot be used in a function that returns a value, so a failed decode is
// recorded by EXPECT and an empty string is returned instead of reading an empty optional.
std::string DecodedJsonText(const GameData& d) {
    auto text = Base64::Decode(SaveFile::Encode(d));
    EXPECT_TRUE(text.has_value());
    return text.value_or("");
}

// The values are chosen to strain the format. Money of 9000000000 does not fit in 32 bits, the
// free levels {3, 1} are out of order so that sorting would show, and the nickname holds Cyrillic
// letters and quotes that need escaping. The tests that index into the quest list rely on the one
// quest added here.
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
    // A line break is not in this set, so finding no foreign character also proves that the file
    // is a single line. Where the '=' signs stand is not checked here.
    EXPECT_EQ(file.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="), std::string::npos);
    const std::string json = DecodedJsonText(Sample());
    EXPECT_EQ(json.find('\n'), std::string::npos);
    // With a start position of 0, rfind can match only at the very beginning, so this is a prefix
    // test: 0 when the text starts with the key, npos otherwise.
    EXPECT_EQ(json.rfind("{\"Version\":", 0), 0u);
}

TEST(SaveFileTest, KeysFollowTheRecordOrder) {
    // The ordered variant keeps keys as they stand in the text. Plain nlohmann::json sorts them by
    // name, which would hide the order this test is about.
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
                    "CurrentWallpaper", "ArcadeSave", "BattleModeData", "DailyQuestData", "AvatarData", "PendingLevelReward"}));
    // Index 0 exists because Sample() puts one quest into the list.
    EXPECT_EQ(keys(json["PlayerData"]["DailyQuestData"]["DailyQuestDataset"][0]),
              (Keys{"_id", "_dailyQuestType", "_currentProgress", "_needProgress", "_helperValue", "_reward", "_isComplete",
                    "_isRewardClaimed", "_isShowInGame"}));
    EXPECT_EQ(keys(json["PlayerData"]["BattleModeData"]), (Keys{"NickName", "Tickets", "CountCompleteBattle", "IdBot", "TimeNextGetTicket", "PendingBattleTicket"}));
    EXPECT_TRUE(json["PlayerData"]["CurrentWallpaper"].is_number_integer()) << "enumerations are integers";
}

TEST(SaveFileTest, RoundTripKeepsEveryField) {
    const GameData original = Sample();
    GameData read;
    std::string error;
    // ASSERT ends the test when decoding fails, so the comparison below never reports differences
    // that are only a consequence of that failure.
    ASSERT_TRUE(SaveFile::Decode(SaveFile::Encode(original), read, error)) << error;
    EXPECT_EQ(read, original);
}

TEST(SaveFileTest, MissingKeysKeepDefaultsAndUnknownKeysAreIgnored) {
    GameData read;
    std::string error;
    // The JSON is written by hand because Encode writes all the keys. An unknown key stands at the
    // top level and another inside PlayerData, so both depths are covered. Money is the only known
    // value given, hence the expected record is a default one with Money set to 12.
    ASSERT_TRUE(SaveFile::Decode(Base64::Encode(R"({"PlayerData":{"Money":12,"Future":[1]},"Extra":true})"), read, error)) << error;
    GameData expected;
    expected.PlayerData.Money = 12;
    EXPECT_EQ(read, expected);
}

TEST(SaveFileTest, WrongTypesAndRangesRejectTheWholeFile) {
    // Each text has one fault. Some are of the wrong kind: a number for a text, 1 for a boolean,
    // true for a number, an array for a record. Others are out of range: 2147483648 is one more
    // than a signed 32-bit integer holds, 18446744073709551615 is beyond signed 64 bits, and 1e300
    // is beyond a float. Faults inside lists and nested records must reject the file just like
    // those at the top.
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
        // The record and the error text are new for each case, so a message left by an earlier
        // case cannot satisfy the check that this one explains itself.
        GameData read;
        // None of the cases contains -5, so a Decode that reset or overwrote Money before failing
        // would be noticed below.
        read.PlayerData.Money = -5;
        std::string error;
        EXPECT_FALSE(SaveFile::Decode(Base64::Encode(json), read, error)) << json;
        EXPECT_FALSE(error.empty()) << json;
        EXPECT_EQ(read.PlayerData.Money, -5) << "nothing is half-loaded: " << json;
    }
}

TEST(SaveFileTest, ABattleRecordWrittenBeforeTheKeptTicketLoadsAsBefore) {
    // The battle record has its five other keys but no PendingBattleTicket. Decode must accept it,
    // keep the values that are there and leave the absent one at 0, so a key added to a record
    // needs a default that is right for files without it.
    const char* json = R"({"Version":"1.0","PlayerData":{"BattleModeData":{"NickName":"Pop","Tickets":2,"CountCompleteBattle":4,"IdBot":6,"TimeNextGetTicket":""}}})";
    GameData read;
    std::string error;
    ASSERT_TRUE(SaveFile::Decode(Base64::Encode(json), read, error)) << error;
    EXPECT_EQ(read.PlayerData.BattleModeData.Tickets, 2);
    EXPECT_EQ(read.PlayerData.BattleModeData.CountCompleteBattle, 4);
    EXPECT_EQ(read.PlayerData.BattleModeData.PendingBattleTicket, 0) << "no battle entered and unraced";
}

TEST(SaveFileTest, InvalidUtf8InATextIsReplacedNotFatal) {
    GameData d;
    // The bytes FF and FE never occur in valid UTF-8. By default nlohmann::json throws when it
    // dumps such text, which would make the save impossible to write. Only the two leading letters
    // are checked afterwards, so the form of the replacement is left open.
    d.PlayerData.BattleModeData.NickName = std::string("ab\xff\xfe", 4);
    GameData read;
    std::string error;
    ASSERT_TRUE(SaveFile::Decode(SaveFile::Encode(d), read, error)) << error;
    EXPECT_EQ(read.PlayerData.BattleModeData.NickName.substr(0, 2), "ab");
}

TEST(SaveFileTest, AuthoredDefaultProfileHoldsTheFirstRunValues) {
    // This reads the authored content from the folder named by the build, not the defaults of the
    // C++ records, so editing that profile can fail the test without any code change.
    Engine::Resources resources(POPBOARD_CONTENT_DIR);
    auto profile = DefaultProfile::Load(resources);
    ASSERT_TRUE(profile.has_value());
    // The reference points into the loaded profile, which has to outlive it. The ASSERT above
    // makes the access valid.
    const GameData& d = profile->profileData;
    EXPECT_EQ(d.PlayerData.BattleModeData.Tickets, 3);
    EXPECT_EQ(d.PlayerData.AvatarData.UnlockAvatarTypes, (std::vector{Common::GameLogic::AvatarSystem::AvatarVariantType::Avatar1}));
    EXPECT_EQ(d.PlayerData.ArcadeSave.LastFidgetType, -1);
    EXPECT_EQ(d.PlayerData.ArcadeSave.RecordLevel, -1);
    EXPECT_TRUE(d.Vibration);
}

// ---- one field list per record ---------------------------------------------------------------

// The number of members of an aggregate, counted by how many initialisers it takes.
struct AnyValue {
    // Converts to whatever type a member asks for. It has no body because it is used only inside a
    // requires expression, which is checked but never run.
    template <class T>
    operator T() const;
};
// Tries one more initialiser at a time until the aggregate refuses. For a struct of three members,
// one, two and three values are accepted and a fourth is not, so the result is 3. T must be an
// aggregate, since a constructor would make this count its parameters instead.
template <class T, class... Args>
constexpr size_t MemberCount(Args... args) {
    if constexpr (requires { T{args..., AnyValue{}}; }) return MemberCount<T>(args..., AnyValue{});
    else return sizeof...(Args);
}
template <class T>
constexpr size_t ListedFields() {
    // Only the type of the returned tuple is used, so SaveFields() is not called. It has to be
    // static to be named this way.
    return std::tuple_size_v<decltype(T::SaveFields())>;
}
// A member added to a record without a place in its field list would be neither written nor read.
static_assert(MemberCount<GameData>() == ListedFields<GameData>(), "every GameData member is in GameData::SaveFields()");
// A nested record counts as a single member of the one that holds it, so GameData's assertion says
// nothing about what is inside PlayerData. That is why each record has its own line, and a new
// record type needs one too.
static_assert(MemberCount<PlayerData>() == ListedFields<PlayerData>(), "every PlayerData member is in PlayerData::SaveFields()");
static_assert(MemberCount<ArcadeSaveData>() == ListedFields<ArcadeSaveData>(), "every ArcadeSaveData member is listed");
static_assert(MemberCount<SaveBattleModeData>() == ListedFields<SaveBattleModeData>(), "every SaveBattleModeData member is listed");
static_assert(MemberCount<SaveDailyQuestData>() == ListedFields<SaveDailyQuestData>(), "every SaveDailyQuestData member is listed");
static_assert(MemberCount<DailyQuestData>() == ListedFields<DailyQuestData>(), "every DailyQuestData member is listed");
static_assert(MemberCount<SaveAvatarData>() == ListedFields<SaveAvatarData>(), "every SaveAvatarData member is listed");

// Each field of every record set alone to a value other than its default: the file must carry it
// back. A field the writer leaves out (or the reader skips) comes back at its default and fails.
TEST(SaveFileTest, EveryFieldSetAloneComesBackFromTheFile) {
    // The key is a label for failure messages and is never looked up in the file. Its spelling
    // still matters for quest fields, because the loop picks the baseline by searching it for
    // "DailyQuestDataset[0].".
    struct Case {
        const char* key;  // where it sits in the file
        std::function<void(GameData&)> set;
    };
    // Appends a default quest and returns a reference to it, so quest(d)._id = 3 gives a list of
    // one quest that differs only in its id. Without the explicit return type, the lambda would
    // return a copy and the assignment would be lost.
    const auto quest = [](GameData& d) -> DailyQuestData& { return d.PlayerData.DailyQuestData.DailyQuestDataset.emplace_back(); };
    // A new member needs a row here as well as a place in its field list. The static assertions
    // compare only counts, so one member listed twice in place of another would pass them, and
    // this table is what catches it.
    const Case cases[] = {
        {"Version", [](GameData& d) { d.Version = "2.5"; }},
        {"SoundValue", [](GameData& d) { d.SoundValue = 0.25f; }},
        {"MusicValue", [](GameData& d) { d.MusicValue = 0.5f; }},
        {"Vibration", [](GameData& d) { d.Vibration = false; }},
        {"TimeShowRateUse", [](GameData& d) { d.TimeShowRateUse = true; }},
        {"TypeLanguage", [](GameData& d) { d.TypeLanguage = TypeLanguageEnum::Russian; }},
        {"PlayerData.adsDisabled", [](GameData& d) { d.PlayerData.adsDisabled = true; }},
        {"PlayerData.convertScoreToMoney", [](GameData& d) { d.PlayerData.convertScoreToMoney = false; }},
        {"PlayerData.Money", [](GameData& d) { d.PlayerData.Money = 9000000000LL; }},
        {"PlayerData.IdLastLevel", [](GameData& d) { d.PlayerData.IdLastLevel = 12; }},
        {"PlayerData.IdLastLevelSecond", [](GameData& d) { d.PlayerData.IdLastLevelSecond = 3; }},
        {"PlayerData.Score", [](GameData& d) { d.PlayerData.Score = 777; }},
        {"PlayerData.TutorCompleted", [](GameData& d) { d.PlayerData.TutorCompleted = true; }},
        {"PlayerData.UnlockFreeLevels", [](GameData& d) { d.PlayerData.UnlockFreeLevels = {4, 0}; }},
        {"PlayerData.GetAchievement", [](GameData& d) { d.PlayerData.GetAchievement = {AchievementNames::Jump5}; }},
        {"PlayerData.HelperAchievementUseFidget", [](GameData& d) { d.PlayerData.HelperAchievementUseFidget = {FidgetTypeEnum::Fidget7}; }},
        {"PlayerData.HelperAchievementCompleteLevel", [](GameData& d) { d.PlayerData.HelperAchievementCompleteLevel = 5; }},
        {"PlayerData.UnlockWallpapers", [](GameData& d) { d.PlayerData.UnlockWallpapers = {TypeWallpaperEnum::Wallpaper3}; }},
        {"PlayerData.CurrentWallpaper", [](GameData& d) { d.PlayerData.CurrentWallpaper = TypeWallpaperEnum::Wallpaper9; }},
        {"PlayerData.PendingLevelReward", [](GameData& d) { d.PlayerData.PendingLevelReward = 48; }},
        {"PlayerData.ArcadeSave.IdLastLevel", [](GameData& d) { d.PlayerData.ArcadeSave.IdLastLevel = 8; }},
        {"PlayerData.ArcadeSave.LastFidgetType", [](GameData& d) { d.PlayerData.ArcadeSave.LastFidgetType = 2; }},
        {"PlayerData.ArcadeSave.RecordLevel", [](GameData& d) { d.PlayerData.ArcadeSave.RecordLevel = 9; }},
        {"PlayerData.BattleModeData.NickName", [](GameData& d) { d.PlayerData.BattleModeData.NickName = "Pop"; }},
        {"PlayerData.BattleModeData.Tickets", [](GameData& d) { d.PlayerData.BattleModeData.Tickets = 1; }},
        {"PlayerData.BattleModeData.CountCompleteBattle", [](GameData& d) { d.PlayerData.BattleModeData.CountCompleteBattle = 4; }},
        {"PlayerData.BattleModeData.IdBot", [](GameData& d) { d.PlayerData.BattleModeData.IdBot = 6; }},
        {"PlayerData.BattleModeData.TimeNextGetTicket", [](GameData& d) { d.PlayerData.BattleModeData.TimeNextGetTicket = "12/22/2026 4:00:00 PM"; }},
        {"PlayerData.BattleModeData.PendingBattleTicket", [](GameData& d) { d.PlayerData.BattleModeData.PendingBattleTicket = 1; }},
        {"PlayerData.DailyQuestData.DailyQuestDataset", [&](GameData& d) { quest(d); }},
        {"PlayerData.DailyQuestData.DailyQuestDataset[0]._id", [&](GameData& d) { quest(d)._id = 3; }},
        {"PlayerData.DailyQuestData.DailyQuestDataset[0]._dailyQuestType", [&](GameData& d) { quest(d)._dailyQuestType = DailyQuestTypeEnum::CompleteLevelBattleMode; }},
        {"PlayerData.DailyQuestData.DailyQuestDataset[0]._currentProgress", [&](GameData& d) { quest(d)._currentProgress = 2; }},
        {"PlayerData.DailyQuestData.DailyQuestDataset[0]._needProgress", [&](GameData& d) { quest(d)._needProgress = 5; }},
        {"PlayerData.DailyQuestData.DailyQuestDataset[0]._helperValue", [&](GameData& d) { quest(d)._helperValue = 11; }},
        {"PlayerData.DailyQuestData.DailyQuestDataset[0]._reward", [&](GameData& d) { quest(d)._reward = 150; }},
        {"PlayerData.DailyQuestData.DailyQuestDataset[0]._isComplete", [&](GameData& d) { quest(d)._isComplete = true; }},
        {"PlayerData.DailyQuestData.DailyQuestDataset[0]._isRewardClaimed", [&](GameData& d) { quest(d)._isRewardClaimed = true; }},
        {"PlayerData.DailyQuestData.DailyQuestDataset[0]._isShowInGame", [&](GameData& d) { quest(d)._isShowInGame = true; }},
        {"PlayerData.DailyQuestData.TimeNextUpdateQuest", [](GameData& d) { d.PlayerData.DailyQuestData.TimeNextUpdateQuest = "12/23/2026 12:00:00 AM"; }},
        {"PlayerData.DailyQuestData.IsCompleteFirst", [](GameData& d) { d.PlayerData.DailyQuestData.IsCompleteFirst = true; }},
        {"PlayerData.DailyQuestData.CountCompleteForUnlock", [](GameData& d) { d.PlayerData.DailyQuestData.CountCompleteForUnlock = 2; }},
        {"PlayerData.AvatarData.UnlockAvatarTypes", [](GameData& d) { d.PlayerData.AvatarData.UnlockAvatarTypes = {AvatarVariantType::Avatar1, AvatarVariantType::Avatar4}; }},
        {"PlayerData.AvatarData.CurrentAvatarType", [](GameData& d) { d.PlayerData.AvatarData.CurrentAvatarType = AvatarVariantType::Avatar12; }},
    };
    // The baseline for quest fields. Those cases also append a quest, so against an empty GameData
    // they would differ even if the field had been set to its own default.
    const auto defaultQuest = [] {
        GameData d;
        d.PlayerData.DailyQuestData.DailyQuestDataset.emplace_back();
        return d;
    }();
    for (const Case& c : cases) {
        GameData changed;
        c.set(changed);
        // The closing dot matters: the row that merely appends a quest has no "[0]." in its key,
        // so it is compared with an empty GameData, from which it does differ.
        const bool isQuestField = std::string(c.key).find("DailyQuestDataset[0].") != std::string::npos;
        ASSERT_NE(changed, isQuestField ? defaultQuest : GameData()) << c.key << ": the case must change something";
        GameData read;
        std::string error;
        ASSERT_TRUE(SaveFile::Decode(SaveFile::Encode(changed), read, error)) << c.key << ": " << error;
        // EXPECT lets the loop go on, so one run names every field that is lost, while the ASSERTs
        // above end the test at the first case that is badly set up or cannot be read.
        EXPECT_EQ(read, changed) << c.key << " does not come back from the file";
    }
}

TEST(SaveFileTest, ASaveWrappedIntoLinesByAnotherToolReadsTheSame) {
    const std::string line = SaveFile::Encode(Sample());
    // Cuts the line into pieces and puts a break after each, the last included. substr shortens
    // the final piece by itself when fewer characters remain.
    auto wrap = [&](size_t columns, const std::string& lineBreak) {
        std::string wrapped;
        for (size_t i = 0; i < line.size(); i += columns) wrapped += line.substr(i, columns) + lineBreak;
        return wrapped;
    };
    struct Case {
        const char* what;
        std::string text;
    };
    // 76 and 64 are multiples of four, so those breaks fall between Base64 groups. With 10 columns
    // the first break comes two characters into the third group, so the decoder has to carry a
    // partial group across lines.
    const Case cases[] = {
        {"76 columns, LF (MIME, base64 -w 76)", wrap(76, "\n")},
        {"76 columns, CRLF", wrap(76, "\r\n")},
        {"64 columns, LF (PEM)", wrap(64, "\n")},
        {"odd 10 columns", wrap(10, "\n")},
        {"one line and a final CRLF", line + "\r\n"},
    };
    for (const Case& c : cases) {
        GameData read;
        std::string error;
        EXPECT_TRUE(SaveFile::Decode(c.text, read, error)) << c.what << ": " << error;
        EXPECT_EQ(read, Sample()) << c.what;
    }
}

TEST(Base64Test, RoundTripsEveryLengthAndByte) {
    std::string bytes;
    for (int i = 0; i < 256; ++i) {
        bytes += static_cast<char>(i);
        // After the append, bytes holds i + 1 bytes, so the prefix always fits. Its length is i
        // when i is a multiple of 7 and i / 2 otherwise: 14 gives 14, 13 gives 6. Together this
        // covers every length from 0 to 127 and the multiples of 7 up to 252.
        const std::string encoded = Base64::Encode(bytes.substr(0, static_cast<size_t>(i % 7 == 0 ? i : i / 2)));
        EXPECT_EQ(encoded.size() % 4, 0u);
        EXPECT_EQ(Base64::Decode(encoded), bytes.substr(0, static_cast<size_t>(i % 7 == 0 ? i : i / 2)));
    }
    // The whole 256-byte string adds the highest byte values, which the prefixes above do not
    // reach.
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
    // Reaches the last two letters of the alphabet, which the vectors above do not use. The bits
    // 11111011 11111111 split into 62, 63 and, padded with two zero bits, 60, which are '+', '/'
    // and '8'.
    EXPECT_EQ(Base64::Encode("\xfb\xff"), "+/8=");
}

TEST(Base64Test, RejectsAnythingButCanonicalBase64) {
    // "Zh==" has a valid shape, but h is 33, or 100001, and a single byte uses only its top two
    // bits, so the leftover bits are not zero; "Zg==" is the one accepted spelling of "f". "-_8="
    // is the URL-safe form of "+/8=", and "Zm 9v" shows that a space is refused although line
    // breaks are not.
    const char* cases[] = {"Zg=", "Zg===", "Z===", "Zm9v!", "Zm=v", "Zh==", "Zm9=Zm9v", "-_8=", "Zm 9v"};
    for (const char* text : cases) EXPECT_FALSE(Base64::Decode(text).has_value()) << text;
    EXPECT_EQ(Base64::Decode("Zm9v\n"), std::string("foo")) << "a final line break is tolerated";
    // Without the break there are eight characters, a valid length, so the refusal has to come
    // from the padding in the first group.
    EXPECT_FALSE(Base64::Decode("Zm8=\nZm9v").has_value()) << "padding stays at the very end across lines";
    EXPECT_FALSE(Base64::Decode("Zm9v\nZm").has_value()) << "line breaks do not count towards the length";
    // The first break falls inside a group, and CRLF and LF are mixed in one text. Once they are
    // dropped, Zm9vYmFy remains.
    EXPECT_EQ(Base64::Decode("Zm\r\n9v\nYmFy"), std::string("foobar"));
}

}  // namespace

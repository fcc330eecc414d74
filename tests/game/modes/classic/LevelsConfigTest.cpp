/*
 * Checks the loading of the level tables and the score bonus values from JSON under a content
 * folder, both for the shipped files and for damaged or missing ones. Load reads each file and,
 * when one is unusable, logs a single line and takes the built-in values for that file, leaving
 * the other table alone. The parse functions are also called directly on text to check fields,
 * defaults and names. Tests that count log lines clear the captured log just before loading, since
 * it is shared between tests.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "game/modes/classic/LevelsConfig.h"
#include "game/modes/shared/ScoreBonusConfig.h"
#include "tests/support/ScratchFolder.h"

namespace {

using namespace Common::GameLogic::DefaultMode::LevelSystem;
using Common::GameLogic::ScoreSystem::ScoreBonusConfig;

// Counts captured lines of every level except Info, so a test can demand a silent load (0) or one
// complaint per unusable file.
size_t CapturedErrorsAndWarnings() {
    size_t n = 0;
    for (const auto& line : Engine::Log::Captured())
        if (line.level != Engine::LogLevel::Info) ++n;
    return n;
}

// A content folder holding the given text under config/<name>.json.
struct ContentWith {
    // The folder must be declared before the resources, because members are initialised in
    // declaration order and resources takes its path from folder.
    Tests::ScratchFolder folder{"levels-config"};
    Engine::Resources resources{folder.Path()};
    explicit ContentWith(const std::string& name, const std::string& text) {
        std::filesystem::create_directories(folder.Path() + "/config");
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file is complete before a test loads it.
        std::ofstream(folder.Path() + "/config/" + name + ".json") << text;
    }
};

TEST(LevelsConfigTest, AuthoredTablesLoadCleanlyAndCoverTheGame) {
    Engine::Log::ClearCaptured();
    const Engine::Resources content(POPBOARD_CONTENT_DIR);
    const LevelsConfig config = LevelsConfig::Load(content);
    EXPECT_EQ(CapturedErrorsAndWarnings(), 0u);

    const auto& levels = config.LevelsData();
    // Stops the test on a short table, since the set iterators and front() below may not be used
    // on empty containers.
    ASSERT_GE(levels.size(), 30u);
    std::set<int32_t> indexes;
    std::set<FidgetTypeEnum> types;
    std::set<TypeDifficultyEnum> difficulties;
    for (const auto& level : levels) {
        indexes.insert(level.LevelIndex());
        types.insert(level.FidgetType());
        difficulties.insert(level.TypeDifficulty());
    }
    // Together with the next two checks this proves the numbering has no holes: 30 distinct
    // indexes with smallest 0 and largest 29 can only be 0..29. The records themselves may stand
    // in any order.
    EXPECT_EQ(indexes.size(), levels.size()) << "one record per level number";
    EXPECT_EQ(*indexes.begin(), 0);
    EXPECT_EQ(*indexes.rbegin(), static_cast<int32_t>(levels.size()) - 1) << "no gaps: a gap would make a random level";
    EXPECT_EQ(difficulties.size(), 3u);
    EXPECT_GE(types.size(), 20u);
    EXPECT_EQ(levels.front().TypeDifficulty(), TypeDifficultyEnum::Simple) << "the game opens gently";

    const auto& boards = config.FreeLevelsData();
    ASSERT_GE(boards.size(), 8u);
    size_t locked = 0;
    for (size_t i = 0; i < boards.size(); ++i) {
        EXPECT_EQ(boards[i].LevelIndex(), static_cast<int32_t>(i)) << "Free boards are indexed in menu order";
        // The flag counts as 0 or 1, so the sum is the number of ad-locked boards.
        locked += boards[i].IsAdsLock();
    }
    EXPECT_GT(locked, 0u);
    EXPECT_FALSE(boards.front().IsAdsLock()) << "the first Free board is open";
}

TEST(LevelsConfigTest, RecordsKeepEveryAuthoredFieldAndDefaultTheOmittedOnes) {
    std::vector<LevelData> levels;
    std::string error;
    // The first record fills in most fields but gives only one colour in each of its two colour
    // blocks. The second has just the index and the board type plus an unknown key, which must be
    // skipped without an error.
    ASSERT_TRUE(LevelsConfig::ParseLevelsData(R"({"_levelsData":[
        {"_levelIndex":4,"_fidgetType":"Fidget12","_typeDifficulty":"Middle","_timeLevel":42.5,
         "_levelIconSprite":"icon","_levelBackIconSprite":"back","_backgroundSprite":"bg",
         "_colorMainData":{"_mainColor":[1,2,3,4]},"_colorBurstData":{"_shadowColor":[9,8,7,6]}},
        {"_levelIndex":5,"_fidgetType":"Fidget30","future":"ignored"}]})",
                                              levels, error))
        << error;
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0].LevelIndex(), 4);
    EXPECT_EQ(levels[0].FidgetType(), FidgetTypeEnum::Fidget12);
    EXPECT_EQ(levels[0].TypeDifficulty(), TypeDifficultyEnum::Middle);
    EXPECT_FLOAT_EQ(levels[0].TimeLevel(), 42.5f);
    EXPECT_EQ(levels[0].BackgroundSprite(), "bg");
    EXPECT_EQ(levels[0].LevelBackIconSprite(), "back");
    EXPECT_EQ(levels[0].ColorMainData()._mainColor, (Engine::Color{1, 2, 3, 4}));
    // A colour left out of a block that is present takes its own default, opaque black, and is not
    // affected by the colour given beside it.
    EXPECT_EQ(levels[0].ColorMainData()._shadowColor, (Engine::Color{0, 0, 0, 255}));
    EXPECT_EQ(levels[0].ColorBurstData()._shadowColor, (Engine::Color{9, 8, 7, 6}));
    EXPECT_EQ(levels[1].FidgetType(), FidgetTypeEnum::Fidget30);
    EXPECT_EQ(levels[1].TypeDifficulty(), TypeDifficultyEnum::Simple);
    // A colour block that is missing altogether equals a default-constructed ColorData.
    EXPECT_EQ(levels[1].ColorSecondData(), ColorData{});
    EXPECT_TRUE(levels[1].LevelIconSprite().empty());

    std::vector<FreeLevelData> boards;
    // Free boards have their own parser and root key, and carry a restore time and an ad lock
    // instead of a difficulty and a level time.
    ASSERT_TRUE(LevelsConfig::ParseFreeLevelsData(R"({"_freeLevelsData":[{"_levelIndex":0,"_fidgetType":"Fidget2","_restoreTime":2.5,"_isAdsLock":true}]})",
                                                  boards, error))
        << error;
    EXPECT_FLOAT_EQ(boards[0].RestoreTime(), 2.5f);
    EXPECT_TRUE(boards[0].IsAdsLock());
}

TEST(LevelsConfigTest, BoardTypeNamesRoundTripAndStrangersAreRefused) {
    // Walks every enum value through its name and back, so a type whose name cannot be parsed is
    // caught here.
    for (int32_t i = 0; i < FidgetTypeCount; ++i) {
        const auto type = static_cast<FidgetTypeEnum>(i);
        EXPECT_EQ(LevelsConfig::ParseFidgetType(LevelsConfig::FidgetTypeName(type)), type);
    }
    // Valid names run from Fidget1 to Fidget30 in exactly that spelling. Both neighbours of the
    // range, a leading zero, a lower-case letter, a missing number, trailing text, a minus sign
    // and an empty name all give no type.
    for (const char* bad : {"Fidget0", "Fidget31", "Fidget01", "fidget1", "Fidget", "Fidget1x", "Fidget-1", ""})
        EXPECT_FALSE(LevelsConfig::ParseFidgetType(bad)) << bad;
}

// One unusable Classic table: classicText is the whole file content, and what describes the defect
// and also becomes the test's name.
struct BadTable {
    const char* what;
    const char* classicText;
};

class LevelsConfigBadFileTest : public ::testing::TestWithParam<BadTable> {};

// Runs once per BadTable with the damaged text as the Classic file. Falling back is recognised by
// the record count matching the built-in table.
TEST_P(LevelsConfigBadFileTest, GivesOneLogLineAndTheBuiltInTable) {
    ContentWith content("DefaultLevelConfig", GetParam().classicText);
    // A valid Free file has to be present, or its absence would add a second log line. The copy
    // relies on ContentWith having already created the config folder.
    std::filesystem::copy_file(std::string(POPBOARD_CONTENT_DIR) + "/config/FreeLevelConfig.json", content.folder.File("config/FreeLevelConfig.json"));
    Engine::Log::ClearCaptured();
    const LevelsConfig config = LevelsConfig::Load(content.resources);
    EXPECT_EQ(CapturedErrorsAndWarnings(), 1u);
    EXPECT_EQ(config.MaxCountLevel(), static_cast<int32_t>(LevelsConfig::DefaultLevelsData().size()));
    EXPECT_GE(config.FreeLevelsData().size(), 8u) << "the valid Free table is still used";
}

// The cases go from text that does not parse, through a wrong root or an empty table, to records
// with one bad field each: wrong kind, out of range, unknown name or too few colour channels.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelsConfigBadFileTest,
    ::testing::Values(BadTable{"not json", "{ this is not json"}, BadTable{"an array", "[]"}, BadTable{"no table", R"({"levels":[]})"},
                      BadTable{"empty table", R"({"_levelsData":[]})"}, BadTable{"record not an object", R"({"_levelsData":[3]})"},
                      BadTable{"no index", R"({"_levelsData":[{"_fidgetType":"Fidget1"}]})"},
                      BadTable{"negative index", R"({"_levelsData":[{"_levelIndex":-1,"_fidgetType":"Fidget1"}]})"},
                      BadTable{"fractional index", R"({"_levelsData":[{"_levelIndex":1.5,"_fidgetType":"Fidget1"}]})"},
                      BadTable{"unknown board", R"({"_levelsData":[{"_levelIndex":0,"_fidgetType":"Fidget31"}]})"},
                      BadTable{"board as number", R"({"_levelsData":[{"_levelIndex":0,"_fidgetType":3}]})"},
                      BadTable{"unknown difficulty", R"({"_levelsData":[{"_levelIndex":0,"_fidgetType":"Fidget1","_typeDifficulty":"Insane"}]})"},
                      BadTable{"negative time", R"({"_levelsData":[{"_levelIndex":0,"_fidgetType":"Fidget1","_timeLevel":-5}]})"},
                      BadTable{"short colour", R"({"_levelsData":[{"_levelIndex":0,"_fidgetType":"Fidget1","_colorMainData":{"_mainColor":[1,2]}}]})"},
                      BadTable{"sprite not text", R"({"_levelsData":[{"_levelIndex":0,"_fidgetType":"Fidget1","_backgroundSprite":7}]})"}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, so "not json"
        // becomes "not_json". Two descriptions that end up equal would clash, so they have to
        // differ in more than punctuation.
        std::string name = info.param.what;
        // The cast to unsigned char is needed because isalnum is undefined for negative char
        // values.
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

TEST(LevelsConfigTest, MissingFilesGiveOneLogLineEachAndTheBuiltInTables) {
    Tests::ScratchFolder empty("levels-empty");
    Engine::Log::ClearCaptured();
    const LevelsConfig config = LevelsConfig::Load(Engine::Resources(empty.Path()));
    // Two files are missing and each is reported separately, hence two lines.
    EXPECT_EQ(CapturedErrorsAndWarnings(), 2u);
    EXPECT_EQ(config.LevelsData().size(), LevelsConfig::DefaultLevelsData().size());
    EXPECT_EQ(config.FreeLevelsData().size(), LevelsConfig::DefaultFreeLevelsData().size());
}

TEST(LevelsConfigTest, ABadFreeTableFallsBackOnItsOwn) {
    // The ad lock is text instead of a boolean, which makes the Free table unusable. The Classic
    // file copied next to it is valid, so the single log line must come from the Free one.
    ContentWith content("FreeLevelConfig", R"({"_freeLevelsData":[{"_levelIndex":0,"_fidgetType":"Fidget1","_isAdsLock":"yes"}]})");
    std::filesystem::copy_file(std::string(POPBOARD_CONTENT_DIR) + "/config/DefaultLevelConfig.json", content.folder.File("config/DefaultLevelConfig.json"));
    Engine::Log::ClearCaptured();
    const LevelsConfig config = LevelsConfig::Load(content.resources);
    EXPECT_EQ(CapturedErrorsAndWarnings(), 1u);
    EXPECT_EQ(config.FreeLevelsData().size(), LevelsConfig::DefaultFreeLevelsData().size());
    EXPECT_GE(config.MaxCountLevel(), 30);
}

TEST(ScoreBonusConfigTest, AuthoredValuesLoadCleanly) {
    Engine::Log::ClearCaptured();
    const ScoreBonusConfig config = ScoreBonusConfig::Load(Engine::Resources(POPBOARD_CONTENT_DIR));
    EXPECT_EQ(CapturedErrorsAndWarnings(), 0u);
    const auto& data = config.GetScoreData();
    EXPECT_GT(data.AddScorePop(), 0);
    EXPECT_GT(data.TimerReset(), 0.0f);
    // At least two steps are needed for the loop below to compare anything; it starts at 1 because
    // each step is checked against the one before it.
    ASSERT_GE(data.ScoreBonusDatas().size(), 2u);
    for (size_t i = 1; i < data.ScoreBonusDatas().size(); ++i)
        EXPECT_GT(data.ScoreBonusDatas()[i].Multi(), data.ScoreBonusDatas()[i - 1].Multi()) << "steps climb";
}

class ScoreBonusConfigBadFileTest : public ::testing::TestWithParam<const char*> {};

// Runs once per damaged text. The points per press and the number of steps are compared with
// Default() to recognise the built-in values.
TEST_P(ScoreBonusConfigBadFileTest, GivesOneLogLineAndTheBuiltInValues) {
    ContentWith content("ScoreBonusConfig", GetParam());
    Engine::Log::ClearCaptured();
    const ScoreBonusConfig config = ScoreBonusConfig::Load(content.resources);
    EXPECT_EQ(CapturedErrorsAndWarnings(), 1u);
    const auto& data = config.GetScoreData();
    // The fallback config is kept in a named variable so that the reference taken from it on the
    // next line stays valid for the checks.
    const ScoreBonusConfig fallbackConfig = ScoreBonusConfig::Default();
    const auto& fallback = fallbackConfig.GetScoreData();
    EXPECT_EQ(data.AddScorePop(), fallback.AddScorePop());
    EXPECT_EQ(data.ScoreBonusDatas().size(), fallback.ScoreBonusDatas().size());
}

// After broken JSON and missing or wrongly shaped blocks, each text spoils one value: an empty
// step list, negative or fractional points, a zero reset time, step time or multiplier, a step
// without a multiplier, and a number written as text.
INSTANTIATE_TEST_SUITE_P(Cases, ScoreBonusConfigBadFileTest,
                         ::testing::Values("nope", "{}", R"({"_scoreBonusData":[]})",
                                           R"({"_scoreBonusData":{"_addScorePop":1,"_timerReset":1}})",
                                           R"({"_scoreBonusData":{"_addScorePop":1,"_timerReset":1,"_scoreBonusDatas":[]}})",
                                           R"({"_scoreBonusData":{"_addScorePop":-1,"_timerReset":1,"_scoreBonusDatas":[{"_time":1,"_multi":1}]}})",
                                           R"({"_scoreBonusData":{"_addScorePop":1.5,"_timerReset":1,"_scoreBonusDatas":[{"_time":1,"_multi":1}]}})",
                                           R"({"_scoreBonusData":{"_addScorePop":1,"_timerReset":0,"_scoreBonusDatas":[{"_time":1,"_multi":1}]}})",
                                           R"({"_scoreBonusData":{"_addScorePop":1,"_timerReset":1,"_scoreBonusDatas":[{"_time":0,"_multi":1}]}})",
                                           R"({"_scoreBonusData":{"_addScorePop":1,"_timerReset":1,"_scoreBonusDatas":[{"_time":1,"_multi":0}]}})",
                                           R"({"_scoreBonusData":{"_addScorePop":1,"_timerReset":1,"_scoreBonusDatas":[{"_time":1}]}})",
                                           R"({"_scoreBonusData":{"_addScorePop":"1","_timerReset":1,"_scoreBonusDatas":[{"_time":1,"_multi":1}]}})"));

TEST(ScoreBonusConfigTest, AMissingFileGivesOneLogLineAndTheBuiltInValues) {
    Tests::ScratchFolder empty("score-empty");
    Engine::Log::ClearCaptured();
    const ScoreBonusConfig config = ScoreBonusConfig::Load(Engine::Resources(empty.Path()));
    EXPECT_EQ(CapturedErrorsAndWarnings(), 1u);
    // A missing file must still leave at least one step, because ScoreController refuses to be
    // initialised with an empty list.
    EXPECT_FALSE(config.GetScoreData().ScoreBonusDatas().empty());
}

}  // namespace

/*
 * Checks how a level record and a board template are chosen for Classic and Free play, and how
 * presses drive the half-way turn and the completion of a level. The tests build small level
 * tables and a board config in memory, hand them to LevelRules (with a seeded random source for
 * Classic), and inspect the returned choice. A Classic index past the table gives a made-up level,
 * while a Free index outside its table gives the last board. Configuration errors give no choice
 * and one error line in the captured log, which is shared and therefore cleared before each case.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/modes/classic/LevelProgress.h"
#include "game/modes/classic/LevelRules.h"

namespace {

using namespace Common::GameLogic::DefaultMode::LevelSystem;
using Common::GameLogic::DefaultMode::ObjectSystem::FidgetData;
using Common::GameLogic::DefaultMode::ObjectSystem::FidgetInformationsConfig;
using Common::GameLogic::DefaultMode::ObjectSystem::VaraintFidget;

// Classic records 0..19 on Fidget11..Fidget30, each with its own colours and level time.
LevelsConfig TwentyLevels() {
    std::vector<LevelData> levels;
    for (int32_t i = 0; i < 20; ++i) {
        // Value 10 + i keeps every record outside the first ten board types, so a type below ten
        // in a made-up level cannot have been copied from a record. Record 7 gets value 17, which
        // is Fidget18, and a time of 37.
        LevelData level(i, static_cast<FidgetTypeEnum>(10 + i), TypeDifficultyEnum::Simple, 30.0f + static_cast<float>(i));
        ColorData colour;
        // The first channel carries the record's index, so comparing colours tells which record
        // they came from.
        colour._mainColor = {static_cast<float>(i), 0, 0, 255};
        level.SetColors(colour, colour, colour);
        level.SetSprites("icon", "back", "background" + std::to_string(i));
        levels.push_back(level);
    }
    return LevelsConfig({FreeLevelData(0, FidgetTypeEnum::Fidget3, 1, false), FreeLevelData(1, FidgetTypeEnum::Fidget4, 2, true)}, levels);
}

// Every board type with an own template; Fidget5 also has Simple and Hard variants.
struct Boards {
    FidgetInformationsConfig config;
    Engine::Prefab own5{"Fidget5", {}}, simple5{"Fidget5Simple", {}}, hard5{"Fidget5Hard", {}};
    Boards() {
        for (int32_t i = 0; i < FidgetTypeCount; ++i) {
            FidgetData data;
            data._fidgetType = static_cast<FidgetTypeEnum>(i);
            data._fidgetModelTemplate = i == 4 ? own5 : Engine::Prefab("Fidget" + std::to_string(i + 1), {});
            // Value 4 is Fidget5. It has no Middle variant, which is what makes a Middle level
            // fall back on own5.
            if (i == 4) data._variants = {VaraintFidget{TypeDifficultyEnum::Simple, simple5}, VaraintFidget{TypeDifficultyEnum::Hard, hard5}};
            config._fidgetsData.push_back(data);
        }
    }
};

TEST(LevelRulesTest, AnAuthoredLevelIsTakenAsIs) {
    const LevelsConfig levels = TwentyLevels();
    Engine::Random random(3);
    const auto level = LevelRules::PickLevelData(levels, 7, random);
    ASSERT_TRUE(level);
    EXPECT_EQ(level->LevelIndex(), 7);
    EXPECT_EQ(level->FidgetType(), FidgetTypeEnum::Fidget18);
    EXPECT_EQ(level->BackgroundSprite(), "background7");
}

TEST(LevelRulesTest, ALevelPastTheTableIsMadeUpHardAmongTheFirstTenTypesWithoutPictures) {
    const LevelsConfig levels = TwentyLevels();
    std::set<FidgetTypeEnum> typesSeen;
    std::set<int32_t> sourcesSeen;
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        Engine::Random random(seed);
        // Index 20 is the first one past records 0..19. A new seed per round varies both the board
        // type and the record that lends the colours.
        const auto level = LevelRules::PickLevelData(levels, 20, random);
        ASSERT_TRUE(level);
        EXPECT_LT(static_cast<int32_t>(level->FidgetType()), LevelRules::RandomFidgetTypeCount);
        EXPECT_EQ(level->TypeDifficulty(), TypeDifficultyEnum::Hard);
        EXPECT_TRUE(level->BackgroundSprite().empty());
        EXPECT_TRUE(level->LevelIconSprite().empty());
        // The last record is number 19, so the expected time is 30 + 19 = 49.
        EXPECT_FLOAT_EQ(level->TimeLevel(), levels.LevelsData().back().TimeLevel()) << "the last record's time";
        // A made-up level reports the index of the record that lent its colours, not the requested
        // 20. The range checks must stop the test before the value is used as a subscript.
        const int32_t a = level->LevelIndex();
        ASSERT_GE(a, 0);
        ASSERT_LT(a, 20);
        EXPECT_EQ(level->ColorMainData(), levels.LevelsData()[static_cast<size_t>(a)].ColorMainData()) << "the colours of record a";
        typesSeen.insert(level->FidgetType());
        sourcesSeen.insert(a);
    }
    // Over the 200 seeds all ten types have to turn up, while for the twenty possible colour
    // sources more than ten is enough.
    EXPECT_EQ(typesSeen.size(), 10u);
    EXPECT_GT(sourcesSeen.size(), 10u);
}

TEST(LevelRulesTest, ChooseClassicPicksTheVariantOfTheDifficultyElseTheOwnTemplate) {
    Boards boards;
    struct Case {
        TypeDifficultyEnum difficulty;
        const Engine::Prefab* expected;
    };
    for (const Case& c : {Case{TypeDifficultyEnum::Simple, &boards.simple5}, Case{TypeDifficultyEnum::Hard, &boards.hard5},
                          Case{TypeDifficultyEnum::Middle, &boards.own5}}) {
        const LevelsConfig levels({}, {LevelData(0, FidgetTypeEnum::Fidget5, c.difficulty, 10)});
        Engine::Random random(1);
        const auto choice = LevelRules::ChooseClassic(levels, boards.config, 0, random);
        ASSERT_TRUE(choice);
        // Compares the prefabs by value through both pointers, so the choice need not point into
        // the board config.
        EXPECT_EQ(*choice->fidgetModelTemplate, *c.expected) << static_cast<int>(c.difficulty);
        EXPECT_EQ(choice->fidgetType, FidgetTypeEnum::Fidget5);
        EXPECT_FALSE(choice->isMadeUp);
    }
}

TEST(LevelRulesTest, ChooseClassicPastTheTableMarksTheMadeUpLevel) {
    Boards boards;
    Engine::Random random(9);
    // The table is a temporary that is gone after this statement, yet levelData is read below, so
    // the choice has to keep its level data alive by itself.
    const auto choice = LevelRules::ChooseClassic(TwentyLevels(), boards.config, 25, random);
    ASSERT_TRUE(choice);
    EXPECT_TRUE(choice->isMadeUp);
    EXPECT_NE(dynamic_cast<const LevelData*>(choice->levelData.get()), nullptr);
}

TEST(LevelRulesTest, FreeBoardsUseTheirIndexElseTheLastBoardAndAlwaysTheOwnTemplate) {
    Boards boards;
    const LevelsConfig levels({FreeLevelData(0, FidgetTypeEnum::Fidget3, 1, false), FreeLevelData(1, FidgetTypeEnum::Fidget5, 2, true)}, {});
    // The table holds indexes 0 and 1, so 3, 2 and -1 all miss and must give board 1. That board
    // is Fidget5, the type with variants, which shows that Free mode ignores them.
    for (int32_t index : {3, 2, -1}) {
        const auto choice = LevelRules::ChooseFree(levels, boards.config, index);
        ASSERT_TRUE(choice);
        EXPECT_EQ(choice->levelData->LevelIndex(), 1) << "index " << index;
        EXPECT_EQ(*choice->fidgetModelTemplate, boards.own5) << "variants are not used in Free mode";
        // A cast to a reference throws when the type does not match, so a choice holding a Classic
        // record would fail here too.
        EXPECT_TRUE(dynamic_cast<const FreeLevelData&>(*choice->levelData).IsAdsLock());
    }
    EXPECT_EQ(LevelRules::ChooseFree(levels, boards.config, 0)->levelData->FidgetType(), FidgetTypeEnum::Fidget3);
}

TEST(LevelRulesTest, ConfigurationErrorsStopTheSetUpWithOneLogLine) {
    Boards boards;
    FidgetInformationsConfig withoutFidget7 = boards.config;
    // Position 6 is Fidget7. After the erase Fidget8 sits there, so a lookup by position instead
    // of by type would find a wrong board rather than none.
    withoutFidget7._fidgetsData.erase(withoutFidget7._fidgetsData.begin() + 6);
    FidgetInformationsConfig emptyTemplate = boards.config;
    emptyTemplate._fidgetsData[6]._fidgetModelTemplate = Engine::Prefab();
    const LevelsConfig fidget7({FreeLevelData(0, FidgetTypeEnum::Fidget7, 1, false)}, {LevelData(0, FidgetTypeEnum::Fidget7, TypeDifficultyEnum::Simple, 1)});
    const LevelsConfig empty;
    Engine::Random random(1);

    struct Case {
        const char* what;
        std::function<bool()> chosen;
    };
    const std::vector<Case> cases{
        {"classic board type without data", [&] { return LevelRules::ChooseClassic(fidget7, withoutFidget7, 0, random).has_value(); }},
        {"free board type without data", [&] { return LevelRules::ChooseFree(fidget7, withoutFidget7, 0).has_value(); }},
        {"empty template", [&] { return LevelRules::ChooseClassic(fidget7, emptyTemplate, 0, random).has_value(); }},
        {"empty classic table", [&] { return LevelRules::ChooseClassic(empty, boards.config, 0, random).has_value(); }},
        {"empty free table", [&] { return LevelRules::ChooseFree(empty, boards.config, 0).has_value(); }},
    };
    for (const Case& c : cases) {
        // Each case counts its own lines; without clearing, the second case would already see two.
        Engine::Log::ClearCaptured();
        EXPECT_FALSE(c.chosen()) << c.what;
        ASSERT_EQ(Engine::Log::Captured().size(), 1u) << c.what;
        EXPECT_EQ(Engine::Log::Captured().front().level, Engine::LogLevel::Error) << c.what;
    }
}

TEST(LevelProgressTest, TheBoardTurnsOnTheHalfWayPressAndCompletesOnTheLast) {
    struct Case {
        int32_t bubbles;
        bool isFreeMode;
        int32_t turnAtPress;  // 0: never
    };
    // 24 bubbles turn at press 24 / 2 = 12 and 2 bubbles at press 1. With 25 no press is exactly
    // half, and Free mode does not turn even with an even count.
    for (const Case& c : {Case{24, false, 12}, Case{25, false, 0}, Case{2, false, 1}, Case{24, true, 0}}) {
        LevelProgress progress;
        progress.Reset(c.bubbles);
        int32_t turnedAt = 0, completedAt = 0;
        for (int32_t press = 1; press <= c.bubbles; ++press) {
            const auto result = progress.KillItem(c.isFreeMode);
            if (result.turnHalfWay) {
                EXPECT_EQ(turnedAt, 0) << "one turn per level";
                turnedAt = press;
            }
            // Keeps the first press that reports completion, so a level completing too early would
            // show up as a smaller number than the bubble count.
            if (result.isComplete && !completedAt) completedAt = press;
        }
        EXPECT_EQ(turnedAt, c.turnAtPress) << c.bubbles << " bubbles";
        EXPECT_EQ(completedAt, c.bubbles) << c.bubbles << " bubbles";
        EXPECT_EQ(progress.CountItemKill(), c.bubbles);
    }
}

TEST(LevelProgressTest, HalfWayTurnAddsHalfATurnAboutTheVerticalAxis) {
    // The turn is added to the y angle without wrapping: 30 + 180 = 210. The x and z angles pass
    // through unchanged.
    const Engine::Vector3 to = LevelProgress::HalfWayTurnEuler({10, 30, -5});
    EXPECT_FLOAT_EQ(to.x, 10);
    EXPECT_FLOAT_EQ(to.y, 210);
    EXPECT_FLOAT_EQ(to.z, -5);
}

}  // namespace

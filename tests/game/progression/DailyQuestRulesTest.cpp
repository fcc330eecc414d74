/*
 * Feeds small hand-made tables, quests and JSON texts to the quest code and checks what comes
 * back. Choice and target depend on random draws, so those tests repeat the call many times and
 * compare the set of results with the expected set. A GameRun must be alive while anything is
 * drawn, because it owns the generator. Progress is played on one quest from open to complete to
 * claimed, and each step relies on the state the step before it left. The parser tests start from
 * one valid text and spoil a single thing at a time.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/progression/DailyQuest.h"
#include "game/progression/DailyQuestConfig.h"
#include "game/progression/DailyQuestController.h"
#include "tests/support/GameRun.h"

// The quest rules without a scene: template choice, targets, progress, and the configuration
// reader. The controller's own behaviour is played through the home scene (DailyQuestFlowTest).

namespace {

using namespace Common::GameLogic::DailyQuestSystem;
using Common::BaseLogic::Managers::DataSystem::DailyQuestData;
using Range = DailyQuestTemplateData::Range;

constexpr DailyQuestTypeEnum Arcade = DailyQuestTypeEnum::CompleteLevelArcadeMode;
constexpr DailyQuestTypeEnum Classic = DailyQuestTypeEnum::CompleteLevelClassicMode;
constexpr DailyQuestTypeEnum Battle = DailyQuestTypeEnum::CompleteLevelBattleMode;

// Builds a table row where only type and level usually matter. The defaults give a target range of
// 3 to 6 and a reward of 10, and a test overrides them when it checks those values.
DailyQuestTemplateData Template(DailyQuestTypeEnum type, DailyQuestLevelTypeEnum level, Range progress = {3, 6}, int64_t reward = 10) {
    return DailyQuestTemplateData(type, level, progress, {0, 0}, reward, true);
}

TEST(DailyQuestRules, TemplateChoiceSkipsUsedAndUnofferedTypesAndClimbsToHarderLevels) {
    const std::vector<DailyQuestTemplateData> table = {
        Template(Arcade, DailyQuestLevelTypeEnum::Low), Template(Classic, DailyQuestLevelTypeEnum::Middle),
        Template(Battle, DailyQuestLevelTypeEnum::Hard), Template(Classic, DailyQuestLevelTypeEnum::Hard)};
    // Classic stands at both Middle and Hard, so the level of the returned row shows where the
    // search stopped. With Arcade used, a Low slot finds its only Low row taken, moves up to
    // Middle and gets Classic there, not the Hard Classic.
    const std::vector<DailyQuestTypeEnum> all = {Arcade, Classic, Battle};
    struct Case {
        const char* what;
        DailyQuestLevelTypeEnum level;
        std::vector<DailyQuestTypeEnum> offered, used;
        std::set<DailyQuestTypeEnum> expected;  // empty: no template fits
        // Compared only when a template is returned, so it has no effect in the case where nothing
        // fits.
        DailyQuestLevelTypeEnum expectedLevel;
    };
    const std::vector<Case> cases = {
        {"a Low slot takes the Low template", DailyQuestLevelTypeEnum::Low, all, {}, {Arcade}, DailyQuestLevelTypeEnum::Low},
        {"a used type climbs to the next level", DailyQuestLevelTypeEnum::Low, all, {Arcade}, {Classic}, DailyQuestLevelTypeEnum::Middle},
        {"Hard offers both unused types", DailyQuestLevelTypeEnum::Hard, all, {}, {Battle, Classic}, DailyQuestLevelTypeEnum::Hard},
        {"a type not offered is never drawn", DailyQuestLevelTypeEnum::Hard, {Battle}, {}, {Battle}, DailyQuestLevelTypeEnum::Hard},
        {"nothing fits once every type is used", DailyQuestLevelTypeEnum::Low, all, {Arcade, Classic, Battle}, {}, DailyQuestLevelTypeEnum::Low},
    };
    Tests::GameRun run;  // the seeded generator behind the shuffles
    for (const Case& c : cases) {
        std::set<DailyQuestTypeEnum> seen;
        // One draw shows only one of the templates that fit. Forty draws let the Hard case collect
        // both Battle and Classic, while a single wrong type in any draw still spoils the set.
        for (int draw = 0; draw < 40; ++draw) {
            const DailyQuestTemplateData* chosen = DailyQuestController::GetDailyQuestTemplateData(c.level, c.offered, table, c.used);
            // Null is the answer when no template fits. Skipping it leaves the set empty, which is
            // what the last case expects.
            if (!chosen) continue;
            seen.insert(chosen->DailyQuestType());
            EXPECT_EQ(chosen->DailyQuestLevelType(), c.expectedLevel) << c.what;
        }
        EXPECT_EQ(seen, c.expected) << c.what;
    }
}

TEST(DailyQuestRules, TargetIsDrawnFromTheLowerBoundUpToButNotIncludingTheUpper) {
    Tests::GameRun run;
    std::set<int32_t> targets;
    // Only 3, 4 and 5 can come from {3, 6}. With 300 draws for three values, a missing one points
    // to the bounds and not to bad luck.
    for (int i = 0; i < 300; ++i) targets.insert(DailyQuestController::CreateQuest(1, Template(Classic, DailyQuestLevelTypeEnum::Low, {3, 6}), -1).NeedProgress());
    EXPECT_EQ(targets, (std::set<int32_t>{3, 4, 5}));
    // Equal bounds are the exception to the excluded upper end: {4, 4} has no value below its
    // upper bound, yet it must give a target of 4. The third argument comes back unchanged as the
    // helper value.
    const DailyQuest fixed = DailyQuestController::CreateQuest(2, Template(Battle, DailyQuestLevelTypeEnum::Hard, {4, 4}, 70), -1);
    EXPECT_EQ(fixed.NeedProgress(), 4);
    EXPECT_EQ(fixed.ID(), 2);
    EXPECT_EQ(fixed.HelperValue(), -1);
    EXPECT_EQ(fixed.Reward(), 70);
    EXPECT_EQ(fixed.CurrentProgress(), 0);
    EXPECT_FALSE(fixed.IsComplete());
}

TEST(DailyQuestRules, ProgressCompletesOnceAndStaysWithinItsTarget) {
    // An open quest at 0 of 3 with helper value -1. The calls below build on each other, so their
    // order matters.
    DailyQuest quest(DailyQuestData{0, Classic, 0, 3, -1, 50, false, false, true});
    // True means that the quest was still open and took the call, not that the number changed:
    // here it is held at 0.
    EXPECT_TRUE(quest.UpdateProgress(-5));
    EXPECT_EQ(quest.CurrentProgress(), 0) << "progress never goes below 0";
    EXPECT_TRUE(quest.UpdateProgress(2));
    EXPECT_FALSE(quest.IsComplete());
    // Progress is 2 here, and 2 + 2147483647 does not fit in 32 bits. A plain sum could turn
    // negative and leave the quest open, so the result has to be limited to the target of 3.
    EXPECT_TRUE(quest.UpdateProgress(INT32_MAX)) << "a huge increment must not wrap round";
    EXPECT_EQ(quest.CurrentProgress(), 3);
    EXPECT_TRUE(quest.IsComplete());
    EXPECT_FALSE(quest.UpdateProgress(1)) << "a complete quest takes no more progress";
    quest.UpdateHelperValue(7);
    EXPECT_EQ(quest.HelperValue(), -1) << "a complete quest keeps its helper value";
    EXPECT_TRUE(quest.ClaimReward());
    EXPECT_FALSE(quest.ClaimReward()) << "collected once";
}

TEST(DailyQuestRules, ConfigurationReaderRefusesWhatWouldBreakTheQuests) {
    // The valid text the bad ones are made from. It has to parse first, otherwise the refusals
    // below would prove nothing about the one value that was changed.
    const std::string good = R"({"_dailyQuestTemplateDataset": [{"_dailyQuestType": 1, "_dailyQuestLevelType": 0, "_progressValue": [2, 4],
        "_helperValue": [0, 0], "_rewardQuest": 50, "_isShowInGame": true}], "_questCooldown": 3600, "_maxQuestCount": 3, "_adsMultyReward": 3})";
    DailyQuestConfig config;
    std::string error;
    ASSERT_TRUE(DailyQuestConfig::Parse(good, config, error)) << error;
    EXPECT_EQ(config.QuestCooldown(), 3600);
    EXPECT_EQ(config.DailyQuestTemplateDataset().at(0).ProgressValue(), (Range{2, 4}));

    // Replaces the first match only. If the pattern is no longer in the text, find gives npos and
    // replace throws std::out_of_range, so a stale pattern stops the test and cannot pass as an
    // unchanged text.
    const auto with = [&good](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    struct Case {
        const char* what;
        std::string text;
    };
    const std::vector<Case> bad = {
        {"a target of 0 is complete before the first win", with("[2, 4]", "[0, 4]")},
        {"an empty range", with("[2, 4]", "[4, 2]")},
        {"an unknown quest type", with("\"_dailyQuestType\": 1", "\"_dailyQuestType\": 3")},
        {"a negative reward", with("50", "-50")},
        {"no cooldown refreshes every frame", with("3600", "0")},
        {"no slots", with("\"_maxQuestCount\": 3", "\"_maxQuestCount\": 0")},
        {"a multiplier below 1", with("\"_adsMultyReward\": 3", "\"_adsMultyReward\": 0")},
        {"no templates", R"({"_dailyQuestTemplateDataset": [], "_questCooldown": 3600, "_maxQuestCount": 3, "_adsMultyReward": 3})"},
        {"not JSON", "{"},
    };
    for (const Case& c : bad) {
        // A fresh copy for each case keeps one that was wrongly written to from affecting the
        // next. In the cooldown case a partly applied text would show up as 0 in place of 3600.
        DailyQuestConfig untouched = config;
        EXPECT_FALSE(DailyQuestConfig::Parse(c.text, untouched, error)) << c.what;
        EXPECT_EQ(untouched.QuestCooldown(), 3600) << c.what << ": a refused text leaves the configuration alone";
    }
}

TEST(DailyQuestRules, BuiltInAndShippedTablesGiveEveryTypeALowMiddleAndHardTemplate) {
    Tests::GameRun run;
    // Both tables go through the same check, so the fallback and the content file have to offer
    // the same spread of quests.
    for (const DailyQuestConfig& config : {DailyQuestConfig::Default(), DailyQuestConfig::Load(run.Rt().GetResources())}) {
        // Pairs of type and level collapse when repeated. Three types times three levels make 9,
        // so extra rows for one pair cannot hide a pair that has no row.
        std::set<std::pair<int, int>> seen;
        for (const auto& t : config.DailyQuestTemplateDataset()) seen.insert({static_cast<int>(t.DailyQuestType()), static_cast<int>(t.DailyQuestLevelType())});
        EXPECT_EQ(seen.size(), 9u);
    }
}

}  // namespace

/*
 * Checks weighted choice and shuffling, first with fixed draws and then by counting many random
 * results. GenerateIdReward turns the weights of a list into percentages and running offsets in
 * place, then returns the id of the entry that the draw falls on. Passing the draw makes the
 * result exact; leaving it out takes a random one. The tests that use random numbers keep a
 * GameRun alive for their whole length and compare frequencies within a tolerance.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>

#include "game/util/UtilityQX.h"
#include "tests/support/GameRun.h"

namespace {

// Ids count up from 0 in the order of the weights, so an expected id is also the index in the
// list.
std::vector<UtilityQX::RandomInfo> Weights(std::initializer_list<float> weights) {
    std::vector<UtilityQX::RandomInfo> infos;
    int id = 0;
    for (float weight : weights) infos.emplace_back(id++, weight, weight);
    return infos;
}

TEST(UtilityQXTest, GenerateIdRewardRewritesWeightsToPercentagesAndRunningOffsets) {
    auto infos = Weights({1.0f, 1.0f, 2.0f});
    // The weights sum to 4, so they become 1/4, 1/4 and 2/4 of 100. The offsets add these up: 25,
    // 25 + 25 = 50, 50 + 50 = 100.
    UtilityQX::GenerateIdReward(infos, 0.0f);
    const float expectedChance[] = {25.0f, 25.0f, 50.0f};
    const float expectedOffset[] = {25.0f, 50.0f, 100.0f};
    for (size_t i = 0; i < infos.size(); ++i) {
        EXPECT_FLOAT_EQ(infos[i].OriginalChance(), expectedChance[i]) << i;
        EXPECT_FLOAT_EQ(infos[i].ChanceOffset(), expectedOffset[i]) << i;
    }
    // A second call sees percentages that already sum to 100 and keeps them.
    UtilityQX::GenerateIdReward(infos, 0.5f);
    EXPECT_FLOAT_EQ(infos[2].OriginalChance(), 50.0f);
    EXPECT_FLOAT_EQ(infos[2].ChanceOffset(), 100.0f);
}

TEST(UtilityQXTest, GenerateIdRewardPicksTheFirstEntryWhoseOffsetCoversTheDraw) {
    struct Case {
        // A draw is scaled to 100 and an offset includes its own value: 0.25 gives 25 and still
        // picks id 0, while 0.2501 gives 25.01 and moves on to id 1.
        float draw;
        int id;
    } cases[] = {{0.0f, 0}, {0.25f, 0}, {0.2501f, 1}, {0.5f, 1}, {0.51f, 2}, {1.0f, 2}};
    for (const Case& c : cases) {
        // The list is built anew for each draw because the call rewrites it.
        auto infos = Weights({1.0f, 1.0f, 2.0f});
        EXPECT_EQ(UtilityQX::GenerateIdReward(infos, c.draw), c.id) << "draw " << c.draw;
    }
}

TEST(UtilityQXTest, GenerateIdRewardFallsBackToTheLastEntryWhenRoundingLeavesTheTopUncovered) {
    // Three thirds sum to slightly under 100 in float; a draw of 1 must still choose an entry.
    auto infos = Weights({1.0f, 1.0f, 1.0f});
    EXPECT_EQ(UtilityQX::GenerateIdReward(infos, 1.0f), 2);
}

TEST(UtilityQXTest, GenerateIdRewardFollowsTheWeightsWithTheEngineGenerator) {
    Tests::GameRun run;
    std::map<int, int> counts;
    constexpr int draws = 20000;
    for (int i = 0; i < draws; ++i) {
        auto infos = Weights({1.0f, 1.0f, 2.0f});
        ++counts[UtilityQX::GenerateIdReward(infos)];
    }
    // With 20000 draws the standard deviation of a share is at most about 0.0035, so 0.02 leaves
    // more than five deviations of room while still telling 0.25 from 0.50.
    EXPECT_NEAR(counts[0] / double(draws), 0.25, 0.02);
    EXPECT_NEAR(counts[1] / double(draws), 0.25, 0.02);
    EXPECT_NEAR(counts[2] / double(draws), 0.50, 0.02);
}

TEST(UtilityQXTest, GenerateIdRewardRejectsListsItCannotChooseFrom) {
    std::vector<UtilityQX::RandomInfo> empty;
    EXPECT_THROW(UtilityQX::GenerateIdReward(empty, 0.5f), std::invalid_argument);
    auto zero = Weights({0.0f, 0.0f});
    // Weights that sum to zero have no shares to compute, so they are refused in the same way as
    // an empty list.
    EXPECT_THROW(UtilityQX::GenerateIdReward(zero, 0.5f), std::invalid_argument);
}

TEST(UtilityQXTest, ShuffleKeepsTheElementsAndReachesEveryOrder) {
    Tests::GameRun run;
    std::vector<int> none;
    // Lists of length zero and one have nothing to swap and must come back as they were.
    UtilityQX::Shuffle(none);
    EXPECT_TRUE(none.empty());
    std::vector<int> one{7};
    UtilityQX::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{7});

    std::map<std::vector<int>, int> orders;
    for (int i = 0; i < 6000; ++i) {
        std::vector<int> list{1, 2, 3};
        UtilityQX::Shuffle(list);
        ++orders[list];
    }
    ASSERT_EQ(orders.size(), 6u) << "every permutation of three must appear";
    // 6000 shuffles over 3! = 6 orders give 1000 for each on average. The standard deviation is
    // about 29, so 150 is roughly five of them.
    for (const auto& [order, count] : orders) EXPECT_NEAR(count, 1000, 150);

    int array[] = {4, 5, 6, 7};
    UtilityQX::Shuffle(array);
    // Sorting removes the random order, so the comparison only asks whether the same elements are
    // still there. This also covers the call with a plain array.
    std::sort(std::begin(array), std::end(array));
    EXPECT_EQ(std::vector<int>(std::begin(array), std::end(array)), (std::vector<int>{4, 5, 6, 7}));
}

}  // namespace

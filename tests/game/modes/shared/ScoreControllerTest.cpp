/*
 * Checks how presses are turned into points and how the Free-mode multiplier climbs while the
 * player keeps pressing. The fixture puts a ScoreController on an object in a test world, records
 * what its two callbacks report, and initialises it with a three-step bonus config. Time passes by
 * stepping frames, 60 to the second, so a test places presses at exact moments and reads the
 * multiplier from the last recorded bonus. The argument true to AddLevelScore means Free mode;
 * false means Classic, where the multiplier plays no part. Init can be called again to replace the
 * config.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/modes/shared/ScoreController.h"
#include "tests/support/TestRuntime.h"

namespace {

using Common::GameLogic::ScoreSystem::ScoreBonusConfig;
using Common::GameLogic::ScoreSystem::ScoreController;
using Common::GameLogic::ScoreSystem::ScoreData;

// Stores each notification as (new score, old score), in the order of the callback's arguments.
struct ScoreRecorder : Common::BaseLogic::Interface::IScoreListener {
    std::vector<std::pair<int64_t, int64_t>> changes;
    void OnScoreChange(int64_t newScore, int64_t oldScore) override { changes.emplace_back(newScore, oldScore); }
};

// Steps [(2 s, x1), (3 s, x2), (4 s, x3)], hold 1.5 s, 10 points per press.
class ScoreControllerTest : public ::testing::Test {
protected:
    static constexpr int64_t PointsPerPress = 10;
    Tests::TestRuntime t;
    // Points to the component on the object made in SetUp; the test world behind t holds it.
    ScoreController* score = nullptr;
    std::vector<int32_t> bonuses;
    std::vector<int64_t> points;

    void SetUp() override {
        score = &t.World().CreateObject("Score")->AddComponent<ScoreController>();
        score->OnBonusAction = [this](int32_t multi) { bonuses.push_back(multi); };
        score->OnScoreAction = [this](int64_t p, Engine::Vector3) { points.push_back(p); };
        score->Init(ScoreBonusConfig(ScoreData(PointsPerPress, 1.5f, {{2.0f, 1}, {3.0f, 2}, {4.0f, 3}})));
    }
    // Presses at the given seconds after the first press (0), frame by frame; returns the
    // multiplier each press was scored with.
    std::vector<int32_t> PressAt(const std::vector<double>& secondsAfterFirst) {
        std::vector<int32_t> multipliers;
        int frame = 0;
        for (double at : secondsAfterFirst) {
            // Adding 0.5 rounds to the nearest frame, so 3.5 s is frame 210. Frames are computed
            // from the start, not from the previous press, which keeps rounding errors from adding
            // up. The times must be in ascending order.
            const int pressFrame = static_cast<int>(at * 60.0 + 0.5);
            t.Step(pressFrame - frame);
            frame = pressFrame;
            score->AddLevelScore(true, {});
            multipliers.push_back(bonuses.back());
        }
        return multipliers;
    }
};

TEST_F(ScoreControllerTest, MultiplierClimbsThroughTheStepsThenByOneEveryLastStepTime) {
    // Pressing every second (half a second off the step boundaries).
    std::vector<double> times{0.0};
    // Gaps of at most 1 s stay below the 1.5 s hold, so the climb is not interrupted.
    for (double at = 0.5; at < 22.0; at += 1.0) times.push_back(at);
    const std::vector<int32_t> got = PressAt(times);
    // x1 for 3 s after the first press, x2 for the next 3 s, x3 for 4 s, then one more every 4 s.
    auto expectedAt = [](double s) { return s < 3 ? 1 : s < 6 ? 2 : s < 10 ? 3 : 4 + static_cast<int>((s - 10) / 4); };
    ASSERT_EQ(got.size(), times.size());
    for (size_t i = 0; i < times.size(); ++i) EXPECT_EQ(got[i], expectedAt(times[i])) << "press at " << times[i] << " s";
    for (size_t i = 0; i < times.size(); ++i) EXPECT_EQ(points[i], PointsPerPress * got[i]);
}

TEST_F(ScoreControllerTest, APauseLongerThanTheHoldTimeBringsTheNextPressBackToStepZero) {
    // The gap from 2.0 to 3.5 s equals the hold time and does not reset the climb, as the x2 at
    // 4.5 s shows. The gap from 4.5 to 6.5 s is longer and does.
    const std::vector<int32_t> got = PressAt({0.0, 1.0, 2.0, 3.5, 4.5, 6.5, 7.5});
    EXPECT_EQ(got[4], 2) << "climbed to step 1";
    EXPECT_EQ(got[5], 1) << "2 s without a press is longer than the 1.5 s hold";
    EXPECT_EQ(got[6], 1) << "the climb starts over from the press after the pause";
    EXPECT_EQ(score->IndexBonus(), 0);
}

TEST_F(ScoreControllerTest, ClassicPressesAddExactlyThePointsPerPressWhateverTheCombo) {
    ScoreRecorder listener;
    score->AddScoreListener(&listener);
    for (int press = 0; press < 12; ++press) {
        score->AddLevelScore(false, {});
        // One second between presses would be enough for the multiplier to reach x4 in Free mode,
        // so flat points here show that Classic ignores it.
        t.Step(60);
    }
    EXPECT_EQ(score->CountLevelScore(), 12 * PointsPerPress);
    EXPECT_EQ(points, std::vector<int64_t>(12, PointsPerPress));
    EXPECT_TRUE(bonuses.empty()) << "the multiplier is only shown in Free mode";
    ASSERT_EQ(listener.changes.size(), 12u);
    // The last press goes from 110 to 120 points.
    EXPECT_EQ(listener.changes.back(), std::make_pair(12 * PointsPerPress, 11 * PointsPerPress));
}

TEST_F(ScoreControllerTest, ListenersHearChangesOnlyWhileRegistered) {
    ScoreRecorder listener;
    score->ChangeScoreListener(&listener, true);
    // Registering the same listener again must have no effect: the single entry expected below
    // shows one call per change, and one removal is enough to silence it.
    score->ChangeScoreListener(&listener, true);
    score->AddLevelScore(false, {});
    score->ChangeScoreListener(&listener, false);
    score->AddLevelScore(false, {});
    EXPECT_EQ(listener.changes, (std::vector<std::pair<int64_t, int64_t>>{{PointsPerPress, 0}}));
}

TEST_F(ScoreControllerTest, SetLevelScoreDoesNotNotifyAndAZeroPointPressIsNoChange) {
    ScoreRecorder listener;
    score->AddScoreListener(&listener);
    score->SetLevelScore(500);
    EXPECT_EQ(score->CountLevelScore(), 500);
    // With zero points per press the score stays the same, so listeners hear nothing while
    // OnScoreAction still reports a press worth 0.
    score->Init(ScoreBonusConfig(ScoreData(0, 1.0f, {{1.0f, 1}})));
    score->AddLevelScore(true, {});
    EXPECT_TRUE(listener.changes.empty());
    EXPECT_EQ(points, std::vector<int64_t>{0}) << "the press itself is still reported";
}

TEST_F(ScoreControllerTest, StopBonusFreezesTheMultiplierAndTheRoutineDiesWithItsObject) {
    score->AddLevelScore(true, {});
    t.Step(30);
    score->StopBonus();
    EXPECT_FALSE(score->IsBonusRunning());
    // Ten seconds would bring a running bonus several steps up; stopped, the next press is still
    // scored with x1.
    t.StepSeconds(10);
    score->AddLevelScore(true, {});
    EXPECT_EQ(bonuses.back(), 1);
    score->StartBonus();
    EXPECT_TRUE(score->IsBonusRunning());
    // Deactivating the owner is enough to end the routine; the object is not destroyed here.
    score->Owner().SetActive(false);
    EXPECT_FALSE(score->IsBonusRunning());
}

TEST_F(ScoreControllerTest, AStepListOfOneClimbsByOneEveryStepTime) {
    // The 10 s hold keeps pauses out of play. With a single 2 s step starting at x5, the
    // multiplier is 6 from 2 s and 7 from 4 s.
    score->Init(ScoreBonusConfig(ScoreData(1, 10.0f, {{2.0f, 5}})));
    EXPECT_EQ(PressAt({0.0, 1.0, 2.5, 3.5, 4.5}), (std::vector<int32_t>{5, 5, 6, 6, 7}));
}

// Uses no fixture because its SetUp would call Init. Scoring or starting the bonus before Init
// throws, and so does Init with an empty step list.
TEST(ScoreControllerMisuseTest, UsingTheControllerWithoutStepsFailsLoudly) {
    Tests::TestRuntime t;
    auto& score = t.World().CreateObject("Score")->AddComponent<ScoreController>();
    EXPECT_THROW(score.AddLevelScore(true, {}), std::logic_error);
    EXPECT_THROW(score.InitBonus(), std::logic_error);
    EXPECT_THROW(score.Init(ScoreBonusConfig(ScoreData(1, 1.0f, {}))), std::logic_error);
}

}  // namespace

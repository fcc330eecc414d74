/*
 * Checks that vibration triggers turn into haptic patterns, using a haptics double that records
 * what was played. Two conditions gate a trigger: the vibration setting held by the data manager
 * and the vibration manager's object being active.
 */
#include <gtest/gtest.h>

#include "game/data/DataManager.h"
#include "game/services/VibrationManager.h"
#include "tests/support/GameRun.h"

using Common::BaseLogic::Managers::VibrationManager;
using Common::BaseLogic::Managers::DataSystem::DataManager;

namespace {

TEST(VibrationManagerTest, TriggersAskForTheirPatternOnlyWhileVibrationIsOn) {
    Tests::GameRun run;
    DataManager& dm = DataManager::Instance();
    dm.Init("MainProfile", false, std::nullopt, "EN");
    run.Step();
    VibrationManager& vm = VibrationManager::Instance();
    EXPECT_TRUE(run.Haptics().IsInitialised());
    vm.TriggerMediumImpact();
    vm.TriggerSuccess();
    vm.TriggerFailure();
    vm.TriggerSelection();
    vm.TriggerWarning();
    vm.TriggerLightImpact();
    vm.TriggerHeavyImpact();
    vm.TriggerDefault();
    vm.TriggerVibrate();
    // The last two entries are both Vibrate because TriggerDefault asks for the same pattern as
    // TriggerVibrate.
    EXPECT_EQ(run.Haptics().Played(), (std::vector<std::string>{"MediumImpact", "Success", "Failure", "Selection", "Warning", "LightImpact",
                                                                 "HeavyImpact", "Vibrate", "Vibrate"}));
    // Empties the record so that the final check sees just the triggers made with vibration off.
    run.Haptics().ClearPlayed();
    dm.SetVibrationValue(false, false);
    vm.TriggerMediumImpact();
    vm.TriggerVibrate();
    EXPECT_TRUE(run.Haptics().Played().empty());
}

TEST(VibrationManagerTest, HapticsAreReleasedWhenTheManagerIsDisabled) {
    Tests::GameRun run;
    VibrationManager& vm = VibrationManager::Instance();
    ASSERT_TRUE(run.Haptics().IsInitialised());
    // Disabling releases the haptics at once, without a step. The manager object still exists, so
    // the trigger below is a valid call that plays nothing.
    vm.Owner().SetActive(false);
    EXPECT_FALSE(run.Haptics().IsInitialised());
    vm.TriggerSuccess();
    EXPECT_TRUE(run.Haptics().Played().empty());
    EXPECT_FALSE(DataManager::IsAwake()) << "a trigger never creates the data manager";
}

}  // namespace

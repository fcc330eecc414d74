/*
 * Checks a timer bar that eases towards the reported time. OnTimerChange only sets the target;
 * each UpdateTimer moves the shown time closer and writes shown over needed time to the slider.
 * The viewer must also cope with a needed time of zero, with no slider, and with a slider
 * destroyed under it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Slider.h"
#include "game/ui/framework/TimerViewer.h"
#include "tests/support/TestRuntime.h"

namespace {

using Common::BaseLogic::Interface::ITimerListener;
using Common::BaseLogic::UISystem::GameScreen::GUIElements::TimerViewer;

class TimerViewerTest : public ::testing::Test {
protected:
    TimerViewerTest() { slider = &t.World().CreateUiObject("TimeBar")->AddComponent<Engine::Slider>(); }
    Tests::TestRuntime t;
    Engine::Slider* slider = nullptr;
};

TEST_F(TimerViewerTest, BarShowsTheShownTimeOverTheNeededTime) {
    TimerViewer viewer(slider);
    ITimerListener* listener = viewer.Init(60.0f);
    EXPECT_EQ(listener, static_cast<ITimerListener*>(&viewer));
    EXPECT_EQ(viewer.OnDestroyTimerListener(), listener);
    EXPECT_FLOAT_EQ(slider->Value(), 1.0f);
    listener->OnTimerChange(30.0f, 60.0f);
    viewer.UpdateTimer();
    // From 60 towards 30 the gap is 30, a fifteenth of it is 2, so one update shows 58.
    EXPECT_FLOAT_EQ(viewer.ShownTime(), 58.0f);  // a fifteenth of the gap
    EXPECT_NEAR(slider->Value(), 58.0f / 60.0f, 1e-5f);
    for (int i = 0; i < 300; ++i) viewer.UpdateTimer();
    EXPECT_NEAR(viewer.ShownTime(), 30.0f, 0.011f);
    EXPECT_NEAR(slider->Value(), 0.5f, 1e-3f);
    // The callback fails the test if it is ever called, and the shown time must not move either.
    listener->OnTimeMissWithEffect(5, Engine::Vector3(0.0f), [] { FAIL() << "the bar plays no miss effect"; });
    EXPECT_NEAR(viewer.ShownTime(), 30.0f, 0.011f);
}

TEST_F(TimerViewerTest, ALevelNeedingNoTimeShowsAnEmptyBar) {
    TimerViewer viewer(slider);
    viewer.Init(10.0f);
    // A needed time of 0 would be the divisor of the bar's value.
    viewer.OnTimerChange(5.0f, 0.0f);
    viewer.UpdateTimer();
    EXPECT_FALSE(std::isnan(slider->Value()));
    EXPECT_FLOAT_EQ(slider->Value(), 0.0f);
}

TEST_F(TimerViewerTest, WorksWithoutABarAndLetsGoOfADestroyedOne) {
    TimerViewer viewer;
    viewer.Init(20.0f);
    viewer.OnTimerChange(0.0f, 20.0f);
    viewer.UpdateTimer();
    EXPECT_LT(viewer.ShownTime(), 20.0f);

    viewer.SetTimerSlider(slider);
    // The step lets the destruction take effect before the pointer is checked; the update after it
    // must then run without a bar.
    t.World().Destroy(&slider->Owner());
    t.Step();
    EXPECT_EQ(viewer.TimerSlider(), nullptr);
    viewer.UpdateTimer();
}

}  // namespace

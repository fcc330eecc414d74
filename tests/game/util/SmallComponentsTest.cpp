/*
 * Checks coloured log text, the version string and the toast, from the static ToastMessage call to
 * the CustomToast that displays it. The toast tests put a fake label under a real toast, step the
 * runtime and read the opacity at chosen moments. Message history is shared by the whole process,
 * so their fixture clears it around each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "game/util/ApplicationExt.h"
#include "game/util/CustomToast.h"
#include "game/util/DebugLogger.h"
#include "game/util/ToastMessage.h"
#include "tests/game/localization/FakeLabel.h"
#include "tests/support/TestRuntime.h"

namespace {

TEST(DebugLoggerTest, ColourTagCarriesUpperCaseRgb) {
    struct Case {
        Engine::Color color;
        const char* text;
    };
    // Channels are clamped to 0..1, scaled to 255 and rounded: 0.5 is 127.5 and becomes 80 in hex,
    // 0.0039 becomes 01, and 2 and -1 become FF and 00. Alpha does not appear in the tag.
    const Case cases[] = {{{1, 0, 0, 1}, "<color=#FF0000>x</color>"},
                          {{1, 0, 1, 0.5f}, "<color=#FF00FF>x</color>"},
                          {{0, 0.5f, 0.0f, 1}, "<color=#008000>x</color>"},
                          {{2, -1, 0.0039f, 1}, "<color=#FF0001>x</color>"}};
    for (const Case& c : cases) EXPECT_EQ(DebugLogger::ColorTag("x", c.color), c.text);
    Engine::Log::ClearCaptured();
    DebugLogger::Log("ping", {0, 1, 0, 1});
    ASSERT_FALSE(Engine::Log::Captured().empty());
    EXPECT_EQ(Engine::Log::Captured().back().text, "<color=#00FF00>ping</color>");
}

TEST(ApplicationExtTest, DevelopmentBuildsSayTest) {
    Tests::TestRuntime runtime;
    runtime.Rt().App().Version = "1.2.3";
    runtime.Rt().App().IsDevelopmentBuild = true;
    EXPECT_EQ(ApplicationExt::version(), "test_1.2.3");
    runtime.Rt().App().IsDevelopmentBuild = false;
    EXPECT_EQ(ApplicationExt::version(), "1.2.3");
}

class ToastTest : public testing::Test {
protected:
    // Cleared both before and after, so neither earlier messages nor these can upset a count
    // elsewhere.
    void SetUp() override { ToastMessage::ClearHistory(); }
    void TearDown() override { ToastMessage::ClearHistory(); }
    Tests::TestRuntime _runtime;
};

TEST_F(ToastTest, WithoutAToastMessagesAreOnlyRecorded) {
    ToastMessage::ShowCustom("no video");
    ASSERT_EQ(ToastMessage::History().size(), 1u);
    EXPECT_EQ(ToastMessage::History()[0].message, "no video");
    // With no toast in the world the message still enters the history, marked as not displayed.
    EXPECT_FALSE(ToastMessage::History()[0].displayed);
}

TEST_F(ToastTest, FadesInHoldsAndFadesOutOnRealTime) {
    Engine::GameObject* object = _runtime.World().CreateUiObject("Toast");
    auto& label = object->AddComponent<Tests::FakeLabel>();
    auto& toast = object->AddComponent<CustomToast>();
    toast.text = &label;
    _runtime.Step();
    _runtime.Rt().GetTime().SetTimeScale(0);  // the toast plays while the game is paused
    ToastMessage::ShowCustom("hello");
    EXPECT_EQ(label.text, "hello");
    EXPECT_TRUE(ToastMessage::History().back().displayed);
    _runtime.StepSeconds(0.1);
    // The bounds are wide because only a partial fade matters here, not its exact value at a frame
    // boundary.
    EXPECT_GT(toast.Opacity(), 0.2f);
    EXPECT_LT(toast.Opacity(), 0.8f);
    _runtime.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(toast.Opacity(), 1.0f);
    // At about 1.3 seconds in total the whole sequence is over.
    _runtime.StepSeconds(0.7);
    EXPECT_FLOAT_EQ(toast.Opacity(), 0.0f);
    EXPECT_FALSE(toast.IsShowing());
}

TEST_F(ToastTest, SecondShowRestartsFromZero) {
    Engine::GameObject* object = _runtime.World().CreateUiObject("Toast");
    auto& label = object->AddComponent<Tests::FakeLabel>();
    auto& toast = object->AddComponent<CustomToast>();
    toast.text = &label;
    _runtime.Step();
    toast.Show("first");
    _runtime.StepSeconds(0.5);
    ASSERT_FLOAT_EQ(toast.Opacity(), 1.0f);
    toast.Show("second");
    // The opacity drops to zero at once, before another frame runs.
    EXPECT_EQ(toast.Opacity(), 0.0f);
    EXPECT_EQ(label.text, "second");
    _runtime.StepSeconds(0.9);  // the first sequence would have started fading out by now
    // About 1.4 seconds after the first Show, when a toast left alone would be gone; full opacity
    // means the second Show began a new sequence.
    EXPECT_FLOAT_EQ(toast.Opacity(), 1.0f);
}

}  // namespace

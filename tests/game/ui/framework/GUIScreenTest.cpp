/*
 * Drives screens built from templates through show, hide and popup cycles on a stepped clock and
 * checks when callbacks fire and when objects go inactive. Most tests follow one path: Add queues
 * a template, Begin builds the screens and starts the controller, At picks one by its Add index,
 * and frames are stepped between calls. That order matters, since At reads the list Begin fills.
 * The last two tests leave show and hide aside and check how template data reaches fields,
 * including bad values.
 */
#include "game/ui/framework/GUIScreen.h"

#include "engine/core/RectTransform.h"
#include "game/ui/framework/GUIPopup.h"
#include "tests/game/ui/framework/ScreenFixture.h"

namespace ScreenTests {
namespace {

using GUIScreenTest = ScreenFixture;

class PopupA : public Common::BaseLogic::UISystem::GUIPopup {};

TEST_F(GUIScreenTest, OnShowComesOneFrameLaterAndOnHideAtOnce) {
    Add<ScreenA>();
    Begin();
    auto& a = At<ScreenA>(0);
    a.Show();
    EXPECT_TRUE(a.IsShowed());
    EXPECT_EQ(a.shows, 0);
    // OnShow is deferred to the next frame, while the IsShowed flag above was already true right
    // after Show.
    t.Step();
    EXPECT_EQ(a.shows, 1);
    a.Hide();
    EXPECT_EQ(a.hides, 1);
    EXPECT_FALSE(a.Owner().ActiveSelf());  // no fade effect: inactive at once
}

TEST_F(GUIScreenTest, APendingOnShowDiesWithTheScreensDeactivation) {
    Add<ScreenA>();
    Begin();
    auto& a = At<ScreenA>(0);
    a.Show();
    a.Hide();
    // Three frames are more than the one OnShow needs, so a zero count means the call was dropped
    // and not merely late.
    t.Step(3);
    EXPECT_EQ(a.shows, 0);
}

// Every hide effect with what it needs keeps the object up for the effect's 0.2 s (real time, also
// at time scale 0) while IsShowed turns false at once.
TEST_F(GUIScreenTest, HideEffectsKeepTheObjectActiveForTheirDuration) {
    struct Case {
        Effect fade;
        bool group, panel;
    };
    // Alpha works through the canvas group, so both Alpha rows have one. Scale runs with or
    // without a panel, and the last row still expects the full delay with neither.
    const Case cases[] = {{Effect::Alpha, true, false}, {Effect::Alpha, true, true}, {Effect::Scale, false, true}, {Effect::Scale, false, false}};
    for (const Case& c : cases) Add<ScreenA>(ScreenLayer::Main, 0, Effect::None, c.fade, c.group, c.panel);
    Begin();
    // With game time stopped, an effect that counted scaled time would never end and the second
    // wait below would fail.
    t.Rt().GetTime().SetTimeScale(0.0f);
    for (size_t i = 0; i < std::size(cases); ++i) {
        auto& a = At<ScreenA>(i);
        a.Show();
        t.Step();
        a.Hide();
        EXPECT_FALSE(a.IsShowed()) << i;
        t.StepSeconds(0.1);
        EXPECT_TRUE(a.Owner().ActiveSelf()) << i;
        // 0.1 s plus 0.15 s gives about 0.25 s since Hide, just past the 0.2 s effect, while the
        // earlier check at 0.1 s falls in its middle.
        t.StepSeconds(0.15);
        EXPECT_FALSE(a.Owner().ActiveSelf()) << i;
    }
}

TEST_F(GUIScreenTest, AlphaEffectsDegradeWithoutACanvasGroup) {
    // Both effects are Alpha but no group is requested, so there is nothing to fade: showing
    // reports no EndEffect and hiding is immediate.
    Add<ScreenA>(ScreenLayer::Main, 0, Effect::Alpha, Effect::Alpha);
    Begin();
    auto& a = At<ScreenA>(0);
    a.Show();
    t.StepSeconds(0.3);
    EXPECT_TRUE(a.Owner().ActiveSelf());
    EXPECT_EQ(a.endEffects, 0);
    a.Hide();
    EXPECT_FALSE(a.Owner().ActiveSelf());
}

TEST_F(GUIScreenTest, AppearEffectsEndExactlyAndReportOnlyWhenTheyShould) {
    struct Case {
        Effect appear;
        bool group, panel;
        int endEffects;
    };
    // The last column is the expected EndEffect count. Scale without a panel and None both expect
    // 0, though their final scale must still be exactly 1.
    const Case cases[] = {{Effect::Alpha, true, false, 1}, {Effect::Scale, false, true, 1}, {Effect::Scale, false, false, 0}, {Effect::None, false, false, 0}};
    for (const Case& c : cases) Add<ScreenA>(ScreenLayer::Main, 0, c.appear, Effect::None, c.group, c.panel);
    Begin();
    t.Rt().GetTime().SetTimeScale(0.0f);
    for (size_t i = 0; i < std::size(cases); ++i) {
        auto& a = At<ScreenA>(i);
        a.Show();
        t.StepSeconds(0.1);
        EXPECT_EQ(a.endEffects, 0) << i;
        t.StepSeconds(0.15);
        EXPECT_EQ(a.endEffects, cases[i].endEffects) << i;
        EXPECT_EQ(a.GetTransform().LocalScale(), Engine::Vector3(1.0f)) << i;
        if (auto* panel = a.PanelScreenTransform()) EXPECT_EQ(panel->LocalScale(), Engine::Vector3(1.0f)) << i;
        if (auto* group = a.GetCanvasGroup()) EXPECT_EQ(group->Alpha(), 1.0f) << i;
    }
}

TEST_F(GUIScreenTest, ShowingAgainDuringAHideEffectKeepsTheScreenUp) {
    Add<ScreenA>(ScreenLayer::Main, 0, Effect::None, Effect::Alpha, true);
    Begin();
    auto& a = At<ScreenA>(0);
    a.Show();
    t.Step();
    a.Hide();
    // Halfway through the 0.2 s fade. The 0.3 s after the second Show outlasts what was left of
    // it, so a hide that was not cancelled would have switched the object off by then.
    t.StepSeconds(0.1);
    a.Show();
    t.StepSeconds(0.3);
    EXPECT_TRUE(a.IsShowed());
    EXPECT_TRUE(a.Owner().ActiveSelf());
}

TEST_F(GUIScreenTest, PopupReportsOpenOnShowAndCloseOnHide) {
    Add<PopupA>();
    Begin();
    auto& popup = At<PopupA>(0);
    int opened = 0, closed = 0;
    popup.InitPopup([&] { ++opened; }, [&] { ++closed; });
    controller->ShowScreen(popup, false);
    EXPECT_EQ(opened, 0);
    t.Step();
    EXPECT_EQ(opened, 1);
    controller->HideScreen(popup);
    EXPECT_EQ(closed, 1);
    // The counters stay at 1 through the second cycle, which shows that the old callbacks were
    // replaced and that null ones do not crash.
    popup.InitPopup(nullptr, nullptr);  // empty callbacks are skipped
    controller->ShowScreen(popup, false);
    t.Step();
    controller->HideScreen(popup);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(closed, 1);
}

TEST_F(GUIScreenTest, FieldsBindToNodesNamedWithoutTheUnderscore) {
    Begin();
    TestScreenMain* screen = Create<TestScreenMain>("TestScreenMain");
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->_playButton.IsAlive());
    EXPECT_EQ(screen->_playButton->Name(), "playButton");
    EXPECT_EQ(screen->_playButton->Parent()->Name(), "Panel");
    EXPECT_FALSE(screen->_closeButton.IsAlive());
    int missing = 0;
    // The unbound field must be reported exactly once, in a log line naming both the screen and
    // the node without its underscore.
    for (const auto& line : Engine::Log::Captured())
        if (line.text.find("TestScreenMain") != std::string::npos && line.text.find("closeButton") != std::string::npos) ++missing;
    EXPECT_EQ(missing, 1);
}

TEST_F(GUIScreenTest, WrongConfiguredValuesKeepTheirDefaults) {
    using Common::BaseLogic::UISystem::ScreenBinder;
    Engine::GameObject* node = t.World().CreateUiObject("Node");
    // The first three values have the wrong type or an unknown name; note that 1 is not accepted
    // as a bool. The number 1 is valid for an enum, though, and picks Alpha.
    const nlohmann::json config = {{"guiLayer", "Sideways"}, {"offsetZ", "three"}, {"isIgnoreRoot", 1}, {"fadeEffect", 1}};
    ScreenBinder binder(*node, config, "ScreenX");
    // Each start value differs from what a zeroed or misread result would likely give, so an
    // overwritten output is noticed.
    ScreenLayer layer = ScreenLayer::Top;
    int offset = 7;
    bool ignore = false;
    Effect fade = Effect::None;
    EXPECT_FALSE(binder.Enum("guiLayer", layer, {"None", "Bottom", "Main", "Top", "Popup", "Message"}));
    EXPECT_FALSE(binder.Value("offsetZ", offset));
    EXPECT_FALSE(binder.Value("isIgnoreRoot", ignore));
    EXPECT_TRUE(binder.Enum("fadeEffect", fade, {"Scale", "Alpha", "None"}));
    EXPECT_EQ(layer, ScreenLayer::Top);
    EXPECT_EQ(offset, 7);
    EXPECT_FALSE(ignore);
    EXPECT_EQ(fade, Effect::Alpha);
    // One problem each for guiLayer, offsetZ and isIgnoreRoot; the accepted fadeEffect adds none.
    EXPECT_EQ(binder.Problems(), 3);
}

}  // namespace
}  // namespace ScreenTests

/*
 * Checks a progress bar that follows its target gradually, its row of part markers, the glow shown
 * while it moves and the red flash on damage. The fixture builds the widgets and hands them to the
 * viewer through setters. OnProgressChange sets the target and the current part, UpdateProgress
 * moves the bar one step, and stepping the runtime advances the glow and the flash. The two are
 * separate: calling UpdateProgress does not advance the clock.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/ui/framework/PartProgressUI.h"
#include "game/ui/framework/ProgressViewer.h"
#include "tests/support/TestRuntime.h"

namespace {

using Common::BaseLogic::UISystem::GameScreen::GUIElements::PartProgressUI;
using Common::BaseLogic::UISystem::GameScreen::GUIElements::ProgressViewer;

// Also passed to the marker prefab below, so tests can tell a pending marker from a completed one
// by colour.
const Engine::Color kDefault{0.9f, 0.9f, 0.9f, 1.0f};
const Engine::Color kComplete{0.2f, 0.8f, 0.4f, 1.0f};

// A bar with a marker container, a glow and a (hidden) red overlay.
class ProgressViewerTest : public ::testing::Test {
protected:
    ProgressViewerTest() {
        Engine::GameObject* root = t.World().CreateUiObject("Progress");
        slider = &root->CreateUiChild("Bar")->AddComponent<Engine::Slider>();
        content = root->CreateUiChild("Parts");
        content->GetRectTransform()->Place({0, 0}, {100, 100}, {400, 20}, {0, 0});
        glow = &root->CreateUiChild("Glow")->AddComponent<Engine::CanvasGroup>();
        glow->SetAlpha(0.0f);
        Engine::GameObject* redObject = root->CreateUiChild("Red");
        red = &redObject->AddComponent<Engine::CanvasGroup>();
        // Starts inactive, so the damage test can see that DamageEffect itself switches it on.
        redObject->SetActive(false);
        viewer.SetProgressSlider(slider);
        viewer.SetContent(content);
        viewer.SetEffectTransform(glow);
        viewer.SetRedCanvasGroup(red);
        viewer.SetPartTemplate(PartProgressUI::MarkerPrefab(24.0f, kDefault, kComplete));
        t.Step();
    }
    // Counts markers by their own shown state, not by how many exist: the last one exists but is
    // hidden.
    int VisibleParts() const {
        int visible = 0;
        for (PartProgressUI* part : viewer.Parts()) visible += part->IsShown() ? 1 : 0;
        return visible;
    }
    // Each update closes a fifteenth of the remaining gap, so after 200 about a millionth of it
    // would be left. The checks afterwards still allow 0.011, which leaves room for a bar that
    // stops slightly short of its target.
    void UpdateUntilSettled() {
        for (int i = 0; i < 200; ++i) viewer.UpdateProgress();
    }

    Tests::TestRuntime t;
    Engine::Slider* slider = nullptr;
    Engine::GameObject* content = nullptr;
    Engine::CanvasGroup* glow = nullptr;
    Engine::CanvasGroup* red = nullptr;
    ProgressViewer viewer;
};

TEST_F(ProgressViewerTest, InitPartMakesOrderedMarkersAllButTheLastVisible) {
    struct Case {
        int count;
        int visible;
    };
    // The counts go down, up and to zero on one viewer, so markers left over from an earlier count
    // would show up in the next.
    for (const Case c : {Case{4, 3}, Case{1, 0}, Case{3, 2}, Case{0, 0}}) {
        viewer.InitPart(c.count);
        t.Step();  // the replaced markers are gone at the frame's end
        const auto parts = viewer.Parts();
        ASSERT_EQ(static_cast<int>(parts.size()), c.count);
        EXPECT_EQ(static_cast<int>(content->ChildCount()), c.count);
        EXPECT_EQ(VisibleParts(), c.visible) << c.count;
        for (int i = 0; i < c.count; ++i) {
            EXPECT_EQ(parts[i]->Owner().Parent(), content);
            EXPECT_EQ(parts[i]->Owner().SiblingIndex(), i);
            // Marker i sits at the end of its part: with 4 parts the anchors are 0.25, 0.5, 0.75
            // and 1. The last lies at the very end of the bar and is the hidden one.
            EXPECT_FLOAT_EQ(parts[i]->Owner().GetRectTransform()->AnchorMin().x, (i + 1.0f) / c.count);
            EXPECT_FALSE(parts[i]->IsComplete());
            EXPECT_EQ(parts[i]->ProgressImage()->GetColor(), kDefault);
        }
        if (c.count > 0) EXPECT_FALSE(parts.back()->IsShown());
    }
}

TEST_F(ProgressViewerTest, ReachingAPartCompletesTheMarkersBeforeIt) {
    viewer.Init(0.0f);
    viewer.InitPart(4);
    // Progress alone completes nothing: 0.3 is past the first marker at 0.25, but the part index
    // is still 0.
    viewer.OnProgressChange(0.3f, 0);
    for (PartProgressUI* part : viewer.Parts()) EXPECT_FALSE(part->IsComplete());
    // Part 2 is now current, so markers 0 and 1 are complete while 2 and 3 keep the default
    // colour.
    viewer.OnProgressChange(0.55f, 2);
    EXPECT_EQ(viewer.CurrentPart(), 2);
    const auto parts = viewer.Parts();
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(parts[i]->IsComplete(), i < 2) << i;
        EXPECT_EQ(parts[i]->ProgressImage()->GetColor(), i < 2 ? kComplete : kDefault) << i;
    }
    UpdateUntilSettled();
    EXPECT_NEAR(slider->Value(), 0.55f, 0.011f);
    viewer.Init(0.1f);  // a new level starts over
    EXPECT_EQ(viewer.CurrentPart(), 0);
    // Init sets the bar directly, without the gradual catch-up.
    EXPECT_FLOAT_EQ(slider->Value(), 0.1f);
}

TEST_F(ProgressViewerTest, BarCatchesUpAFifteenthPerFrameAndGlowsWhileMoving) {
    viewer.Init(0.2f);
    EXPECT_FLOAT_EQ(slider->Value(), 0.2f);
    viewer.OnProgressChange(0.8f, 0);
    viewer.UpdateProgress();
    // The gap is 0.8 - 0.2 = 0.6, a fifteenth of it is 0.04, and 0.2 + 0.04 = 0.24.
    EXPECT_NEAR(slider->Value(), 0.24f, 1e-5f);
    EXPECT_TRUE(viewer.IsEffectActive());
    t.StepSeconds(0.15);
    EXPECT_FLOAT_EQ(glow->Alpha(), 1.0f);
    UpdateUntilSettled();
    EXPECT_NEAR(slider->Value(), 0.8f, 0.011f);
    EXPECT_FALSE(viewer.IsEffectActive());
    // Half of the one-second fade, so the alpha lies strictly between its ends. The later 0.6 s
    // brings the total to 1.1 s, past the end.
    t.StepSeconds(0.5);
    EXPECT_GT(glow->Alpha(), 0.0f);  // fades out over a second
    EXPECT_LT(glow->Alpha(), 1.0f);
    t.StepSeconds(0.6);
    EXPECT_FLOAT_EQ(glow->Alpha(), 0.0f);
}

TEST_F(ProgressViewerTest, DamageFlashesTheRedOverlayTwiceOnRealTime) {
    // Stops game time, so the flash can advance on real time alone.
    t.Rt().GetTime().SetTimeScale(0.0f);
    viewer.DamageEffect();
    EXPECT_TRUE(red->Owner().ActiveSelf());
    struct Sample {
        double atSec;
        float alpha;
    };
    double now = 0;
    // Times count from the hit: up by 0.15 s, down by 0.3 s, up again by 0.45 s. The wide
    // tolerance absorbs sampling that does not land exactly on a peak.
    for (const Sample s : {Sample{0.15, 1.0f}, Sample{0.3, 0.0f}, Sample{0.45, 1.0f}}) {
        t.StepSeconds(s.atSec - now);
        now = s.atSec;
        EXPECT_NEAR(red->Alpha(), s.alpha, 0.15f) << s.atSec;
    }
    viewer.DamageEffect();  // a new hit restarts the flash
    EXPECT_FLOAT_EQ(red->Alpha(), 0.0f);
    // 0.45 s after the second hit is about 0.9 s after the first, so the overlay would be gone if
    // the first flash's end still counted. Another 0.25 s makes 0.7 s and the restarted flash is
    // over.
    t.StepSeconds(0.45);
    EXPECT_TRUE(red->Owner().ActiveSelf());
    t.StepSeconds(0.25);
    EXPECT_FALSE(red->Owner().ActiveSelf());
    EXPECT_FLOAT_EQ(red->Alpha(), 0.0f);
}

TEST_F(ProgressViewerTest, MissingPartsAndBadCounts) {
    // Has no widgets at all, so each call below must cope with missing references.
    ProgressViewer bare;
    bare.Init(0.0f);
    bare.OnProgressChange(1.0f, 3);
    bare.UpdateProgress();
    bare.DamageEffect();
    // Progress is tracked even without a slider to display it.
    EXPECT_GT(bare.ShownProgress(), 0.0f);
    EXPECT_FALSE(bare.IsEffectActive());  // no bar: nothing shown moving
    EXPECT_THROW(bare.InitPart(2), std::logic_error);  // no template
    EXPECT_EQ(bare.OnDestroyProgress(), static_cast<Common::BaseLogic::Interface::IProgressListener*>(&bare));

    bare.SetPartTemplate(PartProgressUI::MarkerPrefab());
    Engine::Log::ClearCaptured();
    // A missing container is logged and gives no markers, whereas a missing template throws.
    bare.InitPart(2);  // no container
    EXPECT_TRUE(bare.Parts().empty());
    EXPECT_FALSE(Engine::Log::Captured().empty());

    // Creates markers first, so the negative count has something to remove and the empty list is a
    // real result.
    viewer.InitPart(3);
    Engine::Log::ClearCaptured();
    viewer.InitPart(-2);
    EXPECT_TRUE(viewer.Parts().empty());
    EXPECT_FALSE(Engine::Log::Captured().empty());

    // A template without the marker component is a setup mistake, and it throws just as a missing
    // template does.
    viewer.SetPartTemplate(Engine::Prefab("NoMarker", {}, Engine::TransformKind::Rect));
    EXPECT_THROW(viewer.InitPart(1), std::logic_error);
}

}  // namespace

/*
 * Puts a fresh nine-bubble arcade board through presses, redraws and restores. Init draws the
 * roles, so most tests pick their bubbles by role with WithRole rather than by position. Presses
 * arrive either as taps, which depend on the game state, or straight through Pop, and both leave
 * an entry in scene.reports. Animations advance with the runtime's clock, so a test presses or
 * restores, checks what changes at once, steps the time and then checks what the animation has
 * changed.
 */
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "tests/game/modes/arcade/ArcadeBoardTestScene.h"

// The arcade board: roles, materials, presses by touch in each game state, the press and restore
// animations and the decoys' late restore.

namespace {

using Common::BaseLogic::Managers::MainSystem::StateGameEnum;
using Tests::ArcadeBoardTestScene;
using BubbleArcadeItem = ArcadeBoardTestScene::BubbleArcadeItem;

// The extra 0.05 s carries a step past the end of the animation, so the checks see its final state
// and not its last moving frame.
constexpr double AnimationSec = BubbleArcadeItem::DefaultTimeChangeSizeSec + 0.05;

TEST(FidgetArcadeModel, InitDrawsTheTargetsAndGivesEachRoleItsMaterialsAndMark) {
    struct Case {
        int countNeedSuccess;
        int expectedTargets;
    };
    // The request is capped by the bubbles there are: 40 targets asked of nine bubbles gives 9,
    // and 0 leaves a board of decoys alone.
    for (const Case c : {Case{0, 0}, Case{3, 3}, Case{9, 9}, Case{40, 9}}) {
        ArcadeBoardTestScene scene;
        ASSERT_EQ(scene.model->Bubbles().size(), 9u);
        scene.Init(c.countNeedSuccess);
        EXPECT_EQ(scene.model->TargetCount(), c.expectedTargets) << c.countNeedSuccess;
        for (BubbleArcadeItem* b : scene.model->Bubbles()) {
            // These are shared pointers, so the comparisons below are by address: bubbles of one
            // role must share the model's one material, and an equal copy would fail.
            const auto& raised = b->IsSuccess() ? scene.model->SuccessDefaultMaterial() : scene.model->FailureDefaultMaterial();
            const auto& pressed = b->IsSuccess() ? scene.model->SuccessPopDefaultMaterial() : scene.model->FailurePopDefaultMaterial();
            EXPECT_EQ(b->BubbleOnRenderer()->SharedMaterial(), raised);
            EXPECT_EQ(b->BubbleOffRenderer()->SharedMaterial(), pressed);
            EXPECT_TRUE(b->CanPop());
            EXPECT_EQ(b->IsTargetMarkShown(), b->IsSuccess());
        }
    }
}

TEST(FidgetArcadeModel, WorkingMaterialsAreLitForTargetsAndFlatForDecoys) {
    ArcadeBoardTestScene scene;
    scene.Init(3);
    const auto look = ArcadeBoardTestScene::Look();
    struct Case {
        const std::shared_ptr<Engine::Material>& material;
        const char* name;
        Common::GameLogic::ArcadeMode::LevelSystem::ColorData colors;
        float light;
    };
    // Raised and pressed differ in their colour data, while the light follows the role alone: 1
    // for both target materials, 0 for both decoy ones.
    for (const Case& c : {Case{scene.model->SuccessDefaultMaterial(), "SuccessDefaultMaterial", look.colorData, 1.0f},
                          Case{scene.model->SuccessPopDefaultMaterial(), "SuccessPopDefaultMaterial", look.colorBurstData, 1.0f},
                          Case{scene.model->FailureDefaultMaterial(), "FailureDefaultMaterial", look.failColorData, 0.0f},
                          Case{scene.model->FailurePopDefaultMaterial(), "FailurePopDefaultMaterial", look.failColorBurstData, 0.0f}}) {
        ASSERT_TRUE(c.material);
        EXPECT_EQ(c.material->Name(), c.name);
        EXPECT_EQ(c.material->GetShader(), Engine::Shader::TargetDecoy());
        EXPECT_EQ(c.material->GetColor("_Color"), c.colors.MainColor()) << c.name;
        EXPECT_EQ(c.material->GetColor("_LightColor"), c.colors.LightColor()) << c.name;
        EXPECT_EQ(c.material->GetFloat("_Light"), c.light) << c.name;
    }
}

TEST(FidgetArcadeModel, ATouchPressesOnlyInGameAndReportsTheRaisedColourAndRoleOnce) {
    ArcadeBoardTestScene scene;
    scene.Init(4);
    BubbleArcadeItem* target = scene.WithRole(true).front();
    BubbleArcadeItem* decoy = scene.WithRole(false).front();
    // The same target is tapped in both states and then again in Game below, so a tap that was
    // ignored must leave nothing behind that blocks the real press.
    for (StateGameEnum state : {StateGameEnum::Menu, StateGameEnum::Pause}) {
        ArcadeBoardTestScene::SetState(state);
        scene.Tap(*target);
        EXPECT_TRUE(target->CanPop());
    }
    EXPECT_TRUE(scene.reports.empty());
    ArcadeBoardTestScene::SetState(StateGameEnum::Game);
    scene.Tap(*target);
    scene.Tap(*target);  // a second tap on a pressed bubble reports nothing
    scene.Tap(*decoy);
    // Three taps in Game make two reports, in tap order: the target first, then the decoy.
    ASSERT_EQ(scene.reports.size(), 2u);
    EXPECT_TRUE(scene.reports[0].isSuccess);
    // The report carries the raised main colour, although the bubble is already pressed when the
    // test reads it.
    EXPECT_EQ(scene.reports[0].color, ArcadeBoardTestScene::Look().colorData.MainColor());
    EXPECT_FALSE(scene.reports[1].isSuccess);
    EXPECT_EQ(scene.reports[1].color, ArcadeBoardTestScene::Look().failColorData.MainColor());
    EXPECT_FALSE(target->IsTargetMarkShown());
    // The target mark goes at the press itself, but the raised half is checked after the
    // animation, when the pressed half has settled at its flat height.
    scene.rt.StepSeconds(AnimationSec);
    EXPECT_FALSE(target->IsRaisedShown());
    EXPECT_NEAR(target->BubbleOffTransform()->LocalScale().y, BubbleArcadeItem::DefaultSizeScaleFidgetY, 1e-4);
}

TEST(FidgetArcadeModel, ReInitRedrawsRolesAndGrowsPressedBubblesBack) {
    ArcadeBoardTestScene scene;
    scene.Init(3);
    ArcadeBoardTestScene::SetState(StateGameEnum::Game);
    BubbleArcadeItem* pressed = scene.WithRole(true).front();
    pressed->Pop(false, true);
    scene.rt.StepSeconds(AnimationSec);
    // The new draw may or may not keep this bubble a target, so the checks below compare with
    // IsSuccess() instead of expecting a fixed role.
    scene.model->ReInit(5);
    EXPECT_EQ(scene.model->TargetCount(), 5);
    // Pressed bubbles may be pressed again at once but grow back over the animation.
    EXPECT_TRUE(pressed->CanPop());
    EXPECT_FALSE(pressed->IsRaisedShown());
    scene.rt.StepSeconds(AnimationSec);
    EXPECT_TRUE(pressed->IsRaisedShown());
    for (BubbleArcadeItem* b : scene.model->Bubbles()) EXPECT_EQ(b->IsTargetMarkShown(), b->IsSuccess());
    // The press reports the role of the latest draw.
    pressed->Pop(false, true);
    EXPECT_EQ(scene.reports.back().isSuccess, pressed->IsSuccess());
}

TEST(FidgetArcadeModel, RestoreBringsTargetsBackAtOnceAndDecoysHalfASecondLater) {
    ArcadeBoardTestScene scene;
    scene.Init(4);
    BubbleArcadeItem* target = scene.WithRole(true).front();
    BubbleArcadeItem* decoy = scene.WithRole(false).front();
    // Four targets leave five decoys, so the last decoy is a different bubble from the first and
    // stays unpressed throughout.
    BubbleArcadeItem* untouched = scene.WithRole(false).back();
    target->Pop(false, true);
    decoy->Pop(false, true);
    scene.rt.StepSeconds(AnimationSec);
    scene.model->Restore();
    EXPECT_TRUE(target->CanPop());
    EXPECT_FALSE(decoy->CanPop());
    EXPECT_TRUE(untouched->CanPop());
    // The two steps bracket the delay: the first stops 0.1 s short of it, the second ends 0.15 -
    // 0.1 = 0.05 s past it.
    scene.rt.StepSeconds(BubbleArcadeItem::DecoyRestoreDelaySec - 0.1);
    EXPECT_FALSE(decoy->CanPop());
    scene.rt.StepSeconds(0.15);
    EXPECT_TRUE(decoy->CanPop());
    // Unlike ReInit, Restore draws no new roles: both bubbles come back as what they were.
    EXPECT_EQ(target->IsSuccess(), true);
    EXPECT_EQ(decoy->IsSuccess(), false);
}

TEST(FidgetArcadeModel, APressDuringTheRestoreStopsItAndFlattensFromTheNormalSize) {
    ArcadeBoardTestScene scene;
    // With nine targets the first bubble is known to be one, so no decoy delay comes into this
    // test.
    scene.Init(9);
    BubbleArcadeItem* bubble = scene.model->Bubbles().front();
    bubble->Pop(false, true);
    scene.rt.StepSeconds(AnimationSec);
    bubble->Restore(false);
    // A short step leaves the bubble still growing back when the second press lands.
    scene.rt.StepSeconds(0.1);
    bubble->Pop(false, true);
    // The second report shows that the bubble took a press in the middle of its restore.
    EXPECT_EQ(scene.reports.size(), 2u);
    scene.rt.StepSeconds(AnimationSec);
    // A restore left running beside the press would have brought the raised half back by now.
    EXPECT_FALSE(bubble->IsRaisedShown());
    EXPECT_FALSE(bubble->CanPop());
}

}  // namespace

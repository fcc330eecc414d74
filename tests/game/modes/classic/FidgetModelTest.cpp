/*
 * Checks how a board coordinates its bubbles in classic and free mode. In classic mode presses are
 * independent and both side lists stay empty. In free mode the bubbles are split into an up and a
 * bottom face, the up face starts pressed, and pressing a bubble pushes out the one behind it. The
 * tests compare CanPop across the whole board to catch side effects on other bubbles, and step the
 * runtime where an animation has to end first.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/modes/classic/BubbleItem.h"
#include "game/modes/classic/FidgetModel.h"
#include "tests/game/modes/classic/BoardTestScene.h"

namespace {

using Common::GameLogic::DefaultMode::LevelSystem::ColorData;
using Common::GameLogic::DefaultMode::ObjectSystem::BubbleItem;
using Common::GameLogic::DefaultMode::ObjectSystem::FidgetModel;

constexpr double SettleSec = BubbleItem::DefaultTimeChangeSizeSec + 0.1;

// The bubble on the other face directly behind `bubble` (same spot in the board's plane).
BubbleItem* TwinOf(const FidgetModel& model, const BubbleItem& bubble) {
    const Engine::Vector3 p = bubble.GetTransform().LocalPosition();
    for (BubbleItem* other : model.Bubbles()) {
        const Engine::Vector3 q = other->GetTransform().LocalPosition();
        // Height is left out on purpose, since twins share x and z and differ in y. The small
        // tolerance absorbs float error in their placement.
        if (other != &bubble && std::abs(p.x - q.x) < 1e-4f && std::abs(p.z - q.z) < 1e-4f) return other;
    }
    return nullptr;
}

// The result keeps the order of Bubbles(), so a bubble's Index() can be used to find its entry.
std::vector<bool> CanPopAll(const FidgetModel& model) {
    std::vector<bool> states;
    for (const BubbleItem* bubble : model.Bubbles()) states.push_back(bubble->CanPop());
    return states;
}

// The small board has nine bubbles on each face, 18 in all. Classic mode doesn't sort them into
// sides, so both lists stay empty.
TEST(FidgetModelClassicTest, StartsWithEveryBubbleRaisedAndReportsEachPressWithItsMode) {
    Tests::BoardTestScene scene;
    FidgetModel& model = scene.PlaceSmall();
    scene.Init(false);
    EXPECT_EQ(model.CountFidget(), 18);
    EXPECT_TRUE(model.UpSide().empty());
    EXPECT_TRUE(model.BottomSide().empty());
    for (const BubbleItem* bubble : model.Bubbles()) EXPECT_TRUE(bubble->CanPop()) << bubble->Index();
    for (BubbleItem* bubble : model.Bubbles()) bubble->Pop(true, true);
    ASSERT_EQ(scene.reports.size(), 18u);
    for (const auto& report : scene.reports) EXPECT_FALSE(report.isFreeMode);
}

TEST(FidgetModelClassicTest, PressingNeverRestoresTheTwinOutsideFreeMode) {
    Tests::BoardTestScene scene;
    FidgetModel& model = scene.PlaceSmall();
    scene.Init(false);
    BubbleItem* front = model.Bubbles()[4];
    BubbleItem* twin = TwinOf(model, *front);
    ASSERT_NE(twin, nullptr);
    twin->Pop(true, true);
    // The twin's press has to finish first, so that the later check tests a settled bubble and not
    // one still moving.
    scene.rt.StepSeconds(SettleSec);
    front->Pop(true, true);
    scene.rt.StepSeconds(SettleSec);
    EXPECT_FALSE(twin->CanPop());
}

// Initialises the board in free mode with a reset time of 1.5, a value the first test then expects
// on every bubble.
class FidgetModelFreeTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene.PlaceSmall();
        scene.Init(true, 1.5f);
    }
    FidgetModel& Model() { return *scene.model; }

    Tests::BoardTestScene scene{true};
};

// The sides are told apart by the sign of the local height: zero or above is up, below zero is
// bottom. The initial press of the up face is part of the set-up, so it must not reach the
// reports.
TEST_F(FidgetModelFreeTest, StartsWithTheUpFacePressedSilentlyAndUnreported) {
    ASSERT_EQ(Model().UpSide().size(), 9u);
    ASSERT_EQ(Model().BottomSide().size(), 9u);
    for (const BubbleItem* bubble : Model().UpSide()) {
        EXPECT_FALSE(bubble->CanPop());
        EXPECT_GE(bubble->GetTransform().LocalPosition().y, 0.0f);
    }
    for (const BubbleItem* bubble : Model().BottomSide()) {
        EXPECT_TRUE(bubble->CanPop());
        EXPECT_LT(bubble->GetTransform().LocalPosition().y, 0.0f);
    }
    EXPECT_TRUE(scene.reports.empty());
    for (const BubbleItem* bubble : Model().Bubbles()) EXPECT_FLOAT_EQ(bubble->ResetTime(), 1.5f);
}

TEST_F(FidgetModelFreeTest, PressingABubblePushesOnlyItsTwinBackOut) {
    scene.rt.StepSeconds(SettleSec);
    BubbleItem* back = Model().BottomSide()[4];
    BubbleItem* twin = TwinOf(Model(), *back);
    ASSERT_NE(twin, nullptr);
    ASSERT_FALSE(twin->CanPop());
    // A snapshot of the whole board in which just two entries are then changed: the pressed bubble
    // goes in and its twin comes out. Comparing the full list also catches a change to an
    // unrelated bubble.
    std::vector<bool> expected = CanPopAll(Model());
    back->Pop(true, true);
    expected[static_cast<size_t>(back->Index())] = false;
    expected[static_cast<size_t>(twin->Index())] = true;
    EXPECT_EQ(CanPopAll(Model()), expected);
    scene.rt.StepSeconds(SettleSec);
    EXPECT_TRUE(twin->BubbleOnTransform()->Owner().ActiveSelf());
    ASSERT_EQ(scene.reports.size(), 1u);  // the twin's restore is no press
    EXPECT_TRUE(scene.reports[0].isFreeMode);

    // And back the other way.
    twin->Pop(true, true);
    EXPECT_TRUE(back->CanPop());
}

TEST_F(FidgetModelFreeTest, PressingABubbleWithNothingBehindItChangesNothingElse) {
    scene.rt.StepSeconds(SettleSec);
    BubbleItem* back = Model().BottomSide()[0];
    BubbleItem* twin = TwinOf(Model(), *back);
    ASSERT_NE(twin, nullptr);
    scene.rt.World().Destroy(&twin->Owner());
    // Lets the destruction take effect before the board is read. After this the bubble list may
    // hold a null entry, hence the checks in the loops below.
    scene.rt.Step();
    std::vector<bool> before;
    for (const BubbleItem* bubble : Model().Bubbles())
        if (bubble) before.push_back(bubble->CanPop());
    back->Pop(true, true);
    std::vector<bool> after;
    // The pressed bubble is entered as raised, which is what it was before, so the lists differ
    // only if some other bubble changed.
    for (const BubbleItem* bubble : Model().Bubbles())
        if (bubble) after.push_back(bubble == back ? true : bubble->CanPop());
    EXPECT_EQ(after, before);
    EXPECT_EQ(scene.reports.size(), 1u);
}

// Which face is refilled depends on how the board stands to the camera. At yaw 0 the up face looks
// at the camera and the bottom refills, at 180 it is the reverse, and edge-on at 90 neither face
// counts as turned away.
TEST_F(FidgetModelFreeTest, RestoreBubblesRefillsOnlyTheFaceTurnedAwayFromTheCamera) {
    struct Case {
        const char* name;
        float boardYawDeg;
        bool expectUpRefilled;
        bool expectBottomRefilled;
    };
    const Case cases[] = {
        {"up face towards the camera", 0.0f, false, true},
        {"turned over", 180.0f, true, false},
        {"seen edge-on", 90.0f, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Everything pressed in (by the press animation alone: a press would push twins out).
        for (BubbleItem* bubble : Model().Bubbles()) {
            // The previous case leaves one face raised and the other pressed. Forcing every bubble
            // up first gives each case the same start.
            bubble->Restore(true);
            bubble->ChangeState(false);
        }
        scene.rt.StepSeconds(SettleSec);
        // The model's own rotation is cleared so that the content parent alone sets the direction:
        // 90 degrees of pitch stands the board upright and the yaw turns it.
        Model().GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
        scene.content->GetTransform().SetLocalEulerAngles({90.0f, c.boardYawDeg, 0.0f});
        Model().RestoreBubbles();
        // No step is needed before these checks, because a restore changes CanPop at once and only
        // the shape takes time.
        for (const BubbleItem* bubble : Model().UpSide()) EXPECT_EQ(bubble->CanPop(), c.expectUpRefilled);
        for (const BubbleItem* bubble : Model().BottomSide()) EXPECT_EQ(bubble->CanPop(), c.expectBottomRefilled);
    }
}

TEST(FidgetModelClassicTest, RestoreBubblesDoesNothingInClassic) {
    Tests::BoardTestScene scene;
    FidgetModel& model = scene.PlaceSmall();
    scene.Init(false);
    for (BubbleItem* bubble : model.Bubbles()) bubble->Pop(false, false);
    model.RestoreBubbles();
    for (const BubbleItem* bubble : model.Bubbles()) EXPECT_FALSE(bubble->CanPop());
}

// The three colour sets go to different places: main to the body, second to the raised bubbles and
// burst to the pressed ones. Bytes become fractions, so 51 turns into 51/255 = 0.2.
TEST(FidgetModelClassicTest, SetColorGivesTheBodyItsOwnMaterialAndRecoloursEveryBubble) {
    Tests::BoardTestScene scene;
    FidgetModel& model = scene.PlaceSmall();
    scene.Init(false);
    Engine::MeshRenderer* body = model.BodyRenderer();
    ASSERT_NE(body, nullptr);
    const auto sharedBefore = body->SharedMaterial();
    const Engine::Color before = sharedBefore->GetColor("_Color");
    const ColorData main{{0, 255, 0, 255}, {255, 255, 255, 255}, {0, 51, 0, 255}};
    const ColorData second{{255, 255, 0, 255}, {255, 255, 255, 255}, {51, 51, 0, 255}};
    const ColorData burst{{0, 255, 255, 255}, {255, 255, 255, 255}, {0, 51, 51, 255}};
    model.SetColor(main, second, burst);
    EXPECT_TRUE(body->HasOwnMaterial());
    EXPECT_EQ(body->Material()->GetColor("_Color"), (Engine::Color{0, 1, 0, 1}));
    EXPECT_EQ(body->Material()->GetColor("_SColor"), (Engine::Color{0, 0.2f, 0, 1}));
    // The body must switch to a material of its own before it is recoloured; otherwise everything
    // else using the shared one would change too.
    EXPECT_EQ(sharedBefore->GetColor("_Color"), before);
    for (BubbleItem* bubble : model.Bubbles()) {
        bubble->Pop(false, true);
        // Yellow comes from the second set, not from the green main set that colours the body.
        EXPECT_EQ(scene.reports.back().color, (Engine::Color{1, 1, 0, 1}));
    }
    model.SetColor();
    // After SetColor without arguments, each bubble gives back the burst colour, here cyan.
    for (const BubbleItem* bubble : model.Bubbles()) EXPECT_EQ(bubble->GetColor(), (Engine::Color{0, 1, 1, 1}));
}

}  // namespace

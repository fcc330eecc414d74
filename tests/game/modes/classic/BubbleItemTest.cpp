/*
 * Drives single bubbles of a small classic board through press, restore, hiding, colouring and
 * sound. The outcome is read in three ways: CanPop for the logical state, the active flags and
 * scale of the raised and pressed shapes, and the reports the scene collects. The fixture places
 * and initialises the board before each test, and animations advance only when a test steps the
 * scene's runtime. That is why logical state is checked straight after a call, while shapes are
 * checked after stepped time. The sound fixture attaches an audio system first and then runs the
 * same set-up.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/Synthesiser.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/modes/classic/BubbleItem.h"
#include "game/modes/classic/BubblePopSounds.h"
#include "tests/game/modes/classic/BoardTestScene.h"

namespace {

using Common::GameLogic::DefaultMode::LevelSystem::ColorData;
using Common::GameLogic::DefaultMode::ObjectSystem::BubbleItem;

bool RaisedShown(const BubbleItem& bubble) { return bubble.BubbleOnTransform()->Owner().ActiveSelf(); }
bool PressedShown(const BubbleItem& bubble) { return bubble.BubbleOffTransform()->Owner().ActiveSelf(); }
// Height alone tells how far a press has got: y ends at the flat value, while x returns to its
// base value once the animation is over.
float PressedScaleY(const BubbleItem& bubble) { return bubble.BubbleOffTransform()->LocalScale().y; }

class BubbleItemTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Order matters: the board has to exist before it is initialised, and the bubble is picked
        // from the model the scene then holds.
        scene.PlaceSmall();
        scene.Init(false);
        bubble = scene.model->Bubbles().front();
    }
    // Steps a tenth of a second beyond the default animation time, so an animation begun just
    // before the call has finished even if frame steps don't land exactly on its end.
    void Settle() { scene.rt.StepSeconds(BubbleItem::DefaultTimeChangeSizeSec + 0.1); }

    Tests::BoardTestScene scene;
    // Borrowed from the board in the scene, so it is usable only while that board exists.
    BubbleItem* bubble = nullptr;
};

TEST_F(BubbleItemTest, StartsRaisedAtTheRaisedShapesScale) {
    EXPECT_TRUE(bubble->CanPop());
    EXPECT_TRUE(RaisedShown(*bubble));
    EXPECT_FALSE(PressedShown(*bubble));
    EXPECT_EQ(bubble->BaseScale(), bubble->BubbleOnTransform()->LocalScale());
    EXPECT_FLOAT_EQ(bubble->SizeScaleFidgetY(), 0.01f);
    EXPECT_FLOAT_EQ(bubble->TimeChangeSizeSec(), 0.4f);
}

// The first pointer enter is the press; the click that ends the same touch must not count again.
// Each later route (enter, click, direct Pop) meets a bubble that is already in, so the report
// count stays at 1.
TEST_F(BubbleItemTest, IsPressedOnceWhateverReachesItAfterwards) {
    bubble->OnPointerEnter({});
    bubble->OnPointerClick({});  // the same touch released on it
    EXPECT_EQ(scene.reports.size(), 1u);
    // Letting the animation end first shows that repeats are refused because of the bubble's state
    // and not merely because an animation is running.
    Settle();
    bubble->OnPointerEnter({});
    bubble->OnPointerClick({});
    bubble->Pop(true, true);
    EXPECT_EQ(scene.reports.size(), 1u);
    EXPECT_FALSE(bubble->CanPop());
}

// No SetColor call comes before the press, so the reported colour is plain white. The position is
// compared by distance with a small tolerance, because it comes out of float transform arithmetic.
TEST_F(BubbleItemTest, ReportsItsWorldPositionAndWhiteUntilColoured) {
    bubble->Pop(true, true);
    ASSERT_EQ(scene.reports.size(), 1u);
    const Engine::Vector3 position = bubble->GetTransform().Position();
    EXPECT_NEAR(glm::length(scene.reports[0].position - position), 0.0f, 1e-5f);
    EXPECT_EQ(scene.reports[0].color, (Engine::Color{1, 1, 1, 1}));
    EXPECT_FALSE(scene.reports[0].isFreeMode);
}

// The second argument of Pop decides whether the press is reported. The state changes either way.
TEST_F(BubbleItemTest, PressWithoutReportChangesStateButTellsNobody) {
    bubble->Pop(false, false);
    EXPECT_FALSE(bubble->CanPop());
    EXPECT_TRUE(scene.reports.empty());
}

TEST_F(BubbleItemTest, PressAnimationFlattensThePressedShapeOverItsTime) {
    bubble->Pop(true, true);
    // The shapes swap at the moment of the press. The pressed one starts at full base height, so
    // there is no visible jump before the squash begins.
    EXPECT_FALSE(RaisedShown(*bubble));
    EXPECT_TRUE(PressedShown(*bubble));
    EXPECT_FLOAT_EQ(PressedScaleY(*bubble), bubble->BaseScale().y);
    // Half of the 0.4 s animation, so the height must lie strictly between the base height and the
    // flat 0.01.
    scene.rt.StepSeconds(0.2);
    EXPECT_LT(PressedScaleY(*bubble), bubble->BaseScale().y);
    EXPECT_GT(PressedScaleY(*bubble), 0.01f);
    Settle();
    EXPECT_FLOAT_EQ(PressedScaleY(*bubble), 0.01f);
    EXPECT_FLOAT_EQ(bubble->BubbleOffTransform()->LocalScale().x, bubble->BaseScale().x);
    EXPECT_TRUE(PressedShown(*bubble));
    EXPECT_FALSE(RaisedShown(*bubble));
    EXPECT_FALSE(bubble->IsAnimating());
}

// Runs the press backwards: the pressed shape stays visible while it grows, and only at the end
// does the raised shape take its place. The logical state doesn't wait for this, so the bubble can
// be pressed again from the first moment of the restore.
TEST_F(BubbleItemTest, RestoreAnimationGrowsBackAndThenShowsTheRaisedShape) {
    bubble->Pop(true, true);
    Settle();
    bubble->Restore(false);
    EXPECT_TRUE(bubble->CanPop());  // set at once, before the animation ends
    EXPECT_TRUE(PressedShown(*bubble));
    scene.rt.StepSeconds(0.2);
    EXPECT_GT(PressedScaleY(*bubble), 0.01f);
    EXPECT_TRUE(PressedShown(*bubble));
    Settle();
    EXPECT_TRUE(RaisedShown(*bubble));
    EXPECT_FALSE(PressedShown(*bubble));
    // The hidden pressed shape must be left at full scale, because the next press starts by
    // showing it at that height.
    EXPECT_EQ(bubble->BubbleOffTransform()->LocalScale(), bubble->BaseScale());
    bubble->Pop(true, true);
    EXPECT_EQ(scene.reports.size(), 2u);
}

TEST_F(BubbleItemTest, RestoreDuringThePressGrowsBackFromWhereTheShapeIs) {
    bubble->Pop(true, true);
    scene.rt.StepSeconds(0.2);
    const float halfWay = PressedScaleY(*bubble);
    bubble->Restore(false);
    // A single frame is enough, and it keeps later growth from hiding a jump at the hand-over
    // between the two animations.
    scene.rt.Step();
    EXPECT_GT(PressedScaleY(*bubble), halfWay);
    Settle();
    EXPECT_TRUE(RaisedShown(*bubble));
    EXPECT_TRUE(bubble->CanPop());
}

// Restore(true) ends a running press at once and swaps the shapes without stepping any time.
// Restore on a bubble that is already raised must start no animation and leave the pressed shape
// hidden.
TEST_F(BubbleItemTest, ForcedRestoreIsImmediateAndRestoreOfARaisedBubbleDoesNothing) {
    bubble->Pop(true, true);
    bubble->Restore(true);
    EXPECT_TRUE(bubble->CanPop());
    EXPECT_TRUE(RaisedShown(*bubble));
    EXPECT_FALSE(PressedShown(*bubble));
    EXPECT_FALSE(bubble->IsAnimating());
    Settle();  // the killed press animation must not come back
    EXPECT_TRUE(RaisedShown(*bubble));

    bubble->Restore(false);
    EXPECT_FALSE(bubble->IsAnimating());
    EXPECT_FALSE(PressedShown(*bubble));
}

// When the board is hidden, an animation can't be left half done. The bubble has to end in the
// state it was heading for: pressed if hidden during a press, raised if hidden during a restore.
// Shapes and CanPop must agree once the board is shown again.
TEST_F(BubbleItemTest, HidingTheBoardMidAnimationSettlesTheBubble) {
    struct Case {
        const char* name;
        bool restoreBeforeHiding;
        bool expectRaised;
    };
    // The second case needs a raised bubble, and the first case leaves its own bubble pressed.
    BubbleItem* other = scene.model->Bubbles()[1];
    for (const Case& c : {Case{"mid-press", false, false}, Case{"mid-restore", true, true}}) {
        SCOPED_TRACE(c.name);
        BubbleItem* target = c.restoreBeforeHiding ? other : bubble;
        target->Pop(true, true);
        if (c.restoreBeforeHiding) {
            Settle();
            target->Restore(false);
        }
        // A quarter of the 0.4 s animation, so the board is hidden while the shape is still
        // moving.
        scene.rt.StepSeconds(0.1);
        scene.model->Owner().SetActive(false);
        // One frame passes while the board is inactive, so hiding and showing don't collapse into
        // the same frame.
        scene.rt.Step();
        scene.model->Owner().SetActive(true);
        Settle();
        EXPECT_FALSE(target->IsAnimating());
        EXPECT_EQ(target->CanPop(), c.expectRaised);
        EXPECT_EQ(RaisedShown(*target), c.expectRaised);
        EXPECT_EQ(PressedShown(*target), !c.expectRaised);
        if (!c.expectRaised) {
            EXPECT_FLOAT_EQ(PressedScaleY(*target), 0.01f);
        }
    }
}

TEST_F(BubbleItemTest, ColoursTheRaisedAndPressedMaterialsAndReportsTheMainColour) {
    // Channels are bytes and reach the materials as fractions: 255 becomes 1 and 128 becomes
    // 128/255. The first entry goes to _Color, the second to _HColor and the third to _SColor.
    const ColorData raised{{255, 0, 0, 255}, {255, 128, 128, 255}, {128, 0, 0, 255}};
    const ColorData burst{{0, 0, 255, 255}, {128, 128, 255, 255}, {0, 0, 128, 255}};
    bubble->SetColor(raised, burst);
    const auto& on = *bubble->BubbleOnTransform()->Owner().GetComponent<Engine::MeshRenderer>()->SharedMaterial();
    const auto& off = *bubble->BubbleOffTransform()->Owner().GetComponent<Engine::MeshRenderer>()->SharedMaterial();
    EXPECT_EQ(on.GetColor("_Color"), (Engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(on.GetColor("_SColor"), (Engine::Color{128 / 255.0f, 0, 0, 1}));
    EXPECT_EQ(off.GetColor("_Color"), (Engine::Color{0, 0, 1, 1}));
    EXPECT_EQ(off.GetColor("_HColor"), (Engine::Color{128 / 255.0f, 128 / 255.0f, 1, 1}));
    bubble->Pop(true, true);
    // The report carries the raised main colour, red, although the shape now on show has the blue
    // burst material.
    EXPECT_EQ(scene.reports.back().color, (Engine::Color{1, 0, 0, 1}));

    // The colour of the pressed shape's material, read back.
    bubble->SetColor();
    EXPECT_EQ(bubble->GetColor(), (Engine::Color{0, 0, 1, 1}));
}

// This component was added by hand and has no raised or pressed shape assigned, so Init must
// refuse it with a logic_error.
TEST_F(BubbleItemTest, NeedsBothShapesBeforeInit) {
    Engine::GameObject* object = scene.rt.World().CreateObject("Loose");
    auto& loose = object->AddComponent<BubbleItem>();
    EXPECT_THROW(loose.Init(-1.0f, nullptr, nullptr), std::logic_error);
}

class BubbleItemSoundTest : public BubbleItemTest {
protected:
    void SetUp() override {
        // Attached before the base set-up, so the audio system is already there when the board is
        // placed and initialised.
        scene.rt.Rt().SetAudio(&audio);
        BubbleItemTest::SetUp();
    }
    // The audio member belongs to the derived fixture and is destroyed before the base's scene.
    // Detaching it here keeps the runtime from holding a pointer to a dead audio system.
    void TearDown() override { scene.rt.Rt().SetAudio(nullptr); }

    Engine::AudioSystem audio{std::make_unique<Engine::NullAudioDevice>()};
};

// No time is stepped, so the voice of the first pop stays active and the count of 1 serves as a
// baseline. A press with sound off and a press with an empty clip list must both leave it at 1,
// yet all three presses are reported.
TEST_F(BubbleItemSoundTest, PressPlaysOnePopOnlyWhenAskedAndWhenItHasSounds) {
    bubble->Pop(true, true);
    EXPECT_EQ(audio.Mixer().ActiveVoiceCount(Engine::AudioChannel::Sound), 1);

    scene.model->Bubbles()[1]->Pop(false, true);
    EXPECT_EQ(audio.Mixer().ActiveVoiceCount(Engine::AudioChannel::Sound), 1);

    BubbleItem* silent = scene.model->Bubbles()[2];
    silent->SetClickSounds({});
    silent->Pop(true, true);
    EXPECT_EQ(audio.Mixer().ActiveVoiceCount(Engine::AudioChannel::Sound), 1);
    EXPECT_EQ(scene.reports.size(), 3u);
}

TEST_F(BubbleItemSoundTest, PopsAreRenderedOnceAndSharedByEveryBoard) {
    using Common::GameLogic::DefaultMode::ObjectSystem::BubblePopSounds;
    const auto first = BubblePopSounds::Clips();
    EXPECT_EQ(first.size(), static_cast<size_t>(BubblePopSounds::Variations));
    EXPECT_EQ(BubblePopSounds::Clips(), first);
}

}  // namespace

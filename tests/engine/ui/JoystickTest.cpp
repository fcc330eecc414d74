/*
 * A joystick on a 200x200 base is dragged with simulated fingers, and its effect is read in two
 * places: the input system's Horizontal and Vertical axes, and the position of the knob. A press
 * or release shows at once, while a move shows after the next Step, because the joystick follows
 * its finger in its update. Axis values run from -1 to 1 with up positive, but canvas and knob
 * positions have y pointing down, so the vertical sign flips between them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PointerInput.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "tests/support/TestRuntime.h"

using namespace Engine;

namespace {

// A 200x200 base at x 100..300, y 900..1100 (centre 200,1000; radius 100) with a knob child.
class JoystickTest : public ::testing::Test {
protected:
    Tests::TestRuntime t;
    GameObject* base = nullptr;
    GameObject* knob = nullptr;
    Joystick* joystick = nullptr;
    const Vector2 centre{200, 1000};

    void SetUp() override {
        base = t.World().CreateUiObject("Joystick");
        base->GetRectTransform()->Place({0, 0}, {100, 900}, {200, 200}, {0, 0});
        base->AddComponent<Image>().SetCornerRadius(100);
        knob = base->CreateUiChild("knob");
        knob->GetRectTransform()->SetSizeDelta({80, 80});
        // The joystick is never told about its knob; the first test expects it to have found this
        // child by itself.
        joystick = &base->AddComponent<Joystick>();
        t.Step();
    }
    void Send(PointerInput::Phase phase, Vector2 p, int finger = 0) { t.SendPointer(phase, p, finger); }
    float H() { return t.Rt().Input().GetAxis("Horizontal"); }
    float V() { return t.Rt().Input().GetAxis("Vertical"); }
    Vector2 KnobPos() const { return knob->GetRectTransform()->AnchoredPosition(); }
    // Rest is compared exactly: the axes and the knob must be set back to zero, not ease towards
    // it.
    void ExpectAtRest() {
        EXPECT_EQ(H(), 0.0f);
        EXPECT_EQ(V(), 0.0f);
        EXPECT_EQ(KnobPos(), Vector2(0.0f));
        EXPECT_FALSE(joystick->IsDragging());
    }
};

TEST_F(JoystickTest, DragWritesTheOffsetOverTheRadiusWithUpPositive) {
    EXPECT_EQ(joystick->Knob(), knob);
    EXPECT_FLOAT_EQ(joystick->Radius(), 100.0f);
    struct Case {
        Vector2 offset;  // from the centre, canvas units (y down)
        float h, v;
    };
    // The offset (300, 400) is 500 long, five times the radius. Cut back to the rim it is (60,
    // 80), which reads as 0.6 across and, with y flipped, -0.8 up.
    const Case cases[] = {
        {{50, 0}, 0.5f, 0.0f},
        {{0, -50}, 0.0f, 0.5f},   // up on screen
        {{0, 80}, 0.0f, -0.8f},   // down on screen
        {{-30, -40}, -0.3f, 0.4f},
        {{300, 400}, 0.6f, -0.8f},  // beyond the base: held at the rim, direction kept
        {{-500, 0}, -1.0f, 0.0f},
    };
    // Pressing off the centre already counts as a deflection: 10 of 100 units gives 0.1 before any
    // move.
    Send(PointerInput::Phase::Down, centre + Vector2(10, 0));
    ASSERT_TRUE(joystick->IsDragging());
    EXPECT_NEAR(H(), 0.1f, 1e-4f);
    for (const Case& c : cases) {
        Send(PointerInput::Phase::Move, centre + c.offset);
        t.Step();  // the stick follows the finger in its update
        EXPECT_NEAR(H(), c.h, 1e-4f) << c.offset.x << "," << c.offset.y;
        EXPECT_NEAR(V(), c.v, 1e-4f) << c.offset.x << "," << c.offset.y;
        EXPECT_NEAR(KnobPos().x, c.h * 100.0f, 1e-3f);
        EXPECT_NEAR(KnobPos().y, -c.v * 100.0f, 1e-3f);
    }
}

TEST_F(JoystickTest, ReleaseReturnsKnobAndAxesToRest) {
    Send(PointerInput::Phase::Down, centre + Vector2(0, -60));
    EXPECT_NEAR(V(), 0.6f, 1e-4f);
    Send(PointerInput::Phase::Up, centre + Vector2(0, -60));
    // No Step comes between the release and this check, so the release itself has to clear the
    // axes; otherwise a game could read a stale direction for one more frame.
    ExpectAtRest();
    // A finger that merely passes over the base afterwards moves nothing.
    Send(PointerInput::Phase::Move, centre + Vector2(40, 0));
    t.Step();
    ExpectAtRest();
}

TEST_F(JoystickTest, DisablingWhileDraggedReturnsToRest) {
    const auto disableComponent = [this] { joystick->SetEnabled(false); };
    const auto deactivateObject = [this] { base->SetActive(false); };
    // The two lambdas have different types, so both are wrapped in std::function to share one
    // list.
    for (const auto& disable : {std::function<void()>(disableComponent), std::function<void()>(deactivateObject)}) {
        // The previous pass left either the component or the object switched off, so both are
        // switched on again before the next press.
        joystick->SetEnabled(true);
        base->SetActive(true);
        t.Step();
        Send(PointerInput::Phase::Down, centre + Vector2(70, 0));
        ASSERT_NEAR(H(), 0.7f, 1e-4f);
        disable();
        ExpectAtRest();
        // The finger is still down here, and its moves must not bring the dropped drag back to
        // life.
        Send(PointerInput::Phase::Move, centre + Vector2(-70, 0));
        t.Step();
        ExpectAtRest();
        // Lifting the finger lets the next pass begin with a fresh press.
        Send(PointerInput::Phase::Up, centre + Vector2(-70, 0));
    }
}

TEST_F(JoystickTest, OnlyAFingerThatLandsOnTheBaseDrivesIt) {
    Send(PointerInput::Phase::Down, {600, 200});  // off the base
    // The finger slides onto the base while held, but only the place where it landed counts.
    Send(PointerInput::Phase::Move, centre + Vector2(50, 0));
    t.Step();
    EXPECT_FALSE(joystick->IsDragging());
    EXPECT_EQ(H(), 0.0f);
    Send(PointerInput::Phase::Up, centre + Vector2(50, 0));

    Send(PointerInput::Phase::Down, centre + Vector2(-50, 0), 0);
    Send(PointerInput::Phase::Down, centre + Vector2(50, 0), 1);  // a second finger does not take over
    t.Step();
    EXPECT_NEAR(H(), -0.5f, 1e-4f);
    // Lifting the second finger must leave the first one's drag alone, so the release is matched
    // by finger and not by position.
    Send(PointerInput::Phase::Up, centre + Vector2(50, 0), 1);
    EXPECT_TRUE(joystick->IsDragging());
    EXPECT_NEAR(H(), -0.5f, 1e-4f);
}

TEST_F(JoystickTest, SetStickPositionMovesOnlyTheKnob) {
    // The arguments use the axis convention, so 0.25 up puts the knob at y = -25.
    joystick->SetStickPosition(0.5f, 0.25f);
    EXPECT_NEAR(KnobPos().x, 50.0f, 1e-4f);
    EXPECT_NEAR(KnobPos().y, -25.0f, 1e-4f);
    EXPECT_EQ(H(), 0.0f);
    EXPECT_EQ(V(), 0.0f);
    // (3, -4) has length 5 and is scaled down to (0.6, -0.8), which puts the knob 80 units below
    // the centre.
    joystick->SetStickPosition(3.0f, -4.0f);  // kept on the rim
    EXPECT_NEAR(joystick->StickPosition().x, 0.6f, 1e-4f);
    EXPECT_NEAR(joystick->StickPosition().y, -0.8f, 1e-4f);
    EXPECT_NEAR(KnobPos().y, 80.0f, 1e-3f);
}

TEST_F(JoystickTest, RadiusIsInTheBaseUnitsAlsoWhenScaled) {
    joystick->SetRadius(50.0f);
    base->GetTransform().SetLocalScale(Vector3(2.0f));  // 400 canvas units wide now
    // The base is placed by its top left corner, so doubling it moves the centre from (200, 1000)
    // to (300, 1100); the old centre would no longer do.
    const Vector2 scaledCentre = base->GetRectTransform()->CanvasRect().Center();
    // At scale 2, 50 canvas units are 25 base units, and 25 of a radius of 50 gives 0.5.
    Send(PointerInput::Phase::Down, scaledCentre + Vector2(50, 0));  // 25 base units out
    EXPECT_NEAR(H(), 0.5f, 1e-4f);
    EXPECT_NEAR(KnobPos().x, 25.0f, 1e-3f);
    EXPECT_THROW(joystick->SetRadius(-1.0f), std::logic_error);
    // An object made with CreateObject instead of CreateUiObject is refused as a knob.
    EXPECT_THROW(joystick->SetKnob(t.World().CreateObject("Spatial")), std::logic_error);
}

}  // namespace

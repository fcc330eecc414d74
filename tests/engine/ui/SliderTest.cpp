/*
 * Drives a slider with simulated pointer events and checks its value, its visuals and its
 * notifications. SetUp builds the object with its fill and handle, subscribes a recorder that
 * appends each notified value to changes, and steps the runtime once before any input. The tests
 * then send Down, Move and Up at canvas positions or call the setters directly. With the default
 * range, a pointer at x should give (x - 100) / 400, limited to 0..1.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/input/PointerInput.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"
#include "tests/support/TestRuntime.h"

using namespace Engine;

namespace {

// A slider spanning x 100..500 at y 600..640, with a fill and a handle.
class SliderTest : public ::testing::Test {
protected:
    Tests::TestRuntime t;
    GameObject* object = nullptr;
    GameObject* fill = nullptr;
    GameObject* handle = nullptr;
    Slider* slider = nullptr;
    std::vector<float> changes;

    void SetUp() override {
        object = t.World().CreateUiObject("Slider");
        object->GetRectTransform()->Place({0, 0}, {100, 600}, {400, 40}, {0, 0});
        object->AddComponent<Graphic>();
        fill = object->CreateUiChild("Fill");
        fill->GetRectTransform()->Stretch();
        handle = object->CreateUiChild("Handle");
        // Both anchors share x = 0, so the width comes from the size delta alone (30), while the y
        // anchors 0 and 1 make the handle as tall as the slider.
        handle->GetRectTransform()->SetAnchors({0, 0}, {0, 1});
        handle->GetRectTransform()->SetSizeDelta({30, 0});
        slider = &object->AddComponent<Slider>();
        slider->SetFillRect(fill);
        slider->SetHandleRect(handle);
        slider->OnValueChanged.Subscribe(object->Id(), [this](float v) { changes.push_back(v); });
        t.Step();
    }
    void Send(PointerInput::Phase phase, Vector2 p) { t.SendPointer(phase, p); }
};

TEST_F(SliderTest, ValueFollowsWhereTheFingerIs) {
    struct Case {
        float pointerX;
        float expected;
    };
    const Case cases[] = {{100, 0.0f}, {200, 0.25f}, {300, 0.5f}, {500, 1.0f}};
    for (const Case& c : cases) {
        // Starts from the far end so that the press has to change the value; otherwise the case at
        // x = 100 could pass with the press ignored.
        slider->SetValueWithoutNotify(c.expected > 0.5f ? 0.0f : 1.0f);
        Send(PointerInput::Phase::Down, {c.pointerX, 620});
        EXPECT_NEAR(slider->Value(), c.expected, 1e-4f) << c.pointerX;
        // The fill shows the value through its right anchor: 0.25 covers a quarter of the track.
        EXPECT_NEAR(fill->GetRectTransform()->AnchorMax().x, c.expected, 1e-4f);
        EXPECT_NEAR(handle->GetRectTransform()->CanvasRect().Center().x, c.pointerX, 0.01f);
        // Ends the press so that the next case begins with a fresh Down.
        Send(PointerInput::Phase::Up, {c.pointerX, 620});
    }
}

TEST_F(SliderTest, DraggingMovesTheValueAndClampsOutsideTheTrack) {
    Send(PointerInput::Phase::Down, {200, 620});
    Send(PointerInput::Phase::Move, {400, 700});  // off the slider, still dragging
    EXPECT_NEAR(slider->Value(), 0.75f, 1e-4f);
    Send(PointerInput::Phase::Move, {900, 620});
    EXPECT_NEAR(slider->Value(), 1.0f, 1e-4f);
    Send(PointerInput::Phase::Move, {-50, 620});
    EXPECT_NEAR(slider->Value(), 0.0f, 1e-4f);
    Send(PointerInput::Phase::Up, {-50, 620});
    // Would give 0.5 if the drag were still on; after Up the value has to stay at 0.
    Send(PointerInput::Phase::Move, {300, 620});
    EXPECT_NEAR(slider->Value(), 0.0f, 1e-4f);
    // One notification each for 0.25, 0.75, 1 and 0, and none for the Move after release. ASSERT
    // stops the test here, before the indexing below could run past a shorter list.
    ASSERT_EQ(changes.size(), 4u);
    EXPECT_NEAR(changes[0], 0.25f, 1e-4f);
    EXPECT_NEAR(changes[1], 0.75f, 1e-4f);
}

TEST_F(SliderTest, RangeMapsThePointerAndClampsValues) {
    slider->SetRange(10.0f, 20.0f);
    // The initial value 0 lies below the new range and is pulled up to its minimum.
    EXPECT_EQ(slider->Value(), 10.0f);
    Send(PointerInput::Phase::Down, {300, 620});
    // x = 300 is halfway along the track, so 10 + 0.5 * (20 - 10) = 15.
    EXPECT_NEAR(slider->Value(), 15.0f, 1e-4f);
    EXPECT_NEAR(slider->NormalizedValue(), 0.5f, 1e-4f);
    slider->SetValue(99.0f);
    EXPECT_EQ(slider->Value(), 20.0f);
    EXPECT_THROW(slider->SetRange(5.0f, 5.0f), std::logic_error);
}

TEST_F(SliderTest, SettingTheSameValueDoesNotNotify) {
    slider->SetValue(0.5f);
    slider->SetValue(0.5f);
    // Really changes the value, yet must add nothing to changes.
    slider->SetValueWithoutNotify(0.7f);
    EXPECT_EQ(changes, (std::vector<float>{0.5f}));
}

TEST_F(SliderTest, NotInteractableIgnoresTheFinger) {
    slider->SetInteractable(false);
    // An active slider would go to 0.75 here.
    Send(PointerInput::Phase::Down, {400, 620});
    EXPECT_EQ(slider->Value(), 0.0f);
    EXPECT_TRUE(changes.empty());
}

}  // namespace

/*
 * Checks how CameraConstantWidth adjusts a camera's vertical field of view to the shape of the
 * canvas. Most checks build a camera with an authored angle, add the fitter, set a canvas size,
 * step a frame and read the angle back. HorizontalFovDeg turns vertical angles into horizontal
 * ones, so that views on differently shaped canvases can be compared by width.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/util/CameraConstantWidth.h"
#include "tests/support/GameRun.h"

namespace {

constexpr float Deg2Rad = 0.017453292f;
constexpr float Rad2Deg = 57.29578f;

// Scales the tangent of the half angle by the aspect ratio, since angles themselves do not scale
// linearly. For 40 degrees on 720 x 1280: tan 20 is 0.364, times 0.5625 is 0.205, which gives
// about 23.1 degrees.
float HorizontalFovDeg(float verticalDeg, Engine::Vector2 canvas) {
    return 2.0f * std::atan(std::tan(verticalDeg * Deg2Rad / 2.0f) * canvas.x / canvas.y) * Rad2Deg;
}

class CameraConstantWidthTest : public ::testing::Test {
protected:
    static constexpr float AuthoredFovDeg = 40.0f;

    CameraConstantWidth& AddFitter(float widthOrHeight) {
        Engine::GameObject* object = run.World().CreateObject("Main Camera");
        camera = &object->AddComponent<Engine::Camera>();
        // Set before the fitter exists and before any frame runs, so this is the angle the fitter
        // starts from.
        camera->SetFieldOfViewDeg(AuthoredFovDeg);
        auto& fitter = object->AddComponent<CameraConstantWidth>();
        fitter.WidthOrHeight = widthOrHeight;
        return fitter;
    }
    void ShowOn(Engine::Vector2 canvas) {
        run.World().SetCanvasSize(canvas);
        run.Step();
    }

    Tests::GameRun run;
    Engine::Camera* camera = nullptr;
};

TEST_F(CameraConstantWidthTest, KeepingTheWidthOnATallPhoneWidensTheVerticalViewToTheReferenceWidth) {
    AddFitter(0.0f);
    // Scaled to a width of 720, the tall canvas is 1560 units high.
    const Engine::Vector2 reference{720.0f, 1280.0f}, tall{720.0f, 720.0f * 2340.0f / 1080.0f};  // 1080 x 2340 pixels
    ShowOn(reference);
    EXPECT_NEAR(camera->FieldOfViewDeg(), AuthoredFovDeg, 1e-3f) << "the reference shape keeps the authored view";
    ShowOn(tall);
    EXPECT_GT(camera->FieldOfViewDeg(), AuthoredFovDeg);
    EXPECT_NEAR(HorizontalFovDeg(camera->FieldOfViewDeg(), tall), HorizontalFovDeg(AuthoredFovDeg, reference), 1e-3f);
}

TEST_F(CameraConstantWidthTest, TheBlendRunsFromTheReferenceWidthToTheAuthoredHeight) {
    const Engine::Vector2 wide{1280.0f * 16.0f / 9.0f, 1280.0f};
    float previous = 0.0f;
    // The values -1 and 2 lie outside the blend range and must act like 0 and 1.
    for (float w : {-1.0f, 0.0f, 0.5f, 1.0f, 2.0f}) {
        // A new run for each weight, so the fitter starts from the authored angle and not from an
        // earlier result.
        Tests::GameRun fresh;
        Engine::GameObject* object = fresh.World().CreateObject("Main Camera");
        auto& cam = object->AddComponent<Engine::Camera>();
        cam.SetFieldOfViewDeg(AuthoredFovDeg);
        object->AddComponent<CameraConstantWidth>().WidthOrHeight = w;
        fresh.World().SetCanvasSize(wide);
        fresh.Step();
        // The vertical angle that shows the reference width on the 16:9 canvas, about 13.1
        // degrees. A weight of 0.5 then expects about 26.6, halfway to the authored 40.
        const float keepWidth = 2.0f * std::atan(std::tan(HorizontalFovDeg(AuthoredFovDeg, {720, 1280}) * Deg2Rad / 2.0f) / (wide.x / wide.y)) * Rad2Deg;
        const float clamped = std::fmin(std::fmax(w, 0.0f), 1.0f);
        EXPECT_NEAR(cam.FieldOfViewDeg(), keepWidth + clamped * (AuthoredFovDeg - keepWidth), 1e-3f) << "w " << w;
        EXPECT_GE(cam.FieldOfViewDeg(), previous - 1e-4f) << "a wide screen's view grows from w 0 to 1";
        previous = cam.FieldOfViewDeg();
    }
}

TEST_F(CameraConstantWidthTest, AReservedBottomZoneWidensTheViewFromTheNextFrameAndZeroRemovesIt) {
    CameraConstantWidth& fitter = AddFitter(0.0f);
    const Engine::Vector2 reference{720.0f, 1280.0f};
    ShowOn(reference);
    fitter.SetImageSize(100.0f);
    EXPECT_FLOAT_EQ(fitter.minHeight, 115.0f);
    run.Step();
    EXPECT_NEAR(camera->FieldOfViewDeg(), AuthoredFovDeg, 1e-3f) << "the zone applies from the next frame";
    run.Step();
    EXPECT_NEAR(HorizontalFovDeg(camera->FieldOfViewDeg(), {720.0f, 1280.0f + 115.0f}), HorizontalFovDeg(AuthoredFovDeg, reference), 1e-3f)
        << "as if the screen were 115 units taller";
    // A negative size counts as no zone. Two frames follow because a changed zone takes effect one
    // frame late.
    fitter.SetImageSize(-5.0f);
    EXPECT_EQ(fitter.minHeight, 0.0f);
    run.Step(2);
    EXPECT_NEAR(camera->FieldOfViewDeg(), AuthoredFovDeg, 1e-3f);
}

TEST_F(CameraConstantWidthTest, AnObjectWithoutACameraIsAMisuseThatSaysWhatToDo) {
    // Adding the component stays outside the try block: the error is expected from the first
    // frame.
    run.World().CreateObject("NoCamera")->AddComponent<CameraConstantWidth>();
    try {
        run.Step();
        FAIL() << "a fitter without a camera must not start quietly";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("Camera"), std::string::npos);
    }
}

}  // namespace

/*
 * Runs four small components in a test runtime and checks what they do to transforms or to files
 * on disk. The motion tests step game time, compare world transforms and, for Rotate and Movement,
 * set the time scale to zero to see the object stop. The tween tests switch the manager's object
 * on and off, since that is what creates and drops its tweens. The screenshot tests attach a
 * renderer that draws a known ramp, trigger a shot, and read the written picture back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Backend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "game/util/Movement.h"
#include "game/util/Rotate.h"
#include "game/util/TakeScreenshot.h"
#include "game/util/TweenManager.h"
#include "tests/support/TestRuntime.h"

namespace {

// Tolerance for positions summed up over many frames, in world units.
constexpr float Near = 1e-3f;

void ExpectNear(Engine::Vector3 actual, Engine::Vector3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, Near) << what;
    EXPECT_NEAR(actual.y, expected.y, Near) << what;
    EXPECT_NEAR(actual.z, expected.z, Near) << what;
}

TEST(RotateTest, TurnsAboutYAtAHundredDegreesASecondFromItsStartingAngles) {
    Tests::TestRuntime t;
    Engine::GameObject* spinner = t.World().CreateObject("spinner");
    // The tilt about X is there to show that turning about Y leaves it unchanged.
    spinner->GetTransform().SetRotation(Engine::QuaternionFromEuler({20.0f, 10.0f, 0.0f}));
    spinner->AddComponent<Rotate>();
    // Read before the first step, so the measured time covers each frame in which the spinner
    // turned.
    const double before = t.Rt().GetTime().TimeSinceStart();
    t.Step();  // Start takes the angles, then the first Update turns
    t.StepSeconds(0.5);
    const double turnedSec = t.Rt().GetTime().TimeSinceStart() - before;
    EXPECT_GT(turnedSec, 0.5);
    // Uses the measured time because whole frames need not add up to a round figure. After 0.52
    // seconds, for example, Y should be 10 + 52 = 62 degrees.
    const Engine::Quaternion expected = Engine::QuaternionFromEuler({20.0f, 10.0f + 100.0f * static_cast<float>(turnedSec), 0.0f});
    // A quaternion and its negative are the same rotation, so a dot product of either 1 or -1 is a
    // match.
    EXPECT_NEAR(std::abs(glm::dot(spinner->GetTransform().Rotation(), expected)), 1.0f, 1e-5f) << "only Y moved, by 100 degrees a second";

    t.Rt().GetTime().SetTimeScale(0);
    const Engine::Quaternion paused = spinner->GetTransform().Rotation();
    t.StepSeconds(0.5);
    EXPECT_NEAR(std::abs(glm::dot(spinner->GetTransform().Rotation(), paused)), 1.0f, 1e-6f) << "game time stood still";
}

TEST(MovementTest, MovesInWorldSpaceByItsVectorPerSecondOfGameTime) {
    Tests::TestRuntime t;
    Engine::GameObject* parent = t.World().CreateObject("parent");
    // Moving the local position by the vector would carry the object twice as far in the world,
    // and the check below would fail.
    parent->GetTransform().SetLocalScale({2.0f, 2.0f, 2.0f});  // world units are not the parent's
    Engine::GameObject* mover = parent->CreateChild("mover");
    mover->GetTransform().SetPosition({1.0f, 0.0f, 0.0f});
    auto& movement = mover->AddComponent<Movement>();
    movement.movementVector = {2.0f, -1.0f, 0.5f};
    // The first frame runs before the start position is read, so start-up does not count towards
    // the measured second.
    t.Step();
    const Engine::Vector3 start = mover->GetTransform().Position();
    t.StepSeconds(1.0);
    ExpectNear(mover->GetTransform().Position(), start + Engine::Vector3(2.0f, -1.0f, 0.5f), "one second later");
    t.Rt().GetTime().SetTimeScale(0);
    const Engine::Vector3 paused = mover->GetTransform().Position();
    t.StepSeconds(1.0);
    ExpectNear(mover->GetTransform().Position(), paused, "game time stood still");
}

class TweenManagerTest : public testing::Test {
protected:
    void SetUp() override {
        manager = &t.World().CreateObject("manager")->AddComponent<TweenManager>();
        // Switched off before the targets are filled in, because enabling the manager creates the
        // tweens. Each test switches it on when ready.
        manager->Owner().SetActive(false);
        Engine::GameObject* parent = t.World().CreateObject("parent");
        // The offset makes b's world and local X differ: a world X of 5 is a local X of 8, so
        // tweening the local value would be noticed.
        parent->GetTransform().SetLocalPosition({-3.0f, 0.0f, 0.0f});
        a = t.World().CreateObject("a");
        a->GetTransform().SetPosition({-1.0f, 2.0f, 3.0f});
        b = parent->CreateChild("b");
        b->GetTransform().SetPosition({10.0f, -2.0f, 0.0f});
        manager->targets = {Engine::Handle<Engine::GameObject>(a), Engine::Handle<Engine::GameObject>(b)};
    }

    Tests::TestRuntime t;
    TweenManager* manager = nullptr;
    Engine::GameObject* a = nullptr;
    Engine::GameObject* b = nullptr;
};

TEST_F(TweenManagerTest, WhileEnabledEveryTargetsWorldXReachesFiveInTwoSeconds) {
    manager->Owner().SetActive(true);
    // Both tweens exist as soon as the object is active, before any frame has run.
    EXPECT_EQ(manager->Tweens().size(), 2u);
    t.StepSeconds(1.0);
    EXPECT_GT(a->GetTransform().Position().x, -1.0f);
    EXPECT_LT(a->GetTransform().Position().x, 5.0f);
    // Brings the total to 2.1 seconds, just past the tween's two.
    t.StepSeconds(1.1);
    ExpectNear(a->GetTransform().Position(), {5.0f, 2.0f, 3.0f}, "a: only X moved");
    ExpectNear(b->GetTransform().Position(), {5.0f, -2.0f, 0.0f}, "b, a child: its world X");
}

TEST_F(TweenManagerTest, DisablingStopsTheTweensWhereTheyAreAndForgetsThem) {
    manager->Owner().SetActive(true);
    t.StepSeconds(0.5);
    manager->Owner().SetActive(false);
    EXPECT_TRUE(manager->Tweens().empty());
    const float stoppedAt = a->GetTransform().Position().x;
    t.StepSeconds(2.0);
    EXPECT_FLOAT_EQ(a->GetTransform().Position().x, stoppedAt);
    // Enabled again, it starts over from there.
    manager->Owner().SetActive(true);
    EXPECT_EQ(manager->Tweens().size(), 2u);
    // A restarted tween takes its full two seconds again, however short the remaining distance is.
    t.StepSeconds(2.1);
    EXPECT_NEAR(a->GetTransform().Position().x, 5.0f, Near);
}

TEST_F(TweenManagerTest, ATargetDestroyedMidwayIsLeftAlone) {
    manager->Owner().SetActive(true);
    t.StepSeconds(0.5);
    // The manager's target list still holds a handle to b, and the tween on a must finish
    // regardless.
    t.World().Destroy(b);
    t.StepSeconds(2.0);
    EXPECT_NEAR(a->GetTransform().Position().x, 5.0f, Near);
    manager->Owner().SetActive(false);  // stops a tween whose target is gone without trouble
    EXPECT_TRUE(manager->Tweens().empty());
}

// Draws a known picture for whichever camera asks: a horizontal ramp.
class RampRenderer : public Engine::Renderer {
public:
    void Render(Engine::World&) override {}
    // Notes which camera asked, fills the picture with 255 and then overwrites only the red
    // channel with the ramp. At a width of 512, red runs from 0 at x 0 to 255 at x 511. The width
    // must be above 1, as the ramp divides by width - 1.
    bool Capture(const Engine::World&, const Engine::Camera& camera, int width, int height, std::vector<uint8_t>& rgba) override {
        cameras.push_back(&camera);
        rgba.assign(static_cast<size_t>(width) * height * 4, 255);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) rgba[(static_cast<size_t>(y) * width + x) * 4] = static_cast<uint8_t>(x * 255 / (width - 1));
        return true;
    }
    // One entry per capture, in order, so a test can check both how many were made and for which
    // camera.
    std::vector<const Engine::Camera*> cameras;
};

class TakeScreenshotTest : public testing::Test {
protected:
    void SetUp() override {
        Engine::GameObject* object = t.World().CreateObject("Main Camera");
        camera = &object->AddComponent<Engine::Camera>();
        shooter = &object->AddComponent<TakeScreenshot>();
        t.Rt().SetRenderer(&renderer);
        // Lets the new components go through their first frame before a test presses keys or asks
        // for a shot.
        t.Step();
    }
    // The renderer is declared after the runtime and so is destroyed before it. Detaching it here
    // keeps the runtime from holding a pointer to a dead object.
    void TearDown() override { t.Rt().SetRenderer(nullptr); }
    std::string Folder(const char* name) const { return (std::filesystem::path(t.DataDir()) / name).string(); }
    // Queues a key-down and runs the frame that handles it. No key-up follows, which the held-key
    // check relies on.
    void PressF() {
        t.Rt().Input().EnqueueKeyDown('F');
        t.Step();
    }

    Tests::TestRuntime t;
    RampRenderer renderer;
    Engine::Camera* camera = nullptr;
    TakeScreenshot* shooter = nullptr;
};

TEST_F(TakeScreenshotTest, TheFKeyWritesTheCamerasPictureAsANumberedPng) {
    // Empties the log so that the search below sees only lines from these shots.
    Engine::Log::ClearCaptured();
    PressF();
    PressF();
    ASSERT_EQ(shooter->ShotCount(), 2);
    ASSERT_EQ(renderer.cameras.size(), 2u);
    EXPECT_EQ(renderer.cameras[0], camera);
    const std::string second = Folder(TakeScreenshot::ShotFolder) + "/screenshot_2.png";
    EXPECT_EQ(shooter->LastFile(), second);
    EXPECT_TRUE(std::filesystem::exists(Folder(TakeScreenshot::ShotFolder) + "/screenshot_1.png"));
    auto picture = Engine::Texture::Load(second);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Width(), 512);
    EXPECT_EQ(picture->Height(), 512);
    EXPECT_EQ(picture->Pixels()[0], 0);
    // Four bytes per pixel, so 511 * 4 is the red byte of the last pixel in the first row.
    EXPECT_EQ(picture->Pixels()[511 * 4], 255) << "the ramp's right end";
    bool logged = false;
    for (const auto& line : Engine::Log::Captured()) logged |= line.text == "Took screenshot to: " + second;
    EXPECT_TRUE(logged);
    t.Step(5);
    EXPECT_EQ(shooter->ShotCount(), 2) << "a key held down is one shot";
}

TEST_F(TakeScreenshotTest, AHighResolutionShotIsTakenOnceAtTheEndOfTheFrame) {
    shooter->textureWidth = 64;
    shooter->textureHeight = 32;
    shooter->TakeHiResShot();
    // A second request in the same frame is merged with the first: only one shot results.
    shooter->TakeHiResShot();
    EXPECT_EQ(shooter->ShotCount(), 0) << "not before the end of the frame";
    t.Step();
    EXPECT_EQ(shooter->ShotCount(), 1);
    // These shots go to a folder of their own name constant, not the one the F key uses.
    const std::string file = Folder(TakeScreenshot::TEXTURE_PATH) + "/screenshot_1.png";
    EXPECT_EQ(shooter->LastFile(), file);
    auto picture = Engine::Texture::Load(file);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Width(), 64);
    EXPECT_EQ(picture->Height(), 32);
    // The request is used up by the shot, so further frames take no more.
    t.Step(3);
    EXPECT_EQ(shooter->ShotCount(), 1);
}

TEST_F(TakeScreenshotTest, WithoutARendererThatCapturesNoFileIsWritten) {
    t.Rt().SetRenderer(nullptr);
    Engine::Log::ClearCaptured();
    PressF();
    // The attempt is counted even though nothing is written; the empty file name, the absent
    // folder and the log line show that it failed.
    EXPECT_EQ(shooter->ShotCount(), 1);
    EXPECT_TRUE(shooter->LastFile().empty());
    EXPECT_FALSE(std::filesystem::exists(Folder(TakeScreenshot::ShotFolder)));
    ASSERT_FALSE(Engine::Log::Captured().empty());
    EXPECT_NE(Engine::Log::Captured().back().text.find("no screenshot was taken"), std::string::npos);
}

}  // namespace

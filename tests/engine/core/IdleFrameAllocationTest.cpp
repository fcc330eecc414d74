/*
 * Builds a busy scene, steps it until its storage has settled, then expects zero heap allocations
 * over 300 further frames. The two components keep transform updates and a looping coroutine
 * going, so the zero covers real work. Two closing checks guard against a hollow pass: the routine
 * must have kept ticking, and creating an object must raise the counter.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Routine.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/TestRuntime.h"

using namespace Engine;

namespace {

struct Spinner : Component {
    float angle = 0;
    void Update() override {
        angle += 90.0f * Runtime::Current().GetTime().DeltaTime();
        GetTransform().SetLocalEulerAngles({0, angle, 0});
    }
};

struct Ticker : Component {
    int ticks = 0;
    // Never returns. Each round goes through four kinds of wait (next frame, game time, real time,
    // end of frame), so suspending and resuming on each of them is part of what is measured.
    Task<> Tick() {
        for (;;) {
            co_await NextFrame();
            ++ticks;
            co_await Seconds(0.05);
            co_await RealSeconds(0.05);
            co_await EndOfFrame();
        }
    }
};

}  // namespace

// A scene that is alive but untouched: updates, routines, tweens, a pending delayed call, a UI
// tree and colliders. Once it has warmed up, a frame must not touch the heap.
TEST(IdleFrameAllocation, AnIdleFrameAllocatesNothing) {
    Tests::TestRuntime t;
    World& world = t.World();
    GameObject* camera = world.CreateObject("Main Camera");
    camera->AddComponent<Camera>();
    camera->GetTransform().SetLocalPosition({0, 0, 10});
    for (int i = 0; i < 50; ++i) {
        GameObject* bubble = world.CreateObject("bubble" + std::to_string(i));
        // Lays the bubbles out in 5 rows of 10: bubble 37 gets x = 7 - 5 = 2 and y = 3 - 2 = 1.
        bubble->GetTransform().SetLocalPosition({static_cast<float>(i % 10) - 5, static_cast<float>(i / 10) - 2, 0});
        bubble->AddComponent<SphereCollider>();
        bubble->AddComponent<Spinner>();
        // Loops without end, so the tweens are still running during the measured frames.
        Tweens::DoScale(bubble->GetTransform(), 1.2f, 0.5f).SetLoops(-1, LoopType::Yoyo);
    }
    GameObject* canvas = world.CreateUiObject("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasGroup>();
    for (int i = 0; i < 10; ++i) canvas->CreateUiChild("panel" + std::to_string(i))->AddComponent<Graphic>();
    Ticker& ticker = world.CreateObject("ticker")->AddComponent<Ticker>();
    ticker.StartRoutine(ticker.Tick());
    // Due in an hour, so it stays pending for the whole test.
    t.Rt().Routines().DelayCall(ticker.Owner(), 3600.0, [] {});
    t.Rt().Scenes().SceneLoaded.Subscribe(ticker.Id(), [](const std::string&) {});

    t.Step(120);  // warm-up: starts run, pools and lists reach their size
    const size_t before = Tests::AllocationCount();
    t.Step(300);
    EXPECT_EQ(Tests::AllocationCount() - before, 0u);
    EXPECT_GT(ticker.ticks, 10) << "the routine kept running";

    // The counter works: creating an object allocates.
    const size_t beforeCreate = Tests::AllocationCount();
    world.CreateObject("fresh");
    EXPECT_GT(Tests::AllocationCount(), beforeCreate);
}

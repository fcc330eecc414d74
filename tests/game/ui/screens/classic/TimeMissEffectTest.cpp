/*
 * Checks that a pooled particle effect starts where it is told and reports its end once, and that
 * returning it to the pool silences it. The fixture loads the prefab through a routine and steps a
 * few frames until it is there. Take then draws a copy and hangs it under the canvas, and a test
 * must call Init on that copy to start the burst.
 */
#include "game/ui/screens/classic/TimeMissEffect.h"

#include <gtest/gtest.h>

#include "engine/core/RectTransform.h"
#include "engine/core/Routine.h"
#include "game/services/PoolManager.h"
#include "game/ui/framework/ScreenTemplateBuilder.h"
#include "tests/support/TestRuntime.h"

namespace {

using Common::BaseLogic::Managers::PoolSystem::PoolManager;
using Common::BaseLogic::Managers::PoolSystem::PoolType;
using Common::BaseLogic::UISystem::ScreenTemplateBuilder;
using Common::BaseLogic::UISystem::GameScreen::TimeMissEffect;

// Has no behaviour; it exists because a routine needs a component to run on.
struct Runner : Engine::Component {};

// Passes a coroutine's result out to plain code. `out` is written only when the load completes, so
// it must outlive the routine; the fixture passes a member.
Engine::Task<void> Capture(Engine::Task<Engine::Prefab> task, Engine::Prefab* out) { *out = co_await task; }

// The effect from its template, handed out by the pool over a full-screen canvas, as the Arcade
// screen uses it.
class TimeMissEffectTest : public ::testing::Test {
protected:
    TimeMissEffectTest() {
        canvas = t.World().CreateUiObject("Canvas");
        canvas->GetRectTransform()->Stretch();
        pool = &t.World().CreateObject("Pool")->AddComponent<PoolManager>();
        auto& runner = t.World().CreateObject("Runner")->AddComponent<Runner>();
        runner.StartRoutine(Capture(ScreenTemplateBuilder::LoadPrefab<TimeMissEffect>(t.Rt().Assets(), "TimeMissEffect"), &prefab));
        t.Step(3);
        EXPECT_TRUE(prefab.IsValid());
        target = canvas->CreateUiChild("Timer");
        target->GetRectTransform()->Place({0.0f, 0.0f}, {500.0f, 120.0f}, {80.0f, 40.0f});
    }

    // The copy may be one that was used before, so callers have to call Init each time they take
    // it.
    TimeMissEffect& Take() {
        Engine::GameObject* copy = pool->InstantiateFromPool(prefab, Engine::Vector3(0.0f), Engine::Quaternion(1, 0, 0, 0), PoolType::Effect);
        if (!copy) throw std::logic_error("the pool gave nothing");
        copy->SetParent(canvas, false);
        return copy->RequireComponent<TimeMissEffect>();
    }

    Tests::TestRuntime t;
    Engine::GameObject* canvas = nullptr;
    Engine::GameObject* target = nullptr;
    PoolManager* pool = nullptr;
    Engine::Prefab prefab;
};

TEST_F(TimeMissEffectTest, BurstsAtTheStartPointAndReportsItsEndOnce) {
    TimeMissEffect& effect = Take();
    int ends = 0;
    effect.Init(3, &target->GetTransform(), nullptr, [&ends] { ++ends; });
    ASSERT_NE(effect.StartPoint(), nullptr);
    // The timer was placed at (500, 120), and the burst must be centred there.
    const Engine::Vector2 at = effect.StartPoint()->CanvasRect().Center();
    EXPECT_NEAR(at.x, 500.0f, 0.01f);
    EXPECT_NEAR(at.y, 120.0f, 0.01f);
    ASSERT_NE(effect.Particles(), nullptr);
    EXPECT_GT(effect.Particles()->AliveCount(), 0);

    t.StepSeconds(1.5);  // past the longest particle life
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(effect.Particles()->IsPlaying());
}

TEST_F(TimeMissEffectTest, AReturnedEffectReportsNothingAndAReusedOneOnlyItsNewEnd) {
    TimeMissEffect& effect = Take();
    // Two counters tell the callbacks apart, so an old one that fires during the second use is
    // noticed.
    int firstEnds = 0, secondEnds = 0;
    effect.Init(1, &target->GetTransform(), nullptr, [&firstEnds] { ++firstEnds; });
    t.Step(5);
    // Returned after five frames, well before its end; the following 1.5 s would be enough for the
    // old callback to fire.
    pool->DestroyFromPool(&effect.Owner());
    t.StepSeconds(1.5);
    EXPECT_EQ(firstEnds, 0);

    TimeMissEffect& again = Take();
    EXPECT_EQ(&again, &effect);  // the pool reuses the copy
    // This form of Init takes a position instead of a transform to start from.
    again.Init(1, Engine::Vector3(100.0f, 200.0f, 0.0f), [&secondEnds] { ++secondEnds; });
    t.StepSeconds(1.5);
    EXPECT_EQ(firstEnds, 0);
    EXPECT_EQ(secondEnds, 1);
}

}  // namespace

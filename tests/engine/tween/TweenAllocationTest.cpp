/*
 * Counts heap allocations around manager steps, kills and owner deactivation to check that a
 * running tween system needs none. Objects and tweens are created first, one step lets start
 * values be captured, and only then does the measured window open. Creating tweens may allocate;
 * stepping, completing and killing them may not.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/TestRuntime.h"

using namespace Engine;

class TweenAllocationTest : public ::testing::Test {
protected:
    Tests::TestRuntime t;
    // Bound to the manager inside t, so t has to be declared first.
    TweenManager& manager = t.Rt().Tweens();

    // Advances the clocks by one frame and steps only the tween manager.
    size_t AllocationsOverSteps(int steps) {
        const size_t before = Tests::AllocationCount();
        for (int i = 0; i < steps; ++i) {
            // The clock moves first, then the engine time advances from it, and then the manager
            // steps with the new time. Skipping the rest of the runtime keeps its allocations out
            // of the count.
            t.Clock().Advance(Tests::TestRuntime::FrameSec);
            t.Rt().GetTime().Advance();
            manager.Step();
        }
        return Tests::AllocationCount() - before;
    }
};

TEST_F(TweenAllocationTest, AnIdleManagerAllocatesNothing) {
    EXPECT_EQ(AllocationsOverSteps(10), 0u);
    GameObject* o = t.World().CreateObject("o");
    const size_t beforeCreate = Tests::AllocationCount();
    Tweens::DoScale(o->GetTransform(), 2.0f, 0.05f);
    EXPECT_GT(Tests::AllocationCount(), beforeCreate);  // the counter sees allocations at all
    AllocationsOverSteps(10);  // finishes and recycles
    ASSERT_EQ(manager.ActiveCount(), 0u);
    EXPECT_EQ(AllocationsOverSteps(10), 0u);
}

TEST_F(TweenAllocationTest, SteppingCompletingAndKillingAllocateNothing) {
    GameObject* root = t.World().CreateObject("root");
    GameObject* ui = t.World().CreateUiObject("ui");
    int updates = 0, completes = 0, callbacks = 0;
    // The setters hold references into this array, so it has to outlive the tweens.
    float values[64] = {};
    for (int i = 0; i < 64; ++i) {
        GameObject* o = root->CreateChild("o" + std::to_string(i));
        Transform& tr = o->GetTransform();
        float& v = values[i];
        // Some finish inside the measured window, some loop on.
        Tweens::To(*o, [&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 0.05f + 0.01f * i).OnUpdate([&] { ++updates; })
            .OnComplete([&] { ++completes; });
        Tweens::DoMove(tr, {1, 2, 3}, 0.5f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::OutBack);
        Tweens::DoLocalRotate(tr, {0, 540, 0}, 0.3f, i % 2 ? RotateMode::FastBeyond360 : RotateMode::Fast).SetLoops(-1);
        Tweens::DoPunchScale(tr, Vector3(0.3f), 0.4f, 5, 1).SetDelay(0.1f).SetLoops(-1);
        // One pass lasts 0.3 s: the longer joined part takes 0.2 and the gap 0.1.
        Sequence seq = Tweens::CreateSequence(*o);
        seq.Append(Tweens::DoLocalMoveX(tr, 2, 0.1f)).Join(Tweens::DoScale(tr, 1.5f, 0.2f))
            .InsertCallback(0.05f, [&] { ++callbacks; }).AppendInterval(0.1f).SetLoops(-1, i % 2 ? LoopType::Yoyo : LoopType::Restart)
            .SetUpdate(true);
    }
    Tweens::DoAnchorPos(*ui->GetRectTransform(), {10, 10}, 1.0f).SetLoops(-1);
    AllocationsOverSteps(1);  // first run captures start values

    EXPECT_EQ(AllocationsOverSteps(60), 0u);
    // The longest value tween lasts 0.05 + 0.63 = 0.68 s, so completions do fall inside the
    // measured second.
    EXPECT_GT(completes, 10);
    // More than one callback per sequence on average shows that looping was measured too.
    EXPECT_GT(callbacks, 64);
    const size_t before = Tests::AllocationCount();
    // Three ways of ending tweens share one count: by target, by deactivating an owner, and all at
    // once with completion.
    Tweens::Kill(&root->Child(0)->GetTransform());
    root->Child(1)->SetActive(false);
    Tweens::KillAll(true);
    EXPECT_EQ(Tests::AllocationCount() - before, 0u);
    EXPECT_EQ(manager.ActiveCount(), 0u);
    EXPECT_GT(updates, 0);
}

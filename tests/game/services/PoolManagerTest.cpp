/*
 * Checks the object pool and the pooled effect component inside a simulated runtime. Pool tests
 * take copies through the fixture's Take helper and give them back with DestroyFromPool, while a
 * probe component on each pooled copy logs the callbacks it receives. The pool is a singleton
 * whose owner lives in the test's own world, so the runtime has to exist before the pool is
 * reached. The effect tests leave the pool out and step simulated time to see when an effect runs
 * its end action.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/modes/classic/EffectPoped.h"
#include "game/services/PoolManager.h"
#include "tests/support/TestRuntime.h"

namespace {

using Common::BaseLogic::Managers::PoolSystem::IPoolObject;
using Common::BaseLogic::Managers::PoolSystem::PoolManager;
using Common::BaseLogic::Managers::PoolSystem::PoolType;
using Common::BaseLogic::Managers::PoolSystem::PoolTypeObjects;
using Common::GameLogic::DefaultMode::EffectSystem::EffectPoped;

// Probe for the pool's callbacks. Each log entry also records whether the object was active at
// that moment, which pins the order: an object is switched on before Activate and switched off
// after Deactivate.
struct PooledLabel : Engine::Component, IPoolObject {
    bool pooled = false;
    std::vector<std::string> calls;
    // Id of the template named in the last request. It can differ from the template the copy was
    // built from, when the copy stands in for another one.
    uint64_t activatedWith = 0;
    bool IsPooledObject() const override { return pooled; }
    void SetIsPooledObject(bool value) override { pooled = value; }
    void Deactivate() override { calls.push_back(Owner().ActiveSelf() ? "Deactivate(active)" : "Deactivate(inactive)"); }
    void Activate(const Engine::Prefab& templateObject) override {
        calls.push_back(Owner().ActiveSelf() ? "Activate(active)" : "Activate(inactive)");
        activatedWith = templateObject.Id();
    }
};

// The lambda runs on the root of each copy that is built. Adding a component that implements
// IPoolObject is what makes the pool keep the copy; the Plain prefab below has none and is not
// pooled.
Engine::Prefab PooledPrefab(const std::string& name) {
    return Engine::Prefab(name, [](Engine::GameObject& root) { root.AddComponent<PooledLabel>(); });
}

class PoolManagerTest : public ::testing::Test {
protected:
    Tests::TestRuntime t;
    // Members are initialised in declaration order, so t must stay above this line: the pool's
    // owner lives in t's world.
    PoolManager& pool = PoolManager::Instance();
    const Engine::Prefab label = PooledPrefab("Label");
    const Engine::Prefab other = PooledPrefab("Other");

    Engine::GameObject* Take(const Engine::Prefab& p, PoolType type = PoolType::Coin, Engine::Vector3 at = {}) {
        return pool.InstantiateFromPool(p, at, Engine::Quaternion(1, 0, 0, 0), type);
    }
};

TEST_F(PoolManagerTest, ASecondRequestWhileTheFirstIsInUseMakesASecondCopyAndReturnedCopiesAreReused) {
    Engine::GameObject* first = Take(label, PoolType::Coin, {1, 2, 3});
    Engine::GameObject* second = Take(label);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->Parent(), &pool.Owner()) << "pooled copies are kept under the pool";
    EXPECT_TRUE(first->RequireComponent<PooledLabel>().pooled);
    EXPECT_NEAR(first->GetTransform().Position().y, 2.0f, 1e-5f);

    // Both copies go back before the next request, so the pool has two free candidates and the
    // test can tell which one it picks.
    pool.DestroyFromPool(first);
    pool.DestroyFromPool(second);
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_EQ(pool.UsedCount(), 0u);

    Engine::GameObject* again = Take(label, PoolType::Coin, {7, 0, 0});
    EXPECT_EQ(again, first) << "the first free copy of the template is reused";
    EXPECT_TRUE(again->ActiveSelf());
    EXPECT_NEAR(again->GetTransform().Position().x, 7.0f, 1e-5f);
    // The count covers free and used copies alike: one is handed out here and one is free, which
    // gives 2.
    EXPECT_EQ(pool.PooledCount(), 2u);
}

TEST_F(PoolManagerTest, HandOutAndReturnTellTheCopyInOrder) {
    Engine::GameObject* copy = Take(label);
    pool.DestroyFromPool(copy);
    pool.DestroyFromPool(copy);  // a second return of a free copy does nothing
    // The one existing copy is free, so this request reuses it and the probe read below sees the
    // whole history.
    Take(label);
    auto& probe = copy->RequireComponent<PooledLabel>();
    // Three entries for take, return and take. Had the second return been acted on, another
    // Deactivate would stand in the middle.
    EXPECT_EQ(probe.calls, (std::vector<std::string>{"Activate(active)", "Deactivate(active)", "Activate(active)"}));
    EXPECT_EQ(probe.activatedWith, label.Id());
}

TEST_F(PoolManagerTest, ReturningAnUnknownObjectDestroysIt) {
    // Made straight in the world, so the pool has no record of it.
    Engine::GameObject* stranger = t.World().CreateObject("Stranger");
    pool.DestroyFromPool(stranger);
    EXPECT_TRUE(stranger->IsDestroyQueued());
    // Null is accepted; getting past this call is the whole check.
    pool.DestroyFromPool(nullptr);
}

TEST_F(PoolManagerTest, ATemplateWithoutIPoolObjectGivesAPlainCopyEachTimeAndReturningItDestroysIt) {
    // The empty builder adds no component, so the copy has no IPoolObject for the pool to work
    // with.
    const Engine::Prefab plain("Plain", {});
    Engine::GameObject* a = Take(plain, PoolType::Coin, {0, 5, 0});
    Engine::GameObject* b = Take(plain);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->Parent(), nullptr) << "a plain copy belongs to the scene";
    EXPECT_NEAR(a->GetTransform().Position().y, 5.0f, 1e-5f);
    EXPECT_EQ(pool.PooledCount(), 0u);
    pool.DestroyFromPool(a);
    EXPECT_TRUE(a->IsDestroyQueued());
}

TEST_F(PoolManagerTest, WithRealInstantiateDisabledAFreeCopyOfTheSameTypeStandsIn) {
    Engine::GameObject* otherCopy = Take(other, PoolType::Coin);
    // Same template but another type, so that the requests below can show the type decides which
    // copy may stand in.
    Engine::GameObject* effectCopy = Take(other, PoolType::Effect);
    pool.DestroyFromPool(otherCopy);
    pool.DestroyFromPool(effectCopy);
    // Set after the copies are made, because from here on a request can be met from free copies
    // but builds nothing.
    pool.disabledRealInstantiate = true;

    Engine::GameObject* standIn = Take(label, PoolType::Coin);
    EXPECT_EQ(standIn, otherCopy) << "the only free Coin copy";
    EXPECT_EQ(standIn->RequireComponent<PooledLabel>().activatedWith, label.Id()) << "told the requested template";
    // The Coin copy is now in use. The Effect copy is still free but is not offered, since its
    // type differs.
    EXPECT_EQ(Take(label, PoolType::Coin), nullptr) << "no free copy of the type: nothing, and nothing is made";
    EXPECT_EQ(Take(label, PoolType::UiElement), nullptr);
    EXPECT_EQ(pool.PooledCount(), 2u);
}

TEST_F(PoolManagerTest, TheRandomStandInIsAmongTheFreeCopiesOfTheType) {
    std::vector<Engine::GameObject*> made;
    // All six are taken before any is returned; returning each at once would make the pool reuse a
    // single copy.
    for (int i = 0; i < 6; ++i) made.push_back(Take(other, PoolType::Projectile));
    for (auto* copy : made) pool.DestroyFromPool(copy);
    pool.disabledRealInstantiate = true;
    std::set<Engine::GameObject*> seen;
    // Each copy goes back before the next request, so all six are free for each of the 40 draws.
    // With a uniform pick, the chance of one copy coming up every time would be (1/6)^39.
    for (int i = 0; i < 40; ++i) {
        Engine::GameObject* got = Take(label, PoolType::Projectile);
        ASSERT_NE(got, nullptr);
        EXPECT_NE(std::find(made.begin(), made.end(), got), made.end());
        seen.insert(got);
        pool.DestroyFromPool(got);
    }
    EXPECT_GT(seen.size(), 1u) << "the pick is random, not always the first";
}

TEST_F(PoolManagerTest, ACopyDestroyedBehindThePoolsBackIsNeverHandedOut) {
    Engine::GameObject* copy = Take(label);
    pool.DestroyFromPool(copy);
    // Goes round the pool: the copy is free in its records but already queued for destruction.
    t.World().Destroy(copy);
    // Asked for before any step, while the old copy still exists, so the pool has to recognise a
    // queued object and the two pointers can be compared reliably.
    Engine::GameObject* fresh = Take(label);
    EXPECT_NE(fresh, copy);
    t.Step();
    // The destroyed copy has dropped out of the count, leaving the fresh one.
    EXPECT_EQ(pool.PooledCount(), 1u);
    EXPECT_TRUE(fresh->ActiveInHierarchy());
}

TEST_F(PoolManagerTest, InitDropsTheScenePoolTypesSoNothingIsMadeAhead) {
    // If Init built copies from this entry, the pooled count at the end would not be 0.
    pool.poolTypes.push_back(PoolTypeObjects{PoolType::Effect, 3, {label}});
    pool.Init();
    EXPECT_TRUE(pool.IsInit());
    EXPECT_TRUE(pool.poolTypes.empty());
    pool.AddObjectToPoolByType(other, PoolType::Effect);
    EXPECT_EQ(pool.PooledCount(), 0u);
}

TEST_F(PoolManagerTest, ClearPoolReturnsThenDestroysEveryCopy) {
    Engine::GameObject* used = Take(label);
    Engine::GameObject* free = Take(other);
    pool.DestroyFromPool(free);
    // The reference stays usable after ClearPool because the copies are queued for destruction and
    // go away in the later step.
    auto& probe = used->RequireComponent<PooledLabel>();
    pool.ClearPool();
    // A copy still in use is returned first, so it gets its Deactivate call while active, before
    // it is destroyed.
    EXPECT_EQ(probe.calls.back(), "Deactivate(active)");
    EXPECT_TRUE(used->IsDestroyQueued());
    EXPECT_TRUE(free->IsDestroyQueued());
    EXPECT_EQ(pool.PooledCount(), 0u);
    // Carries out the queued destruction, after which the emptied pool must still serve requests.
    t.Step();
    EXPECT_NE(Take(label), nullptr);
}

TEST_F(PoolManagerTest, CopiesDieWithThePoolsScene) {
    // A handle can be asked whether its object is alive, where a raw pointer would dangle after
    // the step.
    Engine::Handle<Engine::GameObject> copy(Take(label));
    // Pooled copies are children of the pool's owner, so destroying the owner takes them along.
    t.World().Destroy(&pool.Owner());
    t.Step();
    EXPECT_FALSE(copy.IsAlive());
    // The fixture's pool reference is no longer valid here, so the question goes through the
    // static call.
    EXPECT_FALSE(PoolManager::IsAwake());
}

class EffectPopedTest : public ::testing::Test {
protected:
    Tests::TestRuntime t;
    EffectPoped& effect = t.World().CreateObject("Effect")->AddComponent<EffectPoped>();
};

// Red, green and blue come from Init while alpha stays with each system: {1, 1, 1, 0.25} tinted
// with {0.2, 0.4, 0.6, 1} becomes {0.2, 0.4, 0.6, 0.25}.
TEST_F(EffectPopedTest, InitTintsEveryParticleSystemKeepingItsAlpha) {
    effect.AddParticleSystem({1, 1, 1, 0.25f});
    effect.AddParticleSystem({0.5f, 0.5f, 0.5f, 1});
    effect.Init({0.2f, 0.4f, 0.6f, 1}, nullptr);
    EXPECT_EQ(effect.CurrentColor(), (Engine::Color{0.2f, 0.4f, 0.6f, 1}));
    EXPECT_EQ(effect.ParticleSystems()[0].startColorMax, (Engine::Color{0.2f, 0.4f, 0.6f, 0.25f}));
    EXPECT_EQ(effect.ParticleSystems()[1].startColorMax, (Engine::Color{0.2f, 0.4f, 0.6f, 1}));
}

TEST_F(EffectPopedTest, InitWithTheCurrentColourLeavesParticlesButReplacesTheEndAction) {
    // Sets the current colour before a particle system exists. The white system added next would
    // lose its white if a later Init tinted again.
    effect.Init({0.2f, 0.4f, 0.6f, 1}, nullptr);
    effect.AddParticleSystem({1, 1, 1, 1});
    int firstCalls = 0, secondCalls = 0;
    effect.Init({0.2f, 0.4f, 0.6f, 1}, [&] { ++firstCalls; });
    // The colour comparison has a tolerance: a blue value off by 1e-6 still counts as the current
    // colour, yet the end action is replaced.
    effect.Init({0.2f, 0.4f, 0.6f + 1e-6f, 1}, [&] { ++secondCalls; });
    EXPECT_EQ(effect.ParticleSystems()[0].startColorMax, (Engine::Color{1, 1, 1, 1}));
    effect.OnEndAction();
    EXPECT_EQ(firstCalls, 0);
    EXPECT_EQ(secondCalls, 1);
}

TEST_F(EffectPopedTest, TypedActivateEndsAfterItsLifeOnGameTimeAndThePoolsActivateDoesNot) {
    int ended = 0;
    effect.Init({1, 0, 0, 1}, [&] { ++ended; });
    // Picks the overload that takes a template, the one the pool calls. It starts no life timer,
    // so a full second passes without an end.
    effect.Activate(Engine::Prefab("EffectTemplate", {}));
    t.StepSeconds(1.0);
    EXPECT_EQ(ended, 0);

    // Picks the overload that takes an effect, which starts the life. The end falls between 0.4 s
    // and 0.6 s and is reported once.
    effect.Activate(effect);
    t.StepSeconds(0.4);
    EXPECT_EQ(ended, 0);
    t.StepSeconds(0.2);
    EXPECT_EQ(ended, 1);
    t.StepSeconds(1.0);
    EXPECT_EQ(ended, 1);

    effect.Activate(effect);
    t.Rt().GetTime().SetTimeScale(0.0f);
    t.StepSeconds(1.0);
    EXPECT_EQ(ended, 1) << "the life runs on game time";
    // Switched off while time stands still, with life remaining. The clock then runs again for
    // longer than a whole life to show that the pending end is gone.
    effect.Owner().SetActive(false);
    t.Rt().GetTime().SetTimeScale(1.0f);
    t.StepSeconds(1.0);
    EXPECT_EQ(ended, 1) << "a returned (deactivated) effect never reports its end";
}

}  // namespace

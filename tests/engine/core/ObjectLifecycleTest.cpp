/*
 * Pins down when component hooks run and what becomes of objects as they are activated, reparented
 * and destroyed. A probe component writes each hook call to a journal owned by the test, so order
 * is checked by comparing lists of strings. Destruction is queued: the teardown hooks run, and
 * weak handles go dead, during a step and after its updates, not inside the Destroy call. The last
 * tests turn to placement: keeping world position under a new parent, refusing cycles, and Euler
 * angles surviving a trip through a quaternion.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/support/TestRuntime.h"

using namespace Engine;

namespace {

struct Journal {
    std::vector<std::string> lines;
};

// Logs each hook as "tag:Hook", for example "p:Awake". It only points at the journal, which
// therefore has to outlive the probe, including its OnDisable and OnDestroy.
struct Probe : Component {
    Journal* journal = nullptr;
    std::string tag;
    Probe(Journal& j, std::string t) : journal(&j), tag(std::move(t)) {}
    void Awake() override { journal->lines.push_back(tag + ":Awake"); }
    void OnEnable() override { journal->lines.push_back(tag + ":OnEnable"); }
    void Start() override { journal->lines.push_back(tag + ":Start"); }
    void Update() override { journal->lines.push_back(tag + ":Update"); }
    void OnDisable() override { journal->lines.push_back(tag + ":OnDisable"); }
    void OnDestroy() override { journal->lines.push_back(tag + ":OnDestroy"); }
};

// Destroys a target object from inside its Update, the way game code retires a board.
struct Destroyer : Component {
    GameObject* target = nullptr;
    bool fired = false;
    void Update() override {
        // The flag limits this to one request: after the destruction the target pointer dangles
        // and must not be passed to Destroy again.
        if (fired || !target) return;
        fired = true;
        GetWorld().Destroy(target);
    }
};

}  // namespace

TEST(ObjectLifecycle, HooksRunInOrderAcrossActivationAndDestruction) {
    Journal j;  // outlives the runtime, whose teardown still writes to it
    Tests::TestRuntime t;
    GameObject* o = t.World().CreateObject("o");
    o->AddComponent<Probe>(j, "p");
    // Both hooks ran inside AddComponent, since no step has been taken yet; Start waits for the
    // first step.
    EXPECT_EQ(j.lines, (std::vector<std::string>{"p:Awake", "p:OnEnable"}));
    t.Step();
    o->SetActive(false);
    // Toggling logs OnDisable and OnEnable at once, but Start does not run a second time: the next
    // step goes straight to Update.
    o->SetActive(true);
    t.World().Destroy(o);
    // The object is already queued here, yet it still gets one more Update before OnDisable and
    // OnDestroy.
    t.Step();
    EXPECT_EQ(j.lines, (std::vector<std::string>{"p:Awake", "p:OnEnable", "p:Start", "p:Update", "p:OnDisable",
                                                  "p:OnEnable", "p:Update", "p:OnDisable", "p:OnDestroy"}));
}

TEST(ObjectLifecycle, ComponentOnAnInactiveObjectWakesWhenTheObjectIsFirstActivated) {
    Journal j;  // outlives the runtime, whose teardown still writes to it
    Tests::TestRuntime t;
    GameObject* parent = t.World().CreateObject("parent");
    parent->SetActive(false);
    GameObject* child = parent->CreateChild("child");
    child->AddComponent<Probe>(j, "c");
    t.Step();
    EXPECT_TRUE(j.lines.empty());
    EXPECT_FALSE(child->ActiveInHierarchy());
    // The child's own flag is still set; it is inactive only through its parent, which is why
    // activating the parent alone wakes it.
    EXPECT_TRUE(child->ActiveSelf());
    parent->SetActive(true);
    t.Step();
    EXPECT_EQ(j.lines, (std::vector<std::string>{"c:Awake", "c:OnEnable", "c:Start", "c:Update"}));
}

TEST(ObjectLifecycle, DestroyDuringUpdateTakesEffectAtTheSafePoint) {
    Journal j;  // outlives the runtime, whose teardown still writes to it
    Tests::TestRuntime t;
    GameObject* victim = t.World().CreateObject("victim");
    victim->AddComponent<Probe>(j, "v");
    // The raw pointer would dangle after the step, so the test asks the handle whether the object
    // is gone.
    Handle<GameObject> weak(victim);
    auto& destroyer = t.World().CreateObject("destroyer")->AddComponent<Destroyer>();
    destroyer.target = victim;
    t.Step();  // Start + first Update for both; destroyer queues destruction mid-update
    EXPECT_FALSE(weak.IsAlive());
    // The victim's Update in the same frame still ran (queued, not torn down mid-update).
    EXPECT_EQ(std::count(j.lines.begin(), j.lines.end(), "v:Update"), 1);
    EXPECT_EQ(j.lines.back(), "v:OnDestroy");
    t.Step();
    EXPECT_EQ(std::count(j.lines.begin(), j.lines.end(), "v:Update"), 1);
}

TEST(ObjectLifecycle, WeakHandlesToDestroyedObjectsAndComponentsReadAsGoneEvenWhenSlotsAreReused) {
    Journal j;  // outlives the runtime, whose teardown still writes to it
    Tests::TestRuntime t;
    GameObject* o = t.World().CreateObject("o");
    Probe& p = o->AddComponent<Probe>(j, "p");
    Handle<GameObject> objectHandle(o);
    Handle<Probe> componentHandle(&p);
    // Shows that the handle resolves while the component lives, so the null results further down
    // come from the destruction.
    EXPECT_EQ(componentHandle.Get(), &p);
    t.World().Destroy(o);
    t.Step();
    EXPECT_FALSE(objectHandle.IsAlive());
    EXPECT_FALSE(componentHandle.IsAlive());
    // New objects take the freed slots; the old handles must not resolve to them.
    for (int i = 0; i < 4; ++i) t.World().CreateObject("reuse")->AddComponent<Probe>(j, "r");
    EXPECT_EQ(objectHandle.Get(), nullptr);
    EXPECT_EQ(componentHandle.Get(), nullptr);
}

TEST(ObjectLifecycle, ReparentingKeepsWorldPlacementWhenAskedAndRejectsCycles) {
    Tests::TestRuntime t;
    GameObject* a = t.World().CreateObject("a");
    a->GetTransform().SetLocalPosition({10, 0, 0});
    a->GetTransform().SetLocalScale({2, 2, 2});
    GameObject* b = t.World().CreateObject("b");
    b->GetTransform().SetLocalPosition({12, 4, 0});
    b->SetParent(a, true);
    const Vector3 world = b->GetTransform().Position();
    EXPECT_NEAR(world.x, 12, 1e-4);
    EXPECT_NEAR(world.y, 4, 1e-4);
    // The local offset is the world offset divided by the parent's scale: (12 - 10) / 2 = 1.
    EXPECT_NEAR(b->GetTransform().LocalPosition().x, 1, 1e-4);
    // The object b is already a child of a, so this would close a loop in the hierarchy.
    EXPECT_THROW(a->SetParent(b), std::logic_error);
    EXPECT_EQ(t.World().FindByPath("a/b"), b);
    EXPECT_EQ(b->Path(), "a/b");
}

TEST(ObjectLifecycle, DeactivatingAParentDisablesChildrenAndTheirUpdatesStop) {
    Journal j;  // outlives the runtime, whose teardown still writes to it
    Tests::TestRuntime t;
    GameObject* parent = t.World().CreateObject("parent");
    parent->CreateChild("child")->AddComponent<Probe>(j, "c");
    t.Step();
    // Drops the lines from waking up and the first update, leaving only what the deactivation
    // causes.
    j.lines.clear();
    parent->SetActive(false);
    t.Step(2);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"c:OnDisable"}));
}

TEST(ObjectLifecycle, EulerAnglesRoundTripThroughRotation) {
    const Vector3 cases[] = {{0, 0, 0}, {30, 45, 60}, {0, 180, 0}, {350, 10, 90}, {80, 270, 15}};
    for (const Vector3& e : cases) {
        const Quaternion q = QuaternionFromEuler(e);
        const Quaternion back = QuaternionFromEuler(EulerFromQuaternion(q));
        // Compares rotations rather than angles, because different triples can describe the same
        // one, such as 350 and -10 degrees. A quaternion and its negative are also the same
        // rotation, so the dot product may be near 1 or -1, hence the absolute value.
        EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-4) << e.x << "," << e.y << "," << e.z;
    }
}

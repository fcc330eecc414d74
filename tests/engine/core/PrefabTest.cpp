/*
 * Exercises prefab instantiation against a live test runtime. A builder fills a root object,
 * Instantiate places the finished copy, and only then do its components wake, so a probe component
 * stores what it sees in Awake for the tests to compare. Other tests follow the template id from
 * prefab to copy and check that failures leave the world as it was. Some effects show only after a
 * Step, because destroyed objects leave the world at the frame's safe point.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/core/PrefabInstance.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "tests/support/TestRuntime.h"

namespace {

// Records what it could see of its copy when it woke.
struct WakeProbe : Engine::Component {
    // Shared by all probes and kept between tests in one process, so a test that reads it has to
    // clear it first.
    static inline std::vector<std::string> woke;
    size_t childrenAtAwake = 0;
    // Starts at a value no test expects, so an Awake that did not run cannot pass for a correct
    // placement.
    Engine::Vector3 positionAtAwake{-1.0f};
    void Awake() override {
        childrenAtAwake = Owner().ChildCount();
        positionAtAwake = GetTransform().Position();
        woke.push_back(Owner().Name());
    }
};

// Each call makes a separate template with its own id, even though the builder is the same. The
// probe is added before the children, so waking it during AddComponent would show up as a child
// count of 0.
Engine::Prefab BoardPrefab() {
    return Engine::Prefab("Board", [](Engine::GameObject& root) {
        root.AddComponent<WakeProbe>();
        root.CreateChild("Bubble0");
        root.CreateChild("Bubble1");
        root.GetTransform().SetLocalScale(Engine::Vector3(2.0f));
    });
}

TEST(PrefabTest, CopyIsBuiltCompletelyUnderTheParentBeforeAnyComponentWakes) {
    Tests::TestRuntime t;
    WakeProbe::woke.clear();
    Engine::GameObject* content = t.World().CreateObject("Content");
    // The offset parent tells world placement from local: a world x of 1 needs a local x of -9,
    // while a local x of 1 would read as 11.
    content->GetTransform().SetPosition({10, 0, 0});
    const Engine::Prefab board = BoardPrefab();

    Engine::GameObject* copy = board.Instantiate(content, {1, 2, 3});

    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Parent(), content);
    EXPECT_EQ(copy->Name(), "Board");
    EXPECT_TRUE(copy->ActiveInHierarchy());
    auto& probe = copy->RequireComponent<WakeProbe>();
    EXPECT_EQ(probe.childrenAtAwake, 2u);
    EXPECT_NEAR(probe.positionAtAwake.x, 1.0f, 1e-5f) << "placement is in world space and done before waking";
    EXPECT_NEAR(copy->GetTransform().Position().z, 3.0f, 1e-5f);
    EXPECT_NEAR(copy->GetTransform().LocalScale().x, 2.0f, 1e-6f) << "the builder's scale stays";
    t.Step();
    EXPECT_EQ(t.World().FindByName("PrefabStaging", true), nullptr) << "the staging holder is gone after the safe point";
}

TEST(PrefabTest, RotationIsAppliedInWorldSpace) {
    Tests::TestRuntime t;
    Engine::GameObject* content = t.World().CreateObject("Content");
    // The turned parent makes local and world rotation differ, so assigning the wanted rotation
    // locally would fail the check.
    content->GetTransform().SetLocalEulerAngles({0, 90, 0});
    const Engine::Quaternion wanted = Engine::QuaternionFromEuler({0, 0, 45});
    Engine::GameObject* copy = BoardPrefab().Instantiate(content, {}, wanted);
    const Engine::Quaternion got = copy->GetTransform().Rotation();
    // A quaternion and its negation are the same rotation, so the absolute dot product is compared
    // with 1.
    EXPECT_NEAR(std::abs(glm::dot(got, wanted)), 1.0f, 1e-5f);
}

TEST(PrefabTest, CopiesRecordTheirTemplateAndCopiesOfAPrefabValueAreTheSameTemplate) {
    Tests::TestRuntime t;
    const Engine::Prefab first = BoardPrefab();
    const Engine::Prefab second = BoardPrefab();
    // Copying the value keeps the id; only constructing a prefab anew gives another one.
    const Engine::Prefab firstAgain = first;
    EXPECT_NE(first.Id(), second.Id());
    EXPECT_EQ(firstAgain, first);

    Engine::GameObject* a = first.Instantiate(nullptr);
    Engine::GameObject* b = second.Instantiate(nullptr);
    EXPECT_TRUE(first.IsSourceOf(*a));
    EXPECT_TRUE(firstAgain.IsSourceOf(*a));
    EXPECT_FALSE(first.IsSourceOf(*b));
    EXPECT_TRUE(first.IsSourceOf(*a->Child(0))) << "a part of the copy belongs to the same template";
    EXPECT_EQ(a->RequireComponent<Engine::PrefabInstance>().PrefabId(), first.Id());
    // Id 0 stands for an object that came from no prefab.
    EXPECT_EQ(Engine::Prefab::SourceIdOf(*t.World().CreateObject("Plain")), 0u);
}

TEST(PrefabTest, BuilderMayLeaveTheRootHiddenAndItsComponentsStayAsleep) {
    Tests::TestRuntime t;
    WakeProbe::woke.clear();
    const Engine::Prefab hidden("Hidden", [](Engine::GameObject& root) {
        root.AddComponent<WakeProbe>();
        root.SetActive(false);
    });
    Engine::GameObject* copy = hidden.Instantiate(nullptr);
    EXPECT_FALSE(copy->ActiveSelf());
    EXPECT_TRUE(WakeProbe::woke.empty());
    // Activation wakes the probe inside this call, as no Step comes before the check.
    copy->SetActive(true);
    EXPECT_EQ(WakeProbe::woke, std::vector<std::string>{"Hidden"});
}

TEST(PrefabTest, UiPrefabMakesARectRoot) {
    Tests::TestRuntime t;
    // An empty builder is allowed and gives a bare root of the requested kind.
    const Engine::Prefab label("Label", {}, Engine::TransformKind::Rect);
    EXPECT_TRUE(label.Instantiate(nullptr)->IsUi());
}

TEST(PrefabTest, MisuseFailsLoudly) {
    Tests::TestRuntime t;
    EXPECT_THROW(Engine::Prefab().Instantiate(nullptr), std::logic_error);
    Engine::GameObject* dying = t.World().CreateObject("Dying");
    // Destruction is only pending here, so the pointer is still valid, yet such a parent is
    // already refused.
    t.World().Destroy(dying);
    EXPECT_THROW(BoardPrefab().Instantiate(dying), std::logic_error);
}

TEST(PrefabTest, ABuilderThatThrowsLeavesNoHalfBuiltCopy) {
    Tests::TestRuntime t;
    const Engine::Prefab broken("Broken", [](Engine::GameObject& root) {
        root.CreateChild("Part");
        throw std::runtime_error("bad template");
    });
    const size_t before = t.World().RootCount();
    EXPECT_THROW(broken.Instantiate(nullptr), std::runtime_error);
    // The step passes a safe point, so anything the failed build left for destruction is gone
    // before the roots are counted.
    t.Step();
    EXPECT_EQ(t.World().RootCount(), before);
    EXPECT_EQ(t.World().FindByName("Broken", true), nullptr);
}

}  // namespace

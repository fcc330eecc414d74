/*
 * Loads small registered scenes and checks what survives the switch. A load request only queues
 * the change; the next Step destroys the objects that are not persistent, runs the new scene's
 * builder and then raises SceneLoaded. Subscriptions and routines are tied to an owner object, so
 * those of the old scene have to end together with it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "tests/support/TestRuntime.h"

using namespace Engine;

namespace {
// Counts frames for a persistent object, and elsewhere serves as the component that owns a
// routine.
struct Counter : Component {
    int updates = 0;
    void Update() override { ++updates; }
};
}  // namespace

class SceneManagerTest : public ::testing::Test {
protected:
    // Runs before each test, so both names are already taken when a test body starts.
    void SetUp() override {
        auto& scenes = t.Rt().Scenes();
        scenes.Register("first", [](World& w) { w.CreateObject("firstRoot"); });
        scenes.Register("second", [](World& w) { w.CreateObject("secondRoot"); });
    }
    Tests::TestRuntime t;
};

TEST_F(SceneManagerTest, LoadKeepsPersistentObjectsReplacesTheRestAndRaisesLoadedAfterTheBuild) {
    auto& scenes = t.Rt().Scenes();
    scenes.LoadScene("first");
    // The scene has to be built before its root can be found below.
    t.Step();
    GameObject* keeper = t.World().CreateObject("keeper");
    Counter& counter = keeper->AddComponent<Counter>();
    t.World().MarkPersistent(keeper);
    // A handle can still be asked about the object after its destruction, which a raw pointer
    // cannot.
    Handle<GameObject> firstRoot(t.World().FindByName("firstRoot"));
    ASSERT_TRUE(firstRoot.IsAlive());

    std::vector<std::string> loaded;
    bool secondRootExistedWhenLoaded = false;
    // Owned by the persistent object, so the subscription outlives the switch. It is made after
    // the first load and therefore sees only the second.
    scenes.SceneLoaded.Subscribe(keeper->Id(), [&](const std::string& name) {
        loaded.push_back(name);
        secondRootExistedWhenLoaded = t.World().FindByName("secondRoot") != nullptr;
    });
    scenes.LoadScene("second");
    EXPECT_TRUE(firstRoot.IsAlive()) << "a load waits for the safe point";
    t.Step();
    EXPECT_FALSE(firstRoot.IsAlive());
    EXPECT_EQ(scenes.ActiveSceneName(), "second");
    EXPECT_EQ(loaded, (std::vector<std::string>{"second"}));
    EXPECT_TRUE(secondRootExistedWhenLoaded);
    // Taken after the switch, so the next Step has to add exactly one update.
    const int before = counter.updates;
    t.Step();
    EXPECT_EQ(counter.updates, before + 1) << "the persistent object keeps running";
}

TEST_F(SceneManagerTest, AsyncLoadReportsProgressThenCompletes) {
    auto& scenes = t.Rt().Scenes();
    auto op = scenes.LoadSceneAsync("second");
    std::vector<float> progress;
    // The limit of 20 frames turns a load that does not finish into a failed assertion instead of
    // an endless loop.
    while (!op->IsDone() && progress.size() < 20) {
        t.Step();
        progress.push_back(op->Progress());
    }
    ASSERT_TRUE(op->IsDone());
    // Two readings or more mean that the load spread over several frames and did not finish in the
    // first.
    EXPECT_GE(progress.size(), 2u);
    for (size_t i = 1; i < progress.size(); ++i) EXPECT_GE(progress[i], progress[i - 1]);
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    EXPECT_EQ(scenes.ActiveSceneName(), "second");
}

TEST_F(SceneManagerTest, UnknownSceneIsAProgrammerError) {
    EXPECT_THROW(t.Rt().Scenes().LoadScene("nowhere"), std::logic_error);
    // The fixture has already registered this name, and a duplicate is refused rather than
    // replacing the first builder.
    EXPECT_THROW(t.Rt().Scenes().Register("first", [](World&) {}), std::logic_error);
}

TEST_F(SceneManagerTest, SubscribersOwnedByUnloadedObjectsAreNeverCalled) {
    auto& scenes = t.Rt().Scenes();
    scenes.LoadScene("first");
    t.Step();
    GameObject* sceneObject = t.World().FindByName("firstRoot");
    int calls = 0;
    // The owner goes away during the next load, before that load raises its event, so even the
    // first switch must not reach this callback.
    scenes.SceneLoaded.Subscribe(sceneObject->Id(), [&](const std::string&) { ++calls; });
    scenes.LoadScene("second");
    t.Step();
    // The rebuilt root has the same name but is a new object, so it does not inherit the old
    // subscription.
    scenes.LoadScene("first");
    t.Step();
    EXPECT_EQ(calls, 0);
}

TEST_F(SceneManagerTest, RoutinesOfTheOldSceneStopWithIt) {
    auto& scenes = t.Rt().Scenes();
    scenes.LoadScene("first");
    t.Step();
    auto& owner = t.World().FindByName("firstRoot")->AddComponent<Counter>();
    int ticks = 0;
    auto routine = [&]() -> Task<> {
        for (;;) {
            co_await NextFrame();
            ++ticks;
        }
    };
    owner.StartRoutine(routine());
    t.Step(2);
    scenes.LoadScene("second");
    t.Step();
    // Taken after the switch, so the test does not depend on whether the routine got one more tick
    // in the frame that replaced the scene.
    const int atSwitch = ticks;
    t.Step(3);
    EXPECT_EQ(ticks, atSwitch);
    EXPECT_EQ(t.Rt().Routines().RunningCount(), 0u);
}

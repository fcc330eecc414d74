/*
 * Checks how a singleton component is looked up, created and forgotten. Managers live as
 * components in the world of a TestRuntime, so each test brings up its own before touching one.
 * IsAwake only reports what is known, while Instance finds a placed manager or creates one.
 */
#include <gtest/gtest.h>

#include "game/core/Singleton.h"
#include "tests/support/TestRuntime.h"

namespace {

struct NeverUsedManager : Utilities::Singleton<NeverUsedManager> {};
struct CountedManager : Utilities::Singleton<CountedManager> {
    // Static, so it carries over between tests; the test that reads it sets it to zero first.
    static inline int created = 0;
    CountedManager() { ++created; }
};
struct DuplicatedManager : Utilities::Singleton<DuplicatedManager> {};

TEST(SingletonTest, IsAwakeNeverCreates) {
    Tests::TestRuntime t;
    EXPECT_FALSE(NeverUsedManager::IsAwake());
    EXPECT_FALSE(NeverUsedManager::IsAwake());
    EXPECT_TRUE(t.World().FindObjectsOfType<NeverUsedManager>(true).empty());
}

TEST(SingletonTest, InstanceCreatesOnceThenReturnsTheSameUntilDestroyed) {
    Tests::TestRuntime t;
    CountedManager::created = 0;
    CountedManager& first = CountedManager::Instance();
    EXPECT_EQ(&CountedManager::Instance(), &first);
    EXPECT_EQ(CountedManager::created, 1);
    EXPECT_TRUE(CountedManager::IsAwake());
    t.World().Destroy(&first.Owner());
    t.Step();
    EXPECT_FALSE(CountedManager::IsAwake());
    CountedManager::Instance();
    EXPECT_EQ(CountedManager::created, 2);
}

TEST(SingletonTest, FindsAnExistingManagerEvenOnAnInactiveObject) {
    Tests::TestRuntime t;
    Engine::GameObject* placed = t.World().CreateObject("Placed");
    placed->SetActive(false);
    auto& manager = placed->AddComponent<CountedManager>();
    EXPECT_FALSE(CountedManager::IsAwake()) << "not known until looked up";
    EXPECT_EQ(&CountedManager::Instance(), &manager);
}

TEST(SingletonTest, TwoLoadedManagersAreAnErrorNamingCountAndType) {
    Tests::TestRuntime t;
    t.World().CreateObject("A")->AddComponent<DuplicatedManager>();
    t.World().CreateObject("B")->AddComponent<DuplicatedManager>();
    try {
        DuplicatedManager::Instance();
        FAIL() << "expected std::logic_error";
    } catch (const std::logic_error& e) {
        const std::string message = e.what();
        // The spaces keep a 2 inside a longer number from matching.
        EXPECT_NE(message.find(" 2 "), std::string::npos) << message;
        EXPECT_NE(message.find("DuplicatedManager"), std::string::npos) << message;
    }
}

TEST(SingletonTest, AManagerOfAnEndedRunIsNotReturnedByTheNextRun) {
    CountedManager* old = nullptr;
    {
        Tests::TestRuntime first;
        // This pointer dangles once the inner scope ends. Its address could be reused by the next
        // manager, so the test compares worlds and not addresses.
        old = &CountedManager::Instance();
    }
    Tests::TestRuntime second;
    EXPECT_FALSE(CountedManager::IsAwake());
    EXPECT_EQ(&CountedManager::Instance().GetWorld(), &second.World());
    (void)old;
}

}  // namespace

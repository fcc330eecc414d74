/*
 * Checks ListenerList with listeners that record being called: plain ones append a tag to a shared
 * log, and one that is also a component counts its calls. The free function Notify sends one money
 * change to the whole list, so a test alternates changes to the list with rounds of Notify and
 * then looks at what was recorded. The cases cover duplicates and order, changes made from inside
 * a callback, and an entry whose object the world has destroyed.
 */
#include <gtest/gtest.h>

#include "game/core/IMoneyListener.h"
#include "game/core/ListenerList.h"
#include "tests/support/TestRuntime.h"

using Common::BaseLogic::Interface::IMoneyListener;

namespace {

// The log is borrowed and must outlive the listener; its tags stand in the order the listeners
// were called.
struct Plain : IMoneyListener {
    std::vector<int64_t>* log;
    int64_t tag;
    Plain(std::vector<int64_t>* l, int64_t t) : log(l), tag(t) {}
    void OnMoneyChange(int64_t, int64_t) override { log->push_back(tag); }
};
struct View : Engine::Component, IMoneyListener {
    int calls = 0;
    void OnMoneyChange(int64_t, int64_t) override { ++calls; }
};

void Notify(Utilities::ListenerList<IMoneyListener>& list) {
    list.Notify([](IMoneyListener& l) { l.OnMoneyChange(1, 0); });
}

TEST(ListenerListTest, NoDuplicatesRegistrationOrderAndQuietRemoval) {
    std::vector<int64_t> log;
    Plain a(&log, 1), b(&log, 2);
    Utilities::ListenerList<IMoneyListener> list;
    EXPECT_TRUE(list.Add(&a));
    EXPECT_TRUE(list.Add(&b));
    EXPECT_FALSE(list.Add(&a));
    Notify(list);
    EXPECT_EQ(log, (std::vector<int64_t>{1, 2}));
    EXPECT_TRUE(list.Remove(&a));
    EXPECT_FALSE(list.Remove(&a));
    Notify(list);
    EXPECT_EQ(log, (std::vector<int64_t>{1, 2, 2}));
}

TEST(ListenerListTest, ChangesDuringNotifyTakeEffectSafely) {
    std::vector<int64_t> log;
    Utilities::ListenerList<IMoneyListener> list;
    Plain late(&log, 3);
    struct Remover : IMoneyListener {
        Utilities::ListenerList<IMoneyListener>* list;
        IMoneyListener* victim;
        IMoneyListener* newcomer;
        void OnMoneyChange(int64_t, int64_t) override {
            list->Remove(victim);
            // The remover stands before the victim, so both removals happen while the list is
            // still being walked.
            list->Remove(this);
            list->Add(newcomer);
        }
    } remover;
    Plain victim(&log, 2);
    remover.list = &list;
    remover.victim = &victim;
    remover.newcomer = &late;
    list.Add(&remover);
    list.Add(&victim);
    Notify(list);
    EXPECT_TRUE(log.empty()) << "a listener removed during the call is not called; one added is called next time";
    Notify(list);
    EXPECT_EQ(log, (std::vector<int64_t>{3}));
    EXPECT_EQ(list.Count(), 1u);
}

TEST(ListenerListTest, ADestroyedComponentThatForgotToUnregisterIsSkipped) {
    Tests::TestRuntime t;
    Utilities::ListenerList<IMoneyListener> list;
    Engine::GameObject* object = t.World().CreateObject("View");
    View& view = object->AddComponent<View>();
    list.Add(&view);
    Notify(list);
    EXPECT_EQ(view.calls, 1);
    t.World().Destroy(object);
    // From here on the reference to the view must not be used, so only the list is asked.
    t.Step();
    Notify(list);  // would be a use after free if the entry were called
    EXPECT_EQ(list.Count(), 0u);
}

}  // namespace

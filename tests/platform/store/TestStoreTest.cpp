/*
 * Takes the test store through initialising, buying, answering the sheet and restoring, with a
 * listener that records what it is told. After each request the run is stepped before the listener
 * is checked, which gives the store frames in which to deliver its callbacks. Purchases outlive a
 * store object through its file, so a second store on the same path can restore them.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "platform/store/TestStore.h"
#include "tests/support/GameRun.h"

// The test store: the sheet's three answers, what it keeps in its file and gives back on restore.

namespace {

using Platform::PurchaseFailureReason;

// Only records, so tests can check counts and order. A failed initialisation is ignored here and
// would show as `initialized` staying at 0.
struct Listener : Platform::IStoreListener {
    void OnInitialized() override { ++initialized; }
    void OnInitializeFailed(Platform::InitializationFailureReason) override {}
    void ProcessPurchase(const std::string& id) override { processed.push_back(id); }
    void OnPurchaseFailed(const std::string& id, PurchaseFailureReason reason) override { failed.push_back({id, reason}); }
    int initialized = 0;
    std::vector<std::string> processed;
    std::vector<std::pair<std::string, PurchaseFailureReason>> failed;
};

// The only product known to the store, which is why buying "unknown" fails as unavailable. Being
// non-consumable, it stays owned and can be restored.
const std::vector<Platform::ProductDefinition> Products = {{"noads", Platform::StoreProductType::NonConsumable, "No ads"}};

TEST(TestStoreTest, TheSheetsAnswersAndARestoreFromItsFile) {
    Tests::GameRun run;
    const std::string file = run.DataFile("store.json");
    Listener listener;
    {
        // The scope ends this store before the second one opens the file, so nothing can pass
        // between them in memory.
        Platform::TestStore store(file);
        store.Initialize(Products, &listener);
        run.Step(2);
        EXPECT_EQ(listener.initialized, 1);
        struct Case {
            Platform::TestStore::SheetAnswer answer;
            PurchaseFailureReason reason;
        };
        for (const Case c : {Case{Platform::TestStore::SheetAnswer::Cancel, PurchaseFailureReason::UserCancelled},
                             Case{Platform::TestStore::SheetAnswer::Fail, PurchaseFailureReason::PaymentDeclined}}) {
            store.InitiatePurchase("noads");
            EXPECT_TRUE(store.IsSheetOpen());
            // Answer returns true only if a sheet was open to take it, so stopping here avoids
            // checking a failure left over from an earlier pass.
            ASSERT_TRUE(store.Answer(c.answer));
            run.Step(2);
            ASSERT_FALSE(listener.failed.empty());
            EXPECT_EQ(listener.failed.back().second, c.reason);
        }
        store.InitiatePurchase("unknown");
        run.Step(2);
        EXPECT_EQ(listener.failed.back().second, PurchaseFailureReason::ProductUnavailable);
        store.InitiatePurchase("noads");
        // The second request is refused while the first one's sheet stays open. The Buy below
        // therefore answers the first request, and exactly one purchase is processed.
        store.InitiatePurchase("noads");
        run.Step(2);
        EXPECT_EQ(listener.failed.back().second, PurchaseFailureReason::ExistingPurchasePending) << "one sheet at a time";
        ASSERT_TRUE(store.Answer(Platform::TestStore::SheetAnswer::Buy));
        run.Step(2);
        EXPECT_EQ(listener.processed, std::vector<std::string>{"noads"});
        EXPECT_FALSE(store.Answer(Platform::TestStore::SheetAnswer::Buy)) << "no sheet left to answer";
    }
    Platform::TestStore later(file);
    Listener again;
    later.Initialize(Products, &again);
    run.Step(2);
    later.RestoreTransactions({});
    run.Step(2);
    EXPECT_EQ(again.processed, std::vector<std::string>{"noads"}) << "the store's file remembers the purchase";
    later.RemoveListener(&again);
    later.RestoreTransactions({});
    run.Step(2);
    // The one entry is from the restore before the removal; a second would mean the listener was
    // still called.
    EXPECT_EQ(again.processed.size(), 1u) << "a removed listener hears nothing more";
}

TEST(TestStoreTest, AFileThatDoesNotReadRestoresNothing) {
    Tests::GameRun run;
    const std::string file = run.DataFile("store.json");
    // The text is cut off before its closing brace, so it does not parse. The store must still
    // initialise and treat it as owning nothing.
    std::ofstream(file) << "{\"owned\": 12";
    Platform::TestStore store(file);
    Listener listener;
    store.Initialize(Products, &listener);
    run.Step(2);
    store.RestoreTransactions({});
    run.Step(2);
    EXPECT_TRUE(listener.processed.empty());
}

}  // namespace

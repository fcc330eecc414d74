#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Handle.h"
#include "platform/store/IPurchaseService.h"

namespace Platform {

class TestStoreSheet;

// The store of our builds: a purchase opens a confirm sheet (product, price, Buy / Cancel) over
// the game; Buy owns the product, Cancel and a failed payment answer as a real store would.
// Prices come from the content file "config/TestStore" ({"products": {"ID": {"price": "1.99 $"}}}),
// and owned non-consumables are kept in `ownedFile` in the data folder, so a restore gives them
// back after the save file is gone. Tests and the console answer the sheet through Answer.
class TestStore final : public IPurchaseService {
public:
    static constexpr const char* ConfigName = "config/TestStore";
    enum class SheetAnswer { Buy, Cancel, Fail };

    explicit TestStore(std::string ownedFile);
    ~TestStore() override;
    TestStore(const TestStore&) = delete;
    TestStore& operator=(const TestStore&) = delete;

    void Initialize(std::vector<ProductDefinition> products, IStoreListener* listener) override;
    const StoreProduct* FindProduct(const std::string& productId) const override;
    void InitiatePurchase(const std::string& productId) override;
    void RestoreTransactions(std::function<void(bool)> done) override;
    void RemoveListener(IStoreListener* listener) override;

    // The sheet's answer for the purchase on screen; false when no sheet is open.
    bool Answer(SheetAnswer answer);
    bool IsSheetOpen() const { return !_pendingProduct.empty(); }
    const std::string& PendingProduct() const { return _pendingProduct; }
    bool Owns(const std::string& productId) const { return _owned.count(productId) != 0; }
    nlohmann::json State() const;

private:
    void ReadOwned();
    void WriteOwned() const;
    TestStoreSheet* Sheet();
    // Runs `action` on the next frame, unless the listener went away meanwhile.
    void Later(std::function<void(IStoreListener&)> action);

    std::string _ownedFile;
    std::map<std::string, StoreProduct> _products;
    std::vector<std::string> _order;
    std::set<std::string> _owned;
    IStoreListener* _listener = nullptr;
    uint32_t _listenerGeneration = 0;
    std::string _pendingProduct;
    bool _initialized = false;
    bool _ownedRead = false;
    Engine::Handle<TestStoreSheet> _sheet;
};

}  // namespace Platform

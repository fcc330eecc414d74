/*
 * Runs a purchase as a small state machine around one pending product id: InitiatePurchase sets it
 * and opens the sheet, Answer clears it, closes the sheet and reports the outcome. Answers to the
 * listener go through Later, which borrows the sheet's frame delay, so the sheet object is created
 * even when nothing is on screen. Initialize has to come first, since it loads the owned ids, sets
 * the listener and builds the catalogue that purchases and restores look products up in.
 */
#include "platform/store/TestStore.h"

#include "engine/assets/ContentJson.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/storage/AtomicFile.h"
#include "platform/store/TestStoreSheet.h"

namespace Platform {

TestStore::TestStore(std::string ownedFile) : _ownedFile(std::move(ownedFile)) {}

TestStore::~TestStore() {
    // Uninstalls only itself; if another store has been installed meanwhile, that one stays
    // current.
    if (IPurchaseService::Current() == this) IPurchaseService::Install(nullptr);
}

// Reads the file at most once per store. The flag is set before reading, so a missing or unusable
// file is not tried again, and a missing one simply means nothing is owned yet.
void TestStore::ReadOwned() {
    if (_ownedRead) return;
    _ownedRead = true;
    auto bytes = Engine::AtomicFile::Read(_ownedFile);
    if (!bytes) return;
    std::string why;
    const nlohmann::json json = Engine::ContentJson::Parse(*bytes, why);
    // value() throws on anything but an object, so the type is tested first; a null result then
    // fails the array test below.
    const nlohmann::json owned = json.is_object() ? json.value("owned", nlohmann::json()) : nlohmann::json();
    if (!owned.is_array()) {
        Engine::Log::Error("Test store: " + _ownedFile + " does not read (" + (why.empty() ? std::string("no list of owned products") : why) +
                           "); no purchases are known to restore");
        return;
    }
    for (const auto& id : owned)
        if (id.is_string()) _owned.insert(id.get<std::string>());
}

// Rewrites the whole set each time, for example {"owned":["a","b"]}, in id order because _owned is
// a sorted set.
void TestStore::WriteOwned() const {
    nlohmann::json owned = nlohmann::json::array();
    for (const std::string& id : _owned) owned.push_back(id);
    if (!Engine::AtomicFile::Write(_ownedFile, nlohmann::json{{"owned", owned}}.dump()))
        Engine::Log::Error("Test store: the purchase could not be written to " + _ownedFile + "; it holds for this run");
}

TestStoreSheet* TestStore::Sheet() {
    if (!Engine::Runtime::HasCurrent()) return nullptr;
    TestStoreSheet* sheet = _sheet.Get();
    // The handle may be empty or may still point at a sheet of an earlier World, and in both cases
    // a new sheet is made in the current one.
    if (!sheet || &sheet->GetWorld() != &Engine::Runtime::Current().GetWorld()) {
        // A new run: a purchase left on the old one's sheet is gone with it.
        _pendingProduct.clear();
        sheet = &TestStoreSheet::Create([this](bool buy) { Answer(buy ? SheetAnswer::Buy : SheetAnswer::Cancel); });
        _sheet = Engine::Handle<TestStoreSheet>(sheet);
    }
    return sheet;
}

// The generation is captured when the answer is queued and compared when it is due. Say Initialize
// made it 1 and an answer is queued: a RemoveListener or another Initialize before the next frame
// makes it 2, and the answer is dropped even if the same listener was set again. Without a Runtime
// there is no sheet to wait on, and the action is dropped at once.
void TestStore::Later(std::function<void(IStoreListener&)> action) {
    TestStoreSheet* sheet = Sheet();
    if (!sheet) return;
    const uint32_t generation = _listenerGeneration;
    sheet->AfterFrames(1, [this, generation, action = std::move(action)] {
        if (_listener && generation == _listenerGeneration) action(*_listener);
    });
}

void TestStore::Initialize(std::vector<ProductDefinition> products, IStoreListener* listener) {
    ReadOwned();
    _listener = listener;
    ++_listenerGeneration;
    // Stays an object whatever the config holds, because the value() lookups per product below
    // need one.
    nlohmann::json prices = nlohmann::json::object();
    if (Engine::Runtime::HasCurrent()) {
        const Engine::Resources& resources = Engine::Runtime::Current().GetResources();
        if (resources.FindPath(ConfigName)) {
            std::string why = "it cannot be read";
            auto text = resources.LoadText(ConfigName);
            const nlohmann::json json = text ? Engine::ContentJson::Parse(*text, why) : nlohmann::json(nlohmann::json::value_t::discarded);
            if (json.is_object() && json.value("products", nlohmann::json()).is_object()) prices = json["products"];
            else Engine::Log::Error(std::string("Test store: ") + ConfigName + " is unusable (" + why + "); prices show as 0.99 $");
        }
    }
    _products.clear();
    _order.clear();
    for (ProductDefinition& definition : products) {
        StoreProduct product;
        const nlohmann::json entry = prices.value(definition.id, nlohmann::json::object());
        // Only a string price counts: {"price": "1.99 $"} shows as 1.99 $, while a bare number
        // 1.99 or a missing entry falls back to 0.99 $.
        product.localizedPrice = entry.is_object() && entry.value("price", nlohmann::json()).is_string() ? entry["price"].get<std::string>() : "0.99 $";
        product.localizedTitle = definition.title.empty() ? definition.id : definition.title;
        product.definition = std::move(definition);
        // The id is copied into _order before the product is moved into the map. _order keeps the
        // caller's order, which the sorted map loses.
        _order.push_back(product.definition.id);
        _products[product.definition.id] = std::move(product);
    }
    _initialized = true;
    Later([](IStoreListener& l) { l.OnInitialized(); });
}

const StoreProduct* TestStore::FindProduct(const std::string& productId) const {
    auto it = _products.find(productId);
    return it == _products.end() ? nullptr : &it->second;
}

void TestStore::InitiatePurchase(const std::string& productId) {
    const StoreProduct* product = FindProduct(productId);
    // Captures the id by value, since the failure is delivered a frame later, when the caller's
    // string may be gone.
    auto fail = [this, productId](PurchaseFailureReason reason) { Later([productId, reason](IStoreListener& l) { l.OnPurchaseFailed(productId, reason); }); };
    if (!_initialized) return fail(PurchaseFailureReason::PurchasingUnavailable);
    // One purchase at a time: a second request is refused and the first stays on the sheet.
    if (!_pendingProduct.empty()) return fail(PurchaseFailureReason::ExistingPurchasePending);
    if (!product || !product->availableToPurchase) return fail(PurchaseFailureReason::ProductUnavailable);
    TestStoreSheet* sheet = Sheet();
    if (!sheet) return fail(PurchaseFailureReason::PurchasingUnavailable);
    _pendingProduct = productId;
    sheet->Open(product->localizedTitle, product->localizedPrice);
}

// Takes the id out of _pendingProduct first, so a second answer to the same purchase finds it
// empty and returns false.
bool TestStore::Answer(SheetAnswer answer) {
    if (_pendingProduct.empty()) return false;
    const std::string productId = _pendingProduct;
    _pendingProduct.clear();
    // Asks the handle and not Sheet(), which could build a new sheet only to close it.
    if (TestStoreSheet* sheet = _sheet.Get()) sheet->Close();
    switch (answer) {
        case SheetAnswer::Buy: {
            const StoreProduct* product = FindProduct(productId);
            // Only non-consumables are remembered, and they are written before the listener hears
            // of the purchase. A consumable is just handed to ProcessPurchase, so a restore does
            // not bring it back.
            if (product && product->definition.type == StoreProductType::NonConsumable) {
                _owned.insert(productId);
                WriteOwned();
            }
            Later([productId](IStoreListener& l) { l.ProcessPurchase(productId); });
            break;
        }
        case SheetAnswer::Cancel: Later([productId](IStoreListener& l) { l.OnPurchaseFailed(productId, PurchaseFailureReason::UserCancelled); }); break;
        case SheetAnswer::Fail: Later([productId](IStoreListener& l) { l.OnPurchaseFailed(productId, PurchaseFailureReason::PaymentDeclined); }); break;
    }
    return true;
}

// Owned ids outside the current catalogue are skipped but stay owned: with a and b owned and b and
// c on sale, only b is handed over. `done` runs inside this call, before the queued
// ProcessPurchase calls arrive on the next frame.
void TestStore::RestoreTransactions(std::function<void(bool)> done) {
    ReadOwned();
    if (!_initialized) {
        if (done) done(false);
        return;
    }
    for (const std::string& id : _owned)
        if (FindProduct(id)) Later([id](IStoreListener& l) { l.ProcessPurchase(id); });
    if (done) done(true);
}

void TestStore::RemoveListener(IStoreListener* listener) {
    // A late call from a listener that was already replaced must not detach its successor.
    if (_listener != listener) return;
    _listener = nullptr;
    ++_listenerGeneration;
}

// "sheet" is the id of the pending purchase, or null without one. at() relies on Initialize
// filling _order and _products together.
nlohmann::json TestStore::State() const {
    nlohmann::json products = nlohmann::json::array();
    for (const std::string& id : _order) {
        const StoreProduct& p = _products.at(id);
        products.push_back({{"id", id}, {"title", p.localizedTitle}, {"price", p.localizedPrice}});
    }
    nlohmann::json owned = nlohmann::json::array();
    for (const std::string& id : _owned) owned.push_back(id);
    return {{"initialized", _initialized}, {"products", products}, {"owned", owned},
            {"sheet", _pendingProduct.empty() ? nlohmann::json() : nlohmann::json(_pendingProduct)}};
}

}  // namespace Platform

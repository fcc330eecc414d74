/*
 * Connects the configured products to the platform store and turns the store's answers into grants
 * and callbacks. Init registers the products, and OnInitialized then opens the way for purchases,
 * store prices and titles. BuyProductID parks the caller's handler and starts the purchase; the
 * answer comes back through ProcessPurchase, which grants a frame later, or through
 * OnPurchaseFailed. Both routes report through Complete, which empties the handler slot.
 */
#include "game/services/purchases/ShopManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/data/DataManager.h"
#include "game/localization/QLocalizationManager.h"
#include "game/util/ToastMessage.h"

namespace Common::BaseLogic::Managers::InAppSystem {

namespace {
void CannotPurchaseToast() { ToastMessage::ShowCustom(QTools::QLocalizationManager::Instance().GetLocalText("cannot_purchase")); }
}  // namespace

void ShopManager::Awake() { GetWorld().MarkPersistent(&Owner()); }

// The store was given a raw pointer to this listener, so it must let go of it before the object is
// destroyed.
void ShopManager::OnDestroy() {
    if (Platform::IPurchaseService* store = Platform::IPurchaseService::Current()) store->RemoveListener(this);
}

void ShopManager::Init(PurchaseConfig config) {
    _purchaseConfig = std::move(config);
    InitializePurchasing();
}

void ShopManager::InitializePurchasing() {
    if (_registrationStarted) return;
    // Set before the store is looked up, so neither a run without a store nor a failed
    // registration is tried again by a later call.
    _registrationStarted = true;
    Platform::IPurchaseService* store = Platform::IPurchaseService::Current();
    if (!store) {
        Engine::Log::Error("ShopManager: this run has no store; purchases answer with the cannot-purchase toast");
        return;
    }
    std::vector<Platform::ProductDefinition> products;
    for (const PurchaseInfo& info : _purchaseConfig.purchases)
        if (info.typeBuyProduct == BuyProductType::Real) products.push_back({info.productId, info.behavior, info.productTitle});
    store->Initialize(std::move(products), this);
}

void ShopManager::OnInitialized() { _isInitialized = true; }

void ShopManager::OnInitializeFailed(Platform::InitializationFailureReason reason) {
    // _isInitialized stays false, so purchases keep answering with the toast and prices with the
    // localized "Buy" text.
    Engine::Log::Error(std::string("OnInitializeFailed InitializationFailureReason:") + Platform::InitializationFailureReasonName(reason));
}

// The pointer leads into _purchaseConfig, so it is valid only until Init replaces the
// configuration. Callers must handle null for an unknown id.
const PurchaseInfo* ShopManager::FindPurchase(const std::string& id) const {
    for (const PurchaseInfo& info : _purchaseConfig.purchases)
        if (info.productId == id) return &info;
    return nullptr;
}

const PurchaseInfo* ShopManager::FindByGameProduct(GameProductEnum product) const {
    for (const PurchaseInfo& info : _purchaseConfig.purchases)
        if (info.gameProduct == product) return &info;
    return nullptr;
}

// When the purchase cannot start, the player sees the toast and the new handler is dropped without
// being called.
void ShopManager::BuyProductID(const std::string& productId, PurchaseCompleted onPurchaseCompleted) {
    Platform::IPurchaseService* store = Platform::IPurchaseService::Current();
    if (_isInitialized && store) {
        const Platform::StoreProduct* product = store->FindProduct(productId);
        if (product && product->availableToPurchase) {
            // Stored before the purchase starts, so that a store answering within the call already
            // finds it. A handler still waiting from an earlier purchase is replaced.
            _onPurchaseCompleted = std::move(onPurchaseCompleted);
            store->InitiatePurchase(productId);
            return;
        }
    }
    CannotPurchaseToast();
}

void ShopManager::ProcessPurchase(const std::string& productId) {
    // Grants one frame later; the store does not ask again for this purchase.
    const std::string id = productId;
    // The lambda keeps its own copy of the id, because the reference may not outlive this call,
    // and looks the product up only when it runs.
    AfterFrames(1, [this, id] { OnBuyPurchase(FindPurchase(id)); });
}

void ShopManager::OnBuyPurchase(const PurchaseInfo* info) {
    if (!info) {
        Engine::Log::Error("Purchased unknown product!");
        return;
    }
    switch (info->type) {
        case GameProductType::NoAds:
        case GameProductType::UnlockAndNoAds: BuyNoAds(*info); break;
        // A product of type None grants nothing but is still reported as a success below.
        case GameProductType::None: break;
    }
    Complete(true, info);
}

void ShopManager::Complete(bool success, const PurchaseInfo* info) {
    // The slot is emptied before the call, so the handler may start another purchase from inside
    // and its new handler is not wiped. A moved-from std::function has an unspecified value, hence
    // the explicit null.
    PurchaseCompleted handler = std::move(_onPurchaseCompleted);
    _onPurchaseCompleted = nullptr;
    if (handler) handler(success, info);
}

void ShopManager::OnPurchaseFailed(const std::string& productId, Platform::PurchaseFailureReason reason) {
    Engine::Log::Error("OnPurchaseFailed: FAIL. Product: '" + productId + "', PurchaseFailureReason: " + Platform::PurchaseFailureReasonName(reason));
    // A player who cancelled needs no toast, but the handler still hears false. Its info is null
    // when the id is not in the configuration.
    if (reason != Platform::PurchaseFailureReason::UserCancelled) CannotPurchaseToast();
    Complete(false, FindPurchase(productId));
}

void ShopManager::BuyNoAds(const PurchaseInfo&) { DataSystem::DataManager::Instance().DisableAds(); }

std::string ShopManager::GetPurchasePrice(const std::string& id) const {
    Platform::IPurchaseService* store = Platform::IPurchaseService::Current();
    if (_isInitialized && store)
        if (const Platform::StoreProduct* product = store->FindProduct(id)) return product->localizedPrice;
    return QTools::QLocalizationManager::Instance().GetLocalText("Buy");
}

// Gives an empty string until the store is ready or when it does not know the id.
std::string ShopManager::GetPurchaseTitle(const std::string& id) const {
    Platform::IPurchaseService* store = Platform::IPurchaseService::Current();
    if (!_isInitialized || !store) return {};
    const Platform::StoreProduct* product = store->FindProduct(id);
    if (!product) return {};
    std::string title = product->localizedTitle;
    // Store titles carry the app's name in parentheses after a space: both go. A title that
    // starts with the parenthesis keeps nothing before it.
    const size_t p = title.find('(');
    // For "No Ads (Game)" the parenthesis is at 7, so substr(0, 6) keeps "No Ads" without the
    // space.
    if (p != std::string::npos) title = p == 0 ? std::string() : title.substr(0, p - 1);
    return title;
}

void ShopManager::RestorePurchases() {
    Platform::IPurchaseService* store = Platform::IPurchaseService::Current();
    if (!_isInitialized || !store) return;
    // Our store restores on every platform; what it had sold comes back through ProcessPurchase.
    store->RestoreTransactions([](bool result) {
        Engine::Log::Info(std::string("RestorePurchases continuing: ") + (result ? "True" : "False") +
                          ". If no further messages, no purchases available to restore.");
    });
}

}  // namespace Common::BaseLogic::Managers::InAppSystem

#pragma once
#include <functional>
#include <string>
#include <vector>

namespace Platform {

enum class StoreProductType { Consumable = 0, NonConsumable = 1, Subscription = 2 };

enum class PurchaseFailureReason {
    PurchasingUnavailable = 0,
    ExistingPurchasePending = 1,
    ProductUnavailable = 2,
    SignatureInvalid = 3,
    UserCancelled = 4,
    PaymentDeclined = 5,
    DuplicateTransaction = 6,
    Unknown = 7
};
const char* PurchaseFailureReasonName(PurchaseFailureReason reason);

enum class InitializationFailureReason { PurchasingUnavailable = 0, NoProductsAvailable = 1, AppNotKnown = 2 };
const char* InitializationFailureReasonName(InitializationFailureReason reason);

struct ProductDefinition {
    std::string id;
    StoreProductType type = StoreProductType::NonConsumable;
    std::string title;  // shown by stores that have no catalogue of their own
};

struct StoreProduct {
    ProductDefinition definition;
    std::string localizedPrice;
    std::string localizedTitle;
    bool availableToPurchase = true;
};

// Who the store answers. Every answer comes on a later frame, on the main thread.
class IStoreListener {
public:
    virtual ~IStoreListener() = default;
    virtual void OnInitialized() = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
    // A purchase (or a restored one) to grant; the store does not ask again for it.
    virtual void ProcessPurchase(const std::string& productId) = 0;
    virtual void OnPurchaseFailed(const std::string& productId, PurchaseFailureReason reason) = 0;
};

// An in-app purchase store. The listener must outlive the store's use of it, or be replaced.
class IPurchaseService {
public:
    virtual ~IPurchaseService() = default;
    virtual void Initialize(std::vector<ProductDefinition> products, IStoreListener* listener) = 0;
    virtual const StoreProduct* FindProduct(const std::string& productId) const = 0;
    virtual void InitiatePurchase(const std::string& productId) = 0;
    // Hands every owned non-consumable to ProcessPurchase again; `done` tells whether it could.
    virtual void RestoreTransactions(std::function<void(bool)> done) = 0;
    // Forget the listener (it is going away); answers due to it are dropped.
    virtual void RemoveListener(IStoreListener* listener) = 0;

    // The installed store, or null when the run has none. The installer keeps it alive until it
    // installs another one.
    static IPurchaseService* Current();
    static void Install(IPurchaseService* service);
};

}  // namespace Platform

#pragma once
#include <functional>
#include <string>

#include "game/core/Singleton.h"
#include "game/services/purchases/PurchaseConfig.h"
#include "platform/store/IPurchaseService.h"

namespace Common::BaseLogic::Managers::InAppSystem {

// Registers the game's products with the platform's store, starts purchases, grants what they
// buy (the removal of ads, through the data manager) and tells the screen that asked. One
// purchase handler at a time; each handler is called at most once.
class ShopManager : public Utilities::Singleton<ShopManager>, public Platform::IStoreListener {
public:
    using PurchaseCompleted = std::function<void(bool success, const PurchaseInfo* info)>;

    // Stores the configuration and registers its Real products with the store (once).
    void Init(PurchaseConfig config);
    void InitializePurchasing();
    const PurchaseConfig& GetPurchaseConfig() const { return _purchaseConfig; }
    bool IsInitialized() const { return _isInitialized; }

    void BuyProductID(const std::string& productId, PurchaseCompleted onPurchaseCompleted);
    std::string GetPurchasePrice(const std::string& id) const;
    std::string GetPurchaseTitle(const std::string& id) const;
    const PurchaseInfo* FindPurchase(const std::string& id) const;
    // The first configured product for a screen, or null.
    const PurchaseInfo* FindByGameProduct(GameProductEnum product) const;
    void RestorePurchases();
    void BuyNoAds(const PurchaseInfo& info);
    bool HasPendingHandler() const { return static_cast<bool>(_onPurchaseCompleted); }

    void OnInitialized() override;
    void OnInitializeFailed(Platform::InitializationFailureReason reason) override;
    void ProcessPurchase(const std::string& productId) override;
    void OnPurchaseFailed(const std::string& productId, Platform::PurchaseFailureReason reason) override;

    void Awake() override;
    void OnDestroy() override;

private:
    void OnBuyPurchase(const PurchaseInfo* info);
    void Complete(bool success, const PurchaseInfo* info);

    PurchaseConfig _purchaseConfig;
    PurchaseCompleted _onPurchaseCompleted;
    bool _isInitialized = false;
    bool _registrationStarted = false;
};

}  // namespace Common::BaseLogic::Managers::InAppSystem

#pragma once

namespace Common::BaseLogic::Managers::InAppSystem {

// What a processed purchase grants.
enum class GameProductType { None = 0, NoAds = 1, UnlockAndNoAds = 2 };
// How a screen finds a product in the configuration.
enum class GameProductEnum { None = 0, NoAds = 1, UnlockAndNoAds = 2 };
// Only Real products are registered with the store.
enum class BuyProductType { Real = 0, WatchAds = 1 };

}  // namespace Common::BaseLogic::Managers::InAppSystem

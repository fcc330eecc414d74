#pragma once
#include <cstdint>

namespace Common::BaseLogic::Interface {

// Told after the coins have changed.
class IMoneyListener {
public:
    virtual ~IMoneyListener() = default;
    virtual void OnMoneyChange(int64_t newMoney, int64_t oldMoney) = 0;
};

}  // namespace Common::BaseLogic::Interface

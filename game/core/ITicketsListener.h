#pragma once
#include <cstdint>

namespace Common::BaseLogic::Interface {

// Told after the battle tickets have changed.
class ITicketsListener {
public:
    virtual ~ITicketsListener() = default;
    virtual void OnTicketsChange(int32_t newTicket, int32_t maxTicket) = 0;
};

}  // namespace Common::BaseLogic::Interface

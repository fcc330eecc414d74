#pragma once
#include <chrono>

namespace Common::BaseLogic::Interface {

// Follows the ticket refill clock.
class IGetTicketListener {
public:
    virtual ~IGetTicketListener() = default;
    // Time left until the next ticket.
    virtual void OnTimerUpdate(std::chrono::milliseconds timeSpan) = 0;
    virtual void OnMaxTicket(bool isMax) = 0;
};

}  // namespace Common::BaseLogic::Interface

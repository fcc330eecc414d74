#pragma once
#include <cstdint>
#include <string>

namespace Common::BaseLogic::Managers::DataSystem {

// Battle progress and tickets.
struct SaveBattleModeData {
    std::string NickName;
    int32_t Tickets = 3;
    int32_t CountCompleteBattle = 0;
    int32_t IdBot = 0;
    std::string TimeNextGetTicket;  // local date-time text of the next ticket; empty: no refill pending

    friend bool operator==(const SaveBattleModeData&, const SaveBattleModeData&) = default;
};

}  // namespace Common::BaseLogic::Managers::DataSystem

#pragma once
#include <cstdint>
#include <string>
#include <tuple>

#include "game/data/SaveField.h"

namespace Common::BaseLogic::Managers::DataSystem {

// Battle progress and tickets.
struct SaveBattleModeData {
    std::string NickName;
    int32_t Tickets = 3;
    int32_t CountCompleteBattle = 0;
    int32_t IdBot = 0;
    std::string TimeNextGetTicket;  // local date-time text of the next ticket; empty: no refill pending
    // 1 from the moment a ticket is spent on the way into a battle until that battle's race
    // starts, so that a run ended in between (the app killed during the search or the battle
    // scene's loading) gives the ticket back on the next start. Absent in older saves: 0.
    int32_t PendingBattleTicket = 0;

    static constexpr auto SaveFields() {
        return std::make_tuple(Field("NickName", &SaveBattleModeData::NickName), Field("Tickets", &SaveBattleModeData::Tickets, AtLeast(0)),
                               Field("CountCompleteBattle", &SaveBattleModeData::CountCompleteBattle, Counter()),
                               Field("IdBot", &SaveBattleModeData::IdBot, AtLeast(0)),
                               Field("TimeNextGetTicket", &SaveBattleModeData::TimeNextGetTicket),
                               Field("PendingBattleTicket", &SaveBattleModeData::PendingBattleTicket, Between(0, 1)));
    }

    friend bool operator==(const SaveBattleModeData&, const SaveBattleModeData&) = default;
};

}  // namespace Common::BaseLogic::Managers::DataSystem

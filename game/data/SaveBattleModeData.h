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

    static constexpr auto SaveFields() {
        return std::make_tuple(Field("NickName", &SaveBattleModeData::NickName), Field("Tickets", &SaveBattleModeData::Tickets, AtLeast(0)),
                               Field("CountCompleteBattle", &SaveBattleModeData::CountCompleteBattle, Counter()),
                               Field("IdBot", &SaveBattleModeData::IdBot, AtLeast(0)),
                               Field("TimeNextGetTicket", &SaveBattleModeData::TimeNextGetTicket));
    }

    friend bool operator==(const SaveBattleModeData&, const SaveBattleModeData&) = default;
};

}  // namespace Common::BaseLogic::Managers::DataSystem

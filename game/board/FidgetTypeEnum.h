#pragma once
#include <cstdint>
#include <string>

namespace Common::GameLogic::DefaultMode::LevelSystem {

// The 30 board types; stored in the save file, so the values are fixed.
enum class FidgetTypeEnum : int32_t {
    Fidget1 = 0, Fidget2, Fidget3, Fidget4, Fidget5, Fidget6, Fidget7, Fidget8, Fidget9, Fidget10,
    Fidget11, Fidget12, Fidget13, Fidget14, Fidget15, Fidget16, Fidget17, Fidget18, Fidget19, Fidget20,
    Fidget21, Fidget22, Fidget23, Fidget24, Fidget25, Fidget26, Fidget27, Fidget28, Fidget29, Fidget30,
};

inline constexpr int32_t FidgetTypeCount = 30;

// "Fidget1" .. "Fidget30": the board type's name in content files and board resource names.
inline std::string FidgetTypeName(FidgetTypeEnum type) { return "Fidget" + std::to_string(static_cast<int32_t>(type) + 1); }

}  // namespace Common::GameLogic::DefaultMode::LevelSystem

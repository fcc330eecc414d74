#pragma once
#include <cstdint>

namespace Common::BaseLogic::Managers::DataSystem {

// The language kept in the save file.
enum class TypeLanguageEnum : int32_t {
    English = 0,
    Russian = 1,
};

}  // namespace Common::BaseLogic::Managers::DataSystem

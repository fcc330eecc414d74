#pragma once
#include <cstdint>

namespace Common::GameLogic::AvatarSystem {

// The twelve avatars; stored in the save file, so the values are fixed.
enum class AvatarVariantType : int32_t {
    Avatar1 = 0, Avatar2, Avatar3, Avatar4, Avatar5, Avatar6, Avatar7, Avatar8, Avatar9, Avatar10, Avatar11, Avatar12,
};

inline constexpr int32_t AvatarVariantCount = 12;

}  // namespace Common::GameLogic::AvatarSystem

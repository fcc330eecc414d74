/*
 * Holds the avatars a player has unlocked and the one in use, with the field list that the save
 * file's reader and writer walk.
 */
#pragma once
#include <tuple>
#include <vector>

#include "game/data/SaveField.h"

#include "game/progression/AvatarVariantType.h"

namespace Common::BaseLogic::Managers::DataSystem {

// Avatars; the first one is always unlocked.
struct SaveAvatarData {
    std::vector<GameLogic::AvatarSystem::AvatarVariantType> UnlockAvatarTypes{GameLogic::AvatarSystem::AvatarVariantType::Avatar1};
    GameLogic::AvatarSystem::AvatarVariantType CurrentAvatarType = GameLogic::AvatarSystem::AvatarVariantType::Avatar1;

    static constexpr auto SaveFields() {
        // Unique() drops later copies on reading, so a stored [0, 0] loads as [0].
        return std::make_tuple(Field("UnlockAvatarTypes", &SaveAvatarData::UnlockAvatarTypes, Unique()),
                               Field("CurrentAvatarType", &SaveAvatarData::CurrentAvatarType));
    }

    friend bool operator==(const SaveAvatarData&, const SaveAvatarData&) = default;
};

}  // namespace Common::BaseLogic::Managers::DataSystem

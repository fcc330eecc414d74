#pragma once
#include <memory>
#include <utility>

#include "game/progression/AvatarVariantType.h"

namespace Engine {
class Texture;
}

namespace Common::GameLogic::AvatarSystem {

// One entry of the avatar shop (AvatarShopConfig). A non-VIP entry counts as available in the
// shop whether unlocked or not; a VIP one only once unlocked (daily quests, a video).
class AvatarItemData {
public:
    AvatarItemData() = default;
    AvatarItemData(AvatarSystem::AvatarVariantType avatarVariantType, std::shared_ptr<Engine::Texture> iconSprite, bool isVip)
        : _avatarVariantType(avatarVariantType), _iconSprite(std::move(iconSprite)), _isVip(isVip) {}

    AvatarSystem::AvatarVariantType AvatarVariantType() const { return _avatarVariantType; }
    // The variant's still picture (square, transparent around the creature).
    const std::shared_ptr<Engine::Texture>& IconSprite() const { return _iconSprite; }
    bool IsVip() const { return _isVip; }

private:
    AvatarSystem::AvatarVariantType _avatarVariantType = AvatarSystem::AvatarVariantType::Avatar1;
    std::shared_ptr<Engine::Texture> _iconSprite;
    bool _isVip = false;
};

}  // namespace Common::GameLogic::AvatarSystem

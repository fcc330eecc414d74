#pragma once
#include <memory>

#include "game/progression/AvatarVariantType.h"

namespace Engine {
class Texture;
}

namespace Common::GameLogic::AvatarSystem {

// The shop's still pictures of the avatars: each creature seen from the front, painted on the
// CPU from its look (AvatarLooks), transparent around it; once a run per variant.
class AvatarPictures {
public:
    static constexpr int IconSize = 160;

    static std::shared_ptr<Engine::Texture> Icon(AvatarVariantType variant);
    // Paints one picture of `size` x `size` pixels (no caching).
    static std::shared_ptr<Engine::Texture> Paint(AvatarVariantType variant, int size);
};

}  // namespace Common::GameLogic::AvatarSystem

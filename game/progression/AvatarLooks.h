#pragma once
#include "engine/core/Math.h"
#include "game/progression/AvatarVariantType.h"

namespace Common::GameLogic::AvatarSystem {

// What each of the twelve creatures looks like: one soft round body and the features that make
// it itself. The 3D model (AvatarBuilder) and the shop's pictures (AvatarPictures) are both
// made from this table, so they always agree.
struct AvatarLook {
    enum class Ears { None, Round, Long, Pointed, FrogEyes };
    enum class Hat { None, Tuft, TopHat, Crown, Bow, Leaf, Beanie, Wool, Spikes };
    enum class Face { Plain, Beak, Muzzle, Patches };

    const char* name;
    Engine::Color body;
    Engine::Color belly;   // the lighter front
    Engine::Color ear;     // outer ears (or the frog's eye bumps)
    Engine::Color accent;  // inner ears, beak, muzzle, patches
    Engine::Color hat;
    Ears ears;
    Hat hatKind;
    Face face;
    bool scarf;
    Engine::Color scarfColor;
};

class AvatarLooks {
public:
    static const AvatarLook& Of(AvatarVariantType variant);
};

}  // namespace Common::GameLogic::AvatarSystem

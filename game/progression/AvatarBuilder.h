#pragma once
#include "game/progression/AvatarModel.h"

namespace Engine {
class GameObject;
}

namespace Common::GameLogic::AvatarSystem {

// Builds the creatures of AvatarLooks from the engine's mesh builder: a soft round body about
// one unit in radius standing on y = -1, facing +Z, with its ears, face, hat and accessories.
class AvatarBuilder {
public:
    // One variant under `parent` (its main object "Avatar<N>", hidden), with its eyes named
    // "Eye" and its hat and scarf listed as further parts.
    static AvatarModel::AvatarPart Build(Engine::GameObject& parent, AvatarVariantType variant);
    // All twelve, set on `model` (made under its object).
    static void BuildAll(AvatarModel& model);
};

}  // namespace Common::GameLogic::AvatarSystem

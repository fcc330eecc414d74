#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/progression/AvatarVariantType.h"

namespace Engine {
class GameObject;
}

namespace Common::GameLogic::AvatarSystem {

// The avatar's 3D model: one part per variant, exactly one shown at a time.
class AvatarModel : public Engine::Component {
public:
    // One variant's objects: its main object and any further ones (each may be absent).
    class AvatarPart {
    public:
        AvatarPart() = default;
        AvatarPart(AvatarVariantType avatarVariant, Engine::GameObject* mainTransform, std::vector<Engine::GameObject*> partsTransform,
                   std::vector<Engine::GameObject*> eyes = {});

        AvatarVariantType AvatarVariant() const { return _avatarVariant; }
        // Sets the main object (if present) and every further object (if present) active or not.
        void SetEnable(bool isEnable) const;

        Engine::GameObject* MainTransform() const { return _mainTransform.Get(); }
        const std::vector<Engine::Handle<Engine::GameObject>>& PartsTransform() const { return _partsTransform; }
        // The eyes the idle animation blinks.
        const std::vector<Engine::Handle<Engine::GameObject>>& Eyes() const { return _eyes; }

    private:
        AvatarVariantType _avatarVariant = AvatarVariantType::Avatar1;
        Engine::Handle<Engine::GameObject> _mainTransform;
        std::vector<Engine::Handle<Engine::GameObject>> _partsTransform;
        std::vector<Engine::Handle<Engine::GameObject>> _eyes;
    };

    // Scene value: the parts, made by AvatarBuilder.
    void SetParts(std::vector<AvatarPart> parts) { _avatarParts = std::move(parts); }
    const std::vector<AvatarPart>& AvatarParts() const { return _avatarParts; }

    // Shows `currentAvatar` (SetAvatar).
    void Init(AvatarVariantType currentAvatar);
    // The first part of that variant is shown and every other part hidden; a variant without a
    // part changes nothing (the model keeps showing what it showed).
    void SetAvatar(AvatarVariantType variantType);
    // The part shown, or null before the first SetAvatar that found one.
    const AvatarPart* ShownPart() const;

    bool TakesUpdates() const override { return false; }

private:
    std::vector<AvatarPart> _avatarParts;
    int _shownIndex = -1;
};

}  // namespace Common::GameLogic::AvatarSystem

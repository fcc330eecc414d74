/*
 * Switches which variant's objects are active. The parts must be set before Init or SetAvatar,
 * which look the variant up among them and remember its index for ShownPart. Objects are held
 * through handles, and each is tested before use.
 */
#include "game/progression/AvatarModel.h"

#include "engine/core/GameObject.h"

namespace Common::GameLogic::AvatarSystem {

AvatarModel::AvatarPart::AvatarPart(AvatarVariantType avatarVariant, Engine::GameObject* mainTransform,
                                    std::vector<Engine::GameObject*> partsTransform, std::vector<Engine::GameObject*> eyes)
    : _avatarVariant(avatarVariant), _mainTransform(mainTransform) {
    for (Engine::GameObject* part : partsTransform) _partsTransform.emplace_back(part);
    for (Engine::GameObject* eye : eyes) _eyes.emplace_back(eye);
}

void AvatarModel::AvatarPart::SetEnable(bool isEnable) const {
    if (Engine::GameObject* main = _mainTransform.Get()) main->SetActive(isEnable);
    for (const Engine::Handle<Engine::GameObject>& part : _partsTransform)
        if (Engine::GameObject* object = part.Get()) object->SetActive(isEnable);
}

void AvatarModel::Init(AvatarVariantType currentAvatar) { SetAvatar(currentAvatar); }

void AvatarModel::SetAvatar(AvatarVariantType variantType) {
    int found = -1;
    for (size_t i = 0; i < _avatarParts.size(); ++i)
        if (_avatarParts[i].AvatarVariant() == variantType) {
            found = static_cast<int>(i);
            break;
        }
    // Leaving before anything is hidden is what keeps the old avatar on screen when the variant
    // has no part.
    if (found < 0) return;
    // Hiding comes first, so an object listed in two parts still ends up active if the shown part
    // has it.
    for (const AvatarPart& part : _avatarParts) part.SetEnable(false);
    _avatarParts[static_cast<size_t>(found)].SetEnable(true);
    _shownIndex = found;
}

const AvatarModel::AvatarPart* AvatarModel::ShownPart() const {
    // The upper bound matters because SetParts can install a shorter list without resetting the
    // index.
    return _shownIndex >= 0 && static_cast<size_t>(_shownIndex) < _avatarParts.size() ? &_avatarParts[static_cast<size_t>(_shownIndex)] : nullptr;
}

}  // namespace Common::GameLogic::AvatarSystem

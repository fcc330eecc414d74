/*
 * Ties one grid entry to its avatar data and the shop's callbacks, and reports a press as
 * available or locked. The lock state is asked for anew each time rather than stored, so an unlock
 * made elsewhere counts at the next press.
 */
#include "game/ui/screens/home/SelectAvatarButton.h"

namespace Common::BaseLogic::UISystem::GameScreen::GUIElements {

void SelectAvatarButton::Init(const GameLogic::AvatarSystem::AvatarItemData& avatarData, Actions actions) {
    BindParts();
    _avatarData = avatarData;
    _actions = std::move(actions);
    _buttons.Clear();
    _buttons.Bind(*this, _selectButton.Get(), &SelectAvatarButton::SelectAvatar);
    SetPicture(_avatarData.IconSprite());
    CheckUnlock();
}

bool SelectAvatarButton::IsAvatarUnlocked() const {
    // Tested before the VIP flag, so without a check function even a free avatar counts as locked.
    if (!_actions.onCheckUnlockAvatarFunc) return false;
    if (!_avatarData.IsVip()) return true;
    return _actions.onCheckUnlockAvatarFunc(_avatarData.AvatarVariantType());
}

void SelectAvatarButton::SelectAvatar() {
    PlayClick();
    if (!IsAvatarUnlocked()) {
        if (_actions.onSelectAvatarAction) _actions.onSelectAvatarAction(_avatarData, false);
        return;
    }
    if (_actions.onSelectAvatarAction) _actions.onSelectAvatarAction(_avatarData, true);
    if (_actions.onSetCurrentAvatarAction) _actions.onSetCurrentAvatarAction(_avatarData.AvatarVariantType());
    if (_actions.onUpdateCurrentAvatarAction) _actions.onUpdateCurrentAvatarAction();
}

// For its own variant this ends in a full press, click sound and callbacks included.
void SelectAvatarButton::UpdateInfo(AvatarVariantType variant) {
    if (variant != _avatarData.AvatarVariantType()) {
        Deselect();
        return;
    }
    CheckUnlock();
    SetMarked(true);
    SelectAvatar();
}

}  // namespace Common::BaseLogic::UISystem::GameScreen::GUIElements

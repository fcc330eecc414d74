#pragma once
#include <functional>

#include "game/progression/AvatarItemData.h"
#include "game/ui/screens/ButtonBindings.h"
#include "game/ui/screens/home/ShopItemButton.h"

namespace Common::BaseLogic::UISystem::GameScreen::GUIElements {

// One avatar of the shop's grid. A press on an available avatar selects it and saves it as
// current; on a locked one it asks the shop to preview it and show how to win it.
class SelectAvatarButton : public ShopItemButton {
public:
    using AvatarVariantType = GameLogic::AvatarSystem::AvatarVariantType;

    struct Actions {
        std::function<void(const GameLogic::AvatarSystem::AvatarItemData&, bool)> onSelectAvatarAction;
        std::function<void(AvatarVariantType)> onSetCurrentAvatarAction;
        std::function<bool(AvatarVariantType)> onCheckUnlockAvatarFunc;
        std::function<void()> onUpdateCurrentAvatarAction;  // may be empty
    };

    void Init(const GameLogic::AvatarSystem::AvatarItemData& avatarData, Actions actions);

    // False without a check function; true for a non-VIP entry; else the check's answer.
    bool IsAvatarUnlocked() const;
    const GameLogic::AvatarSystem::AvatarItemData& AvatarData() const { return _avatarData; }

    void CheckUnlock() { ShowLocked(!IsAvatarUnlocked()); }
    void SelectAvatar();
    void Select(AvatarVariantType variant) { SetMarked(variant == _avatarData.AvatarVariantType()); }
    void Deselect() { SetMarked(false); }
    void UpdateInfo(AvatarVariantType variant);

protected:
    const char* PictureNodeName() const override { return "avatarImage"; }

private:
    GameLogic::AvatarSystem::AvatarItemData _avatarData;
    Actions _actions;
    ButtonBindings _buttons;
};

}  // namespace Common::BaseLogic::UISystem::GameScreen::GUIElements

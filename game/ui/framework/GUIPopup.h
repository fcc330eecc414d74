#pragma once
#include <functional>

#include "game/ui/framework/GUIScreen.h"

namespace Common::BaseLogic::UISystem {

// A screen that tells its opener when it opens (one frame after Show) and closes (during Hide).
// Popups play no effects unless their template configures them.
class GUIPopup : public GUIScreen {
public:
    GUIPopup() { SetEffects(EffectType::None, EffectType::None); }

    // Either callback may be empty; both replace the earlier ones.
    void InitPopup(std::function<void()> onOpenPopupAction, std::function<void()> onClosePopupAction) {
        OnOpenPopupAction = std::move(onOpenPopupAction);
        OnClosePopupAction = std::move(onClosePopupAction);
    }

    // Overrides call the base first.
    void OnShow() override {
        if (OnOpenPopupAction) OnOpenPopupAction();
    }
    void OnHide() override {
        if (OnClosePopupAction) OnClosePopupAction();
    }

protected:
    std::function<void()> OnOpenPopupAction;
    std::function<void()> OnClosePopupAction;
};

}  // namespace Common::BaseLogic::UISystem

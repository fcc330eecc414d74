#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/progression/AvatarShopConfig.h"
#include "game/progression/WallpaperConfig.h"
#include "game/ui/framework/AnimationObject.h"
#include "game/ui/framework/GUIScreen.h"
#include "game/ui/screens/ButtonBindings.h"
#include "game/ui/screens/home/SelectAvatarButton.h"
#include "game/ui/screens/home/SelectWallpaperButton.h"

namespace Engine {
class Texture;
}

namespace Common::BaseLogic::UISystem::GameScreen {

// The shop of the home scene: a wallpaper tab and an avatar tab. Wallpapers: preview any, make an
// available one current (it shows behind the shop at once, with its music), unlock a locked one
// by a rewarded video, or unlock a random locked one with the roulette, paid with coins or a
// video. Avatars: preview any on the live model, make an unlocked one current; a locked one
// points to the daily quests. Every change goes through the callbacks of Init.
//
// The roulette is paid and given in one step: the coins are taken only when a locked wallpaper
// is there to win and the payment succeeds, and the won wallpaper is saved as unlocked in the
// same frame, before any animation. Hiding the shop mid-way makes it current at once; a second
// press while one runs, or while a video for one is on, starts nothing.
class ScreenShop : public GUIScreen {
public:
    using WallpaperConfig = GameLogic::WallpaperSystem::WallpaperConfig;
    using WallpaperData = GameLogic::WallpaperSystem::WallpaperData;
    using TypeWallpaperEnum = GameLogic::WallpaperSystem::TypeWallpaperEnum;
    using AvatarShopConfig = GameLogic::AvatarSystem::AvatarShopConfig;
    using AvatarItemData = GameLogic::AvatarSystem::AvatarItemData;
    using AvatarVariantType = GameLogic::AvatarSystem::AvatarVariantType;
    using SelectWallpaperButton = GUIElements::SelectWallpaperButton;
    using SelectAvatarButton = GUIElements::SelectAvatarButton;
    using AnimationObject = MainScreen::GUIElements::AnimationObject;

    static constexpr int32_t ButtonsPerRow = 3;

    struct WallpaperActions {
        std::function<void(TypeWallpaperEnum)> onUnlockWallpaperAction;
        std::function<TypeWallpaperEnum()> onGetCurrentTypeWallpaperFunc;
        std::function<bool(int64_t)> onCheckForSpendFunc;
        std::function<bool(int64_t)> onSpendMoneyFunc;
        std::function<void(TypeWallpaperEnum)> onSetCurrentWallpaperAction;
        std::function<bool(TypeWallpaperEnum)> onCheckUnlockWallpaperFunc;
        std::function<void()> onUpdateCurrentWallpaperAction;
        // The achievement rule: earned or not, and its localized title.
        std::function<bool(AchievementNames)> onCheckAchievementFunc;
        std::function<std::string(AchievementNames)> onGetAchievementTitleFunc;
    };
    struct AvatarActions {
        std::function<void(AvatarVariantType)> onSetCurrentAvatarAction;
        std::function<void(AvatarVariantType)> onSetAvatarAction;  // preview
        std::function<bool(AvatarVariantType)> onCheckUnlockAvatarFunc;
        std::function<AvatarVariantType()> onGetCurrentTypeAvatarFunc;
        std::function<void()> onUpdateCurrentAvatarAction;  // may be empty
    };

    void Init(std::shared_ptr<Engine::Texture> avatarTexture, const WallpaperConfig& wallpaperConfig, WallpaperActions wallpaperActions,
              const AvatarShopConfig& avatarShopConfig, AvatarActions avatarActions, std::function<void()> onCloseAction);

    void OnShow() override;
    void OnHide() override;
    void BackButton() override { Close(); }
    void BindTemplate(ScreenBinder& binder) override;

    void OnOpenAvatar();
    void OnOpenWallpaper();
    void Close();
    void UpdateInfoWallpaper(const WallpaperData& wallpaperData, bool isUnlock);
    void UpdateInfoAvatar(const AvatarItemData& avatarItemData, bool isUnlock);
    void UpdatePurchaseButtonStates();
    void OnCurrencyPurchaseButtonClicked();
    void OnAdPurchaseButtonClicked();
    void UnlockAdsWallpaper(const WallpaperData& wallpaperData);
    void UnlockWallpaper(const WallpaperData& wallpaperData);

    // For checks.
    const std::vector<Engine::Handle<SelectWallpaperButton>>& WallpaperButtons() const { return _wallpaperButtons; }
    const std::vector<Engine::Handle<SelectAvatarButton>>& AvatarButtons() const { return _avatarButtons; }
    const std::vector<Engine::Handle<Engine::GameObject>>& VerticalList() const { return _verticalList; }
    bool IsRouletteRunning() const;
    std::optional<TypeWallpaperEnum> WallpaperToUnlock() const;
    const std::string& LockReasonText() const;

private:
    void BindButtons();
    void ClearRows();
    Engine::GameObject* CreateRow(int32_t rowIndex);
    SelectWallpaperButton* CreateWallpaperButton(Engine::GameObject& row, int32_t slot);
    void ShowTab(bool wallpapers);
    void RefreshBothTabs();
    void HideLockPanels();
    std::vector<SelectWallpaperButton*> LockedButtons() const;
    const WallpaperData* CurrentWallpaperRecord() const;
    const AvatarItemData* CurrentAvatarEntry() const;
    // Draws the steps, saves the won wallpaper as unlocked and starts the animation; false when
    // nothing is locked.
    bool StartRoulette();
    Engine::Task<void> UnlockWallpaperAnimation(std::vector<Engine::Handle<SelectWallpaperButton>> steps);
    void FinishRoulette();
    void OnRouletteVideoWatched();
    void OnLockAdsButton();
    void OnAdsWallpaperVideoWatched(TypeWallpaperEnum type);
    void SetInteractable(Engine::Button* button, bool interactable);
    void PlayAnimations(bool show);

    // Callbacks.
    WallpaperActions _wallpaperActions;
    AvatarActions _avatarActions;
    std::function<void()> OnCloseAction;

    // Controls.
    Engine::Handle<Engine::Button> _closeButton;
    Engine::Handle<Engine::Button> _wallpapersButton;
    Engine::Handle<Engine::Button> _avatarsButton;
    Engine::Handle<Engine::CanvasGroup> _wallpapersButtonCanvasGroup;
    Engine::Handle<Engine::CanvasGroup> _avatarsButtonCanvasGroup;
    Engine::Handle<Engine::GameObject> _wallpaperTransform;
    Engine::Handle<Engine::GameObject> _avatarTransform;
    Engine::Handle<Engine::RectTransform> _buttonContentTransform;
    nlohmann::json _horizontalPanel;
    nlohmann::json _selectWallpaperButtonTemplate;
    float _rowSpacing = 14.0f;
    std::vector<Engine::Handle<SelectWallpaperButton>> _wallpaperButtons;
    std::vector<Engine::Handle<Engine::GameObject>> _verticalList;
    std::vector<Engine::Handle<SelectAvatarButton>> _avatarButtons;
    Engine::Handle<Engine::Image> _mainWallpaperImage;
    Engine::Handle<Engine::Image> _avatarRawImage;
    Engine::Handle<Engine::GameObject> _lockRatePanel;
    Engine::Handle<Engine::Label> _titleRateText;
    Engine::Handle<Engine::Button> _lockAdsPanelButton;
    Engine::Handle<Engine::GameObject> _lockAchievementPanel;
    Engine::Handle<Engine::Label> _titleAchievementText;
    Engine::Handle<Engine::GameObject> _achievementsImage;
    Engine::Handle<Engine::GameObject> _lockDailyQuestPanel;
    Engine::Handle<Engine::GameObject> _selectedPanel;  // the shown wallpaper is the current one (may be absent)
    std::string _keyTitleOpen = "title_open";
    std::string _keyUnlockRate = "title_unlock_rate";
    std::string _keyUnlockAchievement = "title_unlock_achievemts";
    Engine::Handle<Engine::Button> _adPurchaseButton;
    Engine::Handle<Engine::Label> _adPurchaseButtonText;
    Engine::Handle<Engine::Button> _currencyPurchaseButton;
    Engine::Handle<Engine::Label> _currencyPurchaseButtonText;
    int32_t _randomSelectsCount = 14;
    float _randomSelectStepDuration = 0.12f;  // seconds per roulette step
    Engine::Handle<AnimationObject> _backAnimationObject;
    Engine::Handle<AnimationObject> _avatarsAnimationObject;
    Engine::Handle<AnimationObject> _wallpapersAnimationObject;
    ButtonBindings _buttons;

    // State.
    std::optional<WallpaperData> _currentWallpaperData;
    WallpaperConfig _wallpaperConfig;
    std::optional<AvatarItemData> _currentAvatarItemData;
    AvatarShopConfig _avatarShopConfig;
    std::optional<WallpaperData> _wallpaperToUnlock;
    std::optional<WallpaperData> _adsWallpaper;  // the locked wallpaper the video button stands for
    Engine::RoutineHandle _rouletteRoutine;
    bool _isVideoPending = false;
};

}  // namespace Common::BaseLogic::UISystem::GameScreen

#pragma once
#include <functional>

#include "game/progression/WallpaperData.h"
#include "game/services/AchievementNames.h"
#include "game/ui/screens/ButtonBindings.h"
#include "game/ui/screens/home/ShopItemButton.h"

namespace Common::BaseLogic::UISystem::GameScreen::GUIElements {

// One wallpaper of the shop's grid. A press on an available wallpaper selects it, saves it as
// current and shows it behind the shop at once; on a locked one it asks the shop to show why it
// is locked. An achievement-locked wallpaper whose achievement is earned unlocks on the spot
// whenever the button checks its lock.
class SelectWallpaperButton : public ShopItemButton {
public:
    using TypeWallpaperEnum = GameLogic::WallpaperSystem::TypeWallpaperEnum;

    struct Actions {
        std::function<void(const GameLogic::WallpaperSystem::WallpaperData&, bool)> onSelectWallpaperAction;
        std::function<void(TypeWallpaperEnum)> onSetCurrentWallpaperAction;
        std::function<void(TypeWallpaperEnum)> onUnlockWallpaperAction;
        std::function<bool(TypeWallpaperEnum)> onCheckUnlockWallpaperFunc;
        std::function<void()> onUpdateCurrentWallpaperAction;
        // Whether an achievement is earned; empty: none is.
        std::function<bool(AchievementNames)> onCheckAchievementFunc;
    };

    void Init(const GameLogic::WallpaperSystem::WallpaperData& wallpaperData, Actions actions);

    // False without a check function; true when the wallpaper is not blocked; else the check's answer.
    bool IsWallpaperUnlocked() const;
    const GameLogic::WallpaperSystem::WallpaperData& WallpaperData() const { return _wallpaperData; }

    void CheckUnlock();
    void SelectWallpaper();
    void Select(TypeWallpaperEnum typeWallpaper);
    void Deselect() { SetMarked(false); }
    // For another type: deselect. For its own: check the lock, select and act as if pressed.
    void UpdateInfo(TypeWallpaperEnum typeWallpaper);

protected:
    const char* PictureNodeName() const override { return "wallpaperImage"; }

private:
    GameLogic::WallpaperSystem::WallpaperData _wallpaperData;
    Actions _actions;
    ButtonBindings _buttons;
};

}  // namespace Common::BaseLogic::UISystem::GameScreen::GUIElements

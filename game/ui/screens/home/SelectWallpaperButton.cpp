/*
 * Ties one grid entry to its wallpaper data and the shop's callbacks. CheckUnlock draws the lock
 * and can also trigger an unlock; SelectWallpaper only asks for the state and reports the press.
 * Init stores the callbacks before CheckUnlock, which depends on them.
 */
#include "game/ui/screens/home/SelectWallpaperButton.h"

namespace Common::BaseLogic::UISystem::GameScreen::GUIElements {

void SelectWallpaperButton::Init(const GameLogic::WallpaperSystem::WallpaperData& wallpaperData, Actions actions) {
    BindParts();
    _wallpaperData = wallpaperData;
    _actions = std::move(actions);
    _buttons.Clear();
    _buttons.Bind(*this, _selectButton.Get(), &SelectWallpaperButton::SelectWallpaper);
    SetPicture(_wallpaperData.WallpaperIcon());
    CheckUnlock();
}

bool SelectWallpaperButton::IsWallpaperUnlocked() const {
    if (!_actions.onCheckUnlockWallpaperFunc) return false;
    if (!_wallpaperData.IsBlock()) return true;
    return _actions.onCheckUnlockWallpaperFunc(_wallpaperData.TypeWallpaper());
}

void SelectWallpaperButton::CheckUnlock() {
    ShowLocked(!IsWallpaperUnlocked());
    // Goes on only for a wallpaper that is still locked and tied to an achievement; the lock drawn
    // above stands on each early return.
    if (IsWallpaperUnlocked() || !_wallpaperData.BlockAchievement()) return;
    if (!_actions.onCheckAchievementFunc || !_actions.onCheckAchievementFunc(_wallpaperData.UnlockAchievement())) return;
    if (_actions.onUnlockWallpaperAction) _actions.onUnlockWallpaperAction(_wallpaperData.TypeWallpaper());
    // Asks again instead of assuming success: the lock goes only if the check function now reports
    // the wallpaper as unlocked.
    ShowLocked(!IsWallpaperUnlocked());
}

void SelectWallpaperButton::SelectWallpaper() {
    PlayClick();
    if (!IsWallpaperUnlocked()) {
        if (_actions.onSelectWallpaperAction) _actions.onSelectWallpaperAction(_wallpaperData, false);
        return;
    }
    if (_actions.onSelectWallpaperAction) _actions.onSelectWallpaperAction(_wallpaperData, true);
    // Runs before the update callback, so that one already finds the new wallpaper set as current.
    if (_actions.onSetCurrentWallpaperAction) _actions.onSetCurrentWallpaperAction(_wallpaperData.TypeWallpaper());
    if (_actions.onUpdateCurrentWallpaperAction) _actions.onUpdateCurrentWallpaperAction();
}

void SelectWallpaperButton::Select(TypeWallpaperEnum typeWallpaper) { SetMarked(typeWallpaper == _wallpaperData.TypeWallpaper()); }

void SelectWallpaperButton::UpdateInfo(TypeWallpaperEnum typeWallpaper) {
    if (typeWallpaper != _wallpaperData.TypeWallpaper()) {
        Deselect();
        return;
    }
    CheckUnlock();
    SetMarked(true);
    SelectWallpaper();
}

}  // namespace Common::BaseLogic::UISystem::GameScreen::GUIElements

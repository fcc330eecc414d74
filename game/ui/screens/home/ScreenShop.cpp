/*
 * Takes the shop from its template to a purchase: BindTemplate fetches the controls, Init builds
 * the wallpaper grid and fills the avatar buttons, and OnShow draws the saved choices. Tile
 * presses come back through UpdateInfoWallpaper or UpdateInfoAvatar, which draw the preview and
 * the kind of lock. Coins and a rewarded video both lead to StartRoulette for a random wallpaper,
 * while another video route unlocks the one in the preview. _isVideoPending and the running
 * routine hold off a second random purchase, and _wallpaperToUnlock keeps the prize until
 * FinishRoulette takes it. BindTemplate has to come before Init, which works on the bound parts.
 */
#include "game/ui/screens/home/ScreenShop.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/render/Texture.h"
#include "game/localization/QLocalizationManager.h"
#include "game/services/RewardedVideo.h"
#include "game/ui/framework/ScreenBinder.h"
#include "game/ui/screens/TemplateGrid.h"
#include "game/util/Extensions.h"
#include "game/util/StringParser.h"

namespace Common::BaseLogic::UISystem::GameScreen {

namespace {

using Managers::AdsSystem::RewardedVideo;

// LockReasonText returns a reference, so its empty answer needs a string that outlives the call.
const std::string EmptyText;
constexpr float DisabledTabAlpha = 0.5f;

std::string Localized(const std::string& key) { return QTools::QLocalizationManager::Instance().GetLocalText(key); }

// Every "{0}" replaced by `text` (a format from the localization file).
std::string FormatText(const std::string& format, const std::string& text) {
    // The search goes on behind the inserted text, so a `text` that itself holds "{0}" is not
    // expanded again and the loop ends. With "Earn {0}!" and "Hero" the match is at 5, the result
    // is "Earn Hero!" and the next search starts at 9.
    std::string out = format;
    for (size_t at = out.find("{0}"); at != std::string::npos; at = out.find("{0}", at + text.size())) out.replace(at, 3, text);
    return out;
}

void SetShown(Engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void ScreenShop::BindTemplate(ScreenBinder& binder) {
    GUIScreen::BindTemplate(binder);
    binder.Bind("_closeButton", _closeButton);
    binder.Bind("_wallpapersButton", _wallpapersButton);
    binder.Bind("_avatarsButton", _avatarsButton);
    binder.Bind("_wallpapersButtonCanvasGroup", _wallpapersButtonCanvasGroup);
    binder.Bind("_avatarsButtonCanvasGroup", _avatarsButtonCanvasGroup);
    binder.Bind("_wallpaperTransform", _wallpaperTransform);
    binder.Bind("_avatarTransform", _avatarTransform);
    binder.Bind("_buttonContentTransform", _buttonContentTransform);
    // Both templates are kept as JSON and built later, once per row and once per tile. A missing
    // one is logged and binding goes on, so the avatar tab is still set up.
    if (!binder.Value("_horizontalPanel", _horizontalPanel) || !_horizontalPanel.is_object())
        Engine::Log::Warning("Screen ScreenShop: no row template (\"horizontalPanel\"); the wallpaper grid stays empty");
    if (!binder.Value("_selectWallpaperButtonTemplate", _selectWallpaperButtonTemplate) || !_selectWallpaperButtonTemplate.is_object())
        Engine::Log::Warning("Screen ScreenShop: no wallpaper button template (\"selectWallpaperButtonTemplate\"); the wallpaper grid stays empty");
    binder.Value("_rowSpacing", _rowSpacing);
    binder.Bind("_mainWallpaperImage", _mainWallpaperImage);
    binder.Bind("_avatarRawImage", _avatarRawImage);
    binder.Bind("_lockRatePanel", _lockRatePanel);
    binder.Bind("_titleRateText", _titleRateText);
    binder.Bind("_lockAdsPanelButton", _lockAdsPanelButton);
    binder.Bind("_lockAchievementPanel", _lockAchievementPanel);
    binder.Bind("_titleAchievementText", _titleAchievementText);
    binder.BindOptional("_achievementsImage", _achievementsImage);
    binder.Bind("_lockDailyQuestPanel", _lockDailyQuestPanel);
    binder.BindOptional("_selectedPanel", _selectedPanel);
    binder.Value("_keyTitleOpen", _keyTitleOpen);
    binder.Value("_keyUnlockRate", _keyUnlockRate);
    binder.Value("_keyUnlockAchievement", _keyUnlockAchievement);
    binder.Bind("_adPurchaseButton", _adPurchaseButton);
    binder.Bind("_adPurchaseButtonText", _adPurchaseButtonText);
    binder.Bind("_currencyPurchaseButton", _currencyPurchaseButton);
    binder.Bind("_currencyPurchaseButtonText", _currencyPurchaseButtonText);
    binder.Value("_randomSelectsCount", _randomSelectsCount);
    // StartRoulette reads steps.back(), which needs at least one step. A configured 0 or -3
    // becomes 1: the winner is drawn with no run-up before it.
    _randomSelectsCount = std::max(_randomSelectsCount, 1);
    binder.Value("_randomSelectStepDuration", _randomSelectStepDuration);
    _randomSelectStepDuration = std::max(_randomSelectStepDuration, 0.0f);
    binder.BindOptional("_backAnimationObject", _backAnimationObject);
    binder.BindOptional("_avatarsAnimationObject", _avatarsAnimationObject);
    binder.BindOptional("_wallpapersAnimationObject", _wallpapersAnimationObject);

    // The avatar buttons are the children of one node, in shop order.
    _avatarButtons.clear();
    Engine::Handle<Engine::GameObject> avatars;
    if (binder.Bind("_avatarButtons", avatars))
        for (size_t i = 0; i < avatars->ChildCount(); ++i) {
            Engine::GameObject* child = avatars->Child(i);
            auto* button = child->GetComponent<SelectAvatarButton>();
            // A child without the component gets one here, so no child is skipped and a button's
            // index in _avatarButtons is also its index into the shop entries in Init.
            if (!button) button = &child->AddComponent<SelectAvatarButton>();
            button->SetButtonClickAudioClip(_buttonClickAudioClip);
            button->BindParts();
            child->SetName("avatarTile" + std::to_string(i));
            if (Engine::Button* press = button->SelectButton()) press->Owner().SetName("selectAvatarButton" + std::to_string(i));
            _avatarButtons.emplace_back(button);
        }
    BindButtons();
}

void ScreenShop::BindButtons() {
    // Emptied first, so binding the template again does not pile new bindings on the earlier ones.
    _buttons.Clear();
    _buttons.Bind(*this, _closeButton.Get(), &ScreenShop::Close);
    _buttons.Bind(*this, _currencyPurchaseButton.Get(), &ScreenShop::OnCurrencyPurchaseButtonClicked);
    _buttons.Bind(*this, _adPurchaseButton.Get(), &ScreenShop::OnAdPurchaseButtonClicked);
    _buttons.Bind(*this, _avatarsButton.Get(), &ScreenShop::OnOpenAvatar);
    _buttons.Bind(*this, _wallpapersButton.Get(), &ScreenShop::OnOpenWallpaper);
    _buttons.Bind(*this, _lockAdsPanelButton.Get(), &ScreenShop::OnLockAdsButton);
}

// Can run again on the same screen: the rows are destroyed and rebuilt, while the avatar buttons
// belong to the template and are just filled anew. The configs and callbacks are stored first,
// because the rest of the method reads them from the members.
void ScreenShop::Init(std::shared_ptr<Engine::Texture> avatarTexture, const WallpaperConfig& wallpaperConfig, WallpaperActions wallpaperActions,
                      const AvatarShopConfig& avatarShopConfig, AvatarActions avatarActions, std::function<void()> onCloseAction) {
    _wallpaperConfig = wallpaperConfig;
    _avatarShopConfig = avatarShopConfig;
    _wallpaperActions = std::move(wallpaperActions);
    _avatarActions = std::move(avatarActions);
    OnCloseAction = std::move(onCloseAction);
    if (Engine::Image* image = _avatarRawImage.Get(); image && avatarTexture) image->SetTexture(std::move(avatarTexture));
    HideLockPanels();

    ClearRows();
    // Without a getter the first wallpaper counts as current, so the grid can still be built.
    const TypeWallpaperEnum current =
        _wallpaperActions.onGetCurrentTypeWallpaperFunc ? _wallpaperActions.onGetCurrentTypeWallpaperFunc() : TypeWallpaperEnum::Wallpaper1;
    Engine::GameObject* row = nullptr;
    const auto& records = _wallpaperConfig.WallpaperData();
    for (size_t i = 0; i < records.size(); ++i) {
        const auto index = static_cast<int32_t>(i);
        // A new row starts at each multiple of ButtonsPerRow. Record 7 with three per row goes to
        // row 7 / 3 = 2, slot 7 % 3 = 1. If a row cannot be built, `row` stays null until the next
        // multiple and its three records are passed over.
        if (index % ButtonsPerRow == 0) row = CreateRow(index / ButtonsPerRow);
        if (!row) continue;
        SelectWallpaperButton* button = CreateWallpaperButton(*row, index % ButtonsPerRow);
        if (!button) continue;
        // Named after the wallpaper's number, so tools and tests can address each one.
        const std::string number = std::to_string(static_cast<int>(records[i].TypeWallpaper()));
        button->BindParts();
        button->Owner().SetName("wallpaperTile" + number);
        if (Engine::Button* press = button->SelectButton()) press->Owner().SetName("selectWallpaperButton" + number);
        // The tile keeps this callback, so it holds a handle and tests it at each call instead of
        // relying on a raw `this`.
        const Engine::Handle<ScreenShop> self(this);
        button->Init(records[i], {.onSelectWallpaperAction = [self](const WallpaperData& data, bool isUnlock) {
                                      if (self) self->UpdateInfoWallpaper(data, isUnlock);
                                  },
                                  .onSetCurrentWallpaperAction = _wallpaperActions.onSetCurrentWallpaperAction,
                                  .onUnlockWallpaperAction = _wallpaperActions.onUnlockWallpaperAction,
                                  .onCheckUnlockWallpaperFunc = _wallpaperActions.onCheckUnlockWallpaperFunc,
                                  .onUpdateCurrentWallpaperAction = _wallpaperActions.onUpdateCurrentWallpaperAction,
                                  .onCheckAchievementFunc = _wallpaperActions.onCheckAchievementFunc});
        _wallpaperButtons.emplace_back(button);
        // A fallback for CurrentWallpaperRecord, which returns this copy when there is no getter
        // to ask.
        if (records[i].TypeWallpaper() == current) _currentWallpaperData = records[i];
    }

    // The price comes before the localized word: a cost of 500 and the word "Open" give "500
    // Open".
    if (Engine::Label* text = _currencyPurchaseButtonText.Get())
        text->SetText(std::to_string(_wallpaperConfig.WallpaperUnlockCost()) + " " + Localized(_keyTitleOpen));
    if (Engine::Label* text = _adPurchaseButtonText.Get()) text->SetText(Localized(_keyTitleOpen));

    const AvatarVariantType currentAvatar =
        _avatarActions.onGetCurrentTypeAvatarFunc ? _avatarActions.onGetCurrentTypeAvatarFunc() : AvatarVariantType::Avatar1;
    // Buttons and entries are paired by index. With 6 buttons and 4 entries, buttons 4 and 5 are
    // hidden; with 4 buttons and 6 entries, entries 4 and 5 get no button.
    const auto& entries = _avatarShopConfig.ShopItemDataset();
    for (size_t k = 0; k < _avatarButtons.size(); ++k) {
        SelectAvatarButton* button = _avatarButtons[k].Get();
        if (!button) continue;
        // More buttons than entries: the extra ones stay out of sight.
        button->Owner().SetActive(k < entries.size());
        if (k >= entries.size()) continue;
        const Engine::Handle<ScreenShop> self(this);
        button->Init(entries[k], {.onSelectAvatarAction = [self](const AvatarItemData& data, bool isUnlock) {
                                      if (self) self->UpdateInfoAvatar(data, isUnlock);
                                  },
                                  .onSetCurrentAvatarAction = _avatarActions.onSetCurrentAvatarAction,
                                  .onCheckUnlockAvatarFunc = _avatarActions.onCheckUnlockAvatarFunc,
                                  .onUpdateCurrentAvatarAction = _avatarActions.onUpdateCurrentAvatarAction});
        if (entries[k].AvatarVariantType() == currentAvatar) _currentAvatarItemData = entries[k];
    }
}

// ---- grid ---------------------------------------------------------------------------------------

void ScreenShop::ClearRows() {
    // The tiles are built under their rows, so destroying the rows is enough. A row that is
    // already gone leaves an empty handle and is skipped.
    for (const auto& row : _verticalList)
        if (row) row->GetWorld().Destroy(row.Get());
    _verticalList.clear();
    // Cleared together with the rows: LockedButtons and the selection loops walk this list and
    // must not meet tiles of the old grid.
    _wallpaperButtons.clear();
}

// Returns null when there is no content node or the row cannot be built; Init then leaves out that
// row's records. A row enters _verticalList only after it was built, so ClearRows finds the real
// ones.
Engine::GameObject* ScreenShop::CreateRow(int32_t rowIndex) {
    if (!_buttonContentTransform) return nullptr;
    Engine::GameObject* row = TemplateGrid::BuildPart(_horizontalPanel, _buttonContentTransform->Owner(), "ScreenShop.horizontalPanel");
    if (!row) return nullptr;
    row->SetActive(true);
    TemplateGrid::PlaceRow(*row, rowIndex, _rowSpacing);
    _verticalList.emplace_back(row);
    return row;
}

// `slot` is the column, from 0 to ButtonsPerRow - 1. The caller still has to bind the parts and
// call Init on the returned button, and a null result means that there is no tile for this record.
ScreenShop::SelectWallpaperButton* ScreenShop::CreateWallpaperButton(Engine::GameObject& row, int32_t slot) {
    Engine::GameObject* tile = TemplateGrid::BuildPart(_selectWallpaperButtonTemplate, row, "ScreenShop.selectWallpaperButtonTemplate");
    if (!tile) return nullptr;
    auto& button = tile->AddComponent<SelectWallpaperButton>();
    button.SetButtonClickAudioClip(_buttonClickAudioClip);
    tile->SetActive(true);
    TemplateGrid::PlaceTile(*tile, slot, ButtonsPerRow);
    return &button;
}

// ---- tabs and previews --------------------------------------------------------------------------

void ScreenShop::OnShow() {
    // The shop opens on the wallpaper tab, whichever tab was open before. The refresh then
    // replaces a leftover preview with the saved choices, and the purchase buttons are worked out
    // again because the balance may have changed while the shop was hidden.
    ShowTab(true);
    RefreshBothTabs();
    UpdatePurchaseButtonStates();
    PlayAnimations(true);
}

void ScreenShop::OnHide() {
    // A roulette cut short still gives its wallpaper, at once and as the current one.
    if (IsRouletteRunning()) {
        // The routine is stopped before the prize is settled, so the animation cannot go on and
        // act on a hidden screen.
        Engine::Runtime::Current().Routines().Stop(_rouletteRoutine);
        FinishRoulette();
    }
    _rouletteRoutine = {};
}

// The button of the open tab is switched off and faded, the other one is switched on. With
// `wallpapers` true the wallpaper button gets alpha 0.5 and the avatar button 1.
void ScreenShop::ShowTab(bool wallpapers) {
    SetShown(_wallpaperTransform.Get(), wallpapers);
    SetShown(_avatarTransform.Get(), !wallpapers);
    SetInteractable(_wallpapersButton.Get(), !wallpapers);
    SetInteractable(_avatarsButton.Get(), wallpapers);
    if (Engine::CanvasGroup* group = _wallpapersButtonCanvasGroup.Get()) group->SetAlpha(wallpapers ? DisabledTabAlpha : 1.0f);
    if (Engine::CanvasGroup* group = _avatarsButtonCanvasGroup.Get()) group->SetAlpha(wallpapers ? 1.0f : DisabledTabAlpha);
}

void ScreenShop::OnOpenAvatar() {
    PlayClick();
    ShowTab(false);
    RefreshBothTabs();
}

void ScreenShop::OnOpenWallpaper() {
    PlayClick();
    ShowTab(true);
    RefreshBothTabs();
}

// Does not hide the screen itself: it starts the hide animations, resets the previews and leaves
// the rest to OnCloseAction. BackButton takes the same path.
void ScreenShop::Close() {
    PlayClick();
    PlayAnimations(false);
    // Puts the saved avatar back on the model after a preview.
    RefreshBothTabs();
    if (OnCloseAction) OnCloseAction();
}

// Passes true for isUnlock without a check, since a current item counts as unlocked. When no
// record is found for a tab, that tab keeps what it shows.
void ScreenShop::RefreshBothTabs() {
    if (const AvatarItemData* avatar = CurrentAvatarEntry()) UpdateInfoAvatar(*avatar, true);
    if (const WallpaperData* wallpaper = CurrentWallpaperRecord()) UpdateInfoWallpaper(*wallpaper, true);
}

// The getter is asked at each call, so the answer follows the saved state and not the last
// preview. The result points into a member and may be null; do not keep it across Init, which
// replaces the config.
const ScreenShop::WallpaperData* ScreenShop::CurrentWallpaperRecord() const {
    if (!_wallpaperActions.onGetCurrentTypeWallpaperFunc) return _currentWallpaperData ? &*_currentWallpaperData : nullptr;
    return _wallpaperConfig.Find(_wallpaperActions.onGetCurrentTypeWallpaperFunc());
}

// Same rule as for the wallpapers: the getter wins over the remembered copy, and a current avatar
// that is not among the shop entries gives null.
const ScreenShop::AvatarItemData* ScreenShop::CurrentAvatarEntry() const {
    if (!_avatarActions.onGetCurrentTypeAvatarFunc) return _currentAvatarItemData ? &*_currentAvatarItemData : nullptr;
    const AvatarVariantType current = _avatarActions.onGetCurrentTypeAvatarFunc();
    for (const auto& entry : _avatarShopConfig.ShopItemDataset())
        if (entry.AvatarVariantType() == current) return &entry;
    return nullptr;
}

// Also hides the "selected" mark, so UpdateInfoWallpaper starts from a blank state and then shows
// the one panel that fits.
void ScreenShop::HideLockPanels() {
    SetShown(_lockRatePanel.Get(), false);
    if (Engine::Button* button = _lockAdsPanelButton.Get()) SetShown(&button->Owner(), false);
    SetShown(_lockAchievementPanel.Get(), false);
    SetShown(_lockDailyQuestPanel.Get(), false);
    SetShown(_selectedPanel.Get(), false);
}

// Draws the preview, then picks one state in a fixed order: unlocked, achievement, rating, video.
// A locked wallpaper with both an achievement and a rating block therefore shows the achievement,
// and the video button is left for those with neither.
void ScreenShop::UpdateInfoWallpaper(const WallpaperData& wallpaperData, bool isUnlock) {
    if (Engine::Image* preview = _mainWallpaperImage.Get()) preview->SetTexture(wallpaperData.WallpaperBigIcon());
    for (const auto& button : _wallpaperButtons)
        if (button) button->Select(wallpaperData.TypeWallpaper());
    HideLockPanels();
    if (isUnlock) {
        // Only an available wallpaper is remembered as current; previewing a locked one must not
        // replace it.
        _currentWallpaperData = wallpaperData;
        SetShown(_selectedPanel.Get(), true);
    } else if (wallpaperData.BlockAchievement()) {
        SetShown(_lockAchievementPanel.Get(), true);
        // Without a title callback the title is empty: "{0}" then vanishes from the text and the
        // achievement image stays hidden.
        const std::string title =
            _wallpaperActions.onGetAchievementTitleFunc ? _wallpaperActions.onGetAchievementTitleFunc(wallpaperData.UnlockAchievement()) : std::string();
        if (Engine::Label* text = _titleAchievementText.Get()) text->SetText(FormatText(Localized(_keyUnlockAchievement), title));
        SetShown(_achievementsImage.Get(), !title.empty());
    } else if (wallpaperData.BlockRate()) {
        SetShown(_lockRatePanel.Get(), true);
        if (Engine::Label* text = _titleRateText.Get())
            text->SetText(StringParser::FormatFirstArgument(Localized(_keyUnlockRate), wallpaperData.NeedScore()));
    } else {
        // Set in the same branch that shows the video button, so a press on it acts on the
        // wallpaper in the preview.
        _adsWallpaper = wallpaperData;
        if (Engine::Button* button = _lockAdsPanelButton.Get()) SetShown(&button->Owner(), true);
    }
    // Runs after the selection has been passed to all tiles, so each one checks its lock with the
    // new selection in place.
    for (const auto& button : _wallpaperButtons)
        if (button) button->CheckUnlock();
}

// The avatar is put on the model even when it is locked, which is what makes the preview. Only an
// unlocked one is remembered, and RefreshBothTabs later brings the saved avatar back.
void ScreenShop::UpdateInfoAvatar(const AvatarItemData& avatarItemData, bool isUnlock) {
    if (_avatarActions.onSetAvatarAction) _avatarActions.onSetAvatarAction(avatarItemData.AvatarVariantType());
    for (const auto& button : _avatarButtons)
        if (button) button->Select(avatarItemData.AvatarVariantType());
    SetShown(_lockDailyQuestPanel.Get(), !isUnlock);
    if (isUnlock) _currentAvatarItemData = avatarItemData;
    for (const auto& button : _avatarButtons)
        if (button) button->CheckUnlock();
}

const std::string& ScreenShop::LockReasonText() const {
    // UpdateInfoWallpaper shows at most one of these two panels, so their order does not change
    // the answer. For an unlocked or a video wallpaper neither is active and the empty text is
    // returned.
    for (const auto& [panel, text] : {std::pair{_lockRatePanel.Get(), _titleRateText.Get()}, std::pair{_lockAchievementPanel.Get(), _titleAchievementText.Get()}})
        if (panel && panel->ActiveSelf() && text) return text->Text();
    return EmptyText;
}

// ---- purchases ----------------------------------------------------------------------------------

std::vector<ScreenShop::SelectWallpaperButton*> ScreenShop::LockedButtons() const {
    // Asks the tiles afresh at each call, so a wallpaper unlocked a moment ago is no longer in the
    // list. The raw pointers are for use at once; StartRoulette wraps them in handles before they
    // go into the animation.
    std::vector<SelectWallpaperButton*> locked;
    for (const auto& button : _wallpaperButtons)
        if (button && !button->IsWallpaperUnlocked()) locked.push_back(button.Get());
    return locked;
}

// The two tab buttons are left out of the fading because ShowTab sets their alpha through their
// own canvas groups. Other buttons fade only if they carry a CanvasGroup.
void ScreenShop::SetInteractable(Engine::Button* button, bool interactable) {
    if (!button) return;
    button->SetInteractable(interactable);
    // A button that cannot be pressed looks faded, so the player sees why nothing happens.
    if (auto* group = button->Owner().GetComponent<Engine::CanvasGroup>(); group && button != _wallpapersButton.Get() && button != _avatarsButton.Get())
        group->SetAlpha(interactable ? 1.0f : DisabledTabAlpha);
}

// Both purchases need something locked and no roulette or video under way; coins also need a
// sufficient balance. With one locked wallpaper, a price of 500 and a refused spend check, the
// video button is on and the coin button off. A missing spend check counts as unable to pay.
void ScreenShop::UpdatePurchaseButtonStates() {
    const bool anyLocked = !LockedButtons().empty();
    const bool busy = IsRouletteRunning() || _isVideoPending;
    const bool canPay = _wallpaperActions.onCheckForSpendFunc && _wallpaperActions.onCheckForSpendFunc(_wallpaperConfig.WallpaperUnlockCost());
    SetInteractable(_currencyPurchaseButton.Get(), anyLocked && canPay && !busy);
    SetInteractable(_adPurchaseButton.Get(), anyLocked && !busy);
}

void ScreenShop::OnCurrencyPurchaseButtonClicked() {
    PlayClick();
    // Tested here as well as through the button state, because the method is public and can be
    // called without a press.
    if (IsRouletteRunning() || _isVideoPending) return;
    // Coins go only for a wallpaper that can be won, and only when the payment goes through.
    if (LockedButtons().empty() || !_wallpaperActions.onSpendMoneyFunc || !_wallpaperActions.onSpendMoneyFunc(_wallpaperConfig.WallpaperUnlockCost())) {
        UpdatePurchaseButtonStates();
        return;
    }
    StartRoulette();
}

void ScreenShop::OnAdPurchaseButtonClicked() {
    PlayClick();
    if (IsRouletteRunning() || _isVideoPending || LockedButtons().empty()) return;
    // Set before Show, so that if the video ends at once, `ended` clears the flag after it was set
    // and not before.
    _isVideoPending = true;
    UpdatePurchaseButtonStates();
    const Engine::Handle<ScreenShop> self(this);
    // Serves both remaining outcomes of Show: no prize, the flag is cleared and the buttons come
    // back. The handle is tested because the screen may be gone by then.
    const auto ended = [self] {
        if (!self) return;
        self->_isVideoPending = false;
        self->UpdatePurchaseButtonStates();
    };
    RewardedVideo::Show(
        [self] {
            if (self) self->OnRouletteVideoWatched();
        },
        ended, ended);
}

void ScreenShop::OnRouletteVideoWatched() {
    // Cleared before the button states are worked out, since a pending video would count as busy
    // and keep them off.
    _isVideoPending = false;
    // The video was watched: the wallpaper is won also when the shop closed meanwhile.
    if (!StartRoulette()) UpdatePurchaseButtonStates();
    // OnHide has already run in this case and will not settle the new roulette, so the same stop
    // and finish happen here. StartRoulette returns false if the last locked wallpaper was
    // unlocked during the video; then nothing runs and nothing is given.
    if (!IsShowed() && IsRouletteRunning()) {
        Engine::Runtime::Current().Routines().Stop(_rouletteRoutine);
        FinishRoulette();
    }
}

void ScreenShop::OnLockAdsButton() {
    if (_adsWallpaper) UnlockAdsWallpaper(*_adsWallpaper);
}

void ScreenShop::UnlockAdsWallpaper(const WallpaperData& wallpaperData) {
    PlayClick();
    if (_isVideoPending) return;
    _isVideoPending = true;
    const Engine::Handle<ScreenShop> self(this);
    // The type is copied before the video starts: `wallpaperData` may refer to _adsWallpaper,
    // which changes when another locked wallpaper is previewed. If A's video is started and B is
    // previewed meanwhile, A is still the one unlocked.
    const TypeWallpaperEnum type = wallpaperData.TypeWallpaper();
    const auto ended = [self] {
        if (self) self->_isVideoPending = false;
    };
    RewardedVideo::Show(
        [self, type] {
            if (self) self->OnAdsWallpaperVideoWatched(type);
        },
        ended, ended);
}

void ScreenShop::OnAdsWallpaperVideoWatched(TypeWallpaperEnum type) {
    _isVideoPending = false;
    // Looked up again by type, so the reward does not depend on a tile or a reference from before
    // the video. A type that the config no longer holds unlocks nothing.
    if (const WallpaperData* record = _wallpaperConfig.Find(type)) UnlockWallpaper(*record);
    // This may have been the last locked wallpaper, in which case both purchase buttons must go
    // off.
    UpdatePurchaseButtonStates();
}

void ScreenShop::UnlockWallpaper(const WallpaperData& wallpaperData) {
    // The unlock is reported before the tiles update, so a tile that asks for its state gets the
    // new one. The purchase buttons are not touched here; that is left to the callers.
    if (_wallpaperActions.onUnlockWallpaperAction) _wallpaperActions.onUnlockWallpaperAction(wallpaperData.TypeWallpaper());
    for (const auto& button : _wallpaperButtons)
        if (button) button->UpdateInfo(wallpaperData.TypeWallpaper());
    _currentWallpaperData = wallpaperData;
}

// ---- roulette -----------------------------------------------------------------------------------

bool ScreenShop::IsRouletteRunning() const { return Engine::Runtime::Current().Routines().IsRunning(_rouletteRoutine); }

// Has a value from the draw in StartRoulette until FinishRoulette takes the prize, and is empty
// otherwise.
std::optional<ScreenShop::TypeWallpaperEnum> ScreenShop::WallpaperToUnlock() const {
    if (!_wallpaperToUnlock) return std::nullopt;
    return _wallpaperToUnlock->TypeWallpaper();
}

// Takes no payment and does not test for a running roulette; both are up to the caller. The whole
// outcome is drawn here, and the animation just plays it.
bool ScreenShop::StartRoulette() {
    const std::vector<SelectWallpaperButton*> locked = LockedButtons();
    if (locked.empty()) return false;
    SetInteractable(_currencyPurchaseButton.Get(), false);
    SetInteractable(_adPurchaseButton.Get(), false);
    for (const auto& button : _wallpaperButtons)
        if (button) button->Deselect();
    // No button twice in a row; a single locked wallpaper is the only step.
    std::vector<Engine::Handle<SelectWallpaperButton>> steps;
    // Handled apart because the redraw loop below would never end with one candidate, which always
    // equals the previous pick.
    if (locked.size() == 1) {
        steps.emplace_back(locked.front());
    } else {
        SelectWallpaperButton* previous = nullptr;
        // Draws again until the pick differs from the one before. With two locked wallpapers A and
        // B the picks must alternate, so 14 steps that begin with A end with B, and the first pick
        // decides the winner.
        for (int32_t i = 0; i < _randomSelectsCount; ++i) {
            SelectWallpaperButton* pick = locked[Extensions::RandomIndex(locked.size())];
            while (pick == previous) pick = locked[Extensions::RandomIndex(locked.size())];
            steps.emplace_back(pick);
            previous = pick;
        }
    }
    // The last step is the winner. It has to be read before `steps` is moved into the animation.
    _wallpaperToUnlock = steps.back()->WallpaperData();
    // Won now, before any animation: leaving, a scene change or a crash cannot lose it.
    if (_wallpaperActions.onUnlockWallpaperAction) _wallpaperActions.onUnlockWallpaperAction(_wallpaperToUnlock->TypeWallpaper());
    _rouletteRoutine = StartRoutine(UnlockWallpaperAnimation(std::move(steps)));
    return true;
}

// Takes the steps by value: the coroutine outlives the call in StartRoulette, and a reference
// would dangle at the first wait. Handles let it skip tiles that are destroyed meanwhile, for
// instance when Init rebuilds the grid.
Engine::Task<void> ScreenShop::UnlockWallpaperAnimation(std::vector<Engine::Handle<SelectWallpaperButton>> steps) {
    // Stops one short of the end, because the winner gets the unlock effect instead. With 14 steps
    // of 0.12 seconds, 13 tiles flash for about 1.56 seconds in all.
    for (size_t i = 0; i + 1 < steps.size(); ++i)
        if (SelectWallpaperButton* button = steps[i].Get()) co_await button->PlayRandomSelectEffect(_randomSelectStepDuration);
    if (SelectWallpaperButton* last = steps.back().Get()) co_await last->PlayUnlockEffect();
    FinishRoulette();
    // Dropped before the buttons are refreshed: this routine is still running here, so with the
    // handle in place IsRouletteRunning would report busy and the purchase buttons would stay off.
    _rouletteRoutine = {};
    UpdatePurchaseButtonStates();
}

// Reached at the end of the animation or after it was stopped. The unlock callback has already run
// in StartRoulette and runs again here through UnlockWallpaper, so it must accept a wallpaper that
// is already unlocked.
void ScreenShop::FinishRoulette() {
    if (!_wallpaperToUnlock) return;
    // Copied and reset before the unlock, so a further call returns at the top and the prize is
    // settled once. The copy also keeps the reference passed to UnlockWallpaper valid after the
    // reset.
    const WallpaperData won = *_wallpaperToUnlock;
    _wallpaperToUnlock.reset();
    UnlockWallpaper(won);
}

void ScreenShop::PlayAnimations(bool show) {
    // The three objects are optional in the template; an absent one is skipped and the others
    // still play.
    for (AnimationObject* animation : {_backAnimationObject.Get(), _avatarsAnimationObject.Get(), _wallpapersAnimationObject.Get()}) {
        if (!animation) continue;
        if (show) animation->ShowObject();
        else animation->HideObject();
    }
}

}  // namespace Common::BaseLogic::UISystem::GameScreen

/*
 * Fills the bar from its template, mirrors the stored settings in its icons, folds the fan and
 * routes back requests. BindTemplate has to run before Awake, because Awake hands the bound money
 * label to the counter that Update then drives. The setting buttons keep no copy of a value: a
 * press writes to the data manager, and UpdateSetting reads it back to redraw the icons.
 */
#include "game/ui/screens/home/ScreenTop.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/IconGlyphs.h"
#include "game/data/DataManager.h"
#include "game/ui/framework/GUIController.h"
#include "game/ui/framework/ScreenBinder.h"
#include "platform/browser/IBrowserService.h"

namespace Common::BaseLogic::UISystem::MenuScreen {

using Managers::DataSystem::DataManager;

void ScreenTop::BindTemplate(ScreenBinder& binder) {
    GUIScreen::BindTemplate(binder);
    binder.Bind("_moneyText", _moneyText);
    binder.BindOptional("_backButton", _backButton);
    binder.BindOptional("_moneyAnimationObject", _moneyAnimationObject);
    binder.BindOptional("_backAnimationObject", _backAnimationObject);
    binder.BindOptional("_settingAnimationObject", _settingAnimationObject);
    binder.Bind("_settingButton", _settingButton);
    binder.Bind("_restoreButton", _restoreButton);
    binder.Bind("_vibrationButton", _vibrationButton);
    binder.Bind("_soundButton", _soundButton);
    binder.Bind("_musicButton", _musicButton);
    ReadGlyph(binder, "_policySprite", _policySprite);
    ReadGlyph(binder, "_restoreSprite", _restoreSprite);
    ReadGlyph(binder, "_vibrationOnSprite", _vibrationOnSprite);
    ReadGlyph(binder, "_vibrationOffSprite", _vibrationOffSprite);
    ReadGlyph(binder, "_soundOnSprite", _soundOnSprite);
    ReadGlyph(binder, "_soundOffSprite", _soundOffSprite);
    ReadGlyph(binder, "_musicOnSprite", _musicOnSprite);
    ReadGlyph(binder, "_musicOffSprite", _musicOffSprite);
    binder.Value("_privacyPolicyURL", _privacyPolicyURL);
    // A fresh bind counts the fan as folded, so the next press of the settings button opens it.
    _settingOn = false;
    BindButtons();
}

// `glyph` comes in holding its default and is replaced only by a name the icon set knows. With
// "lock" as the default, a template that gives no name, or an unknown one, leaves "lock" in place.
void ScreenTop::ReadGlyph(ScreenBinder& binder, std::string_view field, std::string& glyph) {
    std::string name = glyph;
    if (!binder.Value(field, name) || name == glyph) return;
    if (Engine::IconGlyphs::Find(name) == 0) {
        Engine::Log::Warning("Screen ScreenTop: there is no icon named '" + name + "' for " + ScreenBinder::NodeName(field) +
                             "; keeping '" + glyph + "'");
        return;
    }
    glyph = name;
}

void ScreenTop::BindButtons() {
    // Cleared first, so that binding the template again does not add a second set of handlers.
    _buttons.Clear();
    _buttons.Bind(*this, _settingButton.Get(), &ScreenTop::Setting);
    _buttons.Bind(*this, _vibrationButton.Get(), &ScreenTop::Vibration);
    _buttons.Bind(*this, _soundButton.Get(), &ScreenTop::Sound);
    _buttons.Bind(*this, _musicButton.Get(), &ScreenTop::Music);
    _buttons.Bind(*this, _restoreButton.Get(), &ScreenTop::Restore);
    _buttons.Bind(*this, _backButton.Get(), &ScreenTop::PressBack);
}

void ScreenTop::Awake() {
    _moneyViewer.SetMoneyText(_moneyText.Get());
    _moneyViewer.Init();
}

void ScreenTop::Update() { _moneyViewer.UpdateMoney(); }

void ScreenTop::OnScreenDestroy() { _moneyViewer.Release(); }

// Hiding the bar is a normal part of the flows; the line only helps to follow them in the log.
void ScreenTop::OnHide() { Engine::Log::Info("Hide top"); }

void ScreenTop::ShowMoneyPanel() {
    if (AnimationObject* money = _moneyAnimationObject.Get()) money->ShowObject();
}

void ScreenTop::HideMoneyPanel() {
    if (AnimationObject* money = _moneyAnimationObject.Get()) money->HideObject();
}

void ScreenTop::ShowSettings() {
    // The values may have changed while the settings were hidden, so the icons are redrawn before
    // they appear.
    UpdateSetting();
    if (AnimationObject* settings = _settingAnimationObject.Get()) settings->ShowObject();
}

void ScreenTop::HideSettings() {
    if (AnimationObject* settings = _settingAnimationObject.Get()) settings->HideObject();
}

void ScreenTop::ShowBackButton(std::function<void()> backAction) {
    HideSettings();
    // Without a back button the new action is dropped and _backShown keeps its value, but the
    // settings are already hidden.
    if (!_backButton) return;
    if (AnimationObject* back = _backAnimationObject.Get()) back->ShowObject();
    _backAction = std::move(backAction);
    _backShown = true;
}

void ScreenTop::HideBackButton() {
    if (AnimationObject* back = _backAnimationObject.Get()) back->HideObject();
    // BackButton tests this flag, so back requests now go to the screen below; the stored action
    // stays until the next ShowBackButton.
    _backShown = false;
}

void ScreenTop::PressBack() {
    PlayClick();
    // A copy runs: the action may give the bar its next back action while it runs.
    const std::function<void()> action = _backAction;
    if (action) action();
}

void ScreenTop::BackButton() {
    if (_backShown) {
        PressBack();
        return;
    }
    if (!GUIController::IsAwake()) return;
    // The controller's list is in drawing order: the last shown screen is the one on top.
    GUIScreen* below = nullptr;
    for (GUIScreen* screen : GUIController::Instance().Screens()) {
        // Skipping the bar itself matters: forwarding to `this` would call BackButton again
        // without end.
        if (screen == this || !screen->IsShowed() || !screen->Owner().ActiveInHierarchy()) continue;
        // A screen that ignores the root never replaces one that does not. For the shown screens A
        // (normal), B (ignoring), C (normal), D (ignoring), `below` goes A, A, C, C, so C gets the
        // request. D would get it only if all of them ignored the root.
        if (!below || !screen->IsIgnoreRoot() || below->IsIgnoreRoot()) below = screen;
    }
    if (below) below->BackButton();
}

void ScreenTop::UpdateSetting() {
    DataManager& data = DataManager::Instance();
    ShowIcon(_restoreButton.Get(), _policySprite, true);
    // Both vibration glyphs have the same default, so unless the template names others, the
    // dimming alone tells on from off.
    ShowIcon(_vibrationButton.Get(), data.Vibration() ? _vibrationOnSprite : _vibrationOffSprite, data.Vibration());
    ShowIcon(_soundButton.Get(), data.SoundValue() > 0.0f ? _soundOnSprite : _soundOffSprite, data.SoundValue() > 0.0f);
    ShowIcon(_musicButton.Get(), data.MusicValue() > 0.0f ? _musicOnSprite : _musicOffSprite, data.MusicValue() > 0.0f);
}

void ScreenTop::ShowIcon(Engine::Button* button, const std::string& glyph, bool on) {
    if (!button) return;
    Engine::Label* icon = button->Owner().GetComponentInChildren<Engine::Label>(true);
    if (!icon) return;
    icon->SetIcon(glyph);
    // The label's own colour is read back and only its alpha changed, which keeps the tint it
    // already has.
    Engine::Color color = icon->GetColor();
    color.a = on ? 1.0f : OffIconAlpha;
    icon->SetColor(color);
}

void ScreenTop::Vibration() {
    PlayClick();
    DataManager& data = DataManager::Instance();
    data.SetVibrationValue(!data.Vibration(), true);
    UpdateSetting();
}

void ScreenTop::Sound() {
    PlayClick();
    DataManager& data = DataManager::Instance();
    // Any level above zero counts as on. A stored 0.3 goes to 0 on the first press and to 1 on the
    // second, so a partial level is not restored.
    data.SetSoundValue(data.SoundValue() > 0.0f ? 0.0f : 1.0f, true);
    UpdateSetting();
}

void ScreenTop::Music() {
    PlayClick();
    DataManager& data = DataManager::Instance();
    data.SetMusicValue(data.MusicValue() > 0.0f ? 0.0f : 1.0f, true);
    UpdateSetting();
}

void ScreenTop::Restore() {
    PlayClick();
    Platform::IBrowserService::Current().OpenLink(_privacyPolicyURL);
}

void ScreenTop::Setting() {
    PlayClick();
    // Flipped before the moves, since MoveFanButton reads it to choose its target. Opening, the
    // nearest button covers 128 in 0.1 s and the farthest 512 in 0.4 s, the same average speed;
    // closing, they take 0.4 s and 0.1 s.
    _settingOn = !_settingOn;
    MoveFanButton(_restoreButton.Get(), RestoreStep, _restoreTween);
    MoveFanButton(_vibrationButton.Get(), VibrationStep, _vibrationTween);
    MoveFanButton(_soundButton.Get(), SoundStep, _soundTween);
    MoveFanButton(_musicButton.Get(), MusicStep, _musicTween);
}

// A move stopped half-way turns round from where the button is, so a quick second press folds
// the fan back without a jump.
void ScreenTop::MoveFanButton(Engine::Button* button, const FanStep& step, Engine::TweenHandle& tween) {
    // The old move must end first, or two tweens would write the same position. The handle is the
    // caller's member, so the next press can stop this move in turn.
    tween.Kill();
    if (!button) return;
    Engine::RectTransform& rect = *button->Owner().GetRectTransform();
    // The duration does not shrink with the distance left: a music button caught at 256 still
    // takes the full 0.1 s back to 0.
    const float targetY = _settingOn ? step.openY : step.closeY;
    const float durationSec = _settingOn ? step.openDurationSec : step.closeDurationSec;
    tween = Engine::Tweens::DoAnchorPos(rect, {rect.AnchoredPosition().x, targetY}, durationSec);
}

}  // namespace Common::BaseLogic::UISystem::MenuScreen

#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Label.h"
#include "game/ui/framework/AnimationObject.h"
#include "game/ui/framework/GUIScreen.h"
#include "game/ui/framework/MoneyViewer.h"
#include "game/ui/screens/ButtonBindings.h"

namespace Common::BaseLogic::UISystem::MenuScreen {

// The bar above every menu: the animated coin counter, a settings fan (privacy policy, vibration,
// sound, music) and a back button whose action the current flow supplies. The fan's pictures are
// icon glyphs named in the template. Toggles save through the data manager with saving requested.
class ScreenTop : public GUIScreen {
public:
    using AnimationObject = MainScreen::GUIElements::AnimationObject;

    // One button of the fan: its vertical anchored position and the move's duration, opening and
    // closing. The canvas's y grows downwards, so the fan opens below the settings button; the
    // nearest button comes out fastest and goes back slowest.
    struct FanStep {
        float openY;
        float openDurationSec;
        float closeY;
        float closeDurationSec;
    };
    static constexpr FanStep RestoreStep{128.0f, 0.1f, 0.0f, 0.4f};
    static constexpr FanStep VibrationStep{256.0f, 0.2f, 0.0f, 0.3f};
    static constexpr FanStep SoundStep{384.0f, 0.3f, 0.0f, 0.2f};
    static constexpr FanStep MusicStep{512.0f, 0.4f, 0.0f, 0.1f};
    // The alpha of a setting's icon while the setting is off.
    static constexpr float OffIconAlpha = 0.45f;

    void ShowMoneyPanel();
    void HideMoneyPanel();
    // Refreshes the setting pictures, then shows the settings button.
    void ShowSettings();
    void HideSettings();
    // Hides the settings and shows the back button, whose press plays the click sound and then
    // invokes `backAction` (may be empty). Each call replaces the previous action.
    void ShowBackButton(std::function<void()> backAction);
    // The binding stays.
    void HideBackButton();

    // Button handlers.
    void Setting();
    void Vibration();
    void Sound();
    void Music();
    void Restore();
    void UpdateSetting();

    bool SettingOn() const { return _settingOn; }
    const std::string& PrivacyPolicyURL() const { return _privacyPolicyURL; }
    const GameScreen::GUIElements::MoneyViewer& Money() const { return _moneyViewer; }

    // A back request presses the back button while it is shown; otherwise it goes on to the
    // topmost other shown screen (the bar sits above the menus but must not swallow their back).
    void BackButton() override;
    void BindTemplate(ScreenBinder& binder) override;
    void Awake() override;
    void Update() override;
    void OnHide() override;

protected:
    void OnScreenDestroy() override;

private:
    void BindButtons();
    void PressBack();
    void MoveFanButton(Engine::Button* button, const FanStep& step, Engine::TweenHandle& tween);
    // The icon glyph of the button's label (the first Label below it), dimmed when `on` is false.
    static void ShowIcon(Engine::Button* button, const std::string& glyph, bool on);
    static void ReadGlyph(ScreenBinder& binder, std::string_view field, std::string& glyph);

    GameScreen::GUIElements::MoneyViewer _moneyViewer;
    Engine::Handle<Engine::Label> _moneyText;
    Engine::Handle<Engine::Button> _backButton;
    Engine::Handle<AnimationObject> _moneyAnimationObject;
    Engine::Handle<AnimationObject> _backAnimationObject;
    Engine::Handle<AnimationObject> _settingAnimationObject;
    Engine::Handle<Engine::Button> _settingButton;
    Engine::Handle<Engine::Button> _restoreButton;
    Engine::Handle<Engine::Button> _vibrationButton;
    Engine::Handle<Engine::Button> _soundButton;
    Engine::Handle<Engine::Button> _musicButton;
    std::string _policySprite = "lock";
    std::string _restoreSprite = "refresh";
    std::string _vibrationOnSprite = "vibration";
    std::string _vibrationOffSprite = "vibration";
    std::string _soundOnSprite = "volume_up";
    std::string _soundOffSprite = "volume_off";
    std::string _musicOnSprite = "music_note";
    std::string _musicOffSprite = "music_off";
    std::string _privacyPolicyURL;
    bool _settingOn = false;

    std::function<void()> _backAction;
    bool _backShown = false;
    ButtonBindings _buttons;
    Engine::TweenHandle _restoreTween;
    Engine::TweenHandle _vibrationTween;
    Engine::TweenHandle _soundTween;
    Engine::TweenHandle _musicTween;
};

}  // namespace Common::BaseLogic::UISystem::MenuScreen

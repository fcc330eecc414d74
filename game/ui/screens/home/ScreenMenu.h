#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Routine.h"
#include "engine/core/Task.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "game/ui/framework/AnimationObject.h"
#include "game/ui/framework/GUIScreen.h"
#include "game/ui/screens/ButtonBindings.h"

namespace Common::BaseLogic::UISystem::MenuScreen {

// The main menu of the home scene. It only raises callbacks: the scene's game class decides what
// each button does and drives the show and hide animations. Every button plays the configured
// click sound before it acts. The timed steps of the animations count real time.
class ScreenMenu : public GUIScreen {
public:
    using AnimationObject = MainScreen::GUIElements::AnimationObject;

    static constexpr double ShowAfterOnShowSec = 0.25;
    static constexpr double MainButtonsDelaySec = 0.25;
    static constexpr double HideEndDelaySec = 0.7;

    // The level text becomes the localized `_keyLevelText` format with `levelId` for {0}.
    void Init(int32_t levelId, int32_t maxTickets);
    // What the menu's buttons ask the flow for, by name; any may be empty.
    struct Actions {
        std::function<void()> onStartPlayAction;
        std::function<void()> onOpenShopAction;
        std::function<void()> onOpenFreeModeAction;
        std::function<void()> onOpenArcadeModeAction;
        std::function<void()> onOpenBattleModeAction;
        std::function<void()> onOpenTicketAction;
    };
    // Stores the six callbacks, replacing earlier ones.
    void InitAction(Actions actions);

    void ShowAnimation();
    // `onEndAnimation` (may be empty) runs HideEndDelaySec of real time later.
    void HideAnimation(std::function<void()> onEndAnimation);
    // Puts everything into its hidden look at once.
    void HideForceAnimation();

    // Asks the player first (the exit prompt): one stray back press must not end the game.
    void BackButton() override;
    void OnShow() override;
    void BindTemplate(ScreenBinder& binder) override;

    // Button handlers (each plays the click sound first).
    void OnPlayGame();
    void OnOpenShop();
    void OnOpenFreeMode();
    void OnOpenArcadeMode();
    void OnOpenBattleMode();
    void OnOpenTickets();
    // Buys the no-ads product (NoAdsButton); the button goes once ads are disabled.
    void OnBuyNoAds();

    std::function<void()> OnStartPlayAction;
    std::function<void()> OnOpenShopAction;
    std::function<void()> OnOpenFreeModeAction;
    std::function<void()> OnOpenArcadeModeAction;
    std::function<void()> OnOpenBattleModeAction;
    std::function<void()> OnOpenTicketAction;

    // For checks and for the flows that drive the menu.
    const std::string& LevelText() const;
    bool IsBlocked() const;
    Engine::RectTransform* LogoPanel() const { return _logoPanel.Get(); }
    Engine::RectTransform* LevelTextPanel() const { return _levelTextPanel.Get(); }
    AnimationObject* StartButtonAnimationObject() const { return _startButtonAnimationObject.Get(); }
    const std::vector<Engine::Handle<AnimationObject>>& MainButtonAnimationObjects() const { return _mainButtonAnimationObjects; }

private:
    void BindButtons();
    // The buttons whose services are not wired to the menu yet: they only click.
    void OnUnwiredButton();
    // Click, then the action when it is set.
    void Raise(std::function<void()> action);
    void SetBlocked(bool blocked);
    void StopPanelTweens();
    void StartPulse();
    void StopPulse();
    Engine::Task<void> OpenExitPrompt();

    Engine::Handle<Engine::Button> _playButton;
    Engine::Handle<Engine::Button> _shopButton;
    Engine::Handle<Engine::Button> _buyNoAdsButton;
    Engine::Handle<Engine::Button> _openFreeModeButton;
    Engine::Handle<Engine::Button> _openBattleModeButton;
    Engine::Handle<Engine::Button> _openArcadeModeButton;
    Engine::Handle<Engine::Button> _openTicketsButton;
    Engine::Handle<Engine::Button> _dailyQuestButton;
    Engine::Handle<Engine::Button> _singInServiceButton;
    ButtonBindings _buttons;

    Engine::Handle<Engine::Label> _levelText;
    std::string _keyLevelText = "screen_menu_title_level";

    Engine::Handle<Engine::CanvasGroup> _blockCanvasGroup;
    Engine::Handle<Engine::RectTransform> _logoPanel;
    Engine::Handle<Engine::RectTransform> _levelTextPanel;
    float _timeShowLogo = 0.5f;
    float _timeHideLogo = 0.5f;
    float _timeShowLevel = 0.25f;
    float _timeHideLevel = 0.25f;

    std::vector<Engine::Handle<AnimationObject>> _mainButtonAnimationObjects;
    Engine::Handle<AnimationObject> _startButtonAnimationObject;
    // Breathes while the menu waits for the player (may be absent).
    Engine::Handle<Engine::RectTransform> _playPulse;

    Engine::RoutineHandle _exitPromptRoutine;
    bool _isHiding = false;  // from HideAnimation until the menu shows again
};

}  // namespace Common::BaseLogic::UISystem::MenuScreen

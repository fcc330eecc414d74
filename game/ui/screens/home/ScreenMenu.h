#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Routine.h"
#include "engine/core/Task.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/progression/IDailyQuestUI.h"
#include "game/ui/framework/AnimationObject.h"
#include "game/ui/framework/GUIScreen.h"
#include "game/ui/framework/TicketTimerText.h"
#include "game/ui/framework/TicketsViewer.h"
#include "game/ui/screens/ButtonBindings.h"

namespace Engine {
class Texture;
}

namespace Common::BaseLogic::UISystem::MenuScreen {

// The main menu of the home scene. It only raises callbacks: the scene's game class decides what
// each button does and drives the show and hide animations. Every button plays the configured
// click sound before it acts. The timed steps of the animations count real time.
class ScreenMenu : public GUIScreen, public GameLogic::DailyQuestSystem::IDailyQuestUI {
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
    // The time to the next ticket beside the tickets: registers the menu's ticket-clock listener
    // through `onChangeGetTicketListener` (and unregisters it when the menu goes away).
    void InitTicketTimer(bool isMaxTickets, std::function<void(Interface::IGetTicketListener*, bool)> onChangeGetTicketListener);

    // The live avatar picture (the avatar camera's texture) in the menu's portrait; null clears
    // it. A template without the portrait ignores it.
    void ShowAvatarTexture(std::shared_ptr<Engine::Texture> avatarTexture);
    // The avatar picture (may be null), the daily-quest button's action, the number of quests
    // ready to collect, and the registration with the daily quests (the menu registers now and
    // unregisters when it is destroyed).
    void InitDailyQuest(std::shared_ptr<Engine::Texture> avatarTexture, std::function<void()> onShowDailyQuestAction, int32_t countCompleteQuest,
                        std::function<void(GameLogic::DailyQuestSystem::IDailyQuestUI*, bool)> onChangeDailyQuestUIListenerAction);
    // The count badge shows only above 0.
    void OnCompleteCountQuest(int32_t count) override;
    void SwitchDailyQuestButtonState(bool state);
    // The other daily-quest notifications are not the menu's.
    void OnUpdateInformation(const GameLogic::DailyQuestSystem::DailyQuest&) override {}
    void OnSetInformation(const GameLogic::DailyQuestSystem::DailyQuest&) override {}
    void OnCompleteQuest(int64_t, int64_t) override {}
    void OnClaimReward() override {}
    void OnUpdateTimer(const std::string&) override {}
    void OnCanUnlockSpecialReward(bool) override {}
    void OnUnlockSpecialReward(GameLogic::AvatarSystem::AvatarVariantType) override {}
    void OnOpenDailyQuest();

    void ShowAnimation();
    // `onEndAnimation` (may be empty) runs HideEndDelaySec of real time later.
    void HideAnimation(std::function<void()> onEndAnimation);
    // Puts everything into its hidden look at once.
    void HideForceAnimation();

    // Asks the player first (the exit prompt): one stray back press must not end the game.
    void BackButton() override;
    void OnShow() override;
    void BindTemplate(ScreenBinder& binder) override;
    void Update() override;

    // Button handlers (each plays the click sound first).
    void OnPlayGame();
    void OnOpenShop();
    void OnOpenFreeMode();
    void OnOpenArcadeMode();
    void OnOpenBattleMode();
    void OnOpenTickets();
    // The games-service button: the leaderboard when signed in, otherwise a sign-in whose answer
    // refreshes the button. LeaderboardOpen is the same for a second control.
    void SingInService();
    void LeaderboardOpen() { SingInService(); }
    // The achievements list of the games service (a sign-in first when signed out).
    void OnOpenAchievements();
    // The games-service button's text and picture follow the sign-in state.
    void CheckSingIn();
    // Buys the no-ads product (NoAdsButton); the button goes once ads are disabled.
    void OnBuyNoAds();

    std::function<void()> OnStartPlayAction;
    std::function<void()> OnOpenShopAction;
    std::function<void()> OnOpenFreeModeAction;
    std::function<void()> OnOpenArcadeModeAction;
    std::function<void()> OnOpenBattleModeAction;
    std::function<void()> OnOpenTicketAction;
    std::function<void()> OnShowDailyQuestAction;
    std::function<void(GameLogic::DailyQuestSystem::IDailyQuestUI*, bool)> OnChangeDailyQuestUIListenerAction;

    // For checks and for the flows that drive the menu.
    const std::string& LevelText() const;
    bool IsBlocked() const;
    Engine::RectTransform* LogoPanel() const { return _logoPanel.Get(); }
    Engine::RectTransform* LevelTextPanel() const { return _levelTextPanel.Get(); }
    AnimationObject* StartButtonAnimationObject() const { return _startButtonAnimationObject.Get(); }
    const std::vector<Engine::Handle<AnimationObject>>& MainButtonAnimationObjects() const { return _mainButtonAnimationObjects; }
    const std::string& DailyQuestCountText() const;
    bool IsDailyQuestCountShown() const;

    const GameScreen::GUIElements::TicketsViewer& Tickets() const { return _ticketsViewer; }

protected:
    void OnScreenDestroy() override;

private:
    void BindButtons();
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
    Engine::Handle<Engine::Button> _achievementsButton;  // may be absent
    Engine::Handle<Engine::Label> _titleButtonConnect;   // may be absent
    Engine::Handle<Engine::Label> _singInServiceButtonIcon;  // may be absent
    std::string keyConnect = "SingIn";
    std::string keyGPG = "GPG";
    std::string _connectGpgSprite = "login";
    std::string _leadBoardSprite = "leaderboard";
    ButtonBindings _buttons;
    Engine::Handle<Engine::Label> _dailyQuestCountCompleteText;
    Engine::Handle<Engine::GameObject> _dailyQuestCountPanel;

    Engine::Handle<Engine::Image> _avatarRawImage;  // may be absent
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
    // The avatar's portrait, shown and hidden with the start button (may be absent).
    Engine::Handle<AnimationObject> _avatarPortraitAnimation;
    // Breathes while the menu waits for the player (may be absent).
    Engine::Handle<Engine::RectTransform> _playPulse;

    Engine::RoutineHandle _exitPromptRoutine;
    GameScreen::GUIElements::TicketsViewer _ticketsViewer;
    GameScreen::GUIElements::TicketTimerText _ticketTimerText;
    std::function<void(Interface::IGetTicketListener*, bool)> _onChangeGetTicketListener;
    bool _ticketsInit = false;
    bool _isHiding = false;  // from HideAnimation until the menu shows again
};

}  // namespace Common::BaseLogic::UISystem::MenuScreen

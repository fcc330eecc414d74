/*
 * Drives the main menu: its buttons, its ticket and quest displays, the sign-in button and the
 * show and hide animations. BindTemplate connects the parts, the Init methods supply data and
 * callbacks, and most button handlers go through Raise, which clicks and then runs the stored
 * callback. OnShow starts ShowAnimation after a short delay, while HideAnimation reverses it and
 * reports its end through a callback. The blocker object and _isHiding tell which phase the menu
 * is in. Listeners registered by InitDailyQuest and InitTicketTimer are withdrawn in
 * OnScreenDestroy.
 */
#include "game/ui/screens/home/ScreenMenu.h"

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameManager.h"
#include "game/localization/QLocalizationManager.h"
#include "game/services/GameServiceManager.h"
#include "game/ui/framework/GUIController.h"
#include "game/ui/framework/ScreenBinder.h"
#include "game/ui/screens/home/NoAdsButton.h"
#include "game/ui/screens/home/ScreenMessageExit.h"
#include "game/util/StringParser.h"

namespace Common::BaseLogic::UISystem::MenuScreen {

namespace Tweens = Engine::Tweens;

namespace {
// The play button grows from 1 to 1.06 in 0.7 seconds and shrinks back in the same time, a cycle
// of 1.4 seconds.
constexpr float PulseScale = 1.06f;
constexpr float PulseHalfPeriodSec = 0.7f;
// The text getters return a reference, so they need an object that outlives the call when their
// label is absent.
const std::string EmptyText;

}  // namespace

void ScreenMenu::BindTemplate(ScreenBinder& binder) {
    GUIScreen::BindTemplate(binder);
    binder.Bind("_playButton", _playButton);
    binder.Bind("_shopButton", _shopButton);
    binder.Bind("_buyNoAdsButton", _buyNoAdsButton);
    binder.Bind("_openFreeModeButton", _openFreeModeButton);
    binder.Bind("_openBattleModeButton", _openBattleModeButton);
    binder.Bind("_openArcadeModeButton", _openArcadeModeButton);
    binder.Bind("_openTicketsButton", _openTicketsButton);
    Engine::Handle<Engine::Label> ticketsText;
    if (binder.BindOptional("ticketsText", ticketsText)) _ticketsViewer.SetTicketsText(ticketsText.Get());
    Engine::Handle<Engine::Label> ticketsTimerText;
    if (binder.BindOptional("ticketsTimerText", ticketsTimerText)) _ticketTimerText.SetText(ticketsTimerText.Get());
    binder.Bind("_dailyQuestButton", _dailyQuestButton);
    binder.BindOptional("_singInServiceButton", _singInServiceButton);
    binder.BindOptional("_achievementsButton", _achievementsButton);
    binder.BindOptional("_titleButtonConnect", _titleButtonConnect);
    binder.BindOptional("_singInServiceButtonIcon", _singInServiceButtonIcon);
    binder.Value("keyConnect", keyConnect);
    binder.Value("keyGPG", keyGPG);
    binder.Value("_connectGpgSprite", _connectGpgSprite);
    binder.Value("_leadBoardSprite", _leadBoardSprite);
    binder.BindOptional("_avatarRawImage", _avatarRawImage);
    binder.Bind("_levelText", _levelText);
    binder.Value("_keyLevelText", _keyLevelText);
    binder.Bind("_blockCanvasGroup", _blockCanvasGroup);
    binder.Bind("_logoPanel", _logoPanel);
    binder.Bind("_levelTextPanel", _levelTextPanel);
    binder.Value("_timeShowLogo", _timeShowLogo);
    binder.Value("_timeHideLogo", _timeHideLogo);
    binder.Value("_timeShowLevel", _timeShowLevel);
    binder.Value("_timeHideLevel", _timeHideLevel);
    binder.Bind("_startButtonAnimationObject", _startButtonAnimationObject);
    binder.BindOptional("_avatarPortraitAnimation", _avatarPortraitAnimation);
    binder.BindOptional("_playPulse", _playPulse);
    binder.BindOptional("_dailyQuestCountCompleteText", _dailyQuestCountCompleteText);
    binder.BindOptional("_dailyQuestCountPanel", _dailyQuestCountPanel);
    // The counter stays hidden until OnCompleteCountQuest receives a number above zero.
    if (Engine::GameObject* panel = _dailyQuestCountPanel.Get()) panel->SetActive(false);

    // The main buttons are the animated children of one node, in order.
    _mainButtonAnimationObjects.clear();
    Engine::Handle<Engine::GameObject> group;
    if (binder.Bind("_mainButtonAnimationObjects", group))
        for (size_t i = 0; i < group->ChildCount(); ++i)
            if (auto* animation = group->Child(i)->GetComponent<AnimationObject>()) _mainButtonAnimationObjects.emplace_back(animation);

    // The menu is created with its panels closed; ShowAnimation opens them.
    BindButtons();
    // At zero scale the panels are invisible, and the scale tweens of ShowAnimation have their
    // full way to grow.
    for (Engine::RectTransform* panel : {_logoPanel.Get(), _levelTextPanel.Get()})
        if (panel) panel->SetLocalScale(Engine::Vector3(0.0f));
}

void ScreenMenu::ShowAvatarTexture(std::shared_ptr<Engine::Texture> avatarTexture) {
    if (Engine::Image* image = _avatarRawImage.Get()) image->SetTexture(std::move(avatarTexture));
}

void ScreenMenu::BindButtons() {
    _buttons.Clear();
    _buttons.Bind(*this, _playButton.Get(), &ScreenMenu::OnPlayGame);
    _buttons.Bind(*this, _shopButton.Get(), &ScreenMenu::OnOpenShop);
    _buttons.Bind(*this, _openFreeModeButton.Get(), &ScreenMenu::OnOpenFreeMode);
    _buttons.Bind(*this, _openArcadeModeButton.Get(), &ScreenMenu::OnOpenArcadeMode);
    _buttons.Bind(*this, _openBattleModeButton.Get(), &ScreenMenu::OnOpenBattleMode);
    _buttons.Bind(*this, _openTicketsButton.Get(), &ScreenMenu::OnOpenTickets);
    _buttons.Bind(*this, _dailyQuestButton.Get(), &ScreenMenu::OnOpenDailyQuest);
    _buttons.Bind(*this, _singInServiceButton.Get(), &ScreenMenu::SingInService);
    _buttons.Bind(*this, _achievementsButton.Get(), &ScreenMenu::OnOpenAchievements);
    _buttons.Bind(*this, _buyNoAdsButton.Get(), &ScreenMenu::OnBuyNoAds);
    // The component is added only when the button has none, so running BindButtons again does not
    // add a second one.
    if (_buyNoAdsButton && !_buyNoAdsButton->Owner().GetComponent<NoAdsButton>()) _buyNoAdsButton->Owner().AddComponent<NoAdsButton>();
}

void ScreenMenu::OnBuyNoAds() {
    PlayClick();
    NoAdsButton::BuyNoAds();
}

void ScreenMenu::Init(int32_t levelId, int32_t maxTickets) {
    _ticketsViewer.Init(maxTickets, {});
    // From here on Update polls the ticket viewer; before Init there is no ticket limit for it to
    // work with.
    _ticketsInit = true;
    if (Engine::Label* text = _levelText.Get())
        text->SetText(StringParser::FormatFirstArgument(QTools::QLocalizationManager::Instance().GetLocalText(_keyLevelText), levelId));
}

void ScreenMenu::InitDailyQuest(std::shared_ptr<Engine::Texture> avatarTexture, std::function<void()> onShowDailyQuestAction, int32_t countCompleteQuest,
                                std::function<void(GameLogic::DailyQuestSystem::IDailyQuestUI*, bool)> onChangeDailyQuestUIListenerAction) {
    // A null texture keeps the picture that is already shown.
    if (avatarTexture) ShowAvatarTexture(std::move(avatarTexture));
    OnShowDailyQuestAction = std::move(onShowDailyQuestAction);
    OnChangeDailyQuestUIListenerAction = std::move(onChangeDailyQuestUIListenerAction);
    // The count is shown before the registration, so an update sent while registering is not
    // overwritten by this older number.
    OnCompleteCountQuest(countCompleteQuest);
    if (OnChangeDailyQuestUIListenerAction) OnChangeDailyQuestUIListenerAction(this, true);
}

void ScreenMenu::OnCompleteCountQuest(int32_t count) {
    // At zero the panel hides, yet the text is still set, so DailyQuestCountText returns the
    // current count either way.
    if (Engine::GameObject* panel = _dailyQuestCountPanel.Get()) panel->SetActive(count > 0);
    if (Engine::Label* text = _dailyQuestCountCompleteText.Get()) text->SetText(std::to_string(count));
}

void ScreenMenu::SwitchDailyQuestButtonState(bool state) {
    if (Engine::Button* button = _dailyQuestButton.Get()) button->Owner().SetActive(state);
}

void ScreenMenu::OnOpenDailyQuest() { Raise(OnShowDailyQuestAction); }

const std::string& ScreenMenu::DailyQuestCountText() const {
    const Engine::Label* text = _dailyQuestCountCompleteText.Get();
    return text ? text->Text() : EmptyText;
}

bool ScreenMenu::IsDailyQuestCountShown() const {
    const Engine::GameObject* panel = _dailyQuestCountPanel.Get();
    // This asks for the whole parent chain: the panel may be active itself and still not count as
    // shown under an inactive parent.
    return panel && panel->ActiveInHierarchy();
}

// Replaces all six callbacks at once, so one left empty in the argument clears the earlier one and
// its button only clicks. It also arms the play button again after a press has used it up.
void ScreenMenu::InitAction(Actions actions) {
    OnStartPlayAction = std::move(actions.onStartPlayAction);
    OnOpenShopAction = std::move(actions.onOpenShopAction);
    OnOpenFreeModeAction = std::move(actions.onOpenFreeModeAction);
    OnOpenArcadeModeAction = std::move(actions.onOpenArcadeModeAction);
    OnOpenBattleModeAction = std::move(actions.onOpenBattleModeAction);
    OnOpenTicketAction = std::move(actions.onOpenTicketAction);
}

const std::string& ScreenMenu::LevelText() const {
    const Engine::Label* text = _levelText.Get();
    return text ? text->Text() : EmptyText;
}

bool ScreenMenu::IsBlocked() const {
    const Engine::CanvasGroup* blocker = _blockCanvasGroup.Get();
    // Only the blocker's own flag is read, so the answer does not depend on whether its parents
    // are active.
    return blocker && blocker->Owner().ActiveSelf();
}

void ScreenMenu::SetBlocked(bool blocked) {
    if (Engine::CanvasGroup* blocker = _blockCanvasGroup.Get()) blocker->Owner().SetActive(blocked);
}

void ScreenMenu::OnPlayGame() {
    PlayClick();
    // Consumed by one press: a second press before the next InitAction starts nothing.
    std::function<void()> action = std::move(OnStartPlayAction);
    // A moved-from std::function has no specified content, so it is cleared explicitly. This
    // happens before the call because the action may run InitAction, and clearing afterwards would
    // wipe out the new callback.
    OnStartPlayAction = nullptr;
    if (action) action();
}

void ScreenMenu::OnOpenShop() { Raise(OnOpenShopAction); }
void ScreenMenu::OnOpenFreeMode() { Raise(OnOpenFreeModeAction); }
void ScreenMenu::OnOpenArcadeMode() { Raise(OnOpenArcadeModeAction); }
void ScreenMenu::OnOpenBattleMode() { Raise(OnOpenBattleModeAction); }
void ScreenMenu::OnOpenTickets() { Raise(OnOpenTicketAction); }

void ScreenMenu::InitTicketTimer(bool isMaxTickets, std::function<void(Interface::IGetTicketListener*, bool)> onChangeGetTicketListener) {
    // The old source lets go of the timer text before its callback is replaced, so a repeated call
    // does not leave two sources driving the same text.
    if (_onChangeGetTicketListener) _onChangeGetTicketListener(&_ticketTimerText, false);
    _onChangeGetTicketListener = std::move(onChangeGetTicketListener);
    // The timer text gets its starting state before it is registered, so the first notification
    // finds it ready.
    _ticketTimerText.Init(isMaxTickets);
    if (_onChangeGetTicketListener) _onChangeGetTicketListener(&_ticketTimerText, true);
}

void ScreenMenu::Update() {
    if (_ticketsInit) _ticketsViewer.UpdateTickets();
}

void ScreenMenu::OnScreenDestroy() {
    // The listeners were given raw pointers, to this screen here and to its timer text below; both
    // must be withdrawn while the objects still exist.
    if (OnChangeDailyQuestUIListenerAction) OnChangeDailyQuestUIListenerAction(this, false);
    _ticketsViewer.Release();
    if (_onChangeGetTicketListener) _onChangeGetTicketListener(&_ticketTimerText, false);
}

// A copy runs: the action may set new actions (InitAction) while it runs.
void ScreenMenu::Raise(std::function<void()> action) {
    PlayClick();
    // An empty action is allowed: the press then makes its sound and nothing else.
    if (action) action();
}

void ScreenMenu::SingInService() {
    PlayClick();
    // The button has two roles: signed in it opens the leaderboards, signed out it starts the
    // sign-in.
    if (GameServices::GameServiceManager::IsAwake() && GameServices::GameServiceManager::Instance().IsAutheticated()) {
        Managers::MainSystem::GameManager::Instance().ShowLeaderboards();
        return;
    }
    const Engine::Handle<ScreenMenu> self(this);
    // The result is not needed, because CheckSingIn asks the service for the current state. The
    // handle covers a menu that is gone by the time the answer comes.
    Managers::MainSystem::GameManager::Instance().SingInService([self](bool) {
        if (self) self->CheckSingIn();
    }, false);
}

void ScreenMenu::OnOpenAchievements() {
    PlayClick();
    // The sign-in may finish after the menu is destroyed, so the callback below tests this handle
    // before it does anything, including opening the list.
    const Engine::Handle<ScreenMenu> self(this);
    if (GameServices::GameServiceManager::IsAwake() && GameServices::GameServiceManager::Instance().IsAutheticated()) {
        Managers::MainSystem::GameManager::Instance().ShowAchievements();
        return;
    }
    // Signed out: the sign-in first (it installs the registries), then the list.
    Managers::MainSystem::GameManager::Instance().SingInService([self](bool success) {
        if (!self) return;
        // The button is refreshed after a failed attempt too; only the list depends on success.
        self->CheckSingIn();
        if (success) Managers::MainSystem::GameManager::Instance().ShowAchievements();
    }, false);
}

void ScreenMenu::CheckSingIn() {
    // A service manager that is not awake counts as signed out, so the button then offers the
    // connection.
    const bool signedIn = GameServices::GameServiceManager::IsAwake() && GameServices::GameServiceManager::Instance().IsAutheticated();
    if (Engine::Label* title = _titleButtonConnect.Get())
        title->SetText(QTools::QLocalizationManager::Instance().GetLocalText(signedIn ? keyGPG : keyConnect));
    if (Engine::Label* icon = _singInServiceButtonIcon.Get()) icon->SetIcon(signedIn ? _leadBoardSprite : _connectGpgSprite);
}

void ScreenMenu::OnShow() {
    // Cleared on each show, or BackButton would keep refusing requests after an earlier
    // HideAnimation.
    _isHiding = false;
    CheckSingIn();
    AfterRealSeconds(ShowAfterOnShowSec, [this] { ShowAnimation(); });
}

// Showing and hiding scale the same two panels. Without this stop, a menu hidden while it is still
// opening would have two tweens pulling one panel towards 1 and 0.
void ScreenMenu::StopPanelTweens() {
    for (Engine::RectTransform* panel : {_logoPanel.Get(), _levelTextPanel.Get()})
        if (panel) Tweens::Kill(panel);
}

void ScreenMenu::ShowAnimation() {
    // Input opens as the animation starts, not when it ends, so the buttons can be pressed while
    // they move in.
    SetBlocked(false);
    StopPanelTweens();
    // The level panel follows the logo.
    const Engine::Handle<Engine::RectTransform> level = _levelTextPanel;
    const float showLevelSec = _timeShowLevel;
    const auto showLevel = [level, showLevelSec] {
        if (level) Tweens::DoScale(*level.Get(), 1.0f, showLevelSec).SetEase(Engine::Ease::OutBack);
    };
    if (Engine::RectTransform* logo = _logoPanel.Get()) Tweens::DoScale(*logo, 1.0f, _timeShowLogo).OnComplete(showLevel);
    else showLevel();
    if (AnimationObject* start = _startButtonAnimationObject.Get()) start->ShowObject();
    if (AnimationObject* portrait = _avatarPortraitAnimation.Get()) portrait->ShowObject();
    StartPulse();
    // The main buttons come in after the logo and the start button have begun to move; each handle
    // is checked again when the delay is over.
    AfterRealSeconds(MainButtonsDelaySec, [this] {
        for (const auto& animation : _mainButtonAnimationObjects)
            if (animation) animation->ShowObject();
    });
}

// The reverse of ShowAnimation. The flag and the blocker are set first, so neither the back button
// nor a press can act on a menu that is leaving.
void ScreenMenu::HideAnimation(std::function<void()> onEndAnimation) {
    _isHiding = true;
    SetBlocked(true);
    StopPanelTweens();
    for (const auto& animation : _mainButtonAnimationObjects)
        if (animation) animation->HideObject();
    if (Engine::RectTransform* logo = _logoPanel.Get())
        Tweens::DoScale(*logo, 0.0f, _timeHideLogo).SetEase(Engine::Ease::InBack).SetUpdate(true);
    if (Engine::RectTransform* level = _levelTextPanel.Get())
        Tweens::DoScale(*level, 0.0f, _timeHideLevel).SetEase(Engine::Ease::InBack).SetUpdate(true);
    if (AnimationObject* start = _startButtonAnimationObject.Get()) start->HideObject();
    if (AnimationObject* portrait = _avatarPortraitAnimation.Get()) portrait->HideObject();
    StopPulse();
    // Without a callback nobody waits for the end, so no timer is started.
    if (!onEndAnimation) return;
    // The flow may hide the menu before the delay is over.
    AfterRealSecondsEvenIfHidden(HideEndDelaySec, std::move(onEndAnimation));
}

// Brings the menu to its hidden state in one step, without tweens and without a callback. Running
// tweens are stopped before the scales are set, since they would otherwise move the panels away
// from zero again.
void ScreenMenu::HideForceAnimation() {
    SetBlocked(true);
    StopPanelTweens();
    for (const auto& animation : _mainButtonAnimationObjects)
        if (animation) animation->HideObjectForce();
    if (AnimationObject* start = _startButtonAnimationObject.Get()) start->HideObjectForce();
    if (AnimationObject* portrait = _avatarPortraitAnimation.Get()) portrait->HideObjectForce();
    for (Engine::RectTransform* panel : {_logoPanel.Get(), _levelTextPanel.Get()})
        if (panel) panel->SetLocalScale(Engine::Vector3(0.0f));
    StopPulse();
}

void ScreenMenu::StartPulse() {
    Engine::RectTransform* pulse = _playPulse.Get();
    if (!pulse) return;
    Tweens::Kill(pulse);
    // The loop swings between the starting scale and the target. Restarted at 1.03 without this
    // reset, the button would pulse only between 1.03 and 1.06.
    pulse->SetLocalScale(Engine::Vector3(1.0f));
    // Loops without end until StopPulse. The delay lets the start button finish its entrance first
    // and is zero when that animation is absent.
    Tweens::DoScale(*pulse, PulseScale, PulseHalfPeriodSec)
        .SetEase(Engine::Ease::InOutSine)
        .SetLoops(-1, Engine::LoopType::Yoyo)
        .SetDelay(_startButtonAnimationObject ? _startButtonAnimationObject->ShowState().MoveDuration() : 0.0f);
}

void ScreenMenu::StopPulse() {
    Engine::RectTransform* pulse = _playPulse.Get();
    if (!pulse) return;
    // The endless loop does not stop by itself, and it can be cut at any point, so the scale goes
    // back to 1 afterwards.
    Tweens::Kill(pulse);
    pulse->SetLocalScale(Engine::Vector3(1.0f));
}

void ScreenMenu::BackButton() {
    // On its way out the menu takes no back request. On its way in it does: its blocker stays up
    // until the show animation starts, a quarter of a second after the menu shows.
    if (!IsShowed() || _isHiding) return;
    // Further back presses are ignored while a prompt is still being created, so fast presses do
    // not open several.
    if (Engine::Runtime::Current().Routines().IsRunning(_exitPromptRoutine)) return;
    _exitPromptRoutine = StartRoutine(OpenExitPrompt());
}

// Creates the exit prompt and shows it once it is ready. The menu itself stays as it is meanwhile.
Engine::Task<void> ScreenMenu::OpenExitPrompt() {
    if (!GUIController::IsAwake()) {
        Engine::Log::Warning("ScreenMenu: no screen controller in this scene; the exit prompt cannot open");
        co_return;
    }
    MainScreen::ScreenMessageExit* prompt =
        co_await GUIController::Instance().CreateScreen<MainScreen::ScreenMessageExit>("ScreenMessageExit");
    if (!prompt) co_return;  // the controller logged why
    // Creating the prompt can take several frames, in which the controller may go away, so it is
    // checked a second time.
    if (GUIController::IsAwake()) GUIController::Instance().ShowScreen(*prompt, false);
}

}  // namespace Common::BaseLogic::UISystem::MenuScreen

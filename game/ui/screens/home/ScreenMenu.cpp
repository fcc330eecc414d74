#include "game/ui/screens/home/ScreenMenu.h"

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tweens.h"
#include "game/localization/QLocalizationManager.h"
#include "game/ui/framework/GUIController.h"
#include "game/ui/framework/ScreenBinder.h"
#include "game/ui/screens/home/NoAdsButton.h"
#include "game/ui/screens/home/ScreenMessageExit.h"
#include "game/util/StringParser.h"

namespace Common::BaseLogic::UISystem::MenuScreen {

namespace Tweens = Engine::Tweens;

namespace {
constexpr float PulseScale = 1.06f;
constexpr float PulseHalfPeriodSec = 0.7f;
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
    binder.Bind("_dailyQuestButton", _dailyQuestButton);
    binder.BindOptional("_singInServiceButton", _singInServiceButton);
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
    binder.BindOptional("_playPulse", _playPulse);

    // The main buttons are the animated children of one node, in order.
    _mainButtonAnimationObjects.clear();
    Engine::Handle<Engine::GameObject> group;
    if (binder.Bind("_mainButtonAnimationObjects", group))
        for (size_t i = 0; i < group->ChildCount(); ++i)
            if (auto* animation = group->Child(i)->GetComponent<AnimationObject>()) _mainButtonAnimationObjects.emplace_back(animation);

    // The menu is created with its panels closed; ShowAnimation opens them.
    BindButtons();
    for (Engine::RectTransform* panel : {_logoPanel.Get(), _levelTextPanel.Get()})
        if (panel) panel->SetLocalScale(Engine::Vector3(0.0f));
}

void ScreenMenu::BindButtons() {
    _buttons.Clear();
    _buttons.Bind(*this, _playButton.Get(), &ScreenMenu::OnPlayGame);
    _buttons.Bind(*this, _shopButton.Get(), &ScreenMenu::OnOpenShop);
    _buttons.Bind(*this, _openFreeModeButton.Get(), &ScreenMenu::OnOpenFreeMode);
    _buttons.Bind(*this, _openArcadeModeButton.Get(), &ScreenMenu::OnOpenArcadeMode);
    _buttons.Bind(*this, _openBattleModeButton.Get(), &ScreenMenu::OnOpenBattleMode);
    _buttons.Bind(*this, _openTicketsButton.Get(), &ScreenMenu::OnOpenTickets);
    _buttons.Bind(*this, _dailyQuestButton.Get(), &ScreenMenu::OnUnwiredButton);
    _buttons.Bind(*this, _singInServiceButton.Get(), &ScreenMenu::OnUnwiredButton);
    _buttons.Bind(*this, _buyNoAdsButton.Get(), &ScreenMenu::OnBuyNoAds);
    if (_buyNoAdsButton && !_buyNoAdsButton->Owner().GetComponent<NoAdsButton>()) _buyNoAdsButton->Owner().AddComponent<NoAdsButton>();
}

void ScreenMenu::OnBuyNoAds() {
    PlayClick();
    NoAdsButton::BuyNoAds();
}

// The daily quests and the games service answer once those services are wired to the menu; until then their buttons give the click feedback only.
void ScreenMenu::OnUnwiredButton() { PlayClick(); }

void ScreenMenu::Init(int32_t levelId, int32_t maxTickets) {
    static_cast<void>(maxTickets);  // for the tickets display of Battle mode
    if (Engine::Label* text = _levelText.Get())
        text->SetText(StringParser::FormatFirstArgument(QTools::QLocalizationManager::Instance().GetLocalText(_keyLevelText), levelId));
}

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
    return blocker && blocker->Owner().ActiveSelf();
}

void ScreenMenu::SetBlocked(bool blocked) {
    if (Engine::CanvasGroup* blocker = _blockCanvasGroup.Get()) blocker->Owner().SetActive(blocked);
}

void ScreenMenu::OnPlayGame() {
    PlayClick();
    // Consumed by one press: a second press before the next InitAction starts nothing.
    std::function<void()> action = std::move(OnStartPlayAction);
    OnStartPlayAction = nullptr;
    if (action) action();
}

void ScreenMenu::OnOpenShop() { Raise(OnOpenShopAction); }
void ScreenMenu::OnOpenFreeMode() { Raise(OnOpenFreeModeAction); }
void ScreenMenu::OnOpenArcadeMode() { Raise(OnOpenArcadeModeAction); }
void ScreenMenu::OnOpenBattleMode() { Raise(OnOpenBattleModeAction); }
void ScreenMenu::OnOpenTickets() { Raise(OnOpenTicketAction); }

// A copy runs: the action may set new actions (InitAction) while it runs.
void ScreenMenu::Raise(std::function<void()> action) {
    PlayClick();
    if (action) action();
}

void ScreenMenu::OnShow() {
    _isHiding = false;
    AfterRealSeconds(ShowAfterOnShowSec, [this] { ShowAnimation(); });
}

void ScreenMenu::StopPanelTweens() {
    for (Engine::RectTransform* panel : {_logoPanel.Get(), _levelTextPanel.Get()})
        if (panel) Tweens::Kill(panel);
}

void ScreenMenu::ShowAnimation() {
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
    StartPulse();
    AfterRealSeconds(MainButtonsDelaySec, [this] {
        for (const auto& animation : _mainButtonAnimationObjects)
            if (animation) animation->ShowObject();
    });
}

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
    StopPulse();
    if (!onEndAnimation) return;
    // The flow may hide the menu before the delay is over.
    AfterRealSecondsEvenIfHidden(HideEndDelaySec, std::move(onEndAnimation));
}

void ScreenMenu::HideForceAnimation() {
    SetBlocked(true);
    StopPanelTweens();
    for (const auto& animation : _mainButtonAnimationObjects)
        if (animation) animation->HideObjectForce();
    if (AnimationObject* start = _startButtonAnimationObject.Get()) start->HideObjectForce();
    for (Engine::RectTransform* panel : {_logoPanel.Get(), _levelTextPanel.Get()})
        if (panel) panel->SetLocalScale(Engine::Vector3(0.0f));
    StopPulse();
}

void ScreenMenu::StartPulse() {
    Engine::RectTransform* pulse = _playPulse.Get();
    if (!pulse) return;
    Tweens::Kill(pulse);
    pulse->SetLocalScale(Engine::Vector3(1.0f));
    Tweens::DoScale(*pulse, PulseScale, PulseHalfPeriodSec)
        .SetEase(Engine::Ease::InOutSine)
        .SetLoops(-1, Engine::LoopType::Yoyo)
        .SetDelay(_startButtonAnimationObject ? _startButtonAnimationObject->ShowState().MoveDuration() : 0.0f);
}

void ScreenMenu::StopPulse() {
    Engine::RectTransform* pulse = _playPulse.Get();
    if (!pulse) return;
    Tweens::Kill(pulse);
    pulse->SetLocalScale(Engine::Vector3(1.0f));
}

void ScreenMenu::BackButton() {
    // On its way out the menu takes no back request. On its way in it does: its blocker stays up
    // until the show animation starts, a quarter of a second after the menu shows.
    if (!IsShowed() || _isHiding) return;
    if (Engine::Runtime::Current().Routines().IsRunning(_exitPromptRoutine)) return;
    _exitPromptRoutine = StartRoutine(OpenExitPrompt());
}

Engine::Task<void> ScreenMenu::OpenExitPrompt() {
    if (!GUIController::IsAwake()) {
        Engine::Log::Warning("ScreenMenu: no screen controller in this scene; the exit prompt cannot open");
        co_return;
    }
    MainScreen::ScreenMessageExit* prompt =
        co_await GUIController::Instance().CreateScreen<MainScreen::ScreenMessageExit>("ScreenMessageExit");
    if (!prompt) co_return;  // the controller logged why
    if (GUIController::IsAwake()) GUIController::Instance().ShowScreen(*prompt, false);
}

}  // namespace Common::BaseLogic::UISystem::MenuScreen

/*
 * Plays a timed opponent search from start to level load. BindTemplate fills the handles and puts
 * the animated objects in their hidden state, Init supplies the names, the wait and the load
 * callback, and OnShow starts the one coroutine that does the rest. SearchRoutine moves through
 * the stages by timed waits and calls ShowFound midway to swap the title. Init has to run before
 * the show, because the coroutine reads the wait and the callback as it goes. Parts are reached
 * through null-checked handles, so an absent one only skips its own step.
 */
#include "game/ui/screens/home/ScreenFoundBot.h"

#include "engine/core/Runtime.h"
#include "engine/tween/Tweens.h"
#include "game/ui/framework/CanvasGroupFade.h"
#include "game/localization/QLocalizationManager.h"
#include "game/ui/framework/ScreenBinder.h"
#include "platform/sound/ISoundService.h"

namespace Common::BaseLogic::UISystem::MainScreen {

namespace {
std::string Localized(const std::string& key) { return QTools::QLocalizationManager::Instance().GetLocalText(key); }
}  // namespace

void ScreenFoundBot::BindTemplate(ScreenBinder& binder) {
    GUIScreen::BindTemplate(binder);
    binder.Bind("_titleText", _titleText);
    binder.Value("_keyTitleFounding", _keyTitleFounding);
    binder.Value("_keyTitleFound", _keyTitleFound);
    binder.Bind("_titleCanvasGroup", _titleCanvasGroup);
    binder.Bind("_playerText", _playerText);
    binder.Bind("_botText", _botText);
    binder.Bind("_playerFoundAppearObject", _playerFoundAppearObject);
    binder.Bind("_botFoundAppearObject", _botFoundAppearObject);
    binder.Bind("_botNameAppearObject", _botNameAppearObject);
    binder.Value("_foundAudioClip", _foundAudioClip);
    if (Engine::Label* title = _titleText.Get()) title->SetText(Localized(_keyTitleFounding));
    // The name waits out of sight (and out of play) until the opponent is found.
    if (AnimationObject* name = _botNameAppearObject.Get()) {
        name->HideObjectForce();
        name->Owner().SetActive(false);
    }
    if (AnimationObject* found = _botFoundAppearObject.Get()) found->HideObjectForce();
    if (AnimationObject* player = _playerFoundAppearObject.Get()) player->HideObjectForce();
}

void ScreenFoundBot::Init(const std::string& namePlayer, const std::string& nameBot, float waitTime, std::function<void()> onLoadLevelAction) {
    if (Engine::Label* player = _playerText.Get()) player->SetText(namePlayer);
    if (Engine::Label* bot = _botText.Get()) bot->SetText(Localized(nameBot));
    // A negative wait counts as none: -1 becomes 0, and the fixed pauses alone still take 0.5 +
    // 0.5 + 1.0 = 2 seconds.
    _waitTime = waitTime > 0.0f ? waitTime : 0.0f;
    OnLoadLevelAction = std::move(onLoadLevelAction);
}

void ScreenFoundBot::OnShow() {
    // One search per screen: shown again while it runs, it neither restarts nor loads twice.
    if (Engine::Runtime::Current().Routines().IsRunning(_searchRoutine) || _isLoading) return;
    // The handle is kept so that the next OnShow can tell whether this search is still running.
    _searchRoutine = StartRoutine(SearchRoutine());
}

// With a wait of 2 seconds, the opponent is found at 2.5, the name appears at 3.0 and the level
// loads at 4.0.
Engine::Task<void> ScreenFoundBot::SearchRoutine() {
    if (AnimationObject* player = _playerFoundAppearObject.Get()) player->ShowObject();
    if (AnimationObject* found = _botFoundAppearObject.Get()) found->ShowObject();
    co_await Engine::Seconds(FirstWaitSec);
    co_await Engine::Seconds(_waitTime);
    ShowFound();
    co_await Engine::Seconds(NameWaitSec);
    if (AnimationObject* name = _botNameAppearObject.Get()) {
        name->Owner().SetActive(true);
        name->ShowObject();
    }
    co_await Engine::Seconds(LoadWaitSec);
    // Set before the callback runs and not cleared afterwards, so a show during or after the load
    // cannot start a second search.
    _isLoading = true;
    if (OnLoadLevelAction) OnLoadLevelAction();
}

void ScreenFoundBot::ShowFound() {
    _isFound = true;
    Platform::ISoundService::Current().PlaySound(_foundAudioClip);
    if (Engine::CanvasGroup* group = _titleCanvasGroup.Get()) {
        // The fade ends later, when the screen may already be gone, so its callback holds a handle
        // and checks it instead of using this.
        const Engine::Handle<ScreenFoundBot> self(this);
        GameScreen::GUIElements::CanvasGroupFade::To(*group, 0.0f, TitleFadeSec).OnComplete([self] {
            if (!self) return;
            if (Engine::Label* title = self->_titleText.Get()) title->SetText(Localized(self->_keyTitleFound));
            if (Engine::CanvasGroup* g = self->_titleCanvasGroup.Get()) GameScreen::GUIElements::CanvasGroupFade::To(*g, 1.0f, TitleFadeSec);
        });
    } else if (Engine::Label* title = _titleText.Get()) {
        // With no canvas group there is nothing to fade, so the text changes at once.
        title->SetText(Localized(_keyTitleFound));
    }
    if (AnimationObject* found = _botFoundAppearObject.Get()) found->HideObject();
}

}  // namespace Common::BaseLogic::UISystem::MainScreen

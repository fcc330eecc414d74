/*
 * Runs a one-time offer of extra seconds that ends in one of two callbacks. Init arms both, the
 * get button goes through a rewarded video to OnGetTime, and the close button and device back go
 * through OnClose to OnSkipped. Whichever path finishes first empties both callbacks, which turns
 * the other into a no-op. _isWaitingVideo holds off both buttons while a video is undecided.
 */
#include "game/ui/screens/arcade/PopupEndTime.h"

#include "game/localization/QLocalizationManager.h"
#include "game/services/RewardedVideo.h"
#include "game/ui/framework/ScreenBinder.h"
#include "game/util/ToastMessage.h"
#include "platform/sound/ISoundService.h"

namespace Common::BaseLogic::UISystem::GameScreen {

using Managers::AdsSystem::RewardedVideo;

void PopupEndTime::BindTemplate(ScreenBinder& binder) {
    GUIScreen::BindTemplate(binder);
    binder.Bind("_getTimeButton", _getTimeButton);
    Engine::Handle<Engine::Button> close;
    binder.Bind("_closeButton", close);
    _closeButton.Set(close.Get());
    binder.Bind("_addTimeText", _addTimeText);
    binder.Value("_showAudioClip", _showAudioClip);
    binder.Value("_rebornClickAudioClip", _rebornClickAudioClip);
    _buttons.Clear();
    _buttons.Bind(*this, _getTimeButton.Get(), &PopupEndTime::OnGetTimeAds);
    _buttons.Bind(*this, _closeButton.Get(), &PopupEndTime::OnClose);
    _closeButton.Hide();
}

void PopupEndTime::Init(int32_t countAddTime, std::function<void()> onGetTimeAction, std::function<void()> onCloseAction) {
    if (Engine::Label* text = _addTimeText.Get()) text->SetText("+" + std::to_string(countAddTime));
    OnGetTimeAction = std::move(onGetTimeAction);
    OnCloseAction = std::move(onCloseAction);
    _isWaitingVideo = false;
    if (Engine::Button* get = _getTimeButton.Get()) get->SetInteractable(true);
}

void PopupEndTime::OnGetTimeAds() {
    PlayClick();
    if (_isWaitingVideo || !OnGetTimeAction) return;
    _isWaitingVideo = true;
    // The video may answer after the popup is gone, so the callbacks hold a handle and test it
    // instead of capturing this.
    const Engine::Handle<PopupEndTime> self(this);
    auto notWatched = [self](const char* key) {
        // The key is captured as a bare pointer, so it has to outlive the video; the string
        // literals passed below do.
        return [self, key] {
            if (!self) return;
            self->_isWaitingVideo = false;
            ToastMessage::ShowCustom(QTools::QLocalizationManager::Instance().GetLocalText(key));
        };
    };
    RewardedVideo::Show(
        [self] {
            if (!self) return;
            self->_isWaitingVideo = false;
            self->OnGetTime();
        },
        notWatched("video_failed"), notWatched("video_skipped"));
}

void PopupEndTime::EndOffer() {
    // Stops a pending reveal, so that the close button does not pop in after the choice is made.
    StopRoutine(_revealRoutine);
    if (Engine::Button* get = _getTimeButton.Get()) get->SetInteractable(false);
}

void PopupEndTime::OnGetTime() {
    // Moved to a local and cleared before the call, so a repeated call finds nothing and a
    // callback that runs Init again keeps the new actions. The explicit nullptr is needed because
    // a moved-from std::function has an unspecified value.
    const std::function<void()> get = std::move(OnGetTimeAction);
    OnGetTimeAction = nullptr;
    if (!get) return;
    OnCloseAction = nullptr;  // the offer is taken: closing refuses nothing any more
    EndOffer();
    if (!_rebornClickAudioClip.empty()) Platform::ISoundService::Current().PlaySound(_rebornClickAudioClip);
    get();
}

void PopupEndTime::OnClose() {
    PlayClick();
    // While a video decides, the offer stays: its answer comes first.
    if (_isWaitingVideo) return;
    OnSkipped();
}

void PopupEndTime::OnSkipped() {
    const std::function<void()> close = std::move(OnCloseAction);
    OnCloseAction = nullptr;
    if (!close) return;
    OnGetTimeAction = nullptr;
    EndOffer();
    close();
}

void PopupEndTime::BackButton() { OnClose(); }

void PopupEndTime::OnShow() {
    if (!_showAudioClip.empty()) Platform::ISoundService::Current().PlaySound(_showAudioClip);
    // A second OnShow restarts the one-second wait rather than leaving two reveals running.
    StopRoutine(_revealRoutine);
    _revealRoutine = StartRoutine(_closeButton.Reveal());
}

void PopupEndTime::OnHide() {
    StopRoutine(_revealRoutine);
    _closeButton.Hide();
}

std::string PopupEndTime::AddTimeText() const { return _addTimeText ? _addTimeText->Text() : std::string(); }

}  // namespace Common::BaseLogic::UISystem::GameScreen

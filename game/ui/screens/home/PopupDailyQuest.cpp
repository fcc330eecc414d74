/*
 * Shows the daily quests, their rewards and the avatar progress, and passes button presses on to
 * callbacks. BindTemplate collects the widgets and must come before Init, which stores the
 * callbacks, fills the rows and then announces the popup as a listener. From then on the
 * IDailyQuestUI methods refresh single parts of the display. The video buttons go through
 * ShowVideo, whose pending flag also holds back the plain collect. The avatar count is fetched
 * through a callback and cached for both the display and the avatar button.
 */
#include "game/ui/screens/home/PopupDailyQuest.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/ads/AdmobController.h"
#include "game/localization/QLocalizationManager.h"
#include "game/services/RewardedVideo.h"
#include "game/ui/framework/ScreenBinder.h"
#include "game/util/ShortNumberText.h"
#include "game/util/ToastMessage.h"
#include "platform/sound/ISoundService.h"

namespace Common::BaseLogic::UISystem::GameScreen {

namespace {

using GameLogic::DailyQuestSystem::DailyQuestTypeEnum;
using Managers::AdsSystem::RewardedVideo;

// TimerText returns a reference, so it needs a string that outlives the call when the label is
// missing.
const std::string EmptyText;
// Finished quests needed for one avatar: it is the full length of the slider and the threshold for
// the avatar button.
constexpr int32_t QuestsPerAvatar = 3;

std::string Localized(const std::string& key) { return QTools::QLocalizationManager::Instance().GetLocalText(key); }

// Every "{n}" of `format` replaced by args[n]; other braces stay as written, so a damaged text
// shows as it is rather than failing.
std::string FormatArguments(const std::string& format, const std::vector<std::string>& args) {
    std::string out;
    for (size_t i = 0; i < format.size(); ++i) {
        // A placeholder is exactly three characters with one digit, and that digit must have an
        // argument. With one argument, "{0} left" has its "{0}" replaced, while "{1}" is copied as
        // written.
        if (format[i] == '{' && i + 2 < format.size() && format[i + 2] == '}' && format[i + 1] >= '0' &&
            static_cast<size_t>(format[i + 1] - '0') < args.size()) {
            out += args[static_cast<size_t>(format[i + 1] - '0')];
            // Skips the digit and the closing brace; the loop's own increment passes the opening
            // one. Inserted text is not scanned again.
            i += 2;
        } else {
            out += format[i];
        }
    }
    return out;
}

void SetShown(Engine::Button* button, bool shown) {
    // Optional buttons may be absent and arrive here as null.
    if (button) button->Owner().SetActive(shown);
}

}  // namespace

void PopupDailyQuest::BindTemplate(ScreenBinder& binder) {
    GUIPopup::BindTemplate(binder);
    binder.Bind("_questTimerText", _questTimerText);
    binder.Bind("_mainPanel", _mainPanel);
    binder.BindOptional("_getAvatarButton", _getAvatarButton);
    binder.Bind("_unlockSlider", _unlockSlider);
    // The slider needs its fill node set before UpdateAvatarInfo gives it a value.
    if (Engine::Slider* slider = _unlockSlider.Get())
        if (Engine::GameObject* fill = slider->Owner().FindDeep("fill")) slider->SetFillRect(fill);
    binder.BindOptional("_updateQuestButton", _updateQuestButton);
    binder.Bind("_getRewardButton", _getRewardButton);
    binder.Bind("_getTripleRewardButton", _getTripleRewardButton);
    binder.Bind("_closeButton", _closeButton);
    binder.Bind("_rewardText", _rewardText);
    binder.Bind("_tripleRewardText", _tripleRewardText);
    binder.BindOptional("_backAnimationObject", _backAnimationObject);
    binder.BindOptional("_rewardHint", _rewardHint);
    binder.Value("_hexCodeCounter", _hexCodeCounter);
    binder.Value("_keyTimeMessage", _keyTimeMessage);
    binder.Value("_keyCounter_1", _keyCounter_1);
    binder.Value("_keyCounter_234", _keyCounter_234);
    binder.Value("_keyCounterOther", _keyCounterOther);
    binder.Value("_getCoinClickAudioClip", _getCoinClickAudioClip);

    // The markers toward the avatar and the quest rows are the children of one node each, in
    // order: row i shows the quest of slot i.
    _unlockTransforms.clear();
    Engine::Handle<Engine::GameObject> markers;
    if (binder.Bind("_unlockTransforms", markers))
        for (size_t i = 0; i < markers->ChildCount(); ++i) _unlockTransforms.emplace_back(markers->Child(i));
    _questElements.clear();
    Engine::Handle<Engine::GameObject> rows;
    if (binder.Bind("_questElements", rows))
        for (size_t i = 0; i < rows->ChildCount(); ++i) {
            Engine::GameObject* row = rows->Child(i);
            auto* element = row->GetComponent<QuestElementUI>();
            // A template row may be a plain node; the component is added and then finds its own
            // parts.
            if (!element) element = &row->AddComponent<QuestElementUI>();
            element->BindParts();
            _questElements.emplace_back(element);
        }
    // Read after the binder may have changed the key, and localized once here instead of at each
    // timer update.
    _timeMessageString = Localized(_keyTimeMessage);
    // Comes after the button handles are bound, because it reads them.
    BindButtons();
}

void PopupDailyQuest::BindButtons() {
    _buttons.Clear();
    _buttons.Bind(*this, _updateQuestButton.Get(), &PopupDailyQuest::OnUpdateQuest);
    _buttons.Bind(*this, _getRewardButton.Get(), &PopupDailyQuest::OnGetReward);
    _buttons.Bind(*this, _getTripleRewardButton.Get(), &PopupDailyQuest::OnGetAdsReward);
    _buttons.Bind(*this, _getAvatarButton.Get(), &PopupDailyQuest::OnGetAvatarButton);
    _buttons.Bind(*this, _closeButton.Get(), &PopupDailyQuest::OnClose);
}

void PopupDailyQuest::Init(const DailyQuestInformationConfig& dailyQuestInformationConfig, const std::vector<DailyQuest>& dailyQuests,
                           int64_t baseReward, int64_t multiReward, bool canUnlockSpecialReward, Actions actions) {
    // The configuration goes first because the quest titles below are looked up in it, and the
    // callbacks follow because OnCanUnlockSpecialReward already asks for the avatar count.
    _dailyQuestInformationConfig = dailyQuestInformationConfig;
    OnCloseAction = std::move(actions.onCloseAction);
    OnUnlockAvatar = std::move(actions.onUnlockAvatar);
    OnGetRewardAction = std::move(actions.onGetRewardAction);
    OnUpdateQuestAction = std::move(actions.onUpdateQuestAction);
    OnChangeDailyQuestUiListener = std::move(actions.onChangeDailyQuestUiListener);
    OnGetCountToUnlockAvatarFunc = std::move(actions.onGetCountToUnlockAvatarFunc);
    OnShowNewSkinAction = std::move(actions.onShowNewSkinAction);
    for (const DailyQuest& quest : dailyQuests) OnSetInformation(quest);
    OnCompleteQuest(baseReward, multiReward);
    OnCanUnlockSpecialReward(canUnlockSpecialReward);
    // Announced last, so the listener gets a popup that is already filled.
    if (OnChangeDailyQuestUiListener) OnChangeDailyQuestUiListener(this, true);
}

void PopupDailyQuest::OnScreenDestroy() {
    // Pairs with the true sent by Init; the receiver was given a raw pointer that must not be used
    // after this.
    if (OnChangeDailyQuestUiListener) OnChangeDailyQuestUiListener(this, false);
}

PopupDailyQuest::QuestElementUI* PopupDailyQuest::Row(int32_t id) const {
    // The negative check comes before the cast, which would turn -1 into a huge index. Quests with
    // an id outside the rows are ignored by the callers.
    if (id < 0 || static_cast<size_t>(id) >= _questElements.size()) return nullptr;
    return _questElements[static_cast<size_t>(id)].Get();
}

const std::string& PopupDailyQuest::CounterKey(int32_t count) const {
    if (count == 1) return _keyCounter_1;
    // Works on the whole number, not its last digit: 3 takes this key, while 0, 5 and 22 take the
    // other one.
    if (count >= 2 && count <= 4) return _keyCounter_234;
    return _keyCounterOther;
}

std::string PopupDailyQuest::QuestTitle(DailyQuestTypeEnum type, int32_t count) const {
    const auto* information = _dailyQuestInformationConfig.Find(type);
    // A type without configuration gets an empty title.
    if (!information) return {};
    const std::string coloured = "<color=" + _hexCodeCounter + ">" + std::to_string(count) + "</color>";
    // With the format "Win {0} {2}" and a count of 3, the result is "Win", the coloured 3 and the
    // text of _keyCounter_234.
    return FormatArguments(Localized(information->KeyTitleString()), {coloured, std::string(), Localized(CounterKey(count))});
}

void PopupDailyQuest::OnSetInformation(const DailyQuest& dailyQuest) {
    // Sets up the whole row including its title, whereas OnUpdateInformation passes on the quest
    // alone and builds no new title.
    if (QuestElementUI* row = Row(dailyQuest.ID())) row->Init(dailyQuest, QuestTitle(dailyQuest.DailyQuestType(), dailyQuest.NeedProgress()));
}

void PopupDailyQuest::OnUpdateInformation(const DailyQuest& dailyQuest) {
    if (QuestElementUI* row = Row(dailyQuest.ID())) row->UpdateInformation(dailyQuest);
}

void PopupDailyQuest::OnCompleteQuest(int64_t baseReward, int64_t multiReward) {
    if (Engine::Label* text = _rewardText.Get()) text->SetText(ShortNumberText::Format(baseReward));
    if (Engine::Label* text = _tripleRewardText.Get()) text->SetText(ShortNumberText::Format(multiReward));
    SetRewardButtons(baseReward, multiReward);
}

void PopupDailyQuest::SetRewardButtons(int64_t baseReward, int64_t multiReward) {
    SetShown(_getRewardButton.Get(), baseReward > 0);
    SetShown(_getTripleRewardButton.Get(), multiReward > 0);
    // The hint shows only when both amounts are zero or less: 50 and 0 show the plain button and
    // no hint, 0 and 0 show just the hint.
    if (Engine::GameObject* hint = _rewardHint.Get()) hint->SetActive(baseReward <= 0 && multiReward <= 0);
}

// The count passed in is ignored; UpdateAvatarInfo fetches the current one itself.
void PopupDailyQuest::OnCompleteCountQuest(int32_t) { UpdateAvatarInfo(); }

void PopupDailyQuest::OnClaimReward() {
    // Zeros hide both collect buttons and bring up the hint. The reward labels keep their old text
    // until the next OnCompleteQuest.
    SetRewardButtons(0, 0);
    UpdateAvatarInfo();
}

void PopupDailyQuest::OnUpdateTimer(const std::string& timerText) {
    // Kept while hidden (a short text: no allocation), written out when shown: an idle frame of
    // the menu allocates nothing.
    if (timerText == _timerText) return;
    _timerText = timerText;
    if (IsShowed()) ShowTimer();
}

void PopupDailyQuest::ShowTimer() {
    // An empty text means no countdown has arrived yet, and the label then keeps what it shows.
    if (Engine::Label* text = _questTimerText.Get(); text && !_timerText.empty()) text->SetText(FormatArguments(_timeMessageString, {_timerText}));
}

const std::string& PopupDailyQuest::TimerText() const {
    const Engine::Label* text = _questTimerText.Get();
    return text ? text->Text() : EmptyText;
}

void PopupDailyQuest::OnCanUnlockSpecialReward(bool isCan) {
    if (Engine::GameObject* panel = _mainPanel.Get()) panel->SetActive(isCan);
    // Set before UpdateAvatarInfo, which uses it to decide whether the avatar button appears.
    _isAllUnlockAvatar = !isCan;
    UpdateAvatarInfo();
}

void PopupDailyQuest::OnUnlockSpecialReward(AvatarVariantType reward) {
    // Returns before the background is hidden, so without a listener the popup stays as it is.
    if (!OnShowNewSkinAction) return;
    if (AnimationObject* back = _backAnimationObject.Get()) back->HideObject();
    OnShowNewSkinAction(reward);
}

void PopupDailyQuest::UpdateAvatarInfo() {
    // Without the callback the count is 0: no markers, an empty slider and no avatar button.
    _countToUnlockAvatar = OnGetCountToUnlockAvatarFunc ? OnGetCountToUnlockAvatarFunc() : 0;
    for (size_t i = 0; i < _unlockTransforms.size(); ++i)
        if (Engine::GameObject* marker = _unlockTransforms[i].Get()) marker->SetActive(static_cast<int32_t>(i) < _countToUnlockAvatar);
    // A count of 2 lights markers 0 and 1 and sets the slider to about 0.67; 4 would give 1.33 and
    // is capped at 1. Set without notifying, since this is display and not user input.
    if (Engine::Slider* slider = _unlockSlider.Get())
        slider->SetValueWithoutNotify(std::min(1.0f, static_cast<float>(_countToUnlockAvatar) / static_cast<float>(QuestsPerAvatar)));
    SetShown(_getAvatarButton.Get(), !_isAllUnlockAvatar && _countToUnlockAvatar >= QuestsPerAvatar);
}

void PopupDailyQuest::PlayCoin() const {
    if (!_getCoinClickAudioClip.empty()) Platform::ISoundService::Current().PlaySound(_getCoinClickAudioClip);
}

// Runs onFinished after a video watched to the end. The three outcomes all clear the pending flag,
// and a request made while it is set is dropped.
void PopupDailyQuest::ShowVideo(void (PopupDailyQuest::*onFinished)()) {
    if (_isVideoPending) return;
    // Set before Show: if an outcome were reported during that call, setting the flag afterwards
    // would leave it on and block the buttons.
    _isVideoPending = true;
    // The popup may be destroyed while the video runs, so the callbacks hold a handle and test it.
    const Engine::Handle<PopupDailyQuest> self(this);
    RewardedVideo::Show(
        [self, onFinished] {
            if (!self) return;
            // Cleared before the handler, so whatever the handler triggers already sees the video
            // as over.
            self->OnVideoEnded();
            (self.Get()->*onFinished)();
        },
        [self] {
            if (self) self->OnVideoEnded();
            // Needs nothing from the popup, so the toast shows even when the popup is gone.
            ToastMessage::ShowCustom(Localized("video_failed"));
        },
        [self] {
            if (self) self->OnVideoEnded();
            ToastMessage::ShowCustom(Localized("video_skipped"));
        });
}

void PopupDailyQuest::OnUpdateQuest() {
    PlayClick();
    ShowVideo(&PopupDailyQuest::OnVideoUpdate);
}

void PopupDailyQuest::OnVideoUpdate() {
    if (OnUpdateQuestAction) OnUpdateQuestAction();
}

void PopupDailyQuest::OnGetReward() {
    // The video collect is running: its end pays these quests.
    if (_isVideoPending) return;
    PlayCoin();
    // False asks for the plain reward; OnVideoReward passes true for the multiplied one.
    if (OnGetRewardAction) OnGetRewardAction(false);
}

void PopupDailyQuest::OnGetAdsReward() {
    PlayClick();
    ShowVideo(&PopupDailyQuest::OnVideoReward);
}

void PopupDailyQuest::OnVideoReward() {
    PlayCoin();
    if (OnGetRewardAction) OnGetRewardAction(true);
}

void PopupDailyQuest::OnGetAvatarButton() {
    PlayClick();
    // Repeats the condition that shows the button, using the cached count, so a call at any other
    // time unlocks nothing.
    if (!_isAllUnlockAvatar && _countToUnlockAvatar >= QuestsPerAvatar && OnUnlockAvatar) OnUnlockAvatar();
}

void PopupDailyQuest::OnClose() {
    PlayClick();
    if (AnimationObject* back = _backAnimationObject.Get()) back->HideObject();
    // The owner may tear the popup down in this callback, so the code after it touches no members.
    if (OnCloseAction) OnCloseAction();
    if (Ads::AdmobController* ads = Ads::AdmobController::Instance()) ads->ShowInterstitial(Ads::InterstitialType::Interstitial);
}

void PopupDailyQuest::OnShow() {
    GUIPopup::OnShow();
    // Timer texts received while hidden were only stored, so the latest one is written to the
    // label now.
    ShowTimer();
    if (AnimationObject* back = _backAnimationObject.Get()) back->ShowObject();
}

}  // namespace Common::BaseLogic::UISystem::GameScreen

#include "game/ui/screens/arcade/ScreenWinArcadeMode.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/localization/QLocalizationManager.h"
#include "game/services/RewardedVideo.h"
#include "game/ui/framework/CanvasGroupFade.h"
#include "game/ui/framework/ScreenBinder.h"
#include "game/util/ShortNumberText.h"
#include "game/util/StringParser.h"
#include "game/util/ToastMessage.h"
#include "platform/sound/ISoundService.h"

namespace Common::BaseLogic::UISystem::GameScreen {

using Managers::AdsSystem::RewardedVideo;

namespace {
std::string TextOf(const Engine::Handle<Engine::Label>& label) { return label ? label->Text() : std::string(); }
}  // namespace

void ScreenWinArcadeMode::BindTemplate(ScreenBinder& binder) {
    GUIScreen::BindTemplate(binder);
    binder.Bind("_addMoneyText", _addMoneyText);
    binder.Bind("_addMoneyBonusText", _addMoneyBonusText);
    binder.Bind("_nextLevelButton", _nextLevelButton);
    binder.Bind("_doubleRewardMoneyButton", _doubleRewardMoneyButton);
    binder.Bind("_bonusSlider", _bonusSlider);
    Engine::Handle<Engine::GameObject> handle;
    if (_bonusSlider && binder.BindOptional("bonusSliderHandle", handle)) _bonusSlider->SetHandleRect(handle.Get());
    binder.Bind("_newRecordText", _newRecordText);
    binder.Value("_newRecordKey", _newRecordKey);
    binder.Value("_valueTimeMoveSlider", _valueTimeMoveSlider);
    binder.Value("_showAudioClip", _showAudioClip);
    struct Group {
        const char* field;
        Engine::Handle<Engine::CanvasGroup>* group;
        const char* wait;
        float* waitSec;
        const char* show;
        float* showSec;
    };
    for (const Group& g : {Group{"_panelNewRecordCanvasGroup", &_panelNewRecordCanvasGroup, "_waitShowPanelNewRecordCanvasGroup",
                                 &_waitShowPanelNewRecordCanvasGroup, "_showPanelNewRecordCanvasGroup", &_showPanelNewRecordCanvasGroup},
                           Group{"_panelEarnedCanvasGroup", &_panelEarnedCanvasGroup, "_waitShowPanelEarnedCanvasGroup", &_waitShowPanelEarnedCanvasGroup,
                                 "_showPanelEarnedCanvasGroup", &_showPanelEarnedCanvasGroup},
                           Group{"_sliderCanvasGroup", &_sliderCanvasGroup, "_waitShowSliderCanvasGroup", &_waitShowSliderCanvasGroup,
                                 "_showSliderCanvasGroup", &_showSliderCanvasGroup},
                           Group{"_doubleRewardCanvasGroup", &_doubleRewardCanvasGroup, "_waitShowDoubleRewardCanvasGroup",
                                 &_waitShowDoubleRewardCanvasGroup, "_showDoubleRewardCanvasGroup", &_showDoubleRewardCanvasGroup},
                           Group{"_nextCanvasGroup", &_nextCanvasGroup, "_waitShowNextCanvasGroup", &_waitShowNextCanvasGroup, "_showNextCanvasGroup",
                                 &_showNextCanvasGroup}}) {
        binder.Bind(g.field, *g.group);
        binder.Value(g.wait, *g.waitSec);
        binder.Value(g.show, *g.showSec);
    }
    // "bonusPanelInfos": [{"titleText": "<Label node>", "boundVector2": [lower, upper], "multy": 2}, ...]
    nlohmann::json list;
    if (binder.Value("_bonusPanelInfos", list) && list.is_array()) {
        _bonusPanelInfos.clear();
        for (const nlohmann::json& entry : list) {
            const auto bounds = entry.is_object() ? entry.find("boundVector2") : entry.end();
            const auto multy = entry.is_object() ? entry.find("multy") : entry.end();
            if (bounds == entry.end() || !bounds->is_array() || bounds->size() != 2 || multy == entry.end() || !multy->is_number_integer() ||
                !(*bounds)[0].is_number() || !(*bounds)[1].is_number() || multy->get<int32_t>() < 1) {
                Engine::Log::Warning("Screen ScreenWinArcadeMode: a bonus band needs \"boundVector2\": [lower, upper] and \"multy\" >= 1; it is left out");
                continue;
            }
            BonusPanelInfo info;
            info.BoundVector2 = {(*bounds)[0].get<float>(), (*bounds)[1].get<float>()};
            info.multy = multy->get<int32_t>();
            if (auto title = entry.find("titleText"); title != entry.end() && title->is_string())
                if (Engine::GameObject* node = binder.Root().FindDeep(title->get<std::string>())) info.TitleText = node->GetComponent<Engine::Label>();
            if (Engine::Label* title = info.TitleText.Get()) title->SetText("x" + std::to_string(info.multy));
            _bonusPanelInfos.push_back(info);
        }
    }
    _buttons.Clear();
    _buttons.Bind(*this, _nextLevelButton.Get(), &ScreenWinArcadeMode::OnNextLevel);
    _buttons.Bind(*this, _doubleRewardMoneyButton.Get(), &ScreenWinArcadeMode::OnDoubleReward);
    ResetLook();
}

void ScreenWinArcadeMode::ResetLook() {
    for (Engine::CanvasGroup* group : {_panelNewRecordCanvasGroup.Get(), _panelEarnedCanvasGroup.Get(), _sliderCanvasGroup.Get(),
                                       _doubleRewardCanvasGroup.Get(), _nextCanvasGroup.Get()})
        if (group) {
            Engine::Tweens::Kill(group);
            group->SetAlpha(0.0f);
            group->Owner().SetActive(false);
        }
    _barTween.Kill();
    if (Engine::Slider* slider = _bonusSlider.Get()) slider->SetValueWithoutNotify(0.0f);
}

void ScreenWinArcadeMode::Init(int64_t reward, int32_t newRecord, std::function<void()> onShowAction, std::function<void()> onNextAction,
                               std::function<void(int64_t)> onAddScoreAction) {
    _reward = reward;
    _newRecord = newRecord;
    _isPaid = false;
    _isWaitingVideo = false;
    OnShowAction = std::move(onShowAction);
    OnNextAction = std::move(onNextAction);
    OnAddScoreAction = std::move(onAddScoreAction);
    if (Engine::Label* text = _addMoneyText.Get()) text->SetText(ShortNumberText::Format(reward));
    if (Engine::Label* text = _newRecordText.Get())
        text->SetText(StringParser::FormatFirstArgument(QTools::QLocalizationManager::Instance().GetLocalText(_newRecordKey), newRecord));
}

void ScreenWinArcadeMode::OnShow() {
    if (OnShowAction) OnShowAction();
    if (!_showAudioClip.empty()) Platform::ISoundService::Current().PlaySound(_showAudioClip);
    StopRoutine(_showRoutine);
    _showRoutine = StartRoutine(ShowRoutine());
}

void ScreenWinArcadeMode::OnHide() {
    StopRoutine(_showRoutine);
    _barTween.Kill();
}

void ScreenWinArcadeMode::Reveal(Engine::CanvasGroup* group, float durationSec) {
    if (!group) return;
    group->Owner().SetActive(true);
    GUIElements::CanvasGroupFade::To(*group, 1.0f, durationSec);
}

Engine::Task<void> ScreenWinArcadeMode::ShowRoutine() {
    co_await Engine::NextFrame();
    if (Engine::Slider* slider = _bonusSlider.Get()) {
        slider->SetValueWithoutNotify(0.0f);
        OnBarStep(0.0f);
    }
    co_await Engine::NextFrame();
    if (_newRecord != -1) {
        co_await Engine::RealSeconds(_waitShowPanelNewRecordCanvasGroup);
        Reveal(_panelNewRecordCanvasGroup.Get(), _showPanelNewRecordCanvasGroup);
    }
    co_await Engine::RealSeconds(_waitShowPanelEarnedCanvasGroup);
    Reveal(_panelEarnedCanvasGroup.Get(), _showPanelEarnedCanvasGroup);
    co_await Engine::RealSeconds(_waitShowSliderCanvasGroup);
    Reveal(_sliderCanvasGroup.Get(), _showSliderCanvasGroup);
    // The bar sweeps once its panel is up: a tween on an inactive slider would never start.
    StartBarSweep();
    co_await Engine::RealSeconds(_waitShowDoubleRewardCanvasGroup);
    Reveal(_doubleRewardCanvasGroup.Get(), _showDoubleRewardCanvasGroup);
    co_await Engine::RealSeconds(_waitShowNextCanvasGroup);
    Reveal(_nextCanvasGroup.Get(), _showNextCanvasGroup);
}

void ScreenWinArcadeMode::StartBarSweep() {
    Engine::Slider* slider = _bonusSlider.Get();
    if (!slider || _isPaid || _isWaitingVideo) return;
    const Engine::Handle<ScreenWinArcadeMode> self(this);
    _barTween = Engine::Tweens::DoValue(slider->Owner(), 0.0f, 1.0f, _valueTimeMoveSlider,
                                        [self](float value) {
                                            if (!self || !self->_bonusSlider) return;
                                            self->_bonusSlider->SetValueWithoutNotify(value);
                                            self->OnBarStep(value);
                                        })
                    .SetEase(Engine::Ease::Linear)
                    .SetLoops(-1, Engine::LoopType::Yoyo)
                    .SetUpdate(true);
}

int32_t ScreenWinArcadeMode::MultiplierAt(float value, int32_t fallback) const {
    int32_t multiplier = fallback;
    for (const BonusPanelInfo& info : _bonusPanelInfos)
        if (info.Contains(value)) multiplier = info.multy;
    return multiplier;
}

int64_t ScreenWinArcadeMode::RewardTimes(int32_t multiplier) const {
    if (_reward > 0 && multiplier > 0 && _reward > std::numeric_limits<int64_t>::max() / multiplier) return std::numeric_limits<int64_t>::max();
    return _reward * multiplier;
}

void ScreenWinArcadeMode::OnBarStep(float value) {
    if (Engine::Label* text = _addMoneyBonusText.Get()) text->SetText("+ " + ShortNumberText::Format(RewardTimes(MultiplierAt(value, 1))));
}

void ScreenWinArcadeMode::Pay(int64_t amount) {
    if (_isPaid) return;
    _isPaid = true;
    _barTween.Pause();
    if (OnAddScoreAction) OnAddScoreAction(amount);
}

void ScreenWinArcadeMode::OnNextLevel() {
    PlayClick();
    if (_isPaid || _isWaitingVideo) return;
    Pay(_reward);
    if (OnNextAction) OnNextAction();
}

void ScreenWinArcadeMode::BackButton() { OnNextLevel(); }

void ScreenWinArcadeMode::OnDoubleReward() {
    PlayClick();
    if (_isPaid || _isWaitingVideo) return;
    _barTween.Pause();
    const float value = _bonusSlider ? _bonusSlider->Value() : 0.0f;
    OnBarStep(value);
    const int32_t multiplier = MultiplierAt(value, VideoFallbackMultiplier);
    _isWaitingVideo = true;
    const Engine::Handle<ScreenWinArcadeMode> self(this);
    RewardedVideo::Show(
        [self, multiplier] {
            if (self) self->OnVideoSuccess(multiplier);
        },
        [self] {
            if (self) self->OnVideoNotWatched("video_failed");
        },
        [self] {
            if (self) self->OnVideoNotWatched("video_skipped");
        });
}

void ScreenWinArcadeMode::OnVideoSuccess(int32_t multiplier) {
    _isWaitingVideo = false;
    if (_isPaid) return;
    Pay(RewardTimes(multiplier));
    AfterRealSecondsEvenIfHidden(NextAfterVideoSec, [this] {
        if (OnNextAction) OnNextAction();
    });
}

void ScreenWinArcadeMode::OnVideoNotWatched(const char* toastKey) {
    _isWaitingVideo = false;
    ToastMessage::ShowCustom(QTools::QLocalizationManager::Instance().GetLocalText(toastKey));
    if (!_isPaid) _barTween.Play();
}

bool ScreenWinArcadeMode::IsNewRecordShown() const {
    const Engine::CanvasGroup* group = _panelNewRecordCanvasGroup.Get();
    return group && group->Owner().ActiveSelf();
}

std::string ScreenWinArcadeMode::AddMoneyText() const { return TextOf(_addMoneyText); }
std::string ScreenWinArcadeMode::AddMoneyBonusText() const { return TextOf(_addMoneyBonusText); }
std::string ScreenWinArcadeMode::NewRecordText() const { return TextOf(_newRecordText); }

}  // namespace Common::BaseLogic::UISystem::GameScreen

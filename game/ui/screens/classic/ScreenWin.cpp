/*
 * Runs the reward screen of a won level, from binding its template to paying the player. Binding
 * fills the handles, timings and bonus zones; Init then supplies the reward and the callbacks;
 * OnShow starts a routine that sets the slider sweeping and fades the panels in one after another.
 * Each bar step goes through OnBarStep, which turns the slider value into a zone. Both buttons end
 * in Pay, next directly and the double reward after a rewarded video. _isPaid and _isWaitingVideo
 * gate both paths, and Init has to clear them before the screen can pay again.
 */
#include "game/ui/screens/classic/ScreenWin.h"

#include <limits>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiParticles.h"
#include "game/localization/QLocalizationManager.h"
#include "game/services/RewardedVideo.h"
#include "game/ui/framework/ScreenBinder.h"
#include "game/util/ToastMessage.h"
#include "platform/sound/ISoundService.h"

namespace Common::BaseLogic::UISystem::GameScreen {

namespace Tweens = Engine::Tweens;
using Common::BaseLogic::Managers::AdsSystem::RewardedVideo;

namespace {
// Off the zones the text shows the plain reward, while a video there pays by
// VideoFallbackMultiplier: with a reward of 100 the text stands for 100 and the video pays 200.
constexpr int32_t ShownFallbackMultiplier = 1;
constexpr float TitlePunchSec = 0.6f;

std::string MultiplierCaption(int32_t multiplier) { return "x" + std::to_string(multiplier); }

void ValidateZone(const BonusPanelInfo& info, size_t index) {
    const Engine::Vector2 b = info.BoundVector2;
    // Written as a negated "all hold" test so that a NaN bound, which fails every comparison, is
    // rejected too. Equal bounds pass, so a zone may be a single point.
    if (!(b.x >= 0.0f && b.x <= b.y && b.y <= 1.0f))
        throw std::logic_error("ScreenWin: bonus zone " + std::to_string(index) +
                               " needs bounds 0 <= lower <= upper <= 1 on the bar");
    if (info.multy < 1)
        throw std::logic_error("ScreenWin: bonus zone " + std::to_string(index) + " needs a multiplier of at least 1");
}
}  // namespace

void ScreenWin::BindTemplate(ScreenBinder& binder) {
    GUIScreen::BindTemplate(binder);
    binder.Bind("_addMoneyText", _addMoneyText);
    binder.Bind("_addMoneyBonusText", _addMoneyBonusText);
    binder.Bind("_nextLevelButton", _nextLevelButton);
    binder.Bind("_doubleRewardMoneyButton", _doubleRewardMoneyButton);
    binder.Bind("_bonusSlider", _bonusSlider);
    // The check runs only when the template supplied a value; the negated comparison turns away
    // NaN along with zero and negative lengths.
    if (binder.Value("_valueTimeMoveSlider", _valueTimeMoveSlider) && !(_valueTimeMoveSlider > 0.0f)) {
        // An endless back-and-forth needs a length.
        Engine::Log::Warning("Screen ScreenWin: valueTimeMoveSlider must be above 0 s; using " + std::to_string(DefaultMoveSliderSec) + " s");
        _valueTimeMoveSlider = DefaultMoveSliderSec;
    }
    binder.Bind("_panelEarnedCanvasGroup", _panelEarnedCanvasGroup);
    binder.Value("_waitShowPanelEarnedCanvasGroup", _waitShowPanelEarnedCanvasGroup);
    binder.Value("_showPanelEarnedCanvasGroup", _showPanelEarnedCanvasGroup);
    binder.Bind("_sliderCanvasGroup", _sliderCanvasGroup);
    binder.Value("_waitShowSliderCanvasGroup", _waitShowSliderCanvasGroup);
    binder.Value("_showSliderCanvasGroup", _showSliderCanvasGroup);
    binder.Bind("_doubleRewardCanvasGroup", _doubleRewardCanvasGroup);
    binder.Value("_waitShowDoubleRewardCanvasGroup", _waitShowDoubleRewardCanvasGroup);
    binder.Value("_showDoubleRewardCanvasGroup", _showDoubleRewardCanvasGroup);
    binder.Bind("_nextCanvasGroup", _nextCanvasGroup);
    binder.Value("_waitShowNextCanvasGroup", _waitShowNextCanvasGroup);
    binder.Value("_showNextCanvasGroup", _showNextCanvasGroup);
    binder.Value("_showAudioClip", _showAudioClip);
    binder.BindOptional("_titlePanel", _titlePanel);
    binder.Value("_titlePunch", _titlePunch);
    binder.Value("_activeZoneTitleScale", _activeZoneTitleScale);
    binder.Value("_confettiCount", _confettiCount);

    // Emptied first, so binding again doesn't list the same emitters twice and burst them double.
    _confettiParticles.clear();
    Engine::Handle<Engine::GameObject> confetti;
    if (binder.BindOptional("confetti", confetti)) {
        std::vector<Engine::UiParticles*> emitters;
        confetti->GetComponentsInChildren<Engine::UiParticles>(emitters, true);
        for (Engine::UiParticles* emitter : emitters) _confettiParticles.emplace_back(emitter);
    }

    if (Engine::Slider* slider = _bonusSlider.Get()) {
        // The bar is the game's to move: a finger must not be able to park it on the best zone.
        slider->SetInteractable(false);
        Engine::Handle<Engine::GameObject> handle;
        if (binder.BindOptional("bonusSliderHandle", handle)) slider->SetHandleRect(handle.Get());
    }
    // These come last because they work through the handles bound above: the zones read the
    // slider, the buttons need both button handles, and the reset hides the bound groups.
    BindBonusPanelInfos(binder);
    BindButtons();
    ResetLook();
}

// "bonusPanelInfos": [{"titleText": "<Label node>", "zone": "<node>", "boundVector2": [lower, upper],
// "multy": 2}, ...]. A zone node, when named, gets its bounds as its horizontal anchors on the bar,
// so the picture always matches what pays.
void ScreenWin::BindBonusPanelInfos(ScreenBinder& binder) {
    nlohmann::json list;
    if (!binder.Value("_bonusPanelInfos", list)) return;
    if (!list.is_array()) {
        Engine::Log::Warning("Screen ScreenWin: bonusPanelInfos is not a list; the bar has no zones");
        return;
    }
    std::vector<BonusPanelInfo> infos;
    for (size_t i = 0; i < list.size(); ++i) {
        const nlohmann::json& entry = list[i];
        // An entry that isn't an object gets end() for both lookups, so the test below rejects it
        // before anything is dereferenced.
        const auto bounds = entry.is_object() ? entry.find("boundVector2") : entry.end();
        const auto multy = entry.is_object() ? entry.find("multy") : entry.end();
        // The order matters: each test guards the next, so the bounds are indexed only once they
        // are known to be an array of two. An integer is required for "multy", so 2.5 is left out
        // rather than cut to 2.
        if (bounds == entry.end() || !bounds->is_array() || bounds->size() != 2 || !(*bounds)[0].is_number() ||
            !(*bounds)[1].is_number() || multy == entry.end() || !multy->is_number_integer()) {
            Engine::Log::Warning("Screen ScreenWin: bonus zone " + std::to_string(i) +
                                 " needs \"boundVector2\": [lower, upper] and an integer \"multy\"; it is left out");
            continue;
        }
        BonusPanelInfo info;
        info.BoundVector2 = {(*bounds)[0].get<float>(), (*bounds)[1].get<float>()};
        info.multy = multy->get<int32_t>();
        // Validated here as well as in SetBonusPanelInfos, so that one bad entry costs only
        // itself; there the exception would drop the whole list.
        try {
            ValidateZone(info, i);
        } catch (const std::logic_error& e) {
            Engine::Log::Warning(std::string("Screen ") + e.what() + "; it is left out");
            continue;
        }
        if (auto title = entry.find("titleText"); title != entry.end() && title->is_string())
            if (Engine::GameObject* node = binder.Root().FindDeep(title->get<std::string>()))
                info.TitleText = node->GetComponent<Engine::Label>();
        // Only the horizontal anchors change: bounds [0.4, 0.6] stretch the node from 40% to 60%
        // of its parent's width, and its vertical anchors stay as laid out.
        if (auto zone = entry.find("zone"); zone != entry.end() && zone->is_string())
            if (Engine::GameObject* node = binder.Root().FindDeep(zone->get<std::string>()))
                if (Engine::RectTransform* rect = node->GetRectTransform())
                    rect->SetAnchors({info.BoundVector2.x, rect->AnchorMin().y}, {info.BoundVector2.y, rect->AnchorMax().y});
        // Entries left out leave no gap, so a zone's index from here on is its place among the
        // kept ones, not in the template's list.
        infos.push_back(info);
    }
    SetBonusPanelInfos(std::move(infos));
}

void ScreenWin::SetBonusPanelInfos(std::vector<BonusPanelInfo> infos) {
    // All zones are checked before any is stored, so a throw leaves the previous zones and
    // captions untouched.
    for (size_t i = 0; i < infos.size(); ++i) ValidateZone(infos[i], i);
    _bonusPanelInfos = std::move(infos);
    for (const BonusPanelInfo& info : _bonusPanelInfos)
        if (Engine::Label* title = info.TitleText.Get()) title->SetText(MultiplierCaption(info.multy));
    // The same index may now mean another multiplier; without this reset OnBarStep would return
    // early and keep the old amount on screen.
    _shownZone = NothingShown;
    if (Engine::Slider* slider = _bonusSlider.Get()) OnBarStep(slider->Value());
}

void ScreenWin::BindButtons() {
    // Cleared first so that a second binding replaces the click handlers instead of adding to
    // them.
    _buttons.Clear();
    _buttons.Bind(*this, _nextLevelButton.Get(), &ScreenWin::OnNextLevel);
    _buttons.Bind(*this, _doubleRewardMoneyButton.Get(), &ScreenWin::OnDoubleReward);
}

void ScreenWin::ResetLook() {
    // The sweep must end before the slider goes back to 0 below, or its next step would overwrite
    // that value.
    _barTween.Kill();
    for (Engine::CanvasGroup* group : {_panelEarnedCanvasGroup.Get(), _sliderCanvasGroup.Get(), _doubleRewardCanvasGroup.Get(),
                                       _nextCanvasGroup.Get()})
        if (group) {
            // A fade still running would raise the alpha again after it is set to 0.
            Tweens::Kill(group);
            group->SetAlpha(0.0f);
            group->Owner().SetActive(false);
        }
    if (Engine::Slider* slider = _bonusSlider.Get()) slider->SetValueWithoutNotify(0.0f);
}

void ScreenWin::Init(int64_t reward, Actions actions) {
    _reward = reward;
    OnShowAction = std::move(actions.onShowAction);
    OnNextAction = std::move(actions.onNextAction);
    OnAddScoreAction = std::move(actions.onAddScoreAction);
    _isPaid = false;
    _isWaitingVideo = false;
    SetButtonsInteractable(true);
    if (Engine::Label* text = _addMoneyText.Get()) text->SetText(ShortNumberText::Format(reward));
    // Forces the bonus text to be rebuilt: the bar may stand on the same zone as before, but the
    // reward behind the amount has changed.
    _shownZone = NothingShown;
    if (Engine::Slider* slider = _bonusSlider.Get()) OnBarStep(slider->Value());
}

void ScreenWin::OnShow() {
    // Runs ahead of the reset and the routine, so what the flow changes here is in place before
    // the panels start to appear.
    if (OnShowAction) OnShowAction();
    ResetLook();
    // A second show would otherwise leave two routines fading the same panels in.
    Engine::Runtime::Current().Routines().Stop(_showRoutine);
    _showRoutine = StartRoutine(ShowRoutine());
    if (!_showAudioClip.empty()) Platform::ISoundService::Current().PlaySound(_showAudioClip);
    PlayConfetti();
    if (Engine::RectTransform* title = _titlePanel.Get(); title && _titlePunch > 0.0f) {
        // Ends an earlier punch first, so that two never work on the title's scale at once.
        Tweens::Kill(title, true);
        Tweens::DoPunchScale(*title, Engine::Vector3(_titlePunch), TitlePunchSec, 6, 0.5f).SetUpdate(true);
    }
}

// Real time throughout: the win screen opens while the game stands paused.
Engine::Task<void> ScreenWin::ShowRoutine() {
    // The bar starts a frame after the show and sweeps while its panel is still hidden; leading
    // panels then run to their end before the earned one. Each wait counts from the start of the
    // previous fade, not its end, so fades can overlap. With the default timings and no leading
    // panels, the earned panel starts at about 0 s, the slider at 0.1 s, the double reward at 0.3
    // s and next at 1.8 s.
    co_await Engine::NextFrame();
    StartBar();
    co_await Engine::NextFrame();
    co_await ShowLeadingPanels();
    // Holds negative waits from the template at zero.
    const auto wait = [](float seconds) { return Engine::RealSeconds(seconds > 0.0f ? seconds : 0.0); };
    if (_waitShowPanelEarnedCanvasGroup > 0.0f) co_await wait(_waitShowPanelEarnedCanvasGroup);
    FadeIn(_panelEarnedCanvasGroup.Get(), _showPanelEarnedCanvasGroup);
    co_await wait(_waitShowSliderCanvasGroup);
    FadeIn(_sliderCanvasGroup.Get(), _showSliderCanvasGroup);
    co_await wait(_waitShowDoubleRewardCanvasGroup);
    FadeIn(_doubleRewardCanvasGroup.Get(), _showDoubleRewardCanvasGroup);
    co_await wait(_waitShowNextCanvasGroup);
    FadeIn(_nextCanvasGroup.Get(), _showNextCanvasGroup);
}

void ScreenWin::FadeIn(Engine::CanvasGroup* group, float durationSec) {
    if (!group) return;
    // The group is the tween's target as well, which lets a later FadeIn or ResetLook find this
    // fade and end it.
    Tweens::Kill(group);
    group->Owner().SetActive(true);
    group->SetAlpha(0.0f);
    // The tween holds a handle rather than the raw pointer, so a group destroyed in mid-fade is
    // skipped instead of written to.
    const Engine::Handle<Engine::CanvasGroup> target(group);
    Tweens::To(
        group->Owner(), [target] { return target ? target->Alpha() : 1.0f; },
        [target](float alpha) {
            if (target) target->SetAlpha(alpha);
        },
        1.0f, durationSec)
        .SetTarget(group)
        .SetUpdate(true);
}

void ScreenWin::StopShowAndBar() {
    StopRoutine(_showRoutine);
    _barTween.Kill();
}

void ScreenWin::StartBar() {
    Engine::Slider* slider = _bonusSlider.Get();
    if (!slider) return;
    // Each start is a fresh sweep from the left end; ResumeBar is the way to go on from where the
    // bar stopped.
    _barTween.Kill();
    slider->SetValueWithoutNotify(0.0f);
    OnBarStep(0.0f);
    const Engine::Handle<ScreenWin> self(this);
    // Linear and endless, there and back: at the default 0.65 s one way, a round trip takes 1.3 s
    // and every stretch of the bar gets time in proportion to its width.
    _barTween = Tweens::To(
                    Owner(), [self] { return self && self->_bonusSlider ? self->_bonusSlider->Value() : 0.0f; },
                    [self](float value) {
                        if (!self || !self->_bonusSlider) return;
                        // The slider is moved without notifying its listeners, so OnBarStep has to
                        // be called by hand to keep the bonus text in step.
                        self->_bonusSlider->SetValueWithoutNotify(value);
                        self->OnBarStep(value);
                    },
                    1.0f, _valueTimeMoveSlider)
                    .SetEase(Engine::Ease::Linear)
                    .SetLoops(-1, Engine::LoopType::Yoyo)
                    .SetUpdate(true);
    // Stopped while the player decides on a video or the reward is taken.
    if (_isWaitingVideo || _isPaid) _barTween.Pause();
}

void ScreenWin::PauseBar() { _barTween.Pause(); }

void ScreenWin::ResumeBar() {
    // A paused tween goes on from its place. One that was killed meanwhile can't, so the bar
    // starts over, and only if the screen is still showing.
    if (_barTween.IsActive()) _barTween.Play();
    else if (IsShowed()) StartBar();
}

bool ScreenWin::IsBarMoving() const { return _barTween.IsPlaying(); }

int ScreenWin::ZoneAt(float value) const {
    int zone = -1;
    // Scans to the end without a break, so a later zone wins an overlap: with [0, 1] x2 followed
    // by [0.4, 0.6] x5, a value of 0.5 gives index 1 and pays x5.
    for (size_t i = 0; i < _bonusPanelInfos.size(); ++i)
        if (_bonusPanelInfos[i].Contains(value)) zone = static_cast<int>(i);
    return zone;
}

int32_t ScreenWin::MultiplierAt(float value, int32_t fallback) const {
    const int zone = ZoneAt(value);
    return zone < 0 ? fallback : _bonusPanelInfos[static_cast<size_t>(zone)].multy;
}

// Texts change only when the zone does, so a sweeping bar costs no text layout per frame.
void ScreenWin::OnBarStep(float value) {
    const int zone = ZoneAt(value);
    // NothingShown is -2, apart from the -1 for "no zone", so the first step after a reset gets
    // through even off the zones.
    if (zone == _shownZone) return;
    _shownZone = zone;
    const int32_t multiplier = zone < 0 ? ShownFallbackMultiplier : _bonusPanelInfos[static_cast<size_t>(zone)].multy;
    _multiBigNumber.SetValue(RewardTimes(multiplier));
    if (Engine::Label* text = _addMoneyBonusText.Get()) text->SetText("+ " + _multiBigNumber.ToString());
    // The caption of the zone that pays stands out.
    for (size_t i = 0; i < _bonusPanelInfos.size(); ++i)
        if (Engine::Label* title = _bonusPanelInfos[i].TitleText.Get())
            title->Owner().GetTransform().SetLocalScale(Engine::Vector3(static_cast<int>(i) == zone ? _activeZoneTitleScale : 1.0f));
}

int64_t ScreenWin::RewardTimes(int32_t multiplier) const {
    int64_t amount = 0;
    // On overflow the sign the product would have had picks the limit: a reward of 5e18 times 2
    // goes past the int64 range of about 9.22e18 and is held at the maximum.
    if (__builtin_mul_overflow(_reward, static_cast<int64_t>(multiplier), &amount))
        return (_reward < 0) != (multiplier < 0) ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
    return amount;
}

void ScreenWin::SetButtonsInteractable(bool interactable) {
    for (Engine::Button* button : {_nextLevelButton.Get(), _doubleRewardMoneyButton.Get()})
        if (button) button->SetInteractable(interactable);
}

void ScreenWin::PlayConfetti() {
    for (const auto& emitter : _confettiParticles)
        if (emitter && _confettiCount > 0) emitter->Burst(_confettiCount);
}

void ScreenWin::Pay(int64_t amount) {
    // Set before the callback runs, so a press or a back that arrives from inside it finds the
    // reward already taken.
    _isPaid = true;
    PauseBar();
    SetButtonsInteractable(false);
    if (OnAddScoreAction) OnAddScoreAction(amount);
}

void ScreenWin::OnNextLevel() {
    PlayClick();
    // One payment per level: after either payment, and while a video decides, next does nothing.
    if (_isPaid || _isWaitingVideo) return;
    // Paid before the move on, so the amount is handed over before the flow can leave this screen.
    Pay(_reward);
    if (OnNextAction) OnNextAction();
}

// Shares the click sound and the guards of next, so back can't be used to leave without the reward
// being paid.
void ScreenWin::BackButton() { OnNextLevel(); }

void ScreenWin::OnDoubleReward() {
    PlayClick();
    if (_isPaid || _isWaitingVideo) return;
    PauseBar();
    const float value = _bonusSlider ? _bonusSlider->Value() : 0.0f;
    OnBarStep(value);  // the bonus text shows the zone the bar stopped on
    // Fixed here and carried into the success callback, so what is paid doesn't depend on where
    // the bar stands once the video ends.
    const int32_t multiplier = MultiplierAt(value, VideoFallbackMultiplier);
    // Must be set before Show: a callback that ran at once would clear the flag, and setting it
    // afterwards would leave both buttons ignored.
    _isWaitingVideo = true;
    // The video's outcome may come after the screen is gone; the callbacks then do nothing.
    const Engine::Handle<ScreenWin> self(this);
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

void ScreenWin::OnVideoSuccess(int32_t multiplier) {
    _isWaitingVideo = false;
    if (_isPaid) return;
    // Pay disables both buttons, so nothing can be pressed during the short delay before the move
    // on.
    Pay(RewardTimes(multiplier));
    // The move on also happens when the flow hides this screen meanwhile.
    AfterRealSecondsEvenIfHidden(NextAfterVideoSec, [this] {
        if (OnNextAction) OnNextAction();
    });
}

void ScreenWin::OnVideoNotWatched(const char* toastKey) {
    // Cleared in either case, so next and the video button respond again; the bar sweeps on only
    // if the reward is still to be taken.
    _isWaitingVideo = false;
    ToastMessage::ShowCustom(QTools::QLocalizationManager::Instance().GetLocalText(toastKey));
    if (!_isPaid) ResumeBar();
}

}  // namespace Common::BaseLogic::UISystem::GameScreen

/*
 * Drives the level, timer and progress panels of an arcade screen. Bind collects the labels,
 * panels and durations and equips the progress viewer, so it comes before Init, which fills in the
 * texts and resets the progress. Opening and closing work purely on panel scale, 0 for closed and
 * 1 for open: ShowAnimation opens the panels one after another, HideAnimation shrinks them
 * together, and Close and ShowForce jump to the end state.
 */
#include "game/ui/screens/arcade/ArcadeLevelPanels.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "game/localization/QLocalizationManager.h"
#include "game/ui/framework/PartProgressUI.h"
#include "game/ui/framework/ScreenBinder.h"
#include "game/util/StringParser.h"

namespace Common::BaseLogic::UISystem::GameScreen {

namespace {

// Looks the key up in the current language and puts the number in the text's first placeholder.
std::string Localized(const std::string& key, int64_t number) {
    return StringParser::FormatFirstArgument(QTools::QLocalizationManager::Instance().GetLocalText(key), number);
}

std::string TextOf(const Engine::Handle<Engine::Label>& label) { return label ? label->Text() : std::string(); }

}  // namespace

// The two keys are stored before the binder sees the fields, so the caller's keys are the starting
// values.
void ArcadeLevelPanels::Bind(ScreenBinder& binder, std::string keyLevelText, std::string keyRecordText) {
    _keyLevelText = std::move(keyLevelText);
    _keyRecordText = std::move(keyRecordText);
    binder.Value("_keyLevelText", _keyLevelText);
    binder.Value("_keyRecordText", _keyRecordText);
    binder.Bind("_levelText", _levelText);
    binder.Bind("_recordText", _recordText);
    binder.Bind("_timerText", _timerText);
    binder.Bind("_levelTextPanel", _levelTextPanel);
    binder.Bind("_timerTextPanel", _timerTextPanel);
    binder.Bind("_progressPanel", _progressPanel);
    for (auto [field, value] : {std::pair{"_timeShowLevel", &_timeShowLevel}, {"_timeHideLevel", &_timeHideLevel}, {"_timeShowTimer", &_timeShowTimer},
                                {"_timeHideTimer", &_timeHideTimer}, {"_timeShowProgress", &_timeShowProgress}, {"_timeHideProgress", &_timeHideProgress}})
        binder.Value(field, *value);
    // A local handle is enough, since the slider is passed on to the progress viewer and not used
    // by this class again.
    Engine::Handle<Engine::Slider> slider;
    if (binder.Bind("progressSlider", slider)) {
        _progressViewer.SetProgressSlider(slider.Get());
        Engine::Handle<Engine::GameObject> fill;
        // The fill is looked up only once a slider is bound, because it is set on that slider.
        if (binder.BindOptional("progressFill", fill)) slider->SetFillRect(fill.Get());
    }
    Engine::Handle<Engine::GameObject> content;
    if (binder.Bind("progressContent", content)) _progressViewer.SetContent(content.Get());
    Engine::Handle<Engine::CanvasGroup> red;
    if (binder.BindOptional("progressRed", red)) _progressViewer.SetRedCanvasGroup(red.Get());
    _progressViewer.SetPartTemplate(GUIElements::PartProgressUI::MarkerPrefab(26.0f, {1.0f, 1.0f, 1.0f, 0.55f}, {1.0f, 0.84f, 0.25f, 1.0f}));
}

// Can be called again for a new level: the texts are overwritten and the progress returns to 0
// before the parts are set up. Labels that are not bound are skipped.
void ArcadeLevelPanels::Init(int32_t currentLevel, int32_t record, int32_t time, int32_t countPart) {
    if (Engine::Label* text = _levelText.Get()) text->SetText(Localized(_keyLevelText, currentLevel));
    // A record of 0 counts as no record and leaves the label empty, not showing a zero.
    if (Engine::Label* text = _recordText.Get()) text->SetText(record == 0 ? std::string() : Localized(_keyRecordText, record));
    SetTime(static_cast<float>(time));
    _progressViewer.Init(0.0f);
    _progressViewer.InitPart(countPart);
}

void ArcadeLevelPanels::SetTime(float seconds) {
    // Drops the fraction toward zero, so 59.9 shows as 59 and -0.5 as 0; the integer cast also
    // keeps to_string from printing decimals.
    if (Engine::Label* text = _timerText.Get()) text->SetText(std::to_string(static_cast<int64_t>(std::trunc(seconds))));
}

std::string ArcadeLevelPanels::LevelText() const { return TextOf(_levelText); }
std::string ArcadeLevelPanels::RecordText() const { return TextOf(_recordText); }
std::string ArcadeLevelPanels::TimerText() const { return TextOf(_timerText); }

void ArcadeLevelPanels::Close() {
    for (Engine::RectTransform* panel : {_levelTextPanel.Get(), _timerTextPanel.Get(), _progressPanel.Get()})
        if (panel) {
            // A tween still running would go on writing the scale and undo the value set next.
            Engine::Tweens::Kill(panel);
            panel->SetLocalScale(Engine::Vector3(0.0f));
        }
}

// Grows one panel to full size from its current scale, then runs the follow-up step. A null panel
// runs that step at once, so one absent panel does not hold up the rest of a chain.
void ArcadeLevelPanels::Open(Engine::RectTransform* panel, float durationSec, std::function<void()> then) {
    if (!panel) {
        if (then) then();
        return;
    }
    auto tween = Engine::Tweens::DoScale(*panel, 1.0f, durationSec).SetEase(Engine::Ease::OutBack).SetUpdate(true);
    if (then) tween.OnComplete(std::move(then));
}

// Opens level, then progress, then timer. All three are stopped up front because the later two get
// their own tween only when their turn comes, and a hide still running on them would last until
// then.
void ArcadeLevelPanels::ShowAnimation() {
    for (Engine::RectTransform* panel : {_levelTextPanel.Get(), _timerTextPanel.Get(), _progressPanel.Get()})
        if (panel) Engine::Tweens::Kill(panel);
    // The chain reaches the panels through handles: a screen torn down mid-way stops it.
    Open(_levelTextPanel.Get(), _timeShowLevel, [progress = _progressPanel, timer = _timerTextPanel, p = _timeShowProgress, t = _timeShowTimer] {
        // Get() is called when the previous step ends, so a panel destroyed by then arrives as
        // null. The durations are copied into the lambdas, which therefore never touch this
        // object.
        Open(progress.Get(), p, [timer, t] { Open(timer.Get(), t, {}); });
    });
}

void ArcadeLevelPanels::ShowForce() {
    for (Engine::RectTransform* panel : {_levelTextPanel.Get(), _timerTextPanel.Get(), _progressPanel.Get()})
        if (panel) {
            Engine::Tweens::Kill(panel);
            panel->SetLocalScale(Engine::Vector3(1.0f));
        }
}

// Unlike the opening, nothing waits here: the tweens start in the same call and each panel takes
// its own duration, so they may finish at different moments.
void ArcadeLevelPanels::HideAnimation() {
    struct Step {
        Engine::RectTransform* panel;
        float durationSec;
    };
    for (const Step& s : {Step{_levelTextPanel.Get(), _timeHideLevel}, Step{_timerTextPanel.Get(), _timeHideTimer}, Step{_progressPanel.Get(), _timeHideProgress}}) {
        if (!s.panel) continue;
        // Stopping the panel's opening tween first leaves a single tween on its scale, and the
        // shrink starts from whatever size it had reached.
        Engine::Tweens::Kill(s.panel);
        Engine::Tweens::DoScale(*s.panel, 0.0f, s.durationSec).SetEase(Engine::Ease::InBack).SetUpdate(true);
    }
}

}  // namespace Common::BaseLogic::UISystem::GameScreen

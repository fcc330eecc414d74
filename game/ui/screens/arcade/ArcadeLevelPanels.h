#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Label.h"
#include "game/ui/framework/ProgressViewer.h"

namespace Common::BaseLogic::UISystem {
class ScreenBinder;
}

namespace Common::BaseLogic::UISystem::GameScreen {

// The level facts the arcade menu and the arcade game screen both show, each on its own panel:
// the level and the record ("levelTextPanel": "levelText", "recordText"), the countdown
// ("timerTextPanel": "timerText") and the round segments ("progressPanel": a slider
// "progressSlider" with its segment markers under "progressContent"). Shown by scaling in
// (OutBack) one after the other, hidden by scaling out together on real time.
class ArcadeLevelPanels {
public:
    void Bind(ScreenBinder& binder, std::string keyLevelText, std::string keyRecordText);
    // Level and record captions (the record's is empty for 0), the time in whole seconds and
    // countPart empty round segments.
    void Init(int32_t currentLevel, int32_t record, int32_t time, int32_t countPart);
    void SetTime(float seconds);
    // All three panels at scale 0.
    void Close();
    // Level, then progress, then timer.
    void ShowAnimation();
    void ShowForce();
    void HideAnimation();
    void UpdateProgress() { _progressViewer.UpdateProgress(); }

    GUIElements::ProgressViewer& Progress() { return _progressViewer; }
    const GUIElements::ProgressViewer& Progress() const { return _progressViewer; }
    std::string LevelText() const;
    std::string RecordText() const;
    std::string TimerText() const;
    Engine::RectTransform* TimerTextPanel() const { return _timerTextPanel.Get(); }
    Engine::RectTransform* LevelTextPanel() const { return _levelTextPanel.Get(); }

private:
    static void Open(Engine::RectTransform* panel, float durationSec, std::function<void()> then);

    Engine::Handle<Engine::Label> _levelText;
    std::string _keyLevelText;
    Engine::Handle<Engine::Label> _recordText;
    std::string _keyRecordText;
    Engine::Handle<Engine::Label> _timerText;
    GUIElements::ProgressViewer _progressViewer;
    Engine::Handle<Engine::RectTransform> _levelTextPanel;
    float _timeShowLevel = 0.5f;
    float _timeHideLevel = 0.25f;
    Engine::Handle<Engine::RectTransform> _timerTextPanel;
    float _timeShowTimer = 0.25f;
    float _timeHideTimer = 0.25f;
    Engine::Handle<Engine::RectTransform> _progressPanel;
    float _timeShowProgress = 0.25f;
    float _timeHideProgress = 0.25f;
};

}  // namespace Common::BaseLogic::UISystem::GameScreen

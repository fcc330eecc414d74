#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/ui/framework/TimerViewer.h"
#include "game/ui/screens/GameScreenTypes.h"
#include "game/ui/screens/classic/GameModeScreen.h"

namespace Common::BaseLogic::UISystem::GameScreen {

// The Classic game screen around the board: the level number, the level score, a timer bar that
// stays empty (Classic levels have no time limit) and the menu button. On the very first level the
// device back does nothing, so a new player cannot leave the level by accident.
class ScreenGameDefaultMode : public GameModeScreen {
public:
    // Level caption = localized `_keyLevelText` with `idLevel`; score caption with 0; registers the
    // screen as a score listener; closes both panels (scale 0). With `isBlockBack` the menu button
    // is hidden too. Hands out its ShowAddScoreEffect (a no-op once the screen is gone).
    AddScoreEffect Init(Engine::Transform* targetTransform, int32_t idLevel, bool isBlockBack, GameScreenServices services,
                        std::function<void()> onMenuLoadAction);
    // The timer bar at 0; nothing feeds it afterwards.
    void InitTimer();
    // Opens the level panel, then the score panel.
    void ShowAnimation();
    // Blocks input and closes both panels on real time.
    void HideAnimation();

    // Menu button: click sound, then OnMenuLoadAction (once per Init).
    void OnMenu();
    void BackButton() override;
    void OnShow() override;
    void BindTemplate(ScreenBinder& binder) override;
    // The timer bar's display, then the joystick turning.
    void Update() override;

    // For checks.
    const std::string& LevelText() const;
    bool IsBlockBack() const { return _isBlockBack; }
    Engine::RectTransform* LevelTextPanel() const { return _levelTextPanel.Get(); }
    const GUIElements::TimerViewer& GetTimerViewer() const { return _timerViewer; }

protected:
    void OnMenuButton() override { OnMenu(); }

private:
    Engine::Handle<Engine::Label> _levelText;
    std::string _keyLevelText = "screen_game_classic_title_level";
    GUIElements::TimerViewer _timerViewer;
    Engine::Handle<Engine::RectTransform> _levelTextPanel;
    float _timeShowLevel = 0.25f;
    float _timeHideLevel = 0.25f;
    bool _isBlockBack = false;
};

}  // namespace Common::BaseLogic::UISystem::GameScreen

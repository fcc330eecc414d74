#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Task.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Label.h"
#include "game/core/IScoreListener.h"
#include "game/ui/framework/GUIScreen.h"
#include "game/ui/screens/ButtonBindings.h"
#include "game/ui/screens/GameScreenTypes.h"

namespace Common::BaseLogic::UISystem::GameScreen {

// What the Classic and Free game screens share: the score caption fed by the level score, the
// floating "+N" labels taken from the object pool, the input blocker, the menu button and the
// turning of the board with the joystick.
//
// Score listening: the screen registers itself through the registration callback it is given and
// unregisters through the same callback when it is destroyed, so the score never reaches a dead
// screen. The callback must stay callable as long as the screen lives. (A screen destroyed before
// it ever showed gets no destruction hook; the score's listener list drops such a dead screen by
// itself.)
class GameModeScreen : public GUIScreen, public Interface::IScoreListener {
public:
    // The floating label's place relative to the pressed bubble, canvas units (up and right).
    static constexpr float AddScoreOffsetX = 50.0f;
    static constexpr float AddScoreOffsetY = -50.0f;
    // Below this squared length the joystick counts as centred.
    static constexpr float MinMoveDirectionSqr = 1e-10f;

    void OnScoreChange(int64_t newScore, int64_t oldScore) override;
    // Shows "+scoreAdd" rising next to the world position (the pressed bubble), taken from the
    // pool and given back when its animation ends. Nothing shows without a pool, a main camera or
    // the label template (it loads with the screen's first show).
    void ShowAddScoreEffect(int64_t scoreAdd, Engine::Vector3 position);

    void BindTemplate(ScreenBinder& binder) override;
    // Joystick turning, see TurnByJoystick.
    void Update() override;

    PoolInstantiateFunc OnInstantiateFromPoolFunc;
    PoolDestroyAction OnDestroyFromPoolAction;
    ScoreListenerRegistration OnChangeScoreListener;
    std::function<void()> OnMenuLoadAction;
    // Called after every frame that turned the board.
    std::function<void()> OnRotateModelAction;

    // For checks and for the flows that drive the screen.
    Engine::Transform* TargetTransform() const { return _targetTransform.Get(); }
    const std::string& ScoreText() const;
    bool IsBlocked() const;
    Engine::RectTransform* ScoreTextPanel() const { return _scoreTextPanel.Get(); }
    Engine::Joystick* MoveJoystick() const { return _moveJoystick.Get(); }
    const Engine::Prefab& PanelAddScoreTemplate() const { return _panelAddScore; }
    // The floating label's template, normally loaded from the address configured as
    // "panelAddScore" when the screen first shows.
    void SetPanelAddScore(Engine::Prefab panelAddScore);
    bool IsLeaving() const { return _isLeaving; }
    Engine::Vector3 MoveDirection() const { return _moveDirection; }
    float RotX() const { return _rotX; }
    float RotY() const { return _rotY; }

protected:
    // Stores the common values, registers the screen as a score listener (a registration of an
    // earlier Init is dropped first) and shows a score of 0.
    void InitCommon(Engine::Transform* targetTransform, GameScreenServices services, std::function<void()> onMenuLoadAction);
    // ShowAddScoreEffect as a callback that does nothing once the screen is gone.
    AddScoreEffect AddScoreEffectCallback();
    // One frame of turning: reads the "Horizontal" and "Vertical" axes, mirrors them on the stick
    // and turns the board by a fixed number of degrees per frame about its forward axis (mostly
    // sideways push) or its right axis (mostly up or down push; a tie goes here).
    void TurnByJoystick();
    // The show animation: the screen takes input again; `first` opens, then `second` with a little
    // overshoot. The hide animation: input blocked, both close on real time (the game may be paused).
    // Either stops the panels' running tweens first; a missing panel is skipped.
    void OpenPanels(Engine::RectTransform* first, float firstSec, Engine::RectTransform* second, float secondSec);
    void ClosePanels(Engine::RectTransform* first, float firstSec, Engine::RectTransform* second, float secondSec);
    void SetScoreCaption(int64_t score);
    static std::string LocalizedWithNumber(const std::string& key, int64_t number);
    void SetBlocked(bool blocked);
    // The menu button's handler, bound by BindTemplate.
    virtual void OnMenuButton() = 0;
    void OnScreenDestroy() override;
    void Awake() override;

    Engine::Prefab _panelAddScore;
    std::string _panelAddScoreAddress;
    Engine::Handle<Engine::RectTransform> _contentTransform;
    Engine::Handle<Engine::Joystick> _moveJoystick;
    float _horizontalSpeed = 2.0f;
    float _verticalSpeed = 2.0f;
    Engine::Handle<Engine::Label> _scoreText;
    std::string _keyScore = "score_title";
    Engine::Handle<Engine::RectTransform> _scoreTextPanel;
    float _timeShowScore = 0.5f;
    float _timeHideScore = 0.5f;
    Engine::Handle<Engine::CanvasGroup> _blockCanvasGroup;
    Engine::Handle<Engine::Button> _menuButton;
    Engine::Handle<Engine::Transform> _targetTransform;
    float _moveDirectVertical = 0.0f;
    float _moveDirectHorizontal = 0.0f;
    float _rotX = 0.0f;
    float _rotY = 0.0f;
    Engine::Vector3 _moveDirection{0.0f};
    ButtonBindings _buttons;
    // Set from the start of the hide animation or a leave until the next show: the screen is on
    // its way out and takes no menu or back request.
    bool _isLeaving = false;

private:
    Engine::Task<void> LoadPanelAddScore();
    void RegisterAsListener(ScoreListenerRegistration registration);
    void UnregisterAsListener();
    bool _isListening = false;
};

}  // namespace Common::BaseLogic::UISystem::GameScreen

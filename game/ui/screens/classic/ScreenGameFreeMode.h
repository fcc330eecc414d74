#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "game/ui/framework/ApprovalGroupController.h"
#include "game/ui/screens/GameScreenTypes.h"
#include "game/ui/screens/classic/GameModeScreen.h"

namespace Common::BaseLogic::UISystem::GameScreen {

// The Free game screen around the board: the level score, the combo multiplier praise ("x3") and
// the joystick that turns the board. The menu button and the device back both leave after the
// hide animation; the leave runs once (the flow pays the Free score when it does).
class ScreenGameFreeMode : public GameModeScreen {
public:
    // Real time between the hide animation's start and OnMenuLoadAction.
    static constexpr double MenuDelaySec = 0.3;

    // What the screen hands out for the level score to call; each does nothing once the screen is gone.
    struct Effects {
        std::function<void(int32_t)> showMultiApproval;
        AddScoreEffect showAddScoreEffect;
    };

    // Stores the values, registers the screen as a score listener and shows a score of 0.
    Effects Init(Engine::Transform* targetTransform, GameScreenServices services, std::function<void()> onMenuLoadAction);
    // Opens the score panel, then the rotate panel.
    void ShowAnimation();
    // Blocks input and closes both panels on real time.
    void HideAnimation();
    void ShowMultiApproval(int32_t multi);

    // Menu button and device back: click sound, hide animation, MenuDelaySec later OnMenuLoadAction.
    void Menu();
    void BackButton() override;
    void OnShow() override;
    void BindTemplate(ScreenBinder& binder) override;

    // For checks.
    Engine::RectTransform* RotatePanel() const { return _rotatePanel.Get(); }
    GUIElements::ApprovalGroupController* ApprovalGroup() const { return _approvalGroupController.Get(); }

protected:
    void OnMenuButton() override { Menu(); }

private:
    Engine::Handle<GUIElements::ApprovalGroupController> _approvalGroupController;
    Engine::Handle<Engine::RectTransform> _rotatePanel;
    float _timeShowRotate = 0.25f;
    float _timeHideRotate = 0.25f;
};

}  // namespace Common::BaseLogic::UISystem::GameScreen

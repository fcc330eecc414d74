/*
 * Runs the screen around a Free game: it binds the rotate panel and the multiplier praise, hands
 * out callbacks for the score effects, and delays leaving until the panels have had time to close.
 * The panels are shut once, when the template is bound, and not again in Init. Both exits go
 * through Menu, which relies on the hide animation to mark the screen as leaving.
 */
#include "game/ui/screens/classic/ScreenGameFreeMode.h"

#include "engine/core/GameObject.h"
#include "game/ui/framework/ScreenBinder.h"

namespace Common::BaseLogic::UISystem::GameScreen {

void ScreenGameFreeMode::BindTemplate(ScreenBinder& binder) {
    GameModeScreen::BindTemplate(binder);
    binder.Bind("_approvalGroupController", _approvalGroupController);
    binder.Bind("_rotatePanel", _rotatePanel);
    binder.Value("_timeShowRotate", _timeShowRotate);
    binder.Value("_timeHideRotate", _timeHideRotate);
    // The screen is made with both panels closed; the show animation opens them.
    for (Engine::RectTransform* panel : {_scoreTextPanel.Get(), _rotatePanel.Get()})
        if (panel) panel->SetLocalScale(Engine::Vector3(0.0f));
}

ScreenGameFreeMode::Effects ScreenGameFreeMode::Init(Engine::Transform* targetTransform, GameScreenServices services,
                                                     std::function<void()> onMenuLoadAction) {
    InitCommon(targetTransform, std::move(services), std::move(onMenuLoadAction));
    // The callback may be kept longer than the screen lives, so it holds a handle and looks the
    // screen up on each call.
    const Engine::Handle<ScreenGameFreeMode> self(this);
    auto showMultiApproval = [self](int32_t multi) {
        if (ScreenGameFreeMode* screen = self.Get()) screen->ShowMultiApproval(multi);
    };
    return {showMultiApproval, AddScoreEffectCallback()};
}

void ScreenGameFreeMode::OnShow() { ShowAnimation(); }

// Here the score panel opens first and the rotate panel follows with the overshoot.
void ScreenGameFreeMode::ShowAnimation() { OpenPanels(_scoreTextPanel.Get(), _timeShowScore, _rotatePanel.Get(), _timeShowRotate); }

void ScreenGameFreeMode::HideAnimation() { ClosePanels(_scoreTextPanel.Get(), _timeHideScore, _rotatePanel.Get(), _timeHideRotate); }

void ScreenGameFreeMode::ShowMultiApproval(int32_t multi) {
    if (GUIElements::ApprovalGroupController* approval = _approvalGroupController.Get()) approval->ShowMultiApproval(multi);
}

void ScreenGameFreeMode::Menu() {
    // Leaving pays the Free score: one leave only, whichever route asks first (the top bar's back
    // also starts the hide animation).
    if (_isLeaving) return;
    PlayClick();
    // Starting the hide raises the leaving flag tested above, so a second press during the delay
    // stops there.
    HideAnimation();
    // The action is read when the delay ends, not at the press, so the one stored at that moment
    // is called.
    AfterRealSecondsEvenIfHidden(MenuDelaySec, [this] {
        if (OnMenuLoadAction) OnMenuLoadAction();
    });
}

// Unlike the Classic screen, the device back has no block here.
void ScreenGameFreeMode::BackButton() { Menu(); }

}  // namespace Common::BaseLogic::UISystem::GameScreen

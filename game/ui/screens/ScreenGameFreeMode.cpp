#include "game/ui/screens/ScreenGameFreeMode.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/ui/framework/GUIController.h"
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

void ScreenGameFreeMode::Init(Engine::Transform* targetTransform, PoolInstantiateFunc onInstantiateFromPoolFunc,
                              PoolDestroyAction onDestroyFromPoolAction, ScoreListenerRegistration onChangeScoreListener,
                              std::function<void(int32_t)>& onShowMultiApprovalAction,
                              std::function<void(int64_t, Engine::Vector3)>& onShowAddScoreEffect,
                              std::function<void()> onMenuLoadAction) {
    InitCommon(targetTransform, std::move(onInstantiateFromPoolFunc), std::move(onDestroyFromPoolAction),
               std::move(onChangeScoreListener), std::move(onMenuLoadAction));
    const Engine::Handle<ScreenGameFreeMode> self(this);
    onShowMultiApprovalAction = [self](int32_t multi) {
        if (self) self->ShowMultiApproval(multi);
    };
    onShowAddScoreEffect = [self](int64_t scoreAdd, Engine::Vector3 position) {
        if (self) self->ShowAddScoreEffect(scoreAdd, position);
    };
}

void ScreenGameFreeMode::OnShow() { ShowAnimation(); }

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
    HideAnimation();
    // The flow may hide the screen during the delay, so the call belongs to the screen controller's
    // object; a screen destroyed meanwhile never calls back.
    const Engine::GameObject& owner = GUIController::IsAwake() ? GUIController::Instance().Owner() : Owner();
    const Engine::Handle<ScreenGameFreeMode> self(this);
    Engine::Runtime::Current().Routines().DelayCall(owner, MenuDelaySec, [self] {
        if (self && self->OnMenuLoadAction) self->OnMenuLoadAction();
    });
}

void ScreenGameFreeMode::BackButton() { Menu(); }

}  // namespace Common::BaseLogic::UISystem::GameScreen

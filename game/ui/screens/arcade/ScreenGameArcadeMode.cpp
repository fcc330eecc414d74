/*
 * Drives the screen of a running arcade level. Init fills the panels, while InitAction stores the
 * callbacks and registers the progress viewer and this screen as listeners, which OnScreenDestroy
 * undoes through the same stored callbacks. Timer ticks then arrive in OnTimerChange, and Update
 * advances the progress panel each frame. Time penalties are drawn with a pooled effect whose
 * template is loaded on show unless one is already set.
 */
#include "game/ui/screens/arcade/ScreenGameArcadeMode.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Label.h"
#include "game/ui/framework/ScreenBinder.h"
#include "game/ui/framework/ScreenTemplateBuilder.h"
#include "game/ui/screens/CanvasPlacement.h"
#include "game/ui/screens/arcade/TimePenaltyEffect.h"

namespace Common::BaseLogic::UISystem::GameScreen {

namespace {
constexpr Engine::Color TimerColor{0.42f, 0.3f, 0.56f, 1.0f};
constexpr Engine::Color WarningColor{0.9f, 0.2f, 0.3f, 1.0f};
}  // namespace

void ScreenGameArcadeMode::BindTemplate(ScreenBinder& binder) {
    GUIScreen::BindTemplate(binder);
    _panels.Bind(binder, "screen_game_arcade_title_level", "screen_game_arcade_title_record");
    binder.Value("_timeMissEffect", _timeMissEffectAddress);
    binder.Bind("_timeMissContentTransform", _timeMissContentTransform);
    binder.Bind("_timeMissEndPoint", _timeMissEndPoint);
    binder.BindOptional("_timeMissEmptyPoint", _timeMissEmptyPoint);
    binder.BindOptional("_blockCanvasGroup", _blockCanvasGroup);
    binder.BindOptional("_menuButton", _menuButton);
    _buttons.Clear();
    _buttons.Bind(*this, _menuButton.Get(), &ScreenGameArcadeMode::OnBack);
    _panels.Close();
}

void ScreenGameArcadeMode::Init(int32_t currentLevel, int32_t record, int32_t time, int32_t countPart) {
    _panels.Init(currentLevel, record, time, countPart);
    // Brings the warning state in line with the new time: after a level that ended in the warning
    // colour, a start at 30 s turns the text back to TimerColor, while a start at 3 s warns at
    // once.
    OnTimerChange(static_cast<float>(time), static_cast<float>(time));
    _isInit = true;
}

void ScreenGameArcadeMode::InitAction(std::function<void()> onBackAction, ProgressRegistration onChangeProgressListenerAction,
                                      TimerRegistration onChangeTimeLevelListener, PoolInstantiateFunc onInstantiateFromPoolFunc,
                                      PoolDestroyAction onDestroyFromPoolAction) {
    OnBackAction = std::move(onBackAction);
    OnChangeProgressListenerAction = std::move(onChangeProgressListenerAction);
    OnChangeTimeLevelListener = std::move(onChangeTimeLevelListener);
    OnInstantiateFromPoolFunc = std::move(onInstantiateFromPoolFunc);
    OnDestroyFromPoolAction = std::move(onDestroyFromPoolAction);
    // Re-arms back after HideAnimation; the show methods do not, so a screen used again needs
    // InitAction first.
    _isLeaving = false;
    if (OnChangeProgressListenerAction) OnChangeProgressListenerAction(_panels.Progress().Init(0.0f), true);
    if (OnChangeTimeLevelListener) OnChangeTimeLevelListener(this, true);
}

void ScreenGameArcadeMode::OnScreenDestroy() {
    if (OnChangeProgressListenerAction) OnChangeProgressListenerAction(_panels.Progress().OnDestroyProgress(), false);
    if (OnChangeTimeLevelListener) OnChangeTimeLevelListener(this, false);
}

void ScreenGameArcadeMode::OnTimerChange(float time, float) {
    _panels.SetTime(time);
    const bool warning = time < WarningFromSec;
    // Ticks that do not cross the limit stop here, so the colour is set and the panel punched once
    // per crossing. From 5.0 to 4.9 the text turns to the warning colour with a punch; a rise from
    // 4.0 to 9.0 restores the colour without one.
    if (warning == _isWarning) return;
    _isWarning = warning;
    Engine::RectTransform* panel = _panels.TimerTextPanel();
    if (!panel) return;
    if (Engine::Label* text = panel->Owner().GetComponentInChildren<Engine::Label>()) text->SetColor(warning ? WarningColor : TimerColor);
    if (warning) Engine::Tweens::DoPunchScale(*panel, Engine::Vector3(0.2f), 0.4f).SetUpdate(true);
}

Engine::Vector2 ScreenGameArcadeMode::CanvasPointOf(const Engine::Handle<Engine::RectTransform>& point, Engine::Vector2 fallback) const {
    return point ? CanvasPlacement::CanvasPointOf(*point.Get()) : fallback;
}

void ScreenGameArcadeMode::OnTimeMissWithEffect(int32_t missTime, Engine::Vector3 startEffect, std::function<void()> onEndEffect) {
    if (!OnInstantiateFromPoolFunc || !OnDestroyFromPoolAction || !_timeMissEffect.IsValid()) return;
    // The start point has three sources: the projected world point if there is a main camera and
    // the projection succeeds, else _timeMissEmptyPoint, else the fixed point (360, 640).
    Engine::Vector2 start = CanvasPointOf(_timeMissEmptyPoint, {360.0f, 640.0f});
    if (const Engine::Camera* camera = Engine::Camera::Main(GetWorld())) {
        Engine::Vector3 canvasPoint;
        if (camera->WorldToCanvasPoint(startEffect, GetWorld().CanvasSize(), canvasPoint)) start = {canvasPoint.x, canvasPoint.y};
    }
    Engine::GameObject* effect =
        OnInstantiateFromPoolFunc(_timeMissEffect, Engine::Vector3(start, 0.0f), Engine::Quaternion(1, 0, 0, 0), Managers::PoolSystem::PoolType::Coin);
    if (!effect) return;
    effect->SetParent(_timeMissContentTransform ? &_timeMissContentTransform->Owner() : &Owner(), false);
    auto* penalty = effect->GetComponent<TimePenaltyEffect>();
    const Engine::Handle<Engine::GameObject> handle(effect);
    // Captures copies of the pool callback and the end action instead of this, so it still works
    // once the screen is gone. The handle guards against an effect destroyed in the meantime; the
    // end action runs either way.
    auto giveBack = [destroy = OnDestroyFromPoolAction, handle, end = std::move(onEndEffect)] {
        if (handle && destroy) destroy(handle.Get());
        if (end) end();
    };
    // An instance without the component cannot fly, so it goes straight back to the pool and the
    // end action runs at once. It is not counted in _penaltiesShown.
    if (!penalty) {
        giveBack();
        return;
    }
    ++_penaltiesShown;
    // Without an end point the target equals the start, so the penalty has no distance to cover.
    penalty->Init(missTime, start, CanvasPointOf(_timeMissEndPoint, start), giveBack);
}

void ScreenGameArcadeMode::Update() {
    if (_isInit) _panels.UpdateProgress();
}

void ScreenGameArcadeMode::OnShow() {
    if (!_timeMissEffect.IsValid() && !_timeMissEffectAddress.empty()) StartRoutine(LoadTimeMissEffect());
}

Engine::Task<void> ScreenGameArcadeMode::LoadTimeMissEffect() {
    Engine::Prefab loaded = co_await ScreenTemplateBuilder::LoadPrefab<TimePenaltyEffect>(Engine::Runtime::Current().Assets(), _timeMissEffectAddress);
    // Checked again after the load, because SetTimeMissEffect may have supplied a template while
    // it was pending; that one is kept.
    if (!_timeMissEffect.IsValid()) _timeMissEffect = loaded;
}

void ScreenGameArcadeMode::ShowForceAnimation() {
    if (Engine::CanvasGroup* block = _blockCanvasGroup.Get()) block->Owner().SetActive(false);
    _panels.ShowForce();
}

void ScreenGameArcadeMode::ShowAnimation() {
    if (Engine::CanvasGroup* block = _blockCanvasGroup.Get()) block->Owner().SetActive(false);
    _panels.ShowAnimation();
}

void ScreenGameArcadeMode::HideAnimation() {
    if (Engine::CanvasGroup* block = _blockCanvasGroup.Get()) block->Owner().SetActive(true);
    // From here on OnBack ignores presses, including the device's back, so the screen cannot be
    // left a second time while it closes.
    _isLeaving = true;
    _panels.HideAnimation();
}

void ScreenGameArcadeMode::OnBack() {
    if (_isLeaving) return;
    PlayClick();
    if (OnBackAction) OnBackAction();
}

void ScreenGameArcadeMode::BackButton() { OnBack(); }

}  // namespace Common::BaseLogic::UISystem::GameScreen

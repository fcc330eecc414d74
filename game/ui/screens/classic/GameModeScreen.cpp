/*
 * Common base for the game mode screens: a score caption, a joystick that turns the target model,
 * panels that open and close, and labels for points won. InitCommon supplies the target, the pool
 * functions and the score source, and registers the screen as a listener; OnScreenDestroy
 * unregisters it. Update reads the joystick each frame. Score labels need both the pool function
 * from InitCommon and the template, which is either loaded by Awake or set in code.
 */
#include "game/ui/screens/classic/GameModeScreen.h"

#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "game/localization/QLocalizationManager.h"
#include "game/ui/framework/ScreenBinder.h"
#include "game/ui/framework/ScreenTemplateBuilder.h"
#include "game/ui/screens/CanvasPlacement.h"
#include "game/ui/screens/classic/PanelAddScore.h"
#include "game/util/StringParser.h"

namespace Common::BaseLogic::UISystem::GameScreen {

namespace Tweens = Engine::Tweens;

namespace {
// ScoreText returns a reference, so the empty case needs a string that outlives the call.
const std::string EmptyText;
const Engine::Color LabelColor{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace

void GameModeScreen::BindTemplate(ScreenBinder& binder) {
    GUIScreen::BindTemplate(binder);
    binder.Value("_panelAddScore", _panelAddScoreAddress);
    binder.BindOptional("_contentTransform", _contentTransform);
    binder.BindOptional("_moveJoystick", _moveJoystick);
    binder.Value("_horizontalSpeed", _horizontalSpeed);
    binder.Value("_verticalSpeed", _verticalSpeed);
    binder.Bind("_scoreText", _scoreText);
    binder.Value("_keyScore", _keyScore);
    binder.Bind("_scoreTextPanel", _scoreTextPanel);
    binder.Value("_timeShowScore", _timeShowScore);
    binder.Value("_timeHideScore", _timeHideScore);
    binder.Bind("_blockCanvasGroup", _blockCanvasGroup);
    binder.BindOptional("_menuButton", _menuButton);
    _buttons.Clear();
    _buttons.Bind(*this, _menuButton.Get(), &GameModeScreen::OnMenuButton);
}

void GameModeScreen::Awake() {
    // The label template loads with the screen's first show; presses come later than that.
    if (!_panelAddScore.IsValid() && !_panelAddScoreAddress.empty()) StartRoutine(LoadPanelAddScore());
}

Engine::Task<void> GameModeScreen::LoadPanelAddScore() {
    Engine::Prefab loaded =
        co_await ScreenTemplateBuilder::LoadPrefab<PanelAddScore>(Engine::Runtime::Current().Assets(), _panelAddScoreAddress);
    // A template set in code meanwhile wins.
    if (!_panelAddScore.IsValid()) _panelAddScore = loaded;
}

void GameModeScreen::SetPanelAddScore(Engine::Prefab panelAddScore) { _panelAddScore = std::move(panelAddScore); }

// Can be called again for a new target or new services: the old registration is undone first. The
// caption is set to 0 last, so the screen starts from 0 whatever registering did to it.
void GameModeScreen::InitCommon(Engine::Transform* targetTransform, GameScreenServices services, std::function<void()> onMenuLoadAction) {
    _targetTransform = Engine::Handle<Engine::Transform>(targetTransform);
    OnInstantiateFromPoolFunc = std::move(services.instantiateFromPool);
    OnDestroyFromPoolAction = std::move(services.destroyFromPool);
    OnMenuLoadAction = std::move(onMenuLoadAction);
    _isLeaving = false;
    RegisterAsListener(std::move(services.changeScoreListener));
    SetScoreCaption(0);
}

// The returned function holds only a handle, so its owner may keep it longer than the screen
// lives; after that, calling it does nothing.
AddScoreEffect GameModeScreen::AddScoreEffectCallback() {
    const Engine::Handle<GameModeScreen> self(this);
    return [self](int64_t scoreAdd, Engine::Vector3 position) {
        if (GameModeScreen* screen = self.Get()) screen->ShowAddScoreEffect(scoreAdd, position);
    };
}

void GameModeScreen::RegisterAsListener(ScoreListenerRegistration registration) {
    // Has to come before the assignment, because taking the screen off the old source needs the
    // old callback.
    UnregisterAsListener();
    OnChangeScoreListener = std::move(registration);
    if (!OnChangeScoreListener) return;
    OnChangeScoreListener(this, true);
    _isListening = true;
}

void GameModeScreen::UnregisterAsListener() {
    // The flag pairs each registration with one removal, so a second call, such as from
    // OnScreenDestroy, does nothing.
    if (_isListening && OnChangeScoreListener) OnChangeScoreListener(this, false);
    _isListening = false;
}

void GameModeScreen::OnScreenDestroy() { UnregisterAsListener(); }

void GameModeScreen::OnScoreChange(int64_t newScore, int64_t oldScore) {
    static_cast<void>(oldScore);
    SetScoreCaption(newScore);
}

// The localized text is a pattern whose first argument is replaced by the score, so word order is
// left to each language.
void GameModeScreen::SetScoreCaption(int64_t score) {
    if (Engine::Label* text = _scoreText.Get())
        text->SetText(StringParser::FormatFirstArgument(QTools::QLocalizationManager::Instance().GetLocalText(_keyScore), score));
}

const std::string& GameModeScreen::ScoreText() const {
    const Engine::Label* text = _scoreText.Get();
    return text ? text->Text() : EmptyText;
}

std::string GameModeScreen::LocalizedWithNumber(const std::string& key, int64_t number) {
    return StringParser::FormatFirstArgument(QTools::QLocalizationManager::Instance().GetLocalText(key), number);
}

// A screen without a blocker reads as not blocked.
bool GameModeScreen::IsBlocked() const {
    const Engine::CanvasGroup* blocker = _blockCanvasGroup.Get();
    return blocker && blocker->Owner().ActiveSelf();
}

void GameModeScreen::SetBlocked(bool blocked) {
    if (Engine::CanvasGroup* blocker = _blockCanvasGroup.Get()) blocker->Owner().SetActive(blocked);
}

// Opens the panels one after the other: the second starts when the first has finished, or at once
// when there is no first. With 0.5 and 0.25 s the whole takes 0.75 s. Either panel may be null.
void GameModeScreen::OpenPanels(Engine::RectTransform* first, float firstSec, Engine::RectTransform* second, float secondSec) {
    _isLeaving = false;
    SetBlocked(false);
    for (Engine::RectTransform* panel : {first, second})
        if (panel) Tweens::Kill(panel);
    // A handle, since the second panel may be destroyed while the first is still growing.
    const Engine::Handle<Engine::RectTransform> then(second);
    auto openSecond = [then, secondSec] {
        if (then) Tweens::DoScale(*then.Get(), 1.0f, secondSec).SetEase(Engine::Ease::OutBack);
    };
    if (first) Tweens::DoScale(*first, 1.0f, firstSec).OnComplete(openSecond);
    else openSecond();
}

// Closes both panels at the same time, each over its own duration. Presses are blocked at once,
// and the block stays until OpenPanels lifts it.
void GameModeScreen::ClosePanels(Engine::RectTransform* first, float firstSec, Engine::RectTransform* second, float secondSec) {
    _isLeaving = true;
    SetBlocked(true);
    for (auto [panel, durationSec] : {std::pair{first, firstSec}, std::pair{second, secondSec}}) {
        if (!panel) continue;
        Tweens::Kill(panel);
        Tweens::DoScale(*panel, 0.0f, durationSec).SetEase(Engine::Ease::InBack).SetUpdate(true);
    }
}

void GameModeScreen::Update() { TurnByJoystick(); }

void GameModeScreen::TurnByJoystick() {
    const Engine::InputSystem& input = Engine::Runtime::Current().Input();
    _moveDirectVertical = input.GetAxis(Engine::Joystick::VerticalAxis);
    _moveDirectHorizontal = input.GetAxis(Engine::Joystick::HorizontalAxis);
    // Done before the early return below, so the drawn stick also follows the small pushes that
    // turn nothing, and goes back to the middle on release.
    if (Engine::Joystick* joystick = _moveJoystick.Get()) joystick->SetStickPosition(_moveDirectHorizontal, _moveDirectVertical);

    const Engine::Vector3 push(_moveDirectHorizontal, 0.0f, _moveDirectVertical);
    const Engine::Camera* camera = Engine::Camera::Main(GetWorld());
    // The push is turned into the camera's directions and flattened. Here the result only decides
    // whether the push is strong enough; the turn itself uses the raw axes. With a camera pitched
    // 60 degrees down, a vertical push of 0.2 counts as 0.1, so its square is 0.01.
    _moveDirection = camera ? camera->GetTransform().TransformDirection(push) : push;
    _moveDirection.y = 0.0f;

    Engine::Transform* target = _targetTransform.Get();
    if (!target || glm::dot(_moveDirection, _moveDirection) < MinMoveDirectionSqr) return;

    // Only the stronger axis turns the model, compared after the speeds are applied. A push of 0.6
    // across and 0.3 up with both speeds at 2 gives 1.2 and 0.6, so the model turns 1.2 degrees
    // about Z and not at all about X. A tie goes to X.
    _rotX = _moveDirectHorizontal * _horizontalSpeed;
    _rotY = _moveDirectVertical * _verticalSpeed;
    // Degrees per frame, not per second: the turn follows the finger's push frame by frame.
    if (std::abs(_rotX) > std::abs(_rotY))
        target->Rotate(Engine::Vector3(0.0f, 0.0f, _rotX));
    else
        target->Rotate(Engine::Vector3(_rotY, 0.0f, 0.0f));

    // A copy: the hook may replace itself while it runs (the tutorial unhooks at the first turn).
    if (std::function<void()> action = OnRotateModelAction) action();
}

// Shows a pooled label with the points near a world position. It quietly does nothing without a
// pool function, a template, a main camera or a canvas point for the position.
void GameModeScreen::ShowAddScoreEffect(int64_t scoreAdd, Engine::Vector3 position) {
    if (!OnInstantiateFromPoolFunc || !_panelAddScore.IsValid()) return;
    const Engine::Camera* camera = Engine::Camera::Main(GetWorld());
    if (!camera) return;
    Engine::Vector3 canvasPoint;
    if (!camera->WorldToCanvasPoint(position, GetWorld().CanvasSize(), canvasPoint)) return;
    const Engine::Vector3 at(canvasPoint.x + AddScoreOffsetX, canvasPoint.y + AddScoreOffsetY, canvasPoint.z);

    Engine::GameObject* label =
        OnInstantiateFromPoolFunc(_panelAddScore, at, Engine::Quaternion(1, 0, 0, 0), Managers::PoolSystem::PoolType::Coin);
    if (!label) return;  // the pool had none to give
    Engine::GameObject& parent = _contentTransform ? _contentTransform->Owner() : Owner();
    label->SetParent(&parent, false);
    // Placed again after SetParent, because the position given to the pool was set before the
    // label had its parent.
    if (Engine::RectTransform* rect = label->GetRectTransform()) CanvasPlacement::PlaceAt(*rect, {at.x, at.y});

    auto* panel = label->GetComponent<PanelAddScore>();
    const Engine::Handle<Engine::GameObject> labelHandle(label);
    // Captures a copy of the pool callback and a handle to the label, not the screen, so it still
    // works after the screen is gone. Without a pool callback the label is destroyed, and a label
    // that is already gone is left alone.
    auto giveBack = [destroy = OnDestroyFromPoolAction, labelHandle] {
        if (!labelHandle) return;
        if (destroy) destroy(labelHandle.Get());
        else labelHandle->GetWorld().Destroy(labelHandle.Get());
    };
    if (!panel) {
        Engine::Log::Warning("Screen " + Owner().Name() + ": the score label template has no PanelAddScore; nothing shows");
        // The label was already taken from the pool, so it has to go back before leaving.
        giveBack();
        return;
    }
    panel->Init(scoreAdd, LabelColor, giveBack);
}

}  // namespace Common::BaseLogic::UISystem::GameScreen

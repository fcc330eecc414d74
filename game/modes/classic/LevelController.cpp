/*
 * Places one board at a time and follows its play. Init stores the tables and calls CreateFidget,
 * which drops the old board, asks LevelRules for a record and a template, and has SpawnFidget copy
 * the template under the content transform. StartLevel then wires the board to the caller's press
 * callback, and KillItem counts each reported press, starts the half-way turn and tells when a
 * Classic level is done. CreateFidget, StartLevel and KillItem each read the game mode afresh, so
 * it has to stay the same from placing a board to playing it.
 */
#include "game/modes/classic/LevelController.h"

#include <limits>
#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameManager.h"
#include "game/modes/classic/FidgetModel.h"
#include "game/modes/classic/LevelRules.h"

namespace Common::GameLogic::DefaultMode::LevelSystem {

namespace {
using BaseLogic::Managers::MainSystem::GameManager;
using BaseLogic::Managers::MainSystem::StateGameEnum;
using BaseLogic::Managers::MainSystem::TypeGameEnum;

// Falls back to DefaultMode while no game manager is awake, so a scene without one plays by the
// Classic rules.
TypeGameEnum CurrentTypeGame() { return GameManager::IsAwake() ? GameManager::Instance().CurrentTypeGame() : TypeGameEnum::DefaultMode; }
}  // namespace

void LevelController::SetContentTransform(Engine::Transform* contentTransform) { _contentTransform = Engine::Handle<Engine::Transform>(contentTransform); }

// Without a lookup, SetBackground can still take the picture off but cannot set a named one.
void LevelController::SetMainBackCanvasImage(Engine::Image* image, SpriteLookup lookup) {
    _mainBackCanvasImage = Engine::Handle<Engine::Image>(image);
    _spriteLookup = std::move(lookup);
}

bool LevelController::IsFreeMode() { return CurrentTypeGame() == TypeGameEnum::FreeMode; }

// Turns a call made too early into an exception that names the operation, instead of letting it
// run on empty tables.
void LevelController::RequireInit(const char* operation) const {
    if (!_inited) throw std::logic_error(std::string("LevelController::") + operation + ": call Init(levelsConfig, fidgetInformationsConfig, idLevel) first");
}

void LevelController::Init(const LevelsConfig& levelsConfig, const ObjectSystem::FidgetInformationsConfig& fidgetInformationsConfig, int32_t idLevel) {
    // Checked before anything is stored, so a failed call leaves the tables and _inited as they
    // were.
    if (!_contentTransform)
        throw std::logic_error("LevelController::Init: set the content transform (SetContentTransform) before placing a board");
    _levelsConfig = levelsConfig;
    // The template in a LevelChoice is a pointer into this copy, so it must be in place before
    // CreateFidget runs and must not be replaced while a choice is in use.
    _fidgetInformationsConfig = fidgetInformationsConfig;
    // Has to be set before CreateFidget, whose RequireInit would throw otherwise.
    _inited = true;
    CreateFidget(idLevel);
}

// A board queued for destruction counts as gone even while its handle still resolves, so callers
// do not start or turn a board that is being replaced.
ObjectSystem::FidgetModel* LevelController::CurrentFidgetModel() const {
    ObjectSystem::FidgetModel* model = _currentFidgetModel.Get();
    return model && !model->Owner().IsDestroyQueued() ? model : nullptr;
}

void LevelController::CreateFidget(int32_t indexLevel) {
    RequireInit("CreateFidget");
    // The board in play is owned here: whatever the mode, a new board replaces it rather than
    // standing in the same place.
    DestroyCurrentFidget();
    std::optional<LevelChoice> choice;
    if (IsFreeMode()) {
        choice = LevelRules::ChooseFree(_levelsConfig, _fidgetInformationsConfig, indexLevel);
    } else {
        choice = LevelRules::ChooseClassic(_levelsConfig, _fidgetInformationsConfig, indexLevel, Engine::Runtime::Current().Rng());
    }
    // Cleared ahead of the early return, so a failed choice does not leave the previous level's
    // counts behind. A Free board keeps the total of 0; the Classic branch below sets the real
    // one.
    _progress.Reset(0);
    if (!choice) return;  // logged by the rules; the set-up stops
    _currentLevelData = choice->levelData;
    SpawnFidget(choice->fidgetType, *choice->fidgetModelTemplate);
    if (IsFreeMode()) {
        // A Free board starts with its up face pressed in; it is placed turned over, so the
        // player meets the raised face and can press at once (the twins stay behind it).
        if (ObjectSystem::FidgetModel* model = CurrentFidgetModel()) {
            Engine::Transform& board = model->GetTransform();
            // Applied at once, unlike the animated turn in KillItem. A board at yaw 0 ends at yaw
            // 180.
            board.SetRotation(Engine::QuaternionFromEuler(LevelProgress::HalfWayTurnEuler(board.EulerAngles())));
        }
    } else {
        ObjectSystem::FidgetModel* model = CurrentFidgetModel();
        // The total comes from the placed board itself, not from the level record.
        _progress.Reset(model ? model->CountFidget() : 0);
    }
    SetBackground(choice->isMadeUp ? std::string() : _currentLevelData->BackgroundSprite());
}

void LevelController::SpawnFidget(FidgetTypeEnum type, const Engine::Prefab& fidgetTemplate) {
    _currentFidgetType = type;
    Engine::Transform* content = _contentTransform.Get();
    if (!content) throw std::logic_error("LevelController: the content transform is gone; the scene must keep it while the controller places boards");
    Engine::GameObject* board = fidgetTemplate.Instantiate(&content->Owner(), content->Position(), content->Rotation());
    // Zeroing the local pose afterwards makes the board sit exactly on the content transform,
    // whatever offset it had on creation.
    board->GetTransform().SetLocalPosition(Engine::Vector3{0.0f});
    board->GetTransform().SetLocalEulerAngles(Engine::Vector3{0.0f});
    ObjectSystem::FidgetModel* model = board->GetComponent<ObjectSystem::FidgetModel>();
    if (!model) {
        Engine::Log::Error("Board template '" + fidgetTemplate.Name() + "' has no FidgetModel on its root: the level set-up stops");
        Engine::World* world = &Engine::Runtime::Current().GetWorld();
        world->Destroy(board);
        _currentLevelData.reset();
        return;
    }
    _currentFidgetModel = Engine::Handle<ObjectSystem::FidgetModel>(model);
}

// Drops the record and the timer together with the board, so GetTimePlayer reads 0 until the next
// Classic StartLevel.
void LevelController::DestroyCurrentFidget() {
    if (ObjectSystem::FidgetModel* model = CurrentFidgetModel()) Engine::Runtime::Current().GetWorld().Destroy(&model->Owner());
    _currentFidgetModel = {};
    _currentLevelData.reset();
    _timerPlayerBehaviour.reset();
}

// An empty name takes the picture off, while a missing lookup or an unknown name keeps the current
// one.
void LevelController::SetBackground(const std::string& spriteName) {
    Engine::Image* image = _mainBackCanvasImage.Get();
    if (!image) return;
    if (spriteName.empty()) {
        image->SetTexture(nullptr);
        return;
    }
    if (!_spriteLookup) return;
    Engine::Sprite sprite = _spriteLookup(spriteName);
    if (!sprite.texture) {
        Engine::Log::Warning("Background picture '" + spriteName + "' was not found; the background stays as it was");
        return;
    }
    image->SetSprite(std::move(sprite));
}

void LevelController::StartLevel(std::function<void(Engine::Vector3, Engine::Color, bool)> onGetPopAction) {
    RequireInit("StartLevel");
    ObjectSystem::FidgetModel* model = CurrentFidgetModel();
    if (!model || !_currentLevelData) {
        Engine::Log::Error("The level cannot start: no board was placed (see the set-up error above)");
        return;
    }
    if (CurrentTypeGame() != TypeGameEnum::DefaultMode) {
        // The record was made for the mode in force at CreateFidget, and its class shows which one
        // that was. The cast therefore catches a mode that has changed since, before the board is
        // started with the wrong settings.
        const auto* free = dynamic_cast<const FreeLevelData*>(_currentLevelData.get());
        if (!free) throw std::logic_error("LevelController::StartLevel: the mode changed to Free after a Classic board was placed; call CreateFidget first");
        model->Init(free->RestoreTime(), true, std::move(onGetPopAction));
        return;
    }
    const auto* level = dynamic_cast<const LevelData*>(_currentLevelData.get());
    if (!level) throw std::logic_error("LevelController::StartLevel: the mode changed to Classic after a Free board was placed; call CreateFidget first");
    model->Init(-1.0f, false, std::move(onGetPopAction));
    // Copied out for readers of the public field; the counter started below is not compared with
    // it.
    TimeLevel = level->TimeLevel();
    // Counts up toward the lowest float, a target it never reaches: the counter never ends.
    _timerPlayerBehaviour.emplace(std::numeric_limits<float>::lowest(), nullptr, nullptr, false);
    _timerPlayerBehaviour->Init(std::numeric_limits<float>::lowest(), false, true);
}

// With 12 bubbles the sixth press gives 12 == 2 * 6 and starts the turn, and the twelfth gives 12
// >= 12 and completes the level. Further presses keep returning true until CreateFidget resets the
// count.
bool LevelController::KillItem() {
    const LevelProgress::KillResult result = _progress.KillItem(IsFreeMode());
    if (result.turnHalfWay) {
        // If the board is gone the turn is skipped, but the press has been counted and the result
        // is still returned.
        if (ObjectSystem::FidgetModel* model = CurrentFidgetModel()) {
            Engine::Transform& board = model->GetTransform();
            Engine::Tweens::DoRotate(board, LevelProgress::HalfWayTurnEuler(board.EulerAngles()), LevelProgress::HalfWayTurnDurationSec,
                                     Engine::RotateMode::Fast);
        }
    }
    return result.isComplete;
}

void LevelController::Update() {
    // The timer exists only after a Classic StartLevel; before that and in Free mode there is
    // nothing to advance.
    if (!_timerPlayerBehaviour || !GameManager::IsAwake()) return;
    // Time moves only in the Game state, so any other state holds the play time where it is.
    if (GameManager::Instance().CurrentStateGame() == StateGameEnum::Game) _timerPlayerBehaviour->UpdateTimer();
}

}  // namespace Common::GameLogic::DefaultMode::LevelSystem

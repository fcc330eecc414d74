#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "game/modes/classic/FidgetInformationsConfig.h"
#include "game/modes/classic/LevelProgress.h"
#include "game/modes/classic/LevelsConfig.h"
#include "game/modes/shared/TimerBehaviour.h"

namespace Common::GameLogic::DefaultMode::ObjectSystem {
class FidgetModel;
}

namespace Common::BaseLogic::Interface {
class ITimerListener;
}

namespace Common::GameLogic::DefaultMode::LevelSystem {

// The Classic scene's level controller: turns a level number (Classic) or a board index (Free)
// into a board placed under the content transform, counts the presses of a Classic level, turns
// the board over about the world's vertical axis when half of its bubbles are pressed and tells
// when the level is complete. It does not decide what follows a level.
//
// The content transform is set by the scene and holds the board upright facing the camera (the
// board's local +Y toward it); a placed board sits at the content's origin with no rotation of its
// own. The controller owns the board in play: a new board replaces (destroys) the previous one.
// A configuration error (no record to choose from, a board type without board data) logs one line
// and leaves no board: the level set-up stops there.
class LevelController : public Engine::Component {
public:
    // Resolves a background picture name to a sprite; the scene sets it with the background image.
    using SpriteLookup = std::function<Engine::Sprite(const std::string& name)>;

    // Scene set-up.
    void SetContentTransform(Engine::Transform* contentTransform);
    void SetMainBackCanvasImage(Engine::Image* image, SpriteLookup lookup = {});

    // Stores the tables (copied: they stay valid for the scene's life) and places the board of idLevel.
    void Init(const LevelsConfig& levelsConfig, const ObjectSystem::FidgetInformationsConfig& fidgetInformationsConfig, int32_t idLevel);
    // Classic: the level record of indexLevel (made up past the table) and its difficulty's board.
    // Free: the Free board of indexLevel (the last one past the table). Init must have run.
    void CreateFidget(int32_t indexLevel);
    // Makes the placed board live; in Classic also starts the play-time counter. Without a board
    // (the set-up stopped) it logs and does nothing.
    void StartLevel(std::function<void(Engine::Vector3, Engine::Color, bool)> onGetPopAction);
    // One more bubble pressed; true once every bubble of the Classic board is pressed.
    bool KillItem();

    int32_t MaxCountLevel() const { return _levelsConfig.MaxCountLevel(); }
    float GetTimePlayer() const { return _timerPlayerBehaviour ? _timerPlayerBehaviour->GetTime() : 0.0f; }
    Engine::Transform* ContentTransform() const { return _contentTransform.Get(); }
    // Null when no board is placed (or it is gone).
    ObjectSystem::FidgetModel* CurrentFidgetModel() const;
    FidgetTypeEnum CurrentFidgetType() const { return _currentFidgetType; }
    // The record in play, or null when no board is placed.
    const BaseLevelData* CurrentLevelData() const { return _currentLevelData.get(); }
    float TimeLevel = 0.0f;  // seconds

    int32_t CountItem() const { return _progress.CountItem(); }
    int32_t CountItemKill() const { return _progress.CountItemKill(); }

protected:
    void Update() override;

private:
    static bool IsFreeMode();
    void RequireInit(const char* operation) const;
    void SpawnFidget(FidgetTypeEnum type, const Engine::Prefab& fidgetTemplate);
    void DestroyCurrentFidget();
    void SetBackground(const std::string& spriteName);

    Engine::Handle<Engine::Transform> _contentTransform;
    Engine::Handle<Engine::Image> _mainBackCanvasImage;
    SpriteLookup _spriteLookup;
    std::vector<BaseLogic::Interface::ITimerListener*> _timerListeners;
    LevelsConfig _levelsConfig;
    ObjectSystem::FidgetInformationsConfig _fidgetInformationsConfig;
    std::shared_ptr<const BaseLevelData> _currentLevelData;
    Engine::Handle<ObjectSystem::FidgetModel> _currentFidgetModel;
    FidgetTypeEnum _currentFidgetType = FidgetTypeEnum::Fidget1;
    std::optional<TimerSystem::TimerBehaviour> _timerPlayerBehaviour;
    LevelProgress _progress;  // _countItem and _countItemKill
    bool _inited = false;
};

}  // namespace Common::GameLogic::DefaultMode::LevelSystem

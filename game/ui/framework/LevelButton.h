#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/modes/classic/FreeLevelData.h"

namespace Engine {
class Button;
class Image;
}  // namespace Engine

namespace Common::BaseLogic::UISystem::GameScreen::GUIElements {

// One tile of the Free-mode board selection. Its parts are objects below its own, found by name
// when it wakes and at Init: "selectButton" (a Button), "backImage" and "iconImage" (Images) and
// "adsImage" (the video-lock badge: any UI object, shown exactly while the tile is locked). Any
// part may be missing; the tile then does without it.
//
// A locked tile's press never starts the level: it asks for a rewarded video, and a watched video
// unlocks the level (OnUnlockFreeLevelAction) and refreshes the lock. A failed or skipped video
// shows a toast saying so, so every press answers.
class LevelButton : public Engine::Component {
public:
    using LevelAction = std::function<void(int32_t)>;
    using LevelCheck = std::function<bool(int32_t)>;

    void Awake() override;

    void Init(const Common::GameLogic::DefaultMode::LevelSystem::FreeLevelData& levelData, LevelAction onPlayGameAction,
              LevelAction onUnlockFreeLevelAction, LevelCheck onCheckIsUnlockFreeLevelFunc);
    // Locked unless the check function exists and reports the level unlocked.
    void CheckLock();
    // The tile's press.
    void LoadLevel();
    bool IsLock() const { return _isLock; }
    int32_t IndexLevel() const { return _indexLevel; }

    // The clip played on a press (a synthesiser clip name; empty plays nothing).
    void SetButtonClickAudioClip(std::string clip) { _buttonClickAudioClip = std::move(clip); }
    const std::string& ButtonClickAudioClip() const { return _buttonClickAudioClip; }

    // The parts, for the selection screen to decorate; null when the tile has no such part.
    Engine::Button* SelectButton() const;
    Engine::Image* BackImage() const;
    Engine::Image* IconImage() const;
    Engine::GameObject* AdsImage() const { return _adsImage.Get(); }

    LevelAction OnPlayGameAction;
    LevelAction OnUnlockFreeLevelAction;
    LevelCheck OnCheckIsUnlockFreeLevelFunc;

private:
    void BindParts();
    void OnVideoWatched();

    Engine::Handle<Engine::Button> _selectButton;
    Engine::Handle<Engine::Image> _backImage;
    Engine::Handle<Engine::Image> _iconImage;
    Engine::Handle<Engine::GameObject> _adsImage;
    std::string _buttonClickAudioClip = "click";
    int32_t _indexLevel = 0;
    bool _isLock = false;
    bool _buttonHooked = false;
};

}  // namespace Common::BaseLogic::UISystem::GameScreen::GUIElements

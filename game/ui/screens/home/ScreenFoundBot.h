#pragma once
#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/Task.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "game/ui/framework/AnimationObject.h"
#include "game/ui/framework/GUIScreen.h"

namespace Common::BaseLogic::UISystem::MainScreen {

// The staged search for an opponent before a battle: both names, "searching", a wait, "found",
// the opponent's name sliding in, then the battle scene loads. It cannot be cancelled (the
// device's back does nothing) and it loads the battle once. Runs on game time.
class ScreenFoundBot : public GUIScreen {
public:
    using AnimationObject = MainScreen::GUIElements::AnimationObject;

    static constexpr double FirstWaitSec = 0.5;
    static constexpr float TitleFadeSec = 0.35f;
    static constexpr double NameWaitSec = 0.5;
    static constexpr double LoadWaitSec = 1.0;

    // `nameBot` is a localization key; the player's name is shown as it is.
    void Init(const std::string& namePlayer, const std::string& nameBot, float waitTime, std::function<void()> onLoadLevelAction);

    void OnShow() override;
    void BindTemplate(ScreenBinder& binder) override;

    std::function<void()> OnLoadLevelAction;
    bool IsFound() const { return _isFound; }
    float WaitTimeSec() const { return _waitTime; }

private:
    Engine::Task<void> SearchRoutine();
    void ShowFound();

    Engine::Handle<Engine::Label> _titleText;
    std::string _keyTitleFounding = "battle_searching";
    std::string _keyTitleFound = "battle_found";
    Engine::Handle<Engine::CanvasGroup> _titleCanvasGroup;
    Engine::Handle<Engine::Label> _playerText;
    Engine::Handle<Engine::Label> _botText;
    Engine::Handle<AnimationObject> _playerFoundAppearObject;
    Engine::Handle<AnimationObject> _botFoundAppearObject;
    Engine::Handle<AnimationObject> _botNameAppearObject;
    float _waitTime = 2.0f;
    std::string _foundAudioClip;
    bool _isFound = false;
    bool _isLoading = false;
    Engine::RoutineHandle _searchRoutine;
};

}  // namespace Common::BaseLogic::UISystem::MainScreen

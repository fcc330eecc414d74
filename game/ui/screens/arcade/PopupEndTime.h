#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/ui/framework/GUIScreen.h"
#include "game/ui/screens/ButtonBindings.h"
#include "game/ui/screens/arcade/ArcadeRevealButton.h"

namespace Common::BaseLogic::UISystem::GameScreen {

// Time is up: watch a rewarded video for countAddTime more seconds, or close. A failed or skipped
// video leaves the offer open; a finished one takes the time (once); closing refuses it (once).
// The close button appears a second after the popup; the device's back closes at once.
class PopupEndTime : public GUIScreen {
public:
    void Init(int32_t countAddTime, std::function<void()> onGetTimeAction, std::function<void()> onCloseAction);
    void OnGetTimeAds();
    void OnGetTime();
    void OnClose();
    void OnSkipped();
    void BackButton() override;
    void OnShow() override;
    void OnHide() override;
    void BindTemplate(ScreenBinder& binder) override;

    std::function<void()> OnGetTimeAction;
    std::function<void()> OnCloseAction;

    Engine::Button* GetTimeButton() const { return _getTimeButton.Get(); }
    bool IsCloseButtonShown() const { return _closeButton.IsShown(); }
    std::string AddTimeText() const;

private:
    void EndOffer();

    Engine::Handle<Engine::Button> _getTimeButton;
    ArcadeRevealButton _closeButton;
    Engine::Handle<Engine::Label> _addTimeText;
    std::string _showAudioClip;
    std::string _rebornClickAudioClip;
    ButtonBindings _buttons;
    Engine::RoutineHandle _revealRoutine;
    bool _isWaitingVideo = false;
};

}  // namespace Common::BaseLogic::UISystem::GameScreen

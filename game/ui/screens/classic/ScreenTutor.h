#pragma once
#include <functional>

#include "engine/core/Handle.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/framework/GUIScreen.h"

namespace Common::BaseLogic::UISystem::GameScreen {

// The Free-mode tutorial: hint one (press a bubble) until the flow calls NextStep on the first
// press, then hint two (turn the board with the joystick) until the board first turns; then the
// tutorial is complete. The hints never take taps: the board and the joystick stay usable.
class ScreenTutor : public GUIScreen {
public:
    static constexpr float FadeSec = 0.5f;

    // Stores `onCompleteTutor`, which runs once, at the first turn; hands out NextStep as the
    // next-step hook (a no-op once the screen is gone).
    std::function<void()> Init(std::function<void()> onCompleteTutor);
    // From hint one to hint two; hooks the Free game screen's turning. Only the first call acts.
    void NextStep();

    // Device back goes on to the Free game screen: the hints must not swallow it.
    void BackButton() override;
    void OnShow() override;
    void BindTemplate(ScreenBinder& binder) override;

    std::function<void()> OnCompleteTutor;

    // For checks.
    Engine::CanvasGroup* TutorOne() const { return _tutorOne.Get(); }
    Engine::CanvasGroup* TutorTwo() const { return _tutorTwo.Get(); }
    bool IsEndTutorOne() const { return _isEndTutorOne; }
    bool IsEndTutorTwo() const { return _isEndTutorTwo; }

private:
    void OnFirstTurn();
    void Unhook();
    static void Fade(Engine::CanvasGroup* group, float alpha);

    Engine::Handle<Engine::CanvasGroup> _tutorOne;
    Engine::Handle<Engine::CanvasGroup> _tutorTwo;
    bool _isEndTutorOne = false;
    bool _isEndTutorTwo = false;
    std::function<void()> _previousHook;
    bool _hasHook = false;
};

}  // namespace Common::BaseLogic::UISystem::GameScreen

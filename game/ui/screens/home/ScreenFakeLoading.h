#pragma once
#include <functional>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/Task.h"
#include "engine/ui/Image.h"
#include "game/ui/framework/GUIScreen.h"

namespace Common::BaseLogic::UISystem::MainScreen {

// The loading screen every mode scene opens behind: a row of bubbles lights up over a set time
// while the scene's controllers initialise. The progress may stand still at a stop time until
// the scene reports that it is ready; then it runs on to the end, calls the end callback and
// hides itself a tenth of a second of real time later. The routine belongs to the screen.
class ScreenFakeLoading : public GUIScreen {
public:
    static constexpr double HideDelaySec = 0.1;

    // Stores the values and starts the loading routine (a running one is replaced).
    // `isCanContinueLoad` may be empty: the progress then never stands still.
    void Init(float fakeTimeValue, float startSliderValue, std::function<void()> startFakeAction, std::function<void()> endFakeAction,
              std::function<bool()> isCanContinueLoad, float timeStop);
    // Stores the values only.
    void SetParameterFakeLoading(float fakeTimeValue, float startSliderValue, std::function<void()> startFakeAction,
                                 std::function<void()> endFakeAction);

    // With n bubbles, bubble i (from 1) is visible exactly when value >= i / (n + 1).
    void ChangeVisualLoad(float value);
    // The progress shown last (0..1).
    float ShownValue() const { return _shownValue; }
    float FakeTimeValue() const { return _fakeTimeValue; }
    bool IsLoading() const { return _isLoading; }
    const std::vector<Engine::Handle<Engine::Image>>& BubbleItems() const { return _bubbleItems; }

    // The bubbles are the images under the node "bubbleItems", in order.
    void BindTemplate(ScreenBinder& binder) override;

private:
    Engine::Task<void> Loading();

    std::vector<Engine::Handle<Engine::Image>> _bubbleItems;
    float _fakeTimeValue = 1.0f;
    float _startSliderValue = 0.0f;
    std::function<void()> _fakeEndAction;
    std::function<void()> _startFakeAction;
    std::function<bool()> _isCanContinueLoad;
    float _timeStop = 0.0f;
    float _shownValue = 0.0f;
    bool _isLoading = false;
    Engine::RoutineHandle _loadingRoutine;
};

}  // namespace Common::BaseLogic::UISystem::MainScreen

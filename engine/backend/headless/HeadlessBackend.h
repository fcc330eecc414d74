#pragma once
#include <vector>

#include "engine/core/Backend.h"
#include "engine/input/PointerInput.h"

namespace Engine {

// The backend of headless runs: no window, no GPU, no sound card. Input comes from whoever
// drives the run (tests, the automation console) and is handed to the frame's input step.
class HeadlessBackend final : public PlatformBackend {
public:
    explicit HeadlessBackend(Vector2 canvasSize = {720.0f, 1280.0f}) : _canvasSize(canvasSize) {}

    void Inject(const PointerInput& input) { _pending.push_back(input); }
    void InjectBack() { ++_backRequests; }
    void InjectPause(bool paused) {
        _pauseChanged = true;
        _paused = paused;
    }
    void RequestQuit() { _quit = true; }

    void PollEvents(InputSystem& input) override;
    bool QuitRequested() const override { return _quit; }
    Vector2 CanvasSize() const override { return _canvasSize; }
    bool TakePauseChange(bool& paused) override;

private:
    Vector2 _canvasSize;
    std::vector<PointerInput> _pending;
    int _backRequests = 0;
    bool _pauseChanged = false;
    bool _paused = false;
    bool _quit = false;
};

}  // namespace Engine

#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Task.h"
#include "engine/ui/CanvasGroup.h"

// The on-screen toast: fades a short message in, holds it, fades it out, on real time so that it
// also plays while the game is paused. `text` is the label (an ITextTarget component); the
// opacity is kept here (Opacity()) and, when `canvasGroup` is bound, shown through it.
class CustomToast : public Engine::Component {
public:
    void Start() override;
    // Stops a running toast, shows `message` from opacity 0 and plays the sequence again.
    void Show(const std::string& message);

    float Opacity() const { return _opacity; }
    const std::string& Message() const { return _message; }
    bool IsShowing() const;

    Engine::Handle<Engine::Component> text;
    Engine::Handle<Engine::CanvasGroup> canvasGroup;
    float showTime = 0.8f;   // seconds held at full opacity
    float animaTime = 0.2f;  // seconds of each fade
    float disTimer = 0;      // authored, not read

private:
    Engine::Task<void> Sequence();
    Engine::Task<void> Fade(float from, float to);
    void SetOpacity(float opacity);

    Engine::RoutineHandle _sequence;
    float _opacity = 0;
    std::string _message;
};

/*
 * Counts clicks on a button and lets the first one start the scene load, at once or from a routine
 * after the delay.
 */
#include "app/demo/DemoSceneSwitch.h"

#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"

namespace App {

void DemoSceneSwitch::OnPointerClick(const Engine::PointerEventData&) {
    ++_clicks;
    if (_switching) return;
    // Not cleared again in this class, so one component starts one load at most.
    _switching = true;
    if (_delaySec <= 0) Engine::Runtime::Current().Scenes().LoadScene(_sceneName);
    else StartRoutine(SwitchAfterDelay());
}

Engine::Task<void> DemoSceneSwitch::SwitchAfterDelay() {
    co_await Engine::RealSeconds(_delaySec);
    Engine::Runtime::Current().Scenes().LoadScene(_sceneName);
}

}  // namespace App

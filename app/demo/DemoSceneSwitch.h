#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/input/PointerHandlers.h"

namespace App {

// A button that loads another scene when clicked, after a wait in real time (none for 0).
// Further clicks while the switch is pending are ignored.
class DemoSceneSwitch : public Engine::Component, public Engine::IPointerClickHandler {
public:
    DemoSceneSwitch(std::string sceneName, double delaySec) : _sceneName(std::move(sceneName)), _delaySec(delaySec) {}

    void OnPointerClick(const Engine::PointerEventData& data) override;

    bool IsSwitching() const { return _switching; }
    int Clicks() const { return _clicks; }

private:
    Engine::Task<void> SwitchAfterDelay();

    std::string _sceneName;
    double _delaySec;
    int _clicks = 0;
    bool _switching = false;
};

}  // namespace App

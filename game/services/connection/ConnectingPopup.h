#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Engine {
class Button;
class Label;
}  // namespace Engine

namespace InternetConnectionMonitoring::Scripts::Gui {

// "No connection" card with a try-again button and a busy indicator, above the game's screens.
// Try again runs a forced check of the run's monitor: the button waits (indicator turning) for
// each answer and the popup hides itself once the answer is Connected.
class ConnectingPopup : public Engine::Component {
public:
    static constexpr int SortingOrder = 2700;

    // The run's popup, made on first use on its own persistent canvas.
    static ConnectingPopup& Find();
    void Show();
    void Hide();
    bool IsShown() const;
    void CheckInternetConnection();
    bool IsChecking() const { return _checking; }

    void Update() override;

private:
    void Build();

    Engine::Handle<Engine::GameObject> _screen;
    Engine::Handle<Engine::Button> tryAgain;
    Engine::Handle<Engine::GameObject> indicator;
    bool _checking = false;
};

}  // namespace InternetConnectionMonitoring::Scripts::Gui

/*
 * Builds the connection card in code and ties its button to a forced check on the connection
 * monitor. Find creates the popup hidden, Show and Hide only switch the screen object below it,
 * and the component itself stays on the root. A press starts a routine on the monitor, whose
 * answers come back through a callback that frees the button and may hide the card. The _checking
 * flag links the parts: it blocks a second press and lets Update turn the indicator.
 */
#include "game/services/connection/ConnectingPopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/localization/QLocalizationManager.h"
#include "game/services/connection/InternetConnectionMonitor.h"
#include "platform/overlay/OverlayWidgets.h"

namespace InternetConnectionMonitoring::Scripts::Gui {

using Platform::OverlayWidgets;

namespace {
Engine::Handle<ConnectingPopup>& Stored() {
    static Engine::Handle<ConnectingPopup> stored;
    return stored;
}
std::string Text(const char* key) { return QTools::QLocalizationManager::Instance().GetLocalText(key); }
}  // namespace

ConnectingPopup& ConnectingPopup::Find() {
    ConnectingPopup* popup = Stored().Get();
    // A popup that belongs to the world of an earlier runtime is not reused; a new one is built
    // for the current world and replaces the stored handle.
    if (popup && &popup->GetWorld() == &Engine::Runtime::Current().GetWorld()) return *popup;
    Engine::GameObject& root = OverlayWidgets::Root("ConnectingPopup", SortingOrder);
    popup = &root.AddComponent<ConnectingPopup>();
    popup->Build();
    Stored() = Engine::Handle<ConnectingPopup>(popup);
    return *popup;
}

void ConnectingPopup::Build() {
    Engine::GameObject& screen = *Owner().CreateUiChild("connectingScreen");
    screen.GetRectTransform()->Stretch();
    _screen = Engine::Handle<Engine::GameObject>(&screen);
    // The dimming image covers the whole stretched screen and is a raycast target, so presses
    // beside the card land on it and not on what lies below.
    auto& dim = screen.AddComponent<Engine::Image>();
    dim.SetColor({0.11f, 0.07f, 0.16f, 0.6f});
    dim.SetRaycastTarget(true);
    Engine::Image& card = OverlayWidgets::Shape(screen, "connectingPanel", {0.5f, 0.5f}, {0.0f, 0.0f}, {580.0f, 500.0f}, OverlayWidgets::Card, 44.0f);
    card.SetShadow({0, 0, 0, 0.35f}, {0, 10}, 30);
    Engine::GameObject& c = card.Owner();
    Engine::Image& badge = OverlayWidgets::Shape(c, "connectingBadge", {0.5f, 0.0f}, {0.0f, 95.0f}, {120.0f, 120.0f}, {0.42f, 0.72f, 0.98f, 1.0f}, 60.0f);
    Engine::Label& spinner = OverlayWidgets::Text(badge.Owner(), "indicator", {0.5f, 0.5f}, {0, 0}, {90, 90}, 70.0f, {1, 1, 1, 1}, false);
    // Best fit is turned off to hold the icon at a fixed size of 70.
    spinner.SetBestFit(false, 70.0f, 70.0f);
    spinner.SetIcon("refresh");
    indicator = Engine::Handle<Engine::GameObject>(&spinner.Owner());
    OverlayWidgets::Text(c, "connectingTitle", {0.5f, 0.0f}, {0.0f, 205.0f}, {520.0f, 60.0f}, 42.0f, OverlayWidgets::Ink, true).SetText(Text("connecting_title"));
    OverlayWidgets::Text(c, "connectingText", {0.5f, 0.0f}, {0.0f, 290.0f}, {500.0f, 100.0f}, 28.0f, {0.24f, 0.16f, 0.32f, 0.8f}, false)
        .SetText(Text("connecting_text"));
    // Pill hands back the button's label through its last argument, so the text can be set
    // afterwards.
    Engine::Label* label = nullptr;
    Engine::Button& button =
        OverlayWidgets::Pill(c, "tryAgain", {0.5f, 0.0f}, {0.0f, 415.0f}, {360.0f, 86.0f}, OverlayWidgets::Accent, {1, 1, 1, 1}, label);
    label->SetText(Text("connecting_try_again"));
    button.OnClick.Subscribe(*this, &ConnectingPopup::CheckInternetConnection);
    tryAgain = Engine::Handle<Engine::Button>(&button);
    spinner.Owner().SetActive(true);
    // Hidden last, once everything is built; the popup appears only through Show.
    screen.SetActive(false);
}

void ConnectingPopup::Show() {
    if (_screen) _screen->SetActive(true);
}

void ConnectingPopup::Hide() {
    if (_screen) _screen->SetActive(false);
}

bool ConnectingPopup::IsShown() const { return _screen && _screen->ActiveSelf(); }

void ConnectingPopup::CheckInternetConnection() {
    InternetConnectionMonitor* monitor = InternetConnectionMonitor::Instance();
    // Without a monitor for the current world nothing is started and the button stays usable;
    // while a check waits for its answer, further calls are ignored.
    if (!monitor || _checking) return;
    _checking = true;
    if (tryAgain) tryAgain->SetInteractable(false);
    // The routine belongs to the monitor and can outlive the popup, so the callback holds a handle
    // and does nothing once the popup is gone.
    const Engine::Handle<ConnectingPopup> self(this);
    monitor->StartRoutine(monitor->StartForceCheck([self](ConnectionState state) {
        if (!self) return;
        self->_checking = false;
        if (self->tryAgain) self->tryAgain->SetInteractable(true);
        // Any other state leaves the card open, with the button ready for another try.
        if (state == ConnectionState::Connected) self->Hide();
    }));
}

void ConnectingPopup::Update() {
    // The busy indicator turns while a check runs (real time: the game may stand still).
    if (!_checking || !indicator) return;
    Engine::Transform& t = indicator->GetTransform();
    const float dt = Engine::Runtime::Current().GetTime().UnscaledDeltaTime();
    // Turns by 240 degrees a second, so a frame of 1/60 s adds -4 degrees around z.
    t.SetLocalEulerAngles(t.LocalEulerAngles() + Engine::Vector3(0.0f, 0.0f, -240.0f * dt));
}

}  // namespace InternetConnectionMonitoring::Scripts::Gui

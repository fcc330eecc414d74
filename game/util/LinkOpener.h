#pragma once
#include "engine/core/Component.h"
#include "engine/input/PointerHandlers.h"

// Makes the links of a rich label tappable: a tap released over linked text asks the platform's
// browser service to open the link's target (a web address, or a page that ships with the game
// such as "privacy.html"). Works on the Label of its own object, whose graphic must take pointer
// events (RaycastTarget); taps outside a link do nothing.
class LinkOpener : public Engine::Component, public Engine::IPointerClickHandler {
public:
    void OnPointerClick(const Engine::PointerEventData& eventData) override;
};

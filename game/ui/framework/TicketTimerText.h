#pragma once
#include <chrono>
#include <string>

#include "engine/core/Handle.h"
#include "game/core/IGetTicketListener.h"

namespace Engine {
class Label;
}

namespace Common::BaseLogic::UISystem::GameScreen::GUIElements {

// The time to the next ticket on a label ("03:59:59"); at the cap the localized `fullKey`, or
// nothing when no key is set. A plain ticket-clock listener owned by its screen, which registers it
// and unregisters it before it goes away.
class TicketTimerText : public Interface::IGetTicketListener {
public:
    void SetText(Engine::Label* text) { _text = Engine::Handle<Engine::Label>(text); }
    void SetFullKey(std::string fullKey) { _fullKey = std::move(fullKey); }
    // Shows the cap text or nothing until the clock's first tick.
    void Init(bool isMax);

    void OnTimerUpdate(std::chrono::milliseconds timeSpan) override;
    void OnMaxTicket(bool isMax) override;

private:
    Engine::Handle<Engine::Label> _text;
    std::string _fullKey;
};

}  // namespace Common::BaseLogic::UISystem::GameScreen::GUIElements

/*
 * Turns a text target into a component handle and later writes through that handle, casting back
 * to the interface each time.
 */
#include "game/localization/Localized.h"

#include <stdexcept>


namespace QTools {

Engine::Handle<Engine::Component> Localized::HandleOf(ITextTarget& target) {
    auto* component = dynamic_cast<Engine::Component*>(&target);
    if (!component)
        throw std::logic_error("Localized: the label must be a component on a UI object; attach the ITextTarget as a component first");
    return Engine::Handle<Engine::Component>(component);
}

void Localized::Write(const Engine::Handle<Engine::Component>& label, const std::string& text) {
    // A dead handle yields null, and casting null gives null, so nothing is written.
    if (auto* target = dynamic_cast<ITextTarget*>(label.Get())) target->SetText(text);
}

}  // namespace QTools

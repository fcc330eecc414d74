#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/localization/ITextTarget.h"

namespace QTools {

// A label paired with the key of its text, filled by GUILocalizationTool. The label is held by a
// versioned handle: a destroyed label is skipped, never written through a dangling pointer.
class Localized {
public:
    Localized() = default;
    explicit Localized(std::string key) : key(std::move(key)) {}
    virtual ~Localized() = default;

    virtual void Localize() = 0;

    std::string key;

protected:
    // The target must be a component (the label of a UI object).
    static Engine::Handle<Engine::Component> HandleOf(ITextTarget& target);
    static void Write(const Engine::Handle<Engine::Component>& label, const std::string& text);
};

}  // namespace QTools

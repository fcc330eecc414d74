#pragma once
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"  // before Button.h, whose inline setter needs the whole type
#include "engine/ui/Button.h"

namespace Common::BaseLogic::UISystem {

// The click bindings a screen made on its buttons, so that binding again first removes the
// earlier ones. A binding belongs to its screen: a click after the screen is gone does nothing.
class ButtonBindings {
public:
    // `handler` runs on the screen for every click; an absent button is skipped.
    template <class Screen>
    void Bind(Screen& screen, Engine::Button* button, void (Screen::*handler)()) {
        if (!button) return;
        const Engine::SubscriptionToken token = button->OnClick.Subscribe(screen, handler);
        _bindings.emplace_back(Engine::Handle<Engine::Button>(button), token);
    }

    void Clear() {
        for (auto& [button, token] : _bindings)
            if (button) button->OnClick.Unsubscribe(token);
        _bindings.clear();
    }

private:
    std::vector<std::pair<Engine::Handle<Engine::Button>, Engine::SubscriptionToken>> _bindings;
};

}  // namespace Common::BaseLogic::UISystem

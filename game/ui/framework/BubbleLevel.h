#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Common::GameLogic::DefaultMode::ObjectSystem {
class BubbleItem;
}

namespace Common::BaseLogic::UISystem::GameScreen::GUIElements {

// Holds the bubbles of one level layout. Test gathers them from the subtree: a help while laying
// a level out; no game flow depends on it.
class BubbleLevel : public Engine::Component {
public:
    using BubbleItem = Common::GameLogic::DefaultMode::ObjectSystem::BubbleItem;

    bool TakesUpdates() const override { return false; }

    // Replaces the list with every BubbleItem below this object (inactive ones too), in tree order.
    void Test();
    // The gathered bubbles still alive, in order.
    std::vector<BubbleItem*> BubblesItem() const;

    void SetButtonClickAudioClip(std::string clip) { _buttonClickAudioClip = std::move(clip); }
    const std::string& ButtonClickAudioClip() const { return _buttonClickAudioClip; }

private:
    std::vector<Engine::Handle<BubbleItem>> _bubblesItem;
    std::string _buttonClickAudioClip = "click";
};

}  // namespace Common::BaseLogic::UISystem::GameScreen::GUIElements

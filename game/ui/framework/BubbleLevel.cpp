/*
 * Gathers the bubbles below an object into handles and hands out pointers to those that still
 * exist.
 */
#include "game/ui/framework/BubbleLevel.h"

#include "engine/core/GameObject.h"
#include "game/modes/classic/BubbleItem.h"

namespace Common::BaseLogic::UISystem::GameScreen::GUIElements {

void BubbleLevel::Test() {
    std::vector<BubbleItem*> found;
    Owner().GetComponentsInChildren<BubbleItem>(found, true);
    _bubblesItem.assign(found.begin(), found.end());
}

// Destroyed bubbles are skipped but not removed from the stored list, so the result can be shorter
// than what Test gathered.
std::vector<BubbleLevel::BubbleItem*> BubbleLevel::BubblesItem() const {
    std::vector<BubbleItem*> bubbles;
    for (const auto& handle : _bubblesItem)
        if (BubbleItem* bubble = handle.Get()) bubbles.push_back(bubble);
    return bubbles;
}

}  // namespace Common::BaseLogic::UISystem::GameScreen::GUIElements

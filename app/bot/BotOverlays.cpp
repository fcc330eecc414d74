/*
 * Finds and taps interface nodes on behalf of the bots, and clears ads and the review card out of
 * their way. PutAway searches the world's roots through FindActive and either taps through the
 * caller's function or just reports that the turn is taken. ReadyButton decides whether a button
 * may be pressed, and TapNode turns a node into a canvas point for Tap. No state is kept between
 * calls, so a caller asks again after stepping a frame.
 */
#include "app/bot/BotOverlays.h"

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/backend/headless/HeadlessHarness.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"

namespace App {

namespace {

const Engine::GameObject* FindActive(const Engine::GameObject& root, std::string_view name) {
    // An inactive object hides everything below it, so the whole branch is skipped.
    if (!root.ActiveInHierarchy()) return nullptr;
    if (root.Name() == name) return &root;
    for (size_t i = 0; i < root.ChildCount(); ++i)
        if (const Engine::GameObject* found = FindActive(*root.Child(i), name)) return found;
    return nullptr;
}

}  // namespace

void BotOverlays::Tap(Engine::HeadlessHarness& harness, Engine::Vector2 point) {
    harness.PointerDown(point.x, point.y);
    harness.PointerUp(point.x, point.y);
}

void BotOverlays::TapNode(Engine::HeadlessHarness& harness, const Engine::GameObject* node) {
    if (const Engine::RectTransform* rect = node ? node->GetRectTransform() : nullptr) Tap(harness, rect->CanvasRect().Center());
}

bool BotOverlays::PutAway(Engine::World& world, const std::function<void(const Engine::GameObject*)>& tapNode) {
    for (size_t i = 0; i < world.RootCount(); ++i) {
        const Engine::GameObject& root = *world.Root(i);
        // A rewarded clip is watched to its end (closed before it, it pays nothing, and a bot
        // that asked for a video to play on would ask again for ever).
        if (const Engine::GameObject* status = FindActive(root, "houseAdStatus")) {
            const auto* label = status->GetComponent<Engine::Label>();
            // Searching from position 0 only makes this a prefix test: "Reward in 5" matches,
            // "Your Reward in 5" does not. It comes before the close button, which would otherwise
            // be tapped too early.
            if (label && label->Text().rfind("Reward in", 0) == 0) return true;
        }
        for (const char* name : {"houseAdClose", "houseReviewNotNow"}) {
            const Engine::GameObject* found = FindActive(root, name);
            const auto* button = found ? found->GetComponent<Engine::Button>() : nullptr;
            // A button that is found but not yet interactable is not tapped; the search goes on.
            if (button && button->IsInteractable()) {
                tapNode(found);
                return true;
            }
        }
        // The ad is up but has no usable close button yet: the turn is held without a tap, so the
        // caller does not press what lies beneath.
        if (root.Name() == "HouseAdNetwork" && FindActive(root, "HouseAdFullScreen")) return true;
    }
    return false;
}

const Engine::GameObject* BotOverlays::ReadyButton(const Engine::GameObject& root, const std::string& name) {
    const Engine::GameObject* node = root.FindDeep(name);
    if (!node || !node->ActiveInHierarchy()) return nullptr;
    // Starts at the node itself, so its own group counts too. Each group is judged alone: one at
    // 0.98 is enough to refuse the button.
    for (const Engine::GameObject* up = node; up; up = up->Parent())
        if (const auto* group = up->GetComponent<Engine::CanvasGroup>(); group && group->Alpha() < 0.99f) return nullptr;
    const auto* button = node->GetComponent<Engine::Button>();
    return button && button->IsInteractable() ? node : nullptr;
}

}  // namespace App

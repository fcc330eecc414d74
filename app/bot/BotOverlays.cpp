#include "app/bot/BotOverlays.h"

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

namespace App {

namespace {

const Engine::GameObject* FindActive(const Engine::GameObject& root, std::string_view name) {
    if (!root.ActiveInHierarchy()) return nullptr;
    if (root.Name() == name) return &root;
    for (size_t i = 0; i < root.ChildCount(); ++i)
        if (const Engine::GameObject* found = FindActive(*root.Child(i), name)) return found;
    return nullptr;
}

}  // namespace

bool BotOverlays::PutAway(Engine::World& world, const std::function<void(const Engine::GameObject*)>& tapNode) {
    for (size_t i = 0; i < world.RootCount(); ++i) {
        const Engine::GameObject& root = *world.Root(i);
        for (const char* name : {"houseAdClose", "houseReviewNotNow"}) {
            const Engine::GameObject* found = FindActive(root, name);
            const auto* button = found ? found->GetComponent<Engine::Button>() : nullptr;
            if (button && button->IsInteractable()) {
                tapNode(found);
                return true;
            }
        }
        if (root.Name() == "HouseAdNetwork" && FindActive(root, "HouseAdFullScreen")) return true;
    }
    return false;
}

}  // namespace App

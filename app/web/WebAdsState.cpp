/*
 * Combines the ad network's own report with a search of the live scene, where the close button's
 * rectangle is found by object name. The names compared here therefore have to match those the
 * ad's objects carry.
 */
#include "app/web/WebAdsState.h"

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "platform/ads/HouseAdNetwork.h"

namespace App {

namespace {
// Depth-first search that tests the object before its children. An inactive object ends its whole
// branch, so a hidden button is not reported.
const Engine::GameObject* FindActive(const Engine::GameObject& object, std::string_view name) {
    if (!object.ActiveInHierarchy()) return nullptr;
    if (object.Name() == name) return &object;
    for (size_t i = 0; i < object.ChildCount(); ++i)
        if (const Engine::GameObject* found = FindActive(*object.Child(i), name)) return found;
    return nullptr;
}
}  // namespace

nlohmann::json WebAdsState::Of(Engine::Runtime* runtime, const Platform::HouseAdNetwork& ads) {
    nlohmann::json state = ads.State();
    nlohmann::json result{{"showing", state["showing"]}, {"close", nullptr}, {"banner", ads.VisibleBanner() != 0}};
    // Without a runtime or a showing ad there is nothing to search, and "close" stays null.
    if (!runtime || !ads.Showing()) return result;
    const Engine::World& world = runtime->GetWorld();
    for (size_t i = 0; i < world.RootCount(); ++i) {
        const Engine::GameObject& root = *world.Root(i);
        if (root.Name() != "HouseAdNetwork") continue;
        if (const Engine::GameObject* close = FindActive(root, "houseAdClose"); close && close->GetRectTransform()) {
            const Engine::Rect r = close->GetRectTransform()->CanvasRect();
            result["close"] = {{"x", r.x}, {"y", r.y}, {"w", r.width}, {"h", r.height}};
        }
    }
    return result;
}

}  // namespace App

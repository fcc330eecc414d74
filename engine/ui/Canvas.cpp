/*
 * Finds the active UI roots of a world and sorts them by canvas order, so that drawing from front
 * to back of the list puts the topmost last.
 */
#include "engine/ui/Canvas.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Engine {

int Canvas::OrderOf(const GameObject& root) {
    for (size_t i = 0; i < root.ComponentCount(); ++i) {
        const auto* canvas = dynamic_cast<const Canvas*>(root.ComponentAt(i));
        if (canvas && canvas->IsActiveAndEnabled()) return canvas->SortingOrder();
    }
    return 0;
}

void Canvas::RootsInDrawOrder(const World& world, std::vector<GameObject*>& roots) {
    roots.clear();
    for (size_t i = 0; i < world.RootCount(); ++i) {
        GameObject* root = world.Root(i);
        if (root->IsUi() && root->ActiveInHierarchy() && !root->IsDestroyQueued()) roots.push_back(root);
    }
    // Insertion sort: stable, so equal orders keep the roots' order, and allocation-free.
    for (size_t i = 1; i < roots.size(); ++i) {
        const int order = OrderOf(*roots[i]);
        // The strict comparison stops at equal orders: 2, 0, 2 becomes 0, 2, 2 with both 2s still
        // in root order.
        for (size_t j = i; j > 0 && order < OrderOf(*roots[j - 1]); --j) std::swap(roots[j], roots[j - 1]);
    }
}

}  // namespace Engine

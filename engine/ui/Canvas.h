#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace Engine {

class GameObject;
class World;

// Marks a root UI object as a canvas: a layer of UI drawn and hit-tested as a whole. Canvases
// with a higher SortingOrder draw and take pointers on top; equal orders follow the roots' order
// (later on top). Within a canvas later siblings are on top, and children over their parent.
// A UI root without a Canvas counts as a canvas of order 0; a Canvas below the root has no effect.
class Canvas : public Component {
public:
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    // The active UI roots of the world, bottom-most first (draw order), written over `roots`.
    // Reuses the buffer's capacity; allocates only to grow it.
    static void RootsInDrawOrder(const World& world, std::vector<GameObject*>& roots);
    // The order a UI root draws with: its enabled Canvas's, else 0.
    static int OrderOf(const GameObject& root);

private:
    int _sortingOrder = 0;
};

}  // namespace Engine

#pragma once
#include <vector>

namespace Engine {

class GameObject;
class Graphic;
class World;

// The order the UI is painted in, bottom-most first: canvases by sorting order (equal orders in
// root order), then each canvas depth-first: an object's graphics (in component order) before
// its children, children in sibling order. Only active objects and enabled graphics take part;
// each comes with its effective canvas-group alpha, and those at alpha 0 are left out.
class UiDrawList {
public:
    struct Item {
        const Graphic* graphic;
        float alpha;
    };

    // Rewrites `items`, reusing its capacity (and that of an internal scratch list).
    void Collect(const World& world, std::vector<Item>& items);

private:
    void Visit(const GameObject& object, float parentAlpha, std::vector<Item>& items) const;
    std::vector<GameObject*> _roots;
};

}  // namespace Engine

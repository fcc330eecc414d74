/*
 * Checks the levels once, at construction, so that a lookup can simply take the first match.
 */
#include "engine/render/MeshDetailLevels.h"

#include <stdexcept>

#include "engine/render/Mesh.h"

namespace Engine {

MeshDetailLevels::MeshDetailLevels(const Mesh& full, std::vector<Level> levels) : _levels(std::move(levels)) {
    float previous = 0.0f;
    for (const Level& level : _levels) {
        if (!level.mesh) throw std::logic_error("MeshDetailLevels: every level needs a mesh");
        // Negated so that a NaN size is refused too, not just an equal or smaller one.
        if (!(level.belowPixels > previous))
            throw std::logic_error("MeshDetailLevels: give the levels from the coarsest up, each with a larger positive belowPixels");
        previous = level.belowPixels;
    }
    const Vector3 min = full.BoundsMin(), max = full.BoundsMax();
    _centre = 0.5f * (min + max);
    _radius = 0.5f * glm::length(max - min);
}

const Mesh* MeshDetailLevels::ForDiameter(float diameterPixels) const {
    // With levels at 20 and 60, a diameter of 20 takes the second level and 60 the full mesh.
    for (const Level& level : _levels)
        if (diameterPixels < level.belowPixels) return level.mesh.get();
    return nullptr;
}

}  // namespace Engine

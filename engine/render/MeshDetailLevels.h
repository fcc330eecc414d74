#pragma once
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

class Mesh;

// Coarser copies of one mesh for when it shows small on screen, shared by every renderer of that
// mesh. The renderer measures the full mesh's bounding sphere in pixels of the target it draws
// into (its diameter) and draws the first level whose `belowPixels` is larger, or the full mesh.
class MeshDetailLevels {
public:
    struct Level {
        std::shared_ptr<Mesh> mesh;
        float belowPixels;
    };

    // `levels` from the coarsest (smallest belowPixels) up. Throws std::logic_error for a missing
    // mesh, a size that is not positive or levels out of order: a builder's mistake.
    MeshDetailLevels(const Mesh& full, std::vector<Level> levels);

    // The level to draw at this on-screen diameter; null for the full mesh.
    const Mesh* ForDiameter(float diameterPixels) const;
    // The full mesh's bounding sphere in its local space.
    Vector3 BoundsCentre() const { return _centre; }
    float BoundsRadius() const { return _radius; }
    const std::vector<Level>& Levels() const { return _levels; }

private:
    std::vector<Level> _levels;
    Vector3 _centre{0.0f};
    float _radius = 0.0f;
};

}  // namespace Engine

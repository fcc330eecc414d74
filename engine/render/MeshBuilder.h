#pragma once
#include <memory>
#include <vector>

#include "engine/render/Mesh.h"

namespace Engine {

// Generated geometry for boards, bubbles and simple props. Conventions: +Y is up (a board's up
// face and a bubble's top look along +Y), sizes are in world units, every closed shape is
// watertight with triangles counter-clockwise seen from outside and unit normals. Outlines are
// points in the XZ plane (Vector2 x = world x, y = world z), in either turning direction, without
// a repeated last point. Bad sizes or too few segments are builder misuse: std::logic_error.
class MeshBuilder {
public:
    // A rounded rectangle outline centred on the origin.
    static std::vector<Vector2> RoundedRectOutline(float width, float depth, float cornerRadius, int cornerSegments = 8);
    static std::vector<Vector2> CircleOutline(float radius, int segments = 48);

    // A board body: the outline extruded to `thickness` (centred on y = 0) with every edge rounded
    // off by a quarter circle of radius `bevel` over `bevelSegments` steps, smooth-shaded. The caps
    // are the outline inset by `bevel`, so outlines with notches narrower than 2 * bevel fold over.
    static Mesh Slab(const std::vector<Vector2>& outline, float thickness, float bevel, int bevelSegments = 6);

    // A raised bubble: half an ellipsoid standing on y = 0 (radius at the base, top at `height`),
    // closed by a flat base.
    static Mesh Dome(float radius, float height, int radialSegments = 32, int rings = 12);
    // A pressed-in bubble: a low dome of the same footprint whose middle sinks in (the top of the
    // rim at `height`, the centre at `height` * (1 - dentFraction)), closed by a flat base.
    static Mesh PressedDome(float radius, float height, float dentFraction = 0.6f, int radialSegments = 32, int rings = 12);

    static Mesh Sphere(float radius, int radialSegments = 32, int rings = 16);
    // An axis-aligned box centred on the origin, one flat face per side.
    static Mesh Box(Vector3 size);
    // A one-sided XZ rectangle facing +Y, centred on the origin (not closed).
    static Mesh Plane(float width, float depth, int divisions = 1);
    // A cylinder along Y centred on the origin, flat caps with hard edges.
    static Mesh Cylinder(float radius, float height, int radialSegments = 32);

    static std::shared_ptr<Mesh> Share(Mesh mesh) { return std::make_shared<Mesh>(std::move(mesh)); }
};

}  // namespace Engine

/*
 * Generates ready-made meshes from a few dimensions, throwing std::logic_error for arguments out
 * of range. Flat outlines live in (x, z) and are turned to positive signed area, then Slab stacks
 * inset copies of them into rings and fills the caps by ear clipping. The domes and the sphere
 * instead describe a profile in (radius, y) from the top down and let Lathe spin it about Y. Box,
 * Plane and Cylinder write their vertices directly. Triangle winding relies on these orientations,
 * so reversing an outline or a profile would turn faces inside out.
 */
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace Engine {

namespace {

constexpr float Pi = 3.14159265358979f;

void Require(bool ok, const char* what) {
    if (!ok) throw std::logic_error(std::string("MeshBuilder: ") + what);
}

// Positive when b is turned from a in the sense from the first axis towards the second;
// orientation, convexity and containment tests below all read this sign.
float Cross2(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

// The shoelace formula, with the modulo closing the last edge. The unit square (0,0), (1,0),
// (1,1), (0,1) sums to 2 and gives +1; listed the other way round it gives -1.
float SignedArea(const std::vector<Vector2>& outline) {
    float area = 0.0f;
    for (size_t i = 0; i < outline.size(); ++i) area += Cross2(outline[i], outline[(i + 1) % outline.size()]);
    return area * 0.5f;
}

// The outline turning from +x towards +z (positive signed area in x, z), which every builder
// below assumes.
std::vector<Vector2> Oriented(const std::vector<Vector2>& outline) {
    std::vector<Vector2> out(outline);
    if (SignedArea(out) < 0.0f) std::reverse(out.begin(), out.end());
    return out;
}

// Expects a triangle of positive area. Points on an edge count as inside, so an ear touching
// another corner is not clipped.
bool PointInTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return Cross2(b - a, p - a) >= 0.0f && Cross2(c - b, p - b) >= 0.0f && Cross2(a - c, p - c) >= 0.0f;
}

// Ear clipping of a simple polygon with positive signed area; triangles come out with positive
// area too, as index triples into `polygon`.
std::vector<uint32_t> Triangulate(const std::vector<Vector2>& polygon) {
    // Holds the corners not yet clipped, in outline order, as indices into `polygon`, so the
    // triangles keep referring to the original numbering.
    std::vector<uint32_t> remaining(polygon.size());
    for (size_t i = 0; i < remaining.size(); ++i) remaining[i] = static_cast<uint32_t>(i);
    std::vector<uint32_t> triangles;
    size_t guard = 0;
    // Each pass clips one corner or leaves the loop, so a polygon of n points needs n - 3 passes
    // and yields n - 2 triangles in total.
    while (remaining.size() > 3 && guard < polygon.size() * polygon.size()) {
        ++guard;
        bool clipped = false;
        for (size_t i = 0; i < remaining.size(); ++i) {
            const uint32_t ia = remaining[(i + remaining.size() - 1) % remaining.size()];
            const uint32_t ib = remaining[i];
            const uint32_t ic = remaining[(i + 1) % remaining.size()];
            const Vector2 a = polygon[ia], b = polygon[ib], c = polygon[ic];
            if (Cross2(b - a, c - b) <= 0.0f) continue;  // reflex or flat corner: no ear
            bool empty = true;
            for (uint32_t other : remaining) {
                // The ear's own corners lie on its edges and would count as inside.
                if (other == ia || other == ib || other == ic) continue;
                if (PointInTriangle(polygon[other], a, b, c)) {
                    empty = false;
                    break;
                }
            }
            if (!empty) continue;
            triangles.insert(triangles.end(), {ia, ib, ic});
            // Erasing shifts the later entries, so the scan restarts from the beginning instead of
            // continuing at i.
            remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // degenerate outline: fan the rest rather than loop forever
    }
    // Normally three corners are left and this adds the one closing triangle.
    for (size_t i = 1; i + 1 < remaining.size(); ++i) triangles.insert(triangles.end(), {remaining[0], remaining[i], remaining[i + 1]});
    return triangles;
}

// Outward unit normals of an oriented outline's corners (the mean of the two edge normals) and the
// factor that keeps an inset parallel to both edges (1 / cos of half the turn).
void CornerNormals(const std::vector<Vector2>& outline, std::vector<Vector2>& normals, std::vector<float>& miter) {
    // Neighbouring points must differ, since a zero-length edge has no direction to normalise.
    const size_t n = outline.size();
    normals.resize(n);
    miter.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const Vector2 prev = outline[(i + n - 1) % n], here = outline[i], next = outline[(i + 1) % n];
        const Vector2 d0 = glm::normalize(here - prev), d1 = glm::normalize(next - here);
        // With positive area the interior lies to one side of each edge, so (d.y, -d.x) points
        // out: the edge running along +x at the bottom of a square gets (0, -1).
        const Vector2 n0{d0.y, -d0.x}, n1{d1.y, -d1.x};
        Vector2 mean = n0 + n1;
        // Where the outline folds straight back, the two edge normals cancel and the mean has no
        // direction, so one of them stands in.
        mean = glm::length(mean) > 1e-6f ? glm::normalize(mean) : n1;
        normals[i] = mean;
        // At a square corner the dot product is 0.707 and the factor 1.414, so an inset of 0.1
        // moves the corner 0.1414 along the diagonal, which is 0.1 from each edge. The limit of 4
        // keeps sharp spikes from shooting far across the shape.
        miter[i] = std::min(1.0f / std::max(glm::dot(mean, n1), 0.25f), 4.0f);
    }
}

// Joins two rings of `count` vertices each (upper first, both following the oriented outline)
// with outward-facing quads.
void ConnectRings(Mesh& mesh, uint32_t upper, uint32_t lower, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i) {
        // The wrap joins the last vertex to the first, so rings need no repeated closing vertex.
        const uint32_t j = (i + 1) % count;
        mesh.AddTriangle(upper + i, lower + j, lower + i);
        mesh.AddTriangle(upper + i, upper + j, lower + j);
    }
}

// A surface of revolution about Y. `profile` runs from the top down as (radius, y) with one
// outward normal each; a first or last point of radius 0 becomes a pole, otherwise the bottom is
// closed by a flat disc facing -Y.
Mesh Lathe(const std::vector<Vector2>& profile, const std::vector<Vector2>& profileNormals, int segments, const char* name) {
    // Expects at least one profile point with a positive radius, because the uv mapping divides by
    // the largest one.
    Mesh mesh(name);
    const uint32_t count = static_cast<uint32_t>(segments);
    // The small tolerance lets a radius that is zero but for rounding still count as a pole.
    const bool topPole = profile.front().x <= 1e-7f;
    const bool bottomPole = profile.back().x <= 1e-7f;
    const float maxRadius = [&] {
        float m = 0.0f;
        for (const Vector2& p : profile) m = std::max(m, p.x);
        return m;
    }();
    // Texture coordinates are the view from above: x and z from -maxRadius to +maxRadius map to
    // 0..1 with the axis at 0.5. They run continuously around the ring, so no seam vertices are
    // needed.
    auto uvOf = [&](float x, float z) { return Vector2(0.5f + 0.5f * x / maxRadius, 0.5f + 0.5f * z / maxRadius); };

    // Poles add one vertex and rings add `count`, so the start of each profile point is recorded
    // instead of computed.
    std::vector<uint32_t> ringStart;
    for (size_t r = 0; r < profile.size(); ++r) {
        const Vector2 p = profile[r], n = profileNormals[r];
        const bool pole = (r == 0 && topPole) || (r + 1 == profile.size() && bottomPole);
        ringStart.push_back(static_cast<uint32_t>(mesh.VertexCount()));
        if (pole) {
            // A pole is a single shared vertex whose normal is forced straight up or down, as the
            // surface has no preferred side there.
            mesh.AddVertex({0.0f, p.y, 0.0f}, {0.0f, n.y > 0.0f ? 1.0f : -1.0f, 0.0f}, {0.5f, 0.5f});
            continue;
        }
        for (uint32_t s = 0; s < count; ++s) {
            const float a = 2.0f * Pi * static_cast<float>(s) / static_cast<float>(count);
            const float c = std::cos(a), sn = std::sin(a);
            mesh.AddVertex({p.x * c, p.y, p.x * sn}, glm::normalize(Vector3(n.x * c, n.y, n.x * sn)), uvOf(p.x * c, p.x * sn));
        }
    }
    for (size_t r = 0; r + 1 < profile.size(); ++r) {
        // A pole has one vertex instead of a ring, so strips next to it take one triangle per
        // segment; indexing it with i or j would run into the neighbouring ring.
        const bool upperPole = r == 0 && topPole;
        const bool lowerPole = r + 2 == profile.size() && bottomPole;
        const uint32_t a = ringStart[r], b = ringStart[r + 1];
        for (uint32_t i = 0; i < count; ++i) {
            const uint32_t j = (i + 1) % count;
            if (upperPole) mesh.AddTriangle(a, b + j, b + i);
            else if (lowerPole) mesh.AddTriangle(a + i, a + j, b);
            else {
                mesh.AddTriangle(a + i, b + j, b + i);
                mesh.AddTriangle(a + i, a + j, b + j);
            }
        }
    }
    // The rim is added a second time with normals facing down. Sharing the side's vertices would
    // shade the edge between side and disc as if it were rounded.
    if (!bottomPole) {
        const float y = profile.back().y, radius = profile.back().x;
        const uint32_t centre = mesh.AddVertex({0.0f, y, 0.0f}, {0.0f, -1.0f, 0.0f}, {0.5f, 0.5f});
        const uint32_t rim = static_cast<uint32_t>(mesh.VertexCount());
        for (uint32_t s = 0; s < count; ++s) {
            const float a = 2.0f * Pi * static_cast<float>(s) / static_cast<float>(count);
            const Vector3 p{radius * std::cos(a), y, radius * std::sin(a)};
            mesh.AddVertex(p, {0.0f, -1.0f, 0.0f}, uvOf(p.x, p.z));
        }
        // Increasing angle turns from +x towards +z, which seen from below is counter-clockwise,
        // so this order faces -Y.
        for (uint32_t i = 0; i < count; ++i) mesh.AddTriangle(centre, rim + i, rim + (i + 1) % count);
    }
    return mesh;
}

// Outward normals of a profile from its neighbouring points (the curve runs downward and outward
// at the top, so the outward side is to the left of its direction in (radius, y)).
std::vector<Vector2> ProfileNormals(const std::vector<Vector2>& profile) {
    std::vector<Vector2> normals(profile.size());
    for (size_t i = 0; i < profile.size(); ++i) {
        // The end points have one neighbour only, so they use the single adjoining segment; inner
        // points use the chord between both neighbours.
        const Vector2 prev = profile[i == 0 ? 0 : i - 1];
        const Vector2 next = profile[std::min(i + 1, profile.size() - 1)];
        const Vector2 t = next - prev;
        // A curve heading out and down, t = (1, -1), gives (1, 1) before normalising: outward and
        // up.
        normals[i] = glm::normalize(Vector2(-t.y, t.x));
    }
    return normals;
}

}  // namespace

std::vector<Vector2> MeshBuilder::RoundedRectOutline(float width, float depth, float cornerRadius, int cornerSegments) {
    Require(width > 0.0f && depth > 0.0f, "RoundedRectOutline needs a positive width and depth");
    Require(cornerRadius >= 0.0f && cornerSegments >= 1, "RoundedRectOutline needs a corner radius >= 0 and at least one segment");
    // Clamped so that opposite corners cannot overlap: a 2 x 1 rectangle with a radius of 3 uses
    // 0.5 and becomes a pill.
    const float r = std::min(cornerRadius, 0.5f * std::min(width, depth));
    const float hx = 0.5f * width - r, hz = 0.5f * depth - r;
    // The centres go round in the same sense as the angle below, so corner k covers the k-th
    // quarter turn and the outline has positive signed area.
    const Vector2 centres[4] = {{hx, hz}, {-hx, hz}, {-hx, -hz}, {hx, -hz}};
    std::vector<Vector2> outline;
    for (int corner = 0; corner < 4; ++corner) {
        if (r <= 0.0f) {
            // Without rounding the arc centre is the corner itself, and one point replaces the
            // whole arc.
            outline.push_back(centres[corner]);
            continue;
        }
        for (int s = 0; s <= cornerSegments; ++s) {
            const float a = (static_cast<float>(corner) + static_cast<float>(s) / static_cast<float>(cornerSegments)) * 0.5f * Pi;
            outline.push_back(centres[corner] + r * Vector2(std::cos(a), std::sin(a)));
        }
    }
    // Straight sides of zero length (a full pill or circle) would repeat points.
    std::vector<Vector2> unique;
    // For a 2 x 1 pill with 4 corner segments, the arcs give 4 * 5 = 20 points; the two short
    // sides have no straight part, so one repeat is dropped here and one at the closing check,
    // leaving 18.
    for (const Vector2& p : outline)
        if (unique.empty() || glm::length(p - unique.back()) > 1e-6f) unique.push_back(p);
    // The comparison above looks only at the previous point, so the last one is checked against
    // the first separately.
    if (unique.size() > 1 && glm::length(unique.front() - unique.back()) <= 1e-6f) unique.pop_back();
    return unique;
}

std::vector<Vector2> MeshBuilder::CircleOutline(float radius, int segments) {
    Require(radius > 0.0f && segments >= 3, "CircleOutline needs a positive radius and at least 3 segments");
    std::vector<Vector2> outline;
    // Stops one step short of the full turn, so the first point is not repeated at the end.
    for (int s = 0; s < segments; ++s) {
        const float a = 2.0f * Pi * static_cast<float>(s) / static_cast<float>(segments);
        outline.push_back(radius * Vector2(std::cos(a), std::sin(a)));
    }
    return outline;
}

// Builds the rounded edge as a stack of rings from the top cap's rim down to the bottom one, then
// closes both caps with one shared triangulation. The outline may come in either turning direction
// but has to be simple, as the ear clipping expects.
Mesh MeshBuilder::Slab(const std::vector<Vector2>& rawOutline, float thickness, float bevel, int bevelSegments) {
    Require(rawOutline.size() >= 3, "Slab needs an outline of at least 3 points");
    Require(std::abs(SignedArea(rawOutline)) > 1e-8f, "Slab needs an outline that encloses an area");
    Require(thickness > 0.0f && bevel > 0.0f && bevelSegments >= 1, "Slab needs a positive thickness and bevel and at least one bevel segment");
    const std::vector<Vector2> outline = Oriented(rawOutline);
    // The two bevels share the thickness, so neither may take more than half of it.
    const float b = std::min(bevel, 0.5f * thickness);
    const float halfThickness = 0.5f * thickness;
    std::vector<Vector2> normals;
    std::vector<float> miter;
    CornerNormals(outline, normals, miter);

    Vector2 lo = outline.front(), hi = outline.front();
    for (const Vector2& p : outline) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // The lower limit keeps the uv division below away from zero.
    const Vector2 extent = glm::max(hi - lo, Vector2(1e-6f));

    // The profile of the rounded edge: (inset from the outline, y, outward part of the normal,
    // upward part), from the top cap's rim round to the bottom cap's rim.
    struct Step {
        float inset, y, out, up;
    };
    std::vector<Step> steps;
    // The upper quarter circle: the normal turns from straight up to straight out. With thickness
    // 0.2, bevel 0.05 and 2 segments, y runs 0.1, 0.085, 0.05 while the inset runs 0.05, 0.015, 0.
    for (int k = 0; k <= bevelSegments; ++k) {
        const float a = 0.5f * Pi * static_cast<float>(k) / static_cast<float>(bevelSegments);
        steps.push_back({b * (1.0f - std::sin(a)), halfThickness - b * (1.0f - std::cos(a)), std::sin(a), std::cos(a)});
    }
    // The lower quarter mirrors it, starting at the full outline at y = -halfThickness + b and
    // ending inset by b at the bottom; the gap between the quarters becomes the straight side
    // wall.
    for (int k = 0; k <= bevelSegments; ++k) {
        const float a = 0.5f * Pi * (1.0f + static_cast<float>(k) / static_cast<float>(bevelSegments));
        steps.push_back({b * (1.0f - std::sin(a)), -halfThickness + b * (1.0f + std::cos(a)), std::sin(a), std::cos(a)});
    }
    // With the bevel as deep as half the thickness the two quarter circles meet: one ring suffices.
    if (b >= halfThickness - 1e-6f) steps.erase(steps.begin() + bevelSegments + 1);

    Mesh mesh("Slab");
    const uint32_t count = static_cast<uint32_t>(outline.size());
    std::vector<uint32_t> ringStart;
    for (const Step& step : steps) {
        ringStart.push_back(static_cast<uint32_t>(mesh.VertexCount()));
        for (uint32_t i = 0; i < count; ++i) {
            // The miter factor makes the distance from the edges, not from the corner, equal to
            // the inset.
            const Vector2 p = outline[i] - normals[i] * (step.inset * miter[i]);
            const Vector3 normal = glm::normalize(Vector3(normals[i].x * step.out, step.up, normals[i].y * step.out));
            // The uv is the point's place in the outline's bounding box, seen from above, so the
            // caps and the bevel share one continuous mapping.
            mesh.AddVertex({p.x, step.y, p.y}, normal, (p - lo) / extent);
        }
    }
    for (size_t r = 0; r + 1 < ringStart.size(); ++r) ConnectRings(mesh, ringStart[r], ringStart[r + 1], count);

    // The caps reuse the first and last rings, whose normals point straight up and down.
    std::vector<Vector2> inset(count);
    // The same inset as the first and last steps, so index i of the triangulation is also vertex i
    // of either cap ring.
    for (uint32_t i = 0; i < count; ++i) inset[i] = outline[i] - normals[i] * (b * miter[i]);
    const std::vector<uint32_t> triangles = Triangulate(inset);
    const uint32_t top = ringStart.front(), bottom = ringStart.back();
    for (size_t t = 0; t < triangles.size(); t += 3) {
        // A triangle of positive area in (x, z) faces -Y, so the top cap swaps two corners and the
        // bottom cap keeps the order.
        mesh.AddTriangle(top + triangles[t], top + triangles[t + 2], top + triangles[t + 1]);
        mesh.AddTriangle(bottom + triangles[t], bottom + triangles[t + 1], bottom + triangles[t + 2]);
    }
    return mesh;
}

// Half an ellipsoid standing on y = 0. Its profile starts at the pole and ends at the full radius,
// so Lathe closes the base with a flat disc.
Mesh MeshBuilder::Dome(float radius, float height, int radialSegments, int rings) {
    Require(radius > 0.0f && height > 0.0f, "Dome needs a positive radius and height");
    Require(radialSegments >= 3 && rings >= 2, "Dome needs at least 3 radial segments and 2 rings");
    std::vector<Vector2> profile, normals;
    for (int r = 0; r <= rings; ++r) {
        const float a = 0.5f * Pi * static_cast<float>(r) / static_cast<float>(rings);
        const Vector2 p{radius * std::sin(a), height * std::cos(a)};
        profile.push_back(p);
        // The ellipsoid's gradient, exact at the pole and at the base.
        normals.push_back(glm::normalize(Vector2(p.x / (radius * radius), p.y / (height * height))));
    }
    return Lathe(profile, normals, radialSegments, "Dome");
}

Mesh MeshBuilder::PressedDome(float radius, float height, float dentFraction, int radialSegments, int rings) {
    Require(radius > 0.0f && height > 0.0f, "PressedDome needs a positive radius and height");
    Require(dentFraction >= 0.0f && dentFraction < 1.0f, "PressedDome needs a dent fraction in [0, 1)");
    Require(radialSegments >= 3 && rings >= 3, "PressedDome needs at least 3 radial segments and 3 rings");
    // A rounded rim (a quarter ellipse) around a dent that dips smoothly to the centre.
    // The dent gets the finer half: its gentle slope shows every facet in the highlight.
    const int rimRings = std::max(2, rings / 2);
    // The whole profile has dentRings + rimRings + 1 points: the dent from the centre outwards,
    // then the rim down to the base.
    const int dentRings = std::max(2, rings);
    const float rimWidth = 0.35f * radius;
    const float innerRadius = radius - rimWidth;
    // With height 0.4 and a dent fraction of 0.25 the centre sits at 0.3; a fraction of 0 gives a
    // flat top out to the rim.
    const float centreY = height * (1.0f - dentFraction);
    std::vector<Vector2> profile;
    // Ends before t = 1, because the rim's first point is the same crest at (innerRadius, height)
    // and a repeat would give a strip of zero width.
    for (int r = 0; r < dentRings; ++r) {
        const float t = static_cast<float>(r) / static_cast<float>(dentRings);
        const float eased = 0.5f - 0.5f * std::cos(Pi * t);  // flat at the centre and at the rim
        profile.push_back({innerRadius * t, centreY + (height - centreY) * eased});
    }
    for (int r = 0; r <= rimRings; ++r) {
        const float a = 0.5f * Pi * static_cast<float>(r) / static_cast<float>(rimRings);
        // Starts level at the crest, where the dent's easing is level too, so the two curves join
        // without a crease.
        profile.push_back({innerRadius + rimWidth * std::sin(a), height * std::cos(a)});
    }
    std::vector<Vector2> normals = ProfileNormals(profile);
    // The one-sided estimates at the ends are slightly tilted, so the exact directions replace
    // them: straight up at the centre, straight out at the base.
    normals.front() = {0.0f, 1.0f};
    normals.back() = {1.0f, 0.0f};
    return Lathe(profile, normals, radialSegments, "PressedDome");
}

Mesh MeshBuilder::Sphere(float radius, int radialSegments, int rings) {
    Require(radius > 0.0f, "Sphere needs a positive radius");
    Require(radialSegments >= 3 && rings >= 2, "Sphere needs at least 3 radial segments and 2 rings");
    std::vector<Vector2> profile, normals;
    for (int r = 0; r <= rings; ++r) {
        const float a = Pi * static_cast<float>(r) / static_cast<float>(rings);
        const Vector2 n{std::sin(a), std::cos(a)};
        profile.push_back(radius * n);
        normals.push_back(n);
    }
    // sin(Pi) in floats is not exactly zero; setting the radius to 0 makes Lathe end in a pole
    // rather than a closing disc, whatever the rounding.
    profile.back().x = 0.0f;
    return Lathe(profile, normals, radialSegments, "Sphere");
}

// Each face gets four vertices of its own, 24 in all, since the three faces meeting at a corner
// need different normals there.
Mesh MeshBuilder::Box(Vector3 size) {
    Require(size.x > 0.0f && size.y > 0.0f && size.z > 0.0f, "Box needs a positive size");
    Mesh mesh("Box");
    const Vector3 h = 0.5f * size;
    // Each face: its normal and two in-plane axes with u x v = normal.
    const Vector3 faces[6][3] = {
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
        {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
    };
    for (const auto& face : faces) {
        // The products are taken per component, so each unit axis is stretched to half the box's
        // size along it and c is the centre of the face.
        const Vector3 n = face[0], u = face[1] * h, v = face[2] * h, c = n * h;
        const uint32_t a = mesh.AddVertex(c - u - v, n, {0, 0});
        const uint32_t b = mesh.AddVertex(c + u - v, n, {1, 0});
        const uint32_t d = mesh.AddVertex(c + u + v, n, {1, 1});
        const uint32_t e = mesh.AddVertex(c - u + v, n, {0, 1});
        // The corners run a, b, d, e counter-clockwise as seen from outside because u x v is the
        // normal; flipping one axis in the table would hide that face.
        mesh.AddTriangle(a, b, d);
        mesh.AddTriangle(a, d, e);
    }
    return mesh;
}

// A grid of (divisions + 1)² vertices centred on the origin, facing +Y, with two triangles per
// cell.
Mesh MeshBuilder::Plane(float width, float depth, int divisions) {
    Require(width > 0.0f && depth > 0.0f && divisions >= 1, "Plane needs a positive size and at least one division");
    Mesh mesh("Plane");
    const uint32_t n = static_cast<uint32_t>(divisions);
    for (uint32_t j = 0; j <= n; ++j)
        for (uint32_t i = 0; i <= n; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(n), v = static_cast<float>(j) / static_cast<float>(n);
            mesh.AddVertex({(u - 0.5f) * width, 0.0f, (v - 0.5f) * depth}, {0, 1, 0}, {u, v});
        }
    for (uint32_t j = 0; j < n; ++j)
        for (uint32_t i = 0; i < n; ++i) {
            // Rows are n + 1 vertices long: with 2 divisions, cell (1, 1) uses vertices 4, 5, 7
            // and 8.
            const uint32_t p00 = j * (n + 1) + i, p10 = p00 + 1, p01 = p00 + n + 1, p11 = p01 + 1;
            mesh.AddTriangle(p00, p11, p10);
            mesh.AddTriangle(p00, p01, p11);
        }
    return mesh;
}

// Side and caps use separate rings at the same positions, so the side is shaded round and the rims
// stay sharp: 4 rings and 2 centres, or 4 * radialSegments + 2 vertices.
Mesh MeshBuilder::Cylinder(float radius, float height, int radialSegments) {
    Require(radius > 0.0f && height > 0.0f && radialSegments >= 3, "Cylinder needs a positive radius and height and at least 3 segments");
    Mesh mesh("Cylinder");
    const uint32_t count = static_cast<uint32_t>(radialSegments);
    const float h = 0.5f * height;
    // Appends one ring and returns its first index. `side` selects outward normals and a wrapped
    // uv; otherwise `ny` gives the cap's vertical normal and the uv is a disc.
    auto ring = [&](float y, bool side, float ny) {
        const uint32_t start = static_cast<uint32_t>(mesh.VertexCount());
        for (uint32_t s = 0; s < count; ++s) {
            const float a = 2.0f * Pi * static_cast<float>(s) / static_cast<float>(count);
            const float c = std::cos(a), sn = std::sin(a);
            const Vector3 normal = side ? Vector3(c, 0.0f, sn) : Vector3(0.0f, ny, 0.0f);
            const Vector2 uv = side ? Vector2(static_cast<float>(s) / static_cast<float>(count), y > 0 ? 1.0f : 0.0f)
                                    : Vector2(0.5f + 0.5f * c, 0.5f + 0.5f * sn);
            mesh.AddVertex({radius * c, y, radius * sn}, normal, uv);
        }
        return start;
    };
    // The two ring calls may be evaluated in either order; each returns its own start index, so
    // the upper and lower arguments stay right.
    ConnectRings(mesh, ring(h, true, 0.0f), ring(-h, true, 0.0f), count);
    const uint32_t topCentre = mesh.AddVertex({0, h, 0}, {0, 1, 0}, {0.5f, 0.5f});
    const uint32_t topRim = ring(h, false, 1.0f);
    const uint32_t bottomCentre = mesh.AddVertex({0, -h, 0}, {0, -1, 0}, {0.5f, 0.5f});
    const uint32_t bottomRim = ring(-h, false, -1.0f);
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t j = (i + 1) % count;
        // The caps wind in opposite directions, as one faces up and the other down.
        mesh.AddTriangle(topCentre, topRim + j, topRim + i);
        mesh.AddTriangle(bottomCentre, bottomRim + i, bottomRim + j);
    }
    return mesh;
}

}  // namespace Engine

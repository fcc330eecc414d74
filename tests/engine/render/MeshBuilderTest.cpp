#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <tuple>

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/MeshBuilder.h"

using namespace Engine;

namespace {

constexpr float Pi = 3.14159265f;

// Vertices at the same place (seams, hard edges) count as one point of the surface.
std::vector<int> WeldedIds(const Mesh& mesh) {
    std::map<std::tuple<long, long, long>, int> ids;
    std::vector<int> out;
    for (const Vector3& p : mesh.positions) {
        const auto key = std::make_tuple(std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f));
        out.push_back(ids.emplace(key, static_cast<int>(ids.size())).first->second);
    }
    return out;
}

// A closed, consistently wound surface uses every directed edge exactly once and its reverse
// exactly once; the text names the first edge that breaks this.
std::string ClosureFault(const Mesh& mesh) {
    const std::vector<int> id = WeldedIds(mesh);
    std::map<std::pair<int, int>, int> edges;
    for (size_t t = 0; t < mesh.indices.size(); t += 3) {
        const int a = id[mesh.indices[t]], b = id[mesh.indices[t + 1]], c = id[mesh.indices[t + 2]];
        if (a == b || b == c || c == a) return "degenerate triangle " + std::to_string(t / 3);
        for (auto e : {std::make_pair(a, b), std::make_pair(b, c), std::make_pair(c, a)}) ++edges[e];
    }
    for (const auto& [edge, count] : edges) {
        if (count != 1) return "edge used " + std::to_string(count) + " times in one direction";
        const auto back = edges.find({edge.second, edge.first});
        if (back == edges.end()) return "open edge";
    }
    return {};
}

// Positive for an outward-wound closed surface: the volume it encloses.
float SignedVolume(const Mesh& mesh) {
    double volume = 0.0;
    for (size_t t = 0; t < mesh.indices.size(); t += 3) {
        const Vector3 a = mesh.positions[mesh.indices[t]], b = mesh.positions[mesh.indices[t + 1]], c = mesh.positions[mesh.indices[t + 2]];
        volume += glm::dot(a, glm::cross(b, c)) / 6.0;
    }
    return static_cast<float>(volume);
}

struct ShapeCase {
    const char* name;
    std::function<Mesh()> build;
    bool closed;
    float expectedVolume;  // 0: not checked
};

std::vector<Vector2> LShape() { return {{0, 0}, {4, 0}, {4, 1.5f}, {1.5f, 1.5f}, {1.5f, 4}, {0, 4}}; }

std::vector<ShapeCase> Shapes() {
    return {
        {"rounded slab", [] { return MeshBuilder::Slab(MeshBuilder::RoundedRectOutline(6, 4, 1), 0.5f, 0.15f); }, true, 0},
        {"circle slab", [] { return MeshBuilder::Slab(MeshBuilder::CircleOutline(2, 40), 0.4f, 0.2f, 4); }, true, 0},
        {"clockwise outline slab",
         [] {
             auto o = MeshBuilder::RoundedRectOutline(3, 3, 0.5f);
             std::reverse(o.begin(), o.end());
             return MeshBuilder::Slab(o, 0.3f, 0.1f);
         },
         true, 0},
        {"concave slab", [] { return MeshBuilder::Slab(LShape(), 0.5f, 0.1f, 3); }, true, 0},
        {"slab bevelled through", [] { return MeshBuilder::Slab(MeshBuilder::CircleOutline(1, 24), 0.2f, 0.5f, 3); }, true, 0},
        {"dome", [] { return MeshBuilder::Dome(1.0f, 0.6f); }, true, 2.0f / 3.0f * Pi * 1.0f * 0.6f},
        {"pressed dome", [] { return MeshBuilder::PressedDome(1.0f, 0.2f); }, true, 0},
        {"sphere", [] { return MeshBuilder::Sphere(1.5f); }, true, 4.0f / 3.0f * Pi * 1.5f * 1.5f * 1.5f},
        {"box", [] { return MeshBuilder::Box({1, 2, 3}); }, true, 6.0f},
        {"cylinder", [] { return MeshBuilder::Cylinder(0.5f, 2.0f); }, true, Pi * 0.25f * 2.0f},
        {"plane", [] { return MeshBuilder::Plane(2, 3, 4); }, false, 0},
    };
}

}  // namespace

TEST(MeshBuilderTest, EveryShapeIsValidWatertightAndWoundOutward) {
    for (const ShapeCase& c : Shapes()) {
        SCOPED_TRACE(c.name);
        const Mesh mesh = c.build();
        ASSERT_NO_THROW(mesh.Validate());
        ASSERT_GT(mesh.TriangleCount(), 0u);
        if (c.closed) {
            EXPECT_EQ(ClosureFault(mesh), "");
            EXPECT_GT(SignedVolume(mesh), 0.0f);
        }
        // Tessellation only ever cuts a little off the true volume.
        if (c.expectedVolume > 0) {
            EXPECT_LE(SignedVolume(mesh), c.expectedVolume * 1.001f);
            EXPECT_GE(SignedVolume(mesh), c.expectedVolume * 0.97f);
        }
    }
}

TEST(MeshBuilderTest, NormalsAreUnitAndOnTheFrontSideOfTheirTriangles) {
    for (const ShapeCase& c : Shapes()) {
        SCOPED_TRACE(c.name);
        const Mesh mesh = c.build();
        for (const Vector3& n : mesh.normals) ASSERT_NEAR(glm::length(n), 1.0f, 1e-4f);
        for (size_t t = 0; t < mesh.indices.size(); t += 3) {
            const uint32_t ia = mesh.indices[t], ib = mesh.indices[t + 1], ic = mesh.indices[t + 2];
            const Vector3 face = glm::cross(mesh.positions[ib] - mesh.positions[ia], mesh.positions[ic] - mesh.positions[ia]);
            if (glm::length(face) < 1e-9f) continue;
            for (uint32_t i : {ia, ib, ic}) ASSERT_GT(glm::dot(glm::normalize(face), mesh.normals[i]), 0.0f) << "triangle " << t / 3;
        }
    }
}

TEST(MeshBuilderTest, SlabSpansItsOutlineAndThickness) {
    const Mesh slab = MeshBuilder::Slab(MeshBuilder::RoundedRectOutline(6, 4, 1), 0.5f, 0.15f);
    const Vector3 lo = slab.BoundsMin(), hi = slab.BoundsMax();
    EXPECT_NEAR(lo.x, -3.0f, 1e-4f);
    EXPECT_NEAR(hi.x, 3.0f, 1e-4f);
    EXPECT_NEAR(lo.z, -2.0f, 1e-4f);
    EXPECT_NEAR(hi.z, 2.0f, 1e-4f);
    EXPECT_NEAR(lo.y, -0.25f, 1e-5f);
    EXPECT_NEAR(hi.y, 0.25f, 1e-5f);
    // Only the bevel leaves the outline's full area: the top cap covers the inset outline.
    for (size_t i = 0; i < slab.VertexCount(); ++i)
        if (slab.normals[i].y > 0.999f) {
            EXPECT_NEAR(slab.positions[i].y, 0.25f, 1e-5f);
        }
}

TEST(MeshBuilderTest, BubbleDomesStandOnTheirBaseAtTheirHeights) {
    struct Case {
        const char* name;
        Mesh mesh;
        float top;     // highest point
        float centre;  // height on the axis, seen from above
    };
    const Case cases[] = {
        {"raised", MeshBuilder::Dome(0.5f, 0.3f), 0.3f, 0.3f},
        {"pressed", MeshBuilder::PressedDome(0.5f, 0.1f, 0.6f), 0.1f, 0.04f},
        {"pressed, no dent", MeshBuilder::PressedDome(0.5f, 0.1f, 0.0f), 0.1f, 0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.mesh.BoundsMin().y, 0.0f, 1e-6f);
        EXPECT_NEAR(c.mesh.BoundsMax().y, c.top, 1e-5f);
        EXPECT_NEAR(c.mesh.BoundsMax().x, 0.5f, 1e-5f);
        float onAxis = -1.0f;
        for (size_t i = 0; i < c.mesh.VertexCount(); ++i) {
            const Vector3 p = c.mesh.positions[i];
            if (std::abs(p.x) < 1e-6f && std::abs(p.z) < 1e-6f && c.mesh.normals[i].y > 0.0f) onAxis = std::max(onAxis, p.y);
        }
        EXPECT_NEAR(onAxis, c.centre, 1e-5f);
    }
}

TEST(MeshBuilderTest, BadSizesAreRejectedWithAMessage) {
    const std::function<void()> misuses[] = {
        [] { MeshBuilder::Slab({{0, 0}, {1, 0}}, 1, 0.1f); },
        [] { MeshBuilder::Slab({{0, 0}, {1, 0}, {2, 0}}, 1, 0.1f); },
        [] { MeshBuilder::Slab(MeshBuilder::CircleOutline(1), 0, 0.1f); },
        [] { MeshBuilder::Slab(MeshBuilder::CircleOutline(1), 1, 0); },
        [] { MeshBuilder::Dome(0, 1); },
        [] { MeshBuilder::Dome(1, 1, 2); },
        [] { MeshBuilder::PressedDome(1, 0.2f, 1.0f); },
        [] { MeshBuilder::Box({1, 0, 1}); },
        [] { MeshBuilder::CircleOutline(1, 2); },
    };
    for (const auto& misuse : misuses) EXPECT_THROW(misuse(), std::logic_error);
}

TEST(MeshBuilderTest, AppendMovesGeometryAndKeepsNormalsUnit) {
    Mesh board = MeshBuilder::Box({1, 1, 1});
    const size_t before = board.VertexCount();
    const Mesh bubble = MeshBuilder::Dome(0.2f, 0.1f, 8, 3);
    board.Append(bubble, glm::translate(glm::scale(Matrix4(1.0f), Vector3(2, 1, 2)), Vector3(0, 0.5f, 0)));
    ASSERT_NO_THROW(board.Validate());
    EXPECT_EQ(board.VertexCount(), before + bubble.VertexCount());
    for (size_t i = before; i < board.VertexCount(); ++i) {
        EXPECT_NEAR(glm::length(board.normals[i]), 1.0f, 1e-4f);
        EXPECT_GE(board.positions[i].y, 0.5f - 1e-5f);  // on the box's top face
    }
}

TEST(MeshTest, ValidateCatchesInconsistentArrays) {
    Mesh mesh("broken");
    mesh.AddVertex({0, 0, 0}, {0, 1, 0}, {0, 0});
    mesh.AddVertex({1, 0, 0}, {0, 1, 0}, {0, 0});
    mesh.AddTriangle(0, 1, 2);
    EXPECT_THROW(mesh.Validate(), std::logic_error);
    mesh.AddVertex({0, 0, 1}, {0, 1, 0}, {0, 0});
    EXPECT_NO_THROW(mesh.Validate());
    mesh.uvs.pop_back();
    EXPECT_THROW(mesh.Validate(), std::logic_error);
}

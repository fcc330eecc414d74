#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/ResourceId.h"

namespace Engine {

// Triangle geometry in an object's local space: one position, normal and uv per vertex and three
// indices per triangle, counter-clockwise seen from outside (OpenGL's front face). Meshes are
// shared (std::shared_ptr) between renderers; whoever edits one calls MarkChanged so that the GPU
// copy is refreshed before the next draw.
class Mesh {
public:
    Mesh() = default;
    explicit Mesh(std::string name) : _name(std::move(name)) {}

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<uint32_t> indices;

    size_t VertexCount() const { return positions.size(); }
    size_t TriangleCount() const { return indices.size() / 3; }

    // Appends a vertex and returns its index.
    uint32_t AddVertex(Vector3 position, Vector3 normal, Vector2 uv);
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
    // Appends another mesh's geometry moved by `transform` (normals by its inverse transpose).
    void Append(const Mesh& other, const Matrix4& transform = Matrix4(1.0f));

    // Throws std::logic_error when the arrays disagree in length, an index is out of range or
    // the index count is not a multiple of three: a builder bug, never bad player input.
    void Validate() const;

    // Axis-aligned bounds of the positions (both zero for an empty mesh).
    Vector3 BoundsMin() const;
    Vector3 BoundsMax() const;

    // Bumped by MarkChanged; renderers compare it with the version they uploaded.
    uint64_t Version() const { return _version; }
    void MarkChanged() { ++_version; }
    // Unique for the run; a copied mesh gets its own.
    uint64_t UniqueId() const { return _id.Value(); }

private:
    std::string _name;
    ResourceId _id;
    uint64_t _version = 1;
};

}  // namespace Engine

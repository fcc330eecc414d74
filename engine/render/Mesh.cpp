/*
 * Grows a mesh's parallel vertex arrays, merges meshes, checks their consistency and measures
 * their bounds. Nothing here bumps the version, so code that edits an already uploaded mesh still
 * has to call MarkChanged.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <stdexcept>

namespace Engine {

uint32_t Mesh::AddVertex(Vector3 position, Vector3 normal, Vector2 uv) {
    positions.push_back(position);
    normals.push_back(normal);
    uvs.push_back(uv);
    return static_cast<uint32_t>(positions.size() - 1);
}

void Mesh::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
    indices.push_back(a);
    indices.push_back(b);
    indices.push_back(c);
}

void Mesh::Append(const Mesh& other, const Matrix4& transform) {
    // Taken before any vertex is added, because the other mesh's indices count from zero: appended
    // to a mesh of 4 vertices, its index 2 becomes 6.
    const uint32_t base = static_cast<uint32_t>(positions.size());
    // Under uneven scale the plain matrix would tilt normals off their surface; the inverse
    // transpose keeps them perpendicular, though not unit length, hence the normalising below.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    for (size_t i = 0; i < other.positions.size(); ++i) {
        positions.push_back(Vector3(transform * Vector4(other.positions[i], 1.0f)));
        normals.push_back(glm::normalize(normalMatrix * other.normals[i]));
        uvs.push_back(other.uvs[i]);
    }
    for (uint32_t index : other.indices) indices.push_back(base + index);
}

void Mesh::Validate() const {
    const std::string what = "Mesh '" + _name + "': ";
    if (normals.size() != positions.size() || uvs.size() != positions.size())
        throw std::logic_error(what + "positions, normals and uvs must have one entry per vertex");
    if (indices.size() % 3 != 0) throw std::logic_error(what + "the index count must be a multiple of three");
    // With no vertices every index fails this test, while a wholly empty mesh passes.
    for (uint32_t index : indices)
        if (index >= positions.size()) throw std::logic_error(what + "an index points past the last vertex");
}

Vector3 Mesh::BoundsMin() const {
    if (positions.empty()) return Vector3(0.0f);
    // Starting from a real vertex rather than zero keeps the origin out of the bounds of a mesh
    // that lies away from it.
    Vector3 m = positions.front();
    for (const Vector3& p : positions) m = glm::min(m, p);
    return m;
}

Vector3 Mesh::BoundsMax() const {
    if (positions.empty()) return Vector3(0.0f);
    Vector3 m = positions.front();
    for (const Vector3& p : positions) m = glm::max(m, p);
    return m;
}

}  // namespace Engine

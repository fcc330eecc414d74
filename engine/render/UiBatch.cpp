/*
 * Packs UI quads into a vertex array, an index array and a list of draw commands. Add drops quads
 * that would show nothing, writes four vertices and six indices for each other one, then lengthens
 * the last command or starts a new one. Earlier commands are never extended, so the painting order
 * is kept. The three arrays are cleared together because indices and commands hold positions in
 * the others.
 */
#include "engine/render/UiBatch.h"

#include <algorithm>
#include <stdexcept>

#include "engine/render/Texture.h"

namespace Engine {

namespace {

// Null stays null, which stands for white. Otherwise locking weak_from_this yields a share in the
// existing owner, and an empty result means there is none.
std::shared_ptr<const Texture> Retain(const Texture* texture) {
    if (!texture) return nullptr;
    std::shared_ptr<const Texture> owner = texture->weak_from_this().lock();
    if (!owner)
        throw std::logic_error(
            "UiBatch: a UI quad's texture is not owned by a std::shared_ptr, so the frame cannot keep it alive; "
            "make it with std::make_shared, Texture::Load or Texture::Solid and keep the shared_ptr");
    return owner;
}

}  // namespace

void UiBatch::Clear() {
    _vertices.clear();
    _indices.clear();
    _commands.clear();
}

void UiBatch::Add(const UiQuad& quad) {
    if (quad.rect.width <= 0.0f || quad.rect.height <= 0.0f) return;
    // A visible border keeps a quad whose fill is fully transparent; borders count for RoundedRect
    // only.
    const bool hasBorder = quad.shape == UiQuad::Shape::RoundedRect && quad.borderWidth > 0.0f && quad.borderColor.a > 0.0f;
    if (quad.color.a <= 0.0f && !hasBorder) return;  // invisible: costs nothing

    const Rect shape = quad.shape == UiQuad::Shape::Plain ? quad.rect : quad.shapeRect;
    const Vector2 centre = shape.Center();
    const float halfW = 0.5f * shape.width, halfH = 0.5f * shape.height;
    // The radius is held to half the shorter side: a 40 x 20 shape asking for 15 gets 10.
    const float radius = std::clamp(quad.cornerRadius, 0.0f, std::min(halfW, halfH));

    const uint32_t base = static_cast<uint32_t>(_vertices.size());
    const float xs[2] = {quad.rect.x, quad.rect.x + quad.rect.width};
    const float ys[2] = {quad.rect.y, quad.rect.y + quad.rect.height};
    const float us[2] = {quad.uv.x, quad.uv.x + quad.uv.width};
    const float vs[2] = {quad.uv.y, quad.uv.y + quad.uv.height};
    for (int corner = 0; corner < 4; ++corner) {
        const int ix = (corner == 1 || corner == 2) ? 1 : 0;  // top-left, top-right, bottom-right, bottom-left
        const int iy = corner >= 2 ? 1 : 0;
        // The local position is measured from the shape's centre, not the quad's, so it can pass
        // the half size: a 60-wide quad centred on a 40-wide shape has localX of -30 and 30 with
        // halfW 20.
        _vertices.push_back({xs[ix], ys[iy], us[ix], vs[iy], quad.color.r, quad.color.g, quad.color.b, quad.color.a,
                             xs[ix] - centre.x, ys[iy] - centre.y, halfW, halfH, radius, std::max(quad.borderWidth, 0.0f),
                             quad.borderColor.r, quad.borderColor.g, quad.borderColor.b, quad.borderColor.a,
                             std::max(quad.softness, 0.0f), static_cast<float>(quad.shape)});
    }
    const uint32_t first = static_cast<uint32_t>(_indices.size());
    // Two triangles share the top-left to bottom-right diagonal; the second quad, with base 4,
    // gets 4, 6, 5, 4, 7, 6.
    for (uint32_t i : {0u, 2u, 1u, 0u, 3u, 2u}) _indices.push_back(base + i);

    const bool shaped = quad.shape != UiQuad::Shape::Plain;
    // RoundedRect and Shadow quads can share a command, as both are shaped. Raising the count is
    // enough because the new indices directly follow the command's own, and its keepAlive already
    // holds this texture.
    if (!_commands.empty() && _commands.back().texture == quad.texture && _commands.back().shaped == shaped) _commands.back().indexCount += 6;
    else _commands.push_back({quad.texture, shaped, first, 6, Retain(quad.texture)});
}

}  // namespace Engine

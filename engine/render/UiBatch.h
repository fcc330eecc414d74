#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/UiQuad.h"

namespace Engine {

// The UI of one frame as vertex and index arrays plus one draw command per run of quads that
// share a texture and kind, in draw order. Clear() keeps the capacity, so a frame like the last allocates
// nothing.
//
// Each command shares the ownership of its texture until the next Clear(), so a texture replaced
// while the batch is being written (the glyph atlas grows when a label laid out late in the frame
// needs room) stays valid for the quads already queued on it. A quad's texture must therefore be
// owned by a std::shared_ptr; Add() throws std::logic_error otherwise.
class UiBatch final : public UiQuadSink {
public:
    // Twenty floats per vertex; the GL renderer's attribute layout follows this order.
    struct Vertex {
        float x, y;                  // canvas units
        float u, v;
        float r, g, b, a;            // fill colour
        float localX, localY;        // from the shape's centre, canvas units
        float halfWidth, halfHeight;  // of the shape
        float cornerRadius, borderWidth;
        float borderR, borderG, borderB, borderA;
        float softness, shape;
    };
    // One run of quads of one texture and one kind: plain (colour times texture) or shaped
    // (rounded rectangles and shadows, by their signed distance), so a renderer can draw each
    // kind with a program that does only its work.
    struct Command {
        const Texture* texture;  // null: white
        bool shaped;
        uint32_t firstIndex;
        uint32_t indexCount;
        std::shared_ptr<const Texture> keepAlive;  // owns `texture` until the next Clear()
    };

    void Clear();
    void Add(const UiQuad& quad) override;

    const std::vector<Vertex>& Vertices() const { return _vertices; }
    const std::vector<uint32_t>& Indices() const { return _indices; }
    const std::vector<Command>& Commands() const { return _commands; }
    size_t QuadCount() const { return _vertices.size() / 4; }

private:
    std::vector<Vertex> _vertices;
    std::vector<uint32_t> _indices;
    std::vector<Command> _commands;
};

}  // namespace Engine

#pragma once
#include <cstdint>

namespace Engine {

// What a renderer did in its last frame, for profiling and the automation console. A state
// change is a program, vertex array, texture, frame buffer or fixed-function switch the renderer
// asked the driver for (switches to what is already bound are skipped and not counted).
struct RenderStats {
    uint32_t drawCalls = 0;
    uint64_t triangles = 0;
    uint32_t instances = 0;  // objects drawn: an instanced draw call counts each of its copies
    uint32_t stateChanges = 0;
    uint32_t textureUploads = 0;  // texture images sent to the driver (atlas pages, pictures, targets)
    uint32_t meshUploads = 0;
    uint64_t uploadedBytes = 0;  // textures, meshes and per-frame buffers together
    // Fragments that passed the depth test into the window (each shaded, then written or
    // blended), summed over its pixels; 0 unless the renderer was asked to count them.
    uint64_t shadedFragments = 0;
    uint64_t windowPixels = 0;
};

}  // namespace Engine

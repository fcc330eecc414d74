#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/ResourceId.h"

namespace Engine {

// An image the GPU samples: RGBA8 pixels kept on the CPU side (rows top to bottom), or, for a
// RenderTexture, only a size that a camera draws into. Shared through std::shared_ptr (a texture
// the UI draws must be: the frame being drawn keeps what it queued alive through
// weak_from_this); whoever edits the pixels calls MarkChanged so that the GPU copy is refreshed.
class Texture : public std::enable_shared_from_this<Texture> {
public:
    Texture() = default;
    // Throws std::logic_error unless width and height are positive and `rgba` holds
    // width * height * 4 bytes.
    Texture(int width, int height, std::vector<uint8_t> rgba);
    virtual ~Texture() = default;

    int Width() const { return _width; }
    int Height() const { return _height; }
    const std::vector<uint8_t>& Pixels() const { return _pixels; }
    std::vector<uint8_t>& EditPixels() { return _pixels; }
    virtual bool IsRenderTarget() const { return false; }

    // Bilinear filtering (true) or nearest (false, for pixel-exact icons).
    bool Smooth() const { return _smooth; }
    void SetSmooth(bool smooth) { _smooth = smooth; }

    uint64_t Version() const { return _version; }
    void MarkChanged() { ++_version; }
    // Unique for the run; a copied texture gets its own.
    uint64_t UniqueId() const { return _id.Value(); }

    // Decodes a PNG/JPEG file. A missing or undecodable file logs one warning and gives null.
    static std::shared_ptr<Texture> Load(const std::string& path);
    // A width x height texture of one colour.
    static std::shared_ptr<Texture> Solid(int width, int height, uint8_t r, uint8_t g, uint8_t b, uint8_t a);

protected:
    int _width = 0;
    int _height = 0;
    std::vector<uint8_t> _pixels;
    bool _smooth = true;
    uint64_t _version = 1;
    ResourceId _id;
};

}  // namespace Engine

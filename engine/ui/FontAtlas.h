#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Font.h"

namespace Engine {

class Texture;

// The glyphs drawn so far, rasterised on first use into one shared single-channel atlas (kept
// for the renderer as a white RGBA texture whose alpha is the coverage). Glyphs are rasterised at
// a few fixed pixel sizes and scaled to the size asked for, so a size animation does not fill the
// atlas. When the atlas is full it grows once, then starts over: Generation() changes whenever
// earlier entries become invalid, and whoever cached entries must fetch them again. Growing or
// starting over replaces GetTexture() with a new texture; the old one lives on for whoever still
// shares it (the UI batch of the frame being drawn), so quads already queued on it stay valid.
class FontAtlas {
public:
    struct Entry {
        Rect uv;               // in the texture, 0..1
        Rect boxAtPixelSize;   // the bitmap from the pen position, in raster pixels (y down)
        float pixelSize = 0;   // the raster size the entry was made at, pixels per em
        bool valid = false;
    };

    explicit FontAtlas(int width = 512, int height = 512, int maxSide = 2048);

    // The entry for `glyph` of `font` (identified by `faceId`) drawn at `pixelsPerEm`.
    const Entry& Get(const Font& font, int faceId, int glyph, float pixelsPerEm);

    const std::shared_ptr<Texture>& GetTexture() const { return _texture; }
    uint64_t Generation() const { return _generation; }
    int Width() const { return _width; }
    int Height() const { return _height; }
    size_t EntryCount() const { return _entries.size(); }
    // The single-channel coverage, Width() * Height() bytes.
    const std::vector<uint8_t>& Coverage() const { return _coverage; }

    // The fixed raster size used for a requested pixels-per-em.
    static float BucketFor(float pixelsPerEm);

private:
    bool Place(int w, int h, int& x, int& y);
    void Reset(int width, int height);
    void Blit(const Font::Bitmap& bitmap, int x, int y);

    int _width;
    int _height;
    int _maxSide;
    std::vector<uint8_t> _coverage;
    std::shared_ptr<Texture> _texture;
    std::unordered_map<uint64_t, Entry> _entries;
    Font::Bitmap _scratch;
    int _shelfX = 0, _shelfY = 0, _shelfHeight = 0;
    uint64_t _generation = 1;
};

}  // namespace Engine

/*
 * Caches rasterised glyphs in one texture, keyed by face, glyph and raster size. A miss is
 * rasterised into a scratch bitmap, given a place by a shelf packer, and copied into both the
 * coverage bytes and the texture's alpha. When no place is left, the atlas is emptied, larger if
 * the limit allows, and the pending glyph is placed again. Entries handed out before that no
 * longer match the texture, which the generation count signals.
 */
#include "engine/ui/FontAtlas.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace Engine {

namespace {

constexpr int kPadding = 2;  // keeps bilinear sampling from bleeding between neighbours
constexpr float kBuckets[] = {12, 16, 20, 24, 32, 40, 48, 64, 80, 96, 128};

// Packs the face into the top 16 bits, the raster size into the next 16 and the glyph into the low
// 32. Buckets are whole numbers up to 128, so the cast loses nothing; a fractional bucket could
// collide with its neighbour.
uint64_t KeyOf(int faceId, int glyph, float bucket) {
    return (static_cast<uint64_t>(faceId & 0xFFFF) << 48) | (static_cast<uint64_t>(bucket) << 32) | static_cast<uint32_t>(glyph);
}

}  // namespace

FontAtlas::FontAtlas(int width, int height, int maxSide) : _width(width), _height(height), _maxSide(maxSide) {
    Reset(width, height);
}

// Picks the smallest bucket that is not below the request, so glyphs are normally scaled down: 33
// gives 40. Anything above 128 gets 128 and has to be scaled up.
float FontAtlas::BucketFor(float pixelsPerEm) {
    for (float bucket : kBuckets)
        if (pixelsPerEm <= bucket) return bucket;
    return kBuckets[std::size(kBuckets) - 1];
}

void FontAtlas::Reset(int width, int height) {
    _width = width;
    _height = height;
    _coverage.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    // Colour is white even where alpha is zero, so filtering at glyph edges blends only alpha and
    // does not darken the text.
    for (size_t i = 0; i < rgba.size(); i += 4) rgba[i] = rgba[i + 1] = rgba[i + 2] = 255;
    _texture = std::make_shared<Texture>(width, height, std::move(rgba));
    _entries.clear();
    _shelfX = _shelfY = _shelfHeight = 0;
    ++_generation;
}

// Fills shelves left to right. With a 512-wide atlas and the shelf at 500, a 20-wide bitmap opens
// a new shelf below, as far down as the tallest bitmap on the old one. Space left on closed
// shelves is not revisited.
bool FontAtlas::Place(int w, int h, int& x, int& y) {
    if (w > _width || h > _height) return false;
    if (_shelfX + w > _width) {
        _shelfY += _shelfHeight;
        _shelfX = 0;
        _shelfHeight = 0;
    }
    if (_shelfY + h > _height) return false;
    x = _shelfX;
    y = _shelfY;
    _shelfX += w;
    _shelfHeight = std::max(_shelfHeight, h);
    return true;
}

void FontAtlas::Blit(const Font::Bitmap& bitmap, int x, int y) {
    std::vector<uint8_t>& rgba = _texture->EditPixels();
    for (int row = 0; row < bitmap.height; ++row) {
        for (int col = 0; col < bitmap.width; ++col) {
            const uint8_t a = bitmap.pixels[static_cast<size_t>(row) * bitmap.width + col];
            const size_t at = static_cast<size_t>(y + row) * _width + (x + col);
            _coverage[at] = a;
            rgba[at * 4 + 3] = a;
        }
    }
    _texture->MarkChanged();
}

// The returned reference survives later insertions, since unordered_map does not move its
// elements, but not a Reset, which clears the map.
const FontAtlas::Entry& FontAtlas::Get(const Font& font, int faceId, int glyph, float pixelsPerEm) {
    const float bucket = BucketFor(pixelsPerEm);
    const uint64_t key = KeyOf(faceId, glyph, bucket);
    if (auto found = _entries.find(key); found != _entries.end()) return found->second;

    font.Rasterise(glyph, bucket, kPadding, _scratch);
    int x = 0, y = 0;
    if (!Place(_scratch.width, _scratch.height, x, y)) {
        // Growing keeps the texture object count at one; starting over drops glyphs no longer
        // shown, and those still shown are rasterised again on their next layout.
        const int side = std::max(_width, _height) * 2;
        if (side <= _maxSide) {
            Log::Info("FontAtlas: full, growing to " + std::to_string(side) + "x" + std::to_string(side));
            Reset(side, side);
        } else {
            Log::Warning("FontAtlas: full at the largest size; starting over (texts are laid out again)");
            Reset(_width, _height);
        }
        // Reset leaves _scratch alone, so the bitmap needs no second rasterising. Failing here
        // means it exceeds even an empty atlas; the caller gets an entry with valid false, and
        // nothing is cached.
        if (!Place(_scratch.width, _scratch.height, x, y)) {
            static const Entry kNone{};
            return kNone;
        }
    }
    Blit(_scratch, x, y);
    Entry entry;
    // Divides by the size after any growth, so this must follow placement.
    entry.uv = {static_cast<float>(x) / _width, static_cast<float>(y) / _height, static_cast<float>(_scratch.width) / _width,
                static_cast<float>(_scratch.height) / _height};
    entry.boxAtPixelSize = {static_cast<float>(_scratch.offsetX), static_cast<float>(_scratch.offsetY), static_cast<float>(_scratch.width),
                            static_cast<float>(_scratch.height)};
    entry.pixelSize = bucket;
    entry.valid = true;
    return _entries.emplace(key, entry).first->second;
}

}  // namespace Engine

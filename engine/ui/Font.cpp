/*
 * Parses a TrueType face with stb_truetype and answers glyph, metric and bitmap queries from it.
 * Loading from a path reads the whole file and hands its bytes to the same factory that accepts
 * bytes directly, so both share one set of checks. The factory stores one font-unit-to-em scale,
 * and the metric queries multiply by it. Rasterising combines that scale with the requested pixel
 * size.
 */
#include "engine/ui/Font.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include "stb_truetype.h"

namespace Engine {

// Defined here because the header only forward-declares stbtt_fontinfo, and destroying the
// unique_ptr needs the complete type.
Font::~Font() = default;

std::unique_ptr<Font> Font::FromBytes(std::string name, std::vector<uint8_t> bytes) {
    // The smallest plausible face still has an offset table and a few table records.
    if (bytes.size() < 64) {
        Log::Warning("Font: '" + name + "' is too short to be a TrueType face; its texts use the fallback faces");
        return nullptr;
    }
    // The constructor is private, so std::make_unique cannot reach it.
    std::unique_ptr<Font> font(new Font());
    font->_name = std::move(name);
    // The bytes must reach their final home before stbtt_InitFont runs: stb_truetype keeps a
    // pointer into them instead of a copy, so _bytes must stay unchanged for as long as _info is
    // used.
    font->_bytes = std::move(bytes);
    font->_info = std::make_unique<stbtt_fontinfo>();
    const int offset = stbtt_GetFontOffsetForIndex(font->_bytes.data(), 0);
    if (offset < 0 || !stbtt_InitFont(font->_info.get(), font->_bytes.data(), offset)) {
        Log::Warning("Font: '" + font->_name + "' is not a TrueType face; its texts use the fallback faces");
        return nullptr;
    }
    int unitsPerEm = 0;
    {
        // ScaleForMappingEmToPixels(1) is 1 / unitsPerEm.
        const float scale = stbtt_ScaleForMappingEmToPixels(font->_info.get(), 1.0f);
        // Adding 0.5 rounds to nearest, so an em of 2048 that comes back as 2047.9999 is not
        // truncated to 2047.
        unitsPerEm = scale > 0.0f ? static_cast<int>(1.0f / scale + 0.5f) : 0;
        font->_unitsToEm = scale;
    }
    if (unitsPerEm <= 0) {
        Log::Warning("Font: '" + font->_name + "' has no em size; its texts use the fallback faces");
        return nullptr;
    }
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(font->_info.get(), &ascent, &descent, &lineGap);
    font->_metrics.ascentEm = static_cast<float>(ascent) * font->_unitsToEm;
    font->_metrics.descentEm = static_cast<float>(descent) * font->_unitsToEm;
    font->_metrics.lineGapEm = static_cast<float>(lineGap) * font->_unitsToEm;
    return font;
}

std::unique_ptr<Font> Font::Load(std::string name, const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Log::Warning("Font: cannot open '" + path + "'; its texts use the fallback faces");
        return nullptr;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return FromBytes(std::move(name), std::move(bytes));
}

int Font::GlyphIndex(char32_t codePoint) const {
    // Rejected before the cast to int; 0 is the face's missing-glyph index, which HasGlyph relies
    // on.
    if (codePoint > 0x10FFFF) return 0;
    return stbtt_FindGlyphIndex(_info.get(), static_cast<int>(codePoint));
}

float Font::AdvanceEm(int glyph) const {
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(_info.get(), glyph, &advance, &bearing);
    return static_cast<float>(advance) * _unitsToEm;
}

float Font::KerningEm(int leftGlyph, int rightGlyph) const {
    return static_cast<float>(stbtt_GetGlyphKernAdvance(_info.get(), leftGlyph, rightGlyph)) * _unitsToEm;
}

Rect Font::InkBoxEm(int glyph) const {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (!stbtt_GetGlyphBox(_info.get(), glyph, &x0, &y0, &x1, &y1)) return {};
    // Font units are y up; ours are y down from the baseline.
    return {x0 * _unitsToEm, -y1 * _unitsToEm, (x1 - x0) * _unitsToEm, (y1 - y0) * _unitsToEm};
}

void Font::Rasterise(int glyph, float pixelsPerEm, int padding, Bitmap& out) const {
    const float scale = pixelsPerEm * _unitsToEm;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(_info.get(), glyph, scale, scale, &x0, &y0, &x1, &y1);
    const int inkW = std::max(0, x1 - x0), inkH = std::max(0, y1 - y0);
    out.width = inkW + 2 * padding;
    out.height = inkH + 2 * padding;
    out.offsetX = x0 - padding;
    out.offsetY = y0 - padding;
    // Clears whatever a reused bitmap held, so the padding is zero. A blank glyph stops after this
    // with only its padding: 4x4 zero pixels for a padding of 2.
    out.pixels.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height), 0);
    if (inkW == 0 || inkH == 0) return;
    // Starts at (padding, padding) and passes the full width as the row stride, so the ink rows
    // land inside the margin without touching it.
    uint8_t* origin = out.pixels.data() + static_cast<size_t>(padding) * static_cast<size_t>(out.width) + static_cast<size_t>(padding);
    stbtt_MakeGlyphBitmap(_info.get(), origin, inkW, inkH, out.width, scale, scale, glyph);
}

}  // namespace Engine

#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

struct stbtt_fontinfo;

namespace Engine {

// One TrueType face, read from its file bytes. Metrics are given in em units (multiply by the
// font size in canvas units); glyphs are rasterised to coverage bitmaps on request.
class Font {
public:
    struct VerticalMetrics {
        float ascentEm = 0.8f;   // above the baseline, positive
        float descentEm = -0.2f;  // below the baseline, negative
        float lineGapEm = 0.0f;
    };
    // A glyph's coverage bitmap: width * height bytes, rows top to bottom; (offsetX, offsetY) is
    // the bitmap's top-left corner from the pen position on the baseline, in pixels, y down.
    struct Bitmap {
        int width = 0;
        int height = 0;
        int offsetX = 0;
        int offsetY = 0;
        std::vector<uint8_t> pixels;
    };

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Null, with one warning, when the bytes are not a TrueType face (for a collection, the first).
    static std::unique_ptr<Font> FromBytes(std::string name, std::vector<uint8_t> bytes);
    // Null, with one warning, when the file is missing or not a face.
    static std::unique_ptr<Font> Load(std::string name, const std::string& path);

    const std::string& Name() const { return _name; }
    // 0 when the face has no glyph for the code point.
    int GlyphIndex(char32_t codePoint) const;
    bool HasGlyph(char32_t codePoint) const { return GlyphIndex(codePoint) != 0; }

    const VerticalMetrics& Metrics() const { return _metrics; }
    float AdvanceEm(int glyph) const;
    // The pair adjustment from the face's kerning (kern or GPOS), 0 where it has none.
    float KerningEm(int leftGlyph, int rightGlyph) const;
    // The glyph's ink box in em units from the pen position (y down); empty for blanks.
    Rect InkBoxEm(int glyph) const;

    // Rasterises at `pixelsPerEm`, with `padding` blank pixels around the ink.
    void Rasterise(int glyph, float pixelsPerEm, int padding, Bitmap& out) const;

private:
    Font() = default;

    std::string _name;
    std::vector<uint8_t> _bytes;
    std::unique_ptr<stbtt_fontinfo> _info;
    float _unitsToEm = 0.0f;
    VerticalMetrics _metrics;
};

}  // namespace Engine

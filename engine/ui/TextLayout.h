#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

class FontLibrary;

// One character to lay out, with the style rich text gave it.
struct StyledChar {
    static constexpr char32_t kSpriteCodePoint = 0xFFFC;  // stands for an inline sprite

    char32_t codePoint = 0;
    Color color{};
    bool hasColor = false;  // false: the label's own colour
    int linkIndex = -1;     // into the parsed link ids
    int spriteIndex = -1;   // >= 0: an inline sprite one em wide instead of a glyph
};

enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };
// Overflow draws lines below the area; Truncate leaves out lines that do not fit (the first line
// always stays).
enum class TextOverflow { Overflow, Truncate };

struct TextLayoutSettings {
    int faceId = -1;          // the face asked for; fallbacks of the library follow
    float fontSize = 36.0f;   // canvas units per em
    HorizontalAlignment horizontal = HorizontalAlignment::Left;
    VerticalAlignment vertical = VerticalAlignment::Top;
    bool wordWrap = true;
    float lineSpacing = 1.0f;  // times the face's line height
    // Best fit: the largest whole size between the bounds whose text fits the area.
    bool bestFit = false;
    float minFontSize = 10.0f;
    float maxFontSize = 72.0f;
    TextOverflow overflow = TextOverflow::Overflow;
};

// A drawn piece of laid-out text, positioned from the area's top-left corner (y down).
struct LaidGlyph {
    enum class Kind { Glyph, Sprite, Missing };
    Kind kind = Kind::Glyph;
    Rect rect;
    Rect uv;                // in the library's atlas texture (Glyph only)
    Color color{};
    bool hasColor = false;
    int charIndex = 0;
    int line = 0;
    int spriteIndex = -1;
    int linkIndex = -1;
};

// Lays styled characters out in an area: line breaks (at spaces, between any CJK characters, at
// newlines; a word wider than the area is cut), alignment, line spacing, best fit and overflow.
// Keeps its buffers between calls, so laying out a text like the last one does not allocate.
class TextLayout {
public:
    struct LinkRect {
        Rect rect;
        int linkIndex;
    };

    void Layout(FontLibrary& library, const std::vector<StyledChar>& chars, Vector2 areaSize, const TextLayoutSettings& settings);

    const std::vector<LaidGlyph>& Glyphs() const { return _glyphs; }
    // The character cells of linked text, merged per line run.
    const std::vector<LinkRect>& LinkRects() const { return _linkRects; }
    // The link under a point of the area's space, -1 when none.
    int LinkAt(Vector2 areaPoint) const;

    // Widest line and height of the lines, at FontSizeUsed.
    Vector2 MeasuredSize() const { return _measured; }
    float FontSizeUsed() const { return _fontSizeUsed; }
    int LineCount() const { return static_cast<int>(_lines.size()); }
    // Whether every line fits the area's height and width (with wrapping only a single character
    // wider than the area can break the width).
    bool Fits() const { return _fits; }
    // The atlas generation the uv rects belong to; lay out again when the atlas has moved on.
    uint64_t AtlasGeneration() const { return _atlasGeneration; }

    static bool IsCjk(char32_t c);

private:
    struct Resolved {
        int faceId;
        int glyph;
        float advanceEm;
        float kernEm;  // with the previous character, when both come from the same face
        bool blank;
    };
    struct Line {
        int begin;
        int end;      // exclusive, trailing blanks included
        float width;  // trailing blanks excluded
    };

    void Resolve(FontLibrary& library, const std::vector<StyledChar>& chars, int faceId);
    // Breaks into _lines at `fontSize`; returns the widest line.
    float BreakLines(const std::vector<StyledChar>& chars, float fontSize, float maxWidth, bool wrap);
    float Origin(int lineBegin, int i, float fontSize) const;
    bool BreakAllowedBefore(const std::vector<StyledChar>& chars, int i) const;
    void Place(FontLibrary& library, const std::vector<StyledChar>& chars, Vector2 areaSize, const TextLayoutSettings& settings);

    std::vector<Resolved> _resolved;
    std::vector<float> _prefixEm;  // sum of kerning and advance before each character
    std::vector<Line> _lines;
    std::vector<LaidGlyph> _glyphs;
    std::vector<LinkRect> _linkRects;
    Vector2 _measured{0.0f};
    float _fontSizeUsed = 0.0f;
    float _ascentEm = 0.8f, _descentEm = -0.2f, _lineHeightEm = 1.0f;
    bool _fits = true;
    uint64_t _atlasGeneration = 0;
};

}  // namespace Engine

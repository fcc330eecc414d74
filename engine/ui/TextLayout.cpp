/*
 * Breaks styled characters into lines and places each visible one as a glyph rectangle, with hit
 * areas for links. Resolve measures the characters in ems, independent of font size, so best fit
 * can try many sizes by running BreakLines again without new font lookups. Layout runs the steps
 * in a fixed order: resolve, choose a size, break, truncate, measure, place. Each step reads
 * members the one before it filled, such as _prefixEm, _lines and _measured.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/FontLibrary.h"

namespace Engine {

namespace {

constexpr float kMissingAdvanceEm = 0.6f;
// A tab has a fixed width of this many spaces; it does not move to a tab stop.
constexpr float kTabSpaces = 4.0f;

bool IsBlank(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000 || c == 0xA0; }
// The range stops short of 0xA0, which has a width and counts as blank.
bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

// Characters that may not start a line (closing punctuation, small kana) or end one (openings).
bool NoBreakBefore(char32_t c) {
    switch (c) {
        case U'。': case U'、': case U'，': case U'．': case U'！': case U'？': case U'：': case U'；':
        case U'）': case U'」': case U'』': case U'】': case U'〉': case U'》': case U'ー': case U'…':
        case U'ゃ': case U'ゅ': case U'ょ': case U'っ': case U'ャ': case U'ュ': case U'ョ': case U'ッ':
        case U'!': case U'?': case U'.': case U',': case U':': case U';': case U')':
            return true;
        default:
            return false;
    }
}
bool NoBreakAfter(char32_t c) {
    switch (c) {
        case U'（': case U'「': case U'『': case U'【': case U'〈': case U'《': case U'(':
            return true;
        default:
            return false;
    }
}

}  // namespace

// Text in these ranges is written without spaces, so BreakAllowedBefore lets a line break beside
// such a character.
bool TextLayout::IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

void TextLayout::Resolve(FontLibrary& library, const std::vector<StyledChar>& chars, int faceId) {
    _resolved.resize(chars.size());
    // _prefixEm[i] is the sum of kerning and advance over the characters before i, so the width of
    // a stretch is one subtraction. The extra entry holds the total.
    _prefixEm.resize(chars.size() + 1);
    _prefixEm[0] = 0.0f;
    // The fallback width for when the library finds no space glyph; tabs are built from it.
    float spaceEm = 0.25f;
    if (const FontLibrary::Resolved space = library.Resolve(faceId, U' '); space.faceId >= 0)
        spaceEm = library.Face(space.faceId)->AdvanceEm(space.glyph);
    for (size_t i = 0; i < chars.size(); ++i) {
        const char32_t c = chars[i].codePoint;
        // Starts as blank with no advance, which is what newlines and control characters keep.
        // They still take an entry, so indices match chars.
        Resolved r{-1, 0, 0.0f, 0.0f, true};
        if (chars[i].spriteIndex >= 0) {
            // A sprite is one em wide whatever its picture's proportions.
            r.advanceEm = 1.0f;
            r.blank = false;
        } else if (c == U'\t') {
            r.advanceEm = spaceEm * kTabSpaces;
        } else if (c == U'\n' || IsControl(c)) {
            // no advance, nothing drawn
        } else {
            const FontLibrary::Resolved found = library.Resolve(faceId, c);
            if (found.faceId >= 0) {
                const Font& face = *library.Face(found.faceId);
                r.faceId = found.faceId;
                r.glyph = found.glyph;
                r.advanceEm = face.AdvanceEm(found.glyph);
                const Rect ink = face.InkBoxEm(found.glyph);
                r.blank = ink.width <= 0.0f || ink.height <= 0.0f;
                // Kerning needs two glyphs of the same face. Sprites and missing characters have
                // face -1, so they never match.
                if (i > 0 && _resolved[i - 1].faceId == found.faceId)
                    r.kernEm = face.KerningEm(_resolved[i - 1].glyph, found.glyph);
            } else {
                r.advanceEm = kMissingAdvanceEm;  // drawn as a box
                r.blank = false;
            }
        }
        _resolved[i] = r;
        // Advances of 0.5 and 0.6 with a kerning of -0.1 between them give prefixes 0, 0.5 and
        // 1.0.
        _prefixEm[i + 1] = _prefixEm[i] + r.kernEm + r.advanceEm;
    }
}

float TextLayout::Origin(int lineBegin, int i, float fontSize) const {
    if (i <= lineBegin) return 0.0f;
    // The prefix at i leaves out i's own kerning, so it is added, while that of the line's first
    // character is removed because its partner is on the line before. With advance 0.5 and then
    // kerning -0.1, the second character starts at 0.4 em, or 8 units at size 20.
    const float em = _prefixEm[static_cast<size_t>(i)] - _prefixEm[static_cast<size_t>(lineBegin)] -
                     _resolved[static_cast<size_t>(lineBegin)].kernEm + _resolved[static_cast<size_t>(i)].kernEm;
    return em * fontSize;
}

bool TextLayout::BreakAllowedBefore(const std::vector<StyledChar>& chars, int i) const {
    // Needs i of 1 or more, as it looks at the character before.
    const char32_t prev = chars[static_cast<size_t>(i - 1)].codePoint, cur = chars[static_cast<size_t>(i)].codePoint;
    // A run of blanks stays at the end of its line; the break comes before the first character
    // after it.
    if (IsBlank(prev)) return !IsBlank(cur);
    if (IsBlank(cur)) return false;
    if (NoBreakBefore(cur) || NoBreakAfter(prev)) return false;
    // Two plain letters side by side give no break, so words stay whole.
    return IsCjk(prev) || IsCjk(cur) || chars[static_cast<size_t>(i)].spriteIndex >= 0 || chars[static_cast<size_t>(i - 1)].spriteIndex >= 0;
}

float TextLayout::BreakLines(const std::vector<StyledChar>& chars, float fontSize, float maxWidth, bool wrap) {
    _lines.clear();
    const int n = static_cast<int>(chars.size());
    // Blanks at the end of a line are left out of its width, so they neither shift centred or
    // right-aligned text nor count against the fit.
    auto widthOf = [&](int begin, int end) {
        while (end > begin && IsBlank(chars[static_cast<size_t>(end - 1)].codePoint)) --end;
        if (end <= begin) return 0.0f;
        return (_prefixEm[static_cast<size_t>(end)] - _prefixEm[static_cast<size_t>(begin)] - _resolved[static_cast<size_t>(begin)].kernEm) * fontSize;
    };
    float widest = 0.0f;
    auto push = [&](int begin, int end) {
        const float w = widthOf(begin, end);
        widest = std::max(widest, w);
        _lines.push_back({begin, end, w});
    };
    int lineBegin = 0;
    int lastBreak = -1;
    for (int i = 0; i < n; ++i) {
        const char32_t c = chars[static_cast<size_t>(i)].codePoint;
        if (c == U'\n') {
            // The newline belongs to neither line, so "a\n\nb" gives three lines with an empty one
            // in the middle.
            push(lineBegin, i);
            lineBegin = i + 1;
            lastBreak = -1;
            continue;
        }
        if (i > lineBegin && BreakAllowedBefore(chars, i)) lastBreak = i;
        // Blanks may hang past the edge without wrapping. The first character of a line is
        // accepted whatever its width, so even a zero-wide area makes progress.
        if (!wrap || IsBlank(c) || i == lineBegin) continue;
        const float right = Origin(lineBegin, i, fontSize) + _resolved[static_cast<size_t>(i)].advanceEm * fontSize;
        if (right <= maxWidth + 0.01f) continue;
        // A word wider than the area has no earlier break, so it is split right before the
        // character that overflows.
        const int breakAt = lastBreak > lineBegin ? lastBreak : i;
        push(lineBegin, breakAt);
        lineBegin = breakAt;
        lastBreak = -1;
        // Characters between the break and i are on the new line; they may allow a break too.
        for (int j = lineBegin + 1; j <= i; ++j)
            if (BreakAllowedBefore(chars, j)) lastBreak = j;
    }
    // The last line is added even when empty: "a\n" has two lines, and an empty text has one,
    // which gives it a height.
    if (n > 0 || _lines.empty()) push(lineBegin, n);
    return widest;
}

void TextLayout::Layout(FontLibrary& library, const std::vector<StyledChar>& chars, Vector2 areaSize, const TextLayoutSettings& settings) {
    const Font::VerticalMetrics metrics = library.MetricsOf(settings.faceId);
    _ascentEm = metrics.ascentEm;
    _descentEm = metrics.descentEm;
    // Descent is negative below the baseline: ascent 0.8, descent -0.2 and gap 0.1 make 1.1 em per
    // line at spacing 1.
    _lineHeightEm = (metrics.ascentEm - metrics.descentEm + metrics.lineGapEm) * std::max(0.0f, settings.lineSpacing);
    Resolve(library, chars, settings.faceId);

    const float width = std::max(0.0f, areaSize.x);
    // The last line adds just its own ascent and descent: three lines with those metrics at size
    // 20 are (2 * 1.1 + 1.0) * 20 = 64 high. It counts _lines, so they must have been broken at
    // the same size.
    auto heightOf = [&](float size) {
        const float lines = static_cast<float>(_lines.size());
        return ((lines - 1.0f) * _lineHeightEm + (_ascentEm - _descentEm)) * size;
    };
    // Besides answering, this replaces _lines with the breaks for the given size.
    auto fitsAt = [&](float size) {
        const float widest = BreakLines(chars, size, width, settings.wordWrap);
        return heightOf(size) <= areaSize.y + 0.01f && widest <= width + 0.01f;
    };

    float size = std::max(0.0f, settings.fontSize);
    if (settings.bestFit) {
        // Best fit tries whole sizes, so bounds of 10.4 and 20.7 mean 11 to 20. Raising high to at
        // least low leaves one size to try even when no whole number lies between them.
        const float low = std::max(1.0f, std::ceil(std::min(settings.minFontSize, settings.maxFontSize)));
        const float high = std::max(low, std::floor(std::max(settings.minFontSize, settings.maxFontSize)));
        size = low;
        // Going down from the top makes the first fit the largest; when none fits, size stays at
        // low.
        for (float candidate = high; candidate >= low; candidate -= 1.0f) {
            if (fitsAt(candidate)) {
                size = candidate;
                break;
            }
        }
    }
    _fontSizeUsed = size;
    // Leaves _lines broken for the chosen size, which the steps below rely on. The result
    // describes the full text, before truncation.
    _fits = fitsAt(size);
    if (settings.overflow == TextOverflow::Truncate) {
        // The first line is kept even if it is too tall. With line heights as above at size 20,
        // one to three lines need 20, 42 and 64, so an area 50 high keeps two.
        size_t keep = 1;
        while (keep < _lines.size() && ((static_cast<float>(keep) * _lineHeightEm + (_ascentEm - _descentEm)) * size) <= areaSize.y + 0.01f) ++keep;
        _lines.resize(std::min(keep, _lines.size()));
    }
    float widest = 0.0f;
    // Measured again because truncation may have dropped the widest line.
    for (const Line& line : _lines) widest = std::max(widest, line.width);
    _measured = {widest, heightOf(size)};

    // Rasterising may grow or reset the atlas; entries fetched before that are void, so place again.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const uint64_t before = library.Atlas().Generation();
        Place(library, chars, areaSize, settings);
        // Callers compare this with the atlas later to learn whether the stored uv rectangles
        // still hold.
        _atlasGeneration = library.Atlas().Generation();
        if (_atlasGeneration == before) break;
    }
}

void TextLayout::Place(FontLibrary& library, const std::vector<StyledChar>& chars, Vector2 areaSize, const TextLayoutSettings& settings) {
    _glyphs.clear();
    _linkRects.clear();
    const float size = _fontSizeUsed;
    // Indexed by the enum's value, so the enumerators must stay in the order start, middle, end.
    const float alignY[] = {0.0f, 0.5f, 1.0f};
    const float alignX[] = {0.0f, 0.5f, 1.0f};
    // Text taller than the area gives a negative offset and so spills over the top unless it is
    // aligned there.
    const float top = (areaSize.y - _measured.y) * alignY[static_cast<int>(settings.vertical)];
    const float pixelsPerEm = size * library.RasterScale();
    for (size_t lineIndex = 0; lineIndex < _lines.size(); ++lineIndex) {
        const Line& line = _lines[lineIndex];
        const float lineTop = top + static_cast<float>(lineIndex) * _lineHeightEm * size;
        const float baseline = lineTop + _ascentEm * size;
        const float left = (areaSize.x - line.width) * alignX[static_cast<int>(settings.horizontal)];
        for (int i = line.begin; i < line.end; ++i) {
            const StyledChar& sc = chars[static_cast<size_t>(i)];
            const Resolved& r = _resolved[static_cast<size_t>(i)];
            const float x = left + Origin(line.begin, i, size);
            // Handled before blanks are skipped, so the spaces inside a link can be hit too.
            if (sc.linkIndex >= 0 && r.advanceEm > 0.0f) {
                const Rect cell{x, lineTop, r.advanceEm * size, (_ascentEm - _descentEm) * size};
                LinkRect* last = _linkRects.empty() ? nullptr : &_linkRects.back();
                // Neighbouring cells of one link on one line grow into a single rectangle. The
                // half-em tolerance absorbs kerning, and a link that wraps gets a rectangle on
                // each line.
                if (last && last->linkIndex == sc.linkIndex && std::abs(last->rect.y - cell.y) < 0.01f &&
                    std::abs(last->rect.x + last->rect.width - cell.x) < 0.5f * size)
                    last->rect.width = cell.x + cell.width - last->rect.x;
                else
                    _linkRects.push_back({cell, sc.linkIndex});
            }
            if (r.blank) continue;
            LaidGlyph g;
            g.color = sc.color;
            g.hasColor = sc.hasColor;
            g.charIndex = i;
            g.line = static_cast<int>(lineIndex);
            g.linkIndex = sc.linkIndex;
            if (sc.spriteIndex >= 0) {
                g.kind = LaidGlyph::Kind::Sprite;
                g.spriteIndex = sc.spriteIndex;
                const float boxHeight = (_ascentEm - _descentEm) * size;
                // Centres the one-em square in the line's box: at size 20 with a box 24 high it
                // starts 2 below the top.
                g.rect = {x, lineTop + (boxHeight - size) * 0.5f, size, size};
            } else if (r.faceId < 0) {
                g.kind = LaidGlyph::Kind::Missing;
                // A margin of 0.08 em on each side of the 0.44 em box adds up to the 0.6 em
                // advance given in Resolve.
                g.rect = {x + 0.08f * size, baseline - 0.7f * size, 0.44f * size, 0.7f * size};
            } else {
                const FontAtlas::Entry& entry = library.Atlas().Get(*library.Face(r.faceId), r.faceId, r.glyph, pixelsPerEm);
                // A glyph without an atlas entry leaves a gap, and the rest stay in place because
                // positions come from the prefix sums.
                if (!entry.valid) continue;
                // The entry's box is measured at its own pixel size; an entry made at 40 and shown
                // at size 20 is scaled by 0.5.
                const float k = size / entry.pixelSize;
                g.rect = {x + entry.boxAtPixelSize.x * k, baseline + entry.boxAtPixelSize.y * k, entry.boxAtPixelSize.width * k,
                          entry.boxAtPixelSize.height * k};
                g.uv = entry.uv;
            }
            _glyphs.push_back(g);
        }
    }
}

int TextLayout::LinkAt(Vector2 areaPoint) const {
    // Where rectangles overlap, the link that comes first in the text wins.
    for (const LinkRect& link : _linkRects)
        if (link.rect.Contains(areaPoint)) return link.linkIndex;
    return -1;
}

}  // namespace Engine

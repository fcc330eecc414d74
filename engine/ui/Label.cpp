/*
 * Turns a string into quads in three stages: RichText makes styled characters, TextLayout places
 * them in the rectangle, and WriteQuads maps the placed glyphs to the canvas. The setters here
 * just store values and raise dirty flags; the work waits until something calls Layout(). That
 * call compares the cache with the flags, library, rectangle size and atlas generation, and runs
 * Relayout when one differs. Code that reads _parsed or the glyphs therefore has to go through
 * Layout() first.
 */
#include "engine/ui/Label.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Texture.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/IconGlyphs.h"

namespace Engine {

namespace {

Color Faded(Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

}  // namespace

Label::Label() : _fontFace(FontLibrary::kDisplay) { SetColor({1.0f, 1.0f, 1.0f, 1.0f}); }

void Label::SetText(const std::string& text) {
    if (text == _text) return;
    _text = text;
    // Parsing has its own flag because it depends on just the text and the rich setting; a new
    // size or alignment lays out again without parsing again.
    _parsedDirty = true;
    MarkDirty();
}

void Label::SetRichText(bool rich) {
    if (rich == _richText) return;
    _richText = rich;
    _parsedDirty = true;
    MarkDirty();
}

void Label::SetFontSize(float size) {
    // Zero, negative and NaN sizes all end up as 0, since the comparison fails for each.
    _settings.fontSize = size > 0.0f ? size : 0.0f;
    MarkDirty();
}

void Label::SetFontFace(std::string_view name) {
    _fontFace = std::string(name);
    // The name is stored as it is and looked up in Relayout, so it can be set before the library
    // is.
    MarkDirty();
}

void Label::SetIcon(std::string_view iconName) {
    const char32_t codePoint = IconGlyphs::Find(iconName);
    // The throw comes before any change, so a wrong name leaves the label as it was.
    if (codePoint == 0)
        throw std::logic_error("Label::SetIcon: no icon named '" + std::string(iconName) + "'; add it to IconGlyphs and re-run tools/fonts/subset.sh");
    std::string text;
    RichText::AppendUtf8(codePoint, text);
    // The icon face stays selected afterwards; a later SetText with ordinary words needs
    // SetFontFace as well.
    SetFontFace(FontLibrary::kIcons);
    SetText(text);
}

void Label::SetAlignment(HorizontalAlignment horizontal, VerticalAlignment vertical) {
    _settings.horizontal = horizontal;
    _settings.vertical = vertical;
    MarkDirty();
}

void Label::SetWordWrap(bool wrap) {
    _settings.wordWrap = wrap;
    MarkDirty();
}

void Label::SetLineSpacing(float spacing) {
    _settings.lineSpacing = spacing > 0.0f ? spacing : 0.0f;
    MarkDirty();
}

void Label::SetBestFit(bool bestFit, float minSize, float maxSize) {
    // The bounds are checked only when best fit is switched on, but they are stored either way.
    if (bestFit && (minSize <= 0.0f || maxSize < minSize))
        throw std::logic_error("Label::SetBestFit: give 0 < minSize <= maxSize");
    _settings.bestFit = bestFit;
    _settings.minFontSize = minSize;
    _settings.maxFontSize = maxSize;
    MarkDirty();
}

void Label::SetOverflow(TextOverflow overflow) {
    _settings.overflow = overflow;
    MarkDirty();
}

void Label::SetInlineSprites(std::vector<Sprite> sprites) {
    _sprites = std::move(sprites);
    // The parsed characters refer to sprites by index, so they stay valid and need no new parse.
    MarkDirty();
}

void Label::SetLibrary(FontLibrary* library) {
    _library = library;
    MarkDirty();
}

FontLibrary& Label::Library() const { return _library ? *_library : FontLibrary::Default(); }

void Label::Relayout() const {
    FontLibrary& library = Library();
    if (_parsedDirty) {
        if (_richText) RichText::Parse(_text, _parsed);
        else RichText::Plain(_text, _parsed);
        _parsedDirty = false;
        for (const StyledChar& c : _parsed.chars) {
            if (c.spriteIndex < 0) continue;
            if (c.spriteIndex >= static_cast<int>(_sprites.size()) || !_sprites[static_cast<size_t>(c.spriteIndex)].texture) {
                Log::Warning("Label '" + Owner().Name() + "': no sprite " + std::to_string(c.spriteIndex) + " for <sprite>; its space stays blank");
                // One warning per parse is enough; the loop stops at the first index without a
                // picture.
                break;
            }
        }
    }
    TextLayoutSettings settings = _settings;
    // The face id belongs to the library in use, so it goes into a local copy and is looked up at
    // each layout.
    settings.faceId = library.FaceId(_fontFace);
    const Vector2 size = GetRectTransform().Size();
    _layout.Layout(library, _parsed.chars, size, settings);
    _laidSize = size;
    _laidLibrary = &library;
    _dirty = false;
}

const TextLayout& Label::Layout() const {
    FontLibrary& library = Library();
    // The generation check matters even for an unchanged label: other text sharing the atlas can
    // change it, and the uv rectangles kept in _layout would then be out of date.
    if (_dirty || _parsedDirty || _laidLibrary != &library || _laidSize != GetRectTransform().Size() ||
        _layout.AtlasGeneration() != library.Atlas().Generation())
        Relayout();
    return _layout;
}

const std::vector<std::string>& Label::LinkIds() const {
    // Called for its side effect: it brings _parsed up to date before the ids are handed out.
    Layout();
    return _parsed.linkIds;
}

std::string_view Label::LinkAt(Vector2 canvasPoint) const {
    const TextLayout& layout = Layout();
    const Rect canvas = GetRectTransform().CanvasRect();
    const Vector2 size = GetRectTransform().Size();
    // An object scaled to nothing has no point to hit, and the divisions below would be by zero.
    if (canvas.width <= 0.0f || canvas.height <= 0.0f) return {};
    // With a canvas rectangle at x 100, 200 wide, and a local width of 100, canvas x 150 becomes
    // local x 25.
    const Vector2 local{(canvasPoint.x - canvas.x) * size.x / canvas.width, (canvasPoint.y - canvas.y) * size.y / canvas.height};
    const int link = layout.LinkAt(local);
    if (link < 0 || link >= static_cast<int>(_parsed.linkIds.size())) return {};
    // The view points into _parsed, so it lasts only until the next parse.
    return _parsed.linkIds[static_cast<size_t>(link)];
}

void Label::WriteQuads(UiQuadSink& sink, float alpha) const {
    // Layout comes before the texture is fetched, because placing glyphs may rasterise into the
    // atlas.
    const TextLayout& layout = Layout();
    const RectTransform& rect = GetRectTransform();
    const Texture* atlas = Library().Atlas().GetTexture().get();
    const Color base = GetColor();
    // Converting both corners carries the object's scale into the quad's width and height.
    auto toCanvas = [&](const Rect& local) {
        const Vector2 a = rect.LocalToCanvas({local.x, local.y});
        const Vector2 b = rect.LocalToCanvas({local.x + local.width, local.y + local.height});
        return Rect{a.x, a.y, b.x - a.x, b.y - a.y};
    };
    for (const LaidGlyph& g : layout.Glyphs()) {
        UiQuad quad;
        quad.rect = toCanvas(g.rect);
        // A colour tag replaces the label's colour but still fades with it: tag alpha 0.5, label
        // alpha 0.8 and alpha 0.5 give 0.2.
        quad.color = Faded(g.hasColor ? Color{g.color.r, g.color.g, g.color.b, g.color.a * base.a} : base, alpha);
        switch (g.kind) {
            case LaidGlyph::Kind::Glyph:
                quad.uv = g.uv;
                quad.texture = atlas;
                break;
            case LaidGlyph::Kind::Sprite: {
                // This continue belongs to the glyph loop, so no quad is added and the space stays
                // blank.
                if (g.spriteIndex >= static_cast<int>(_sprites.size())) continue;
                const Sprite& sprite = _sprites[static_cast<size_t>(g.spriteIndex)];
                if (!sprite.texture) continue;
                const float w = static_cast<float>(sprite.texture->Width()), h = static_cast<float>(sprite.texture->Height());
                // An empty pixelRect stands for the whole texture; otherwise pixels become
                // fractions, so x 16 in a texture 64 wide gives u 0.25.
                const bool whole = sprite.pixelRect.width <= 0.0f || sprite.pixelRect.height <= 0.0f;
                quad.uv = whole ? Rect{0, 0, 1, 1} : Rect{sprite.pixelRect.x / w, sprite.pixelRect.y / h, sprite.pixelRect.width / w, sprite.pixelRect.height / h};
                quad.texture = sprite.texture.get();
                // Sprites keep their own colours unless a colour tag tints them.
                quad.color = Faded(g.hasColor ? quad.color : Color{1.0f, 1.0f, 1.0f, base.a}, g.hasColor ? 1.0f : alpha);
                break;
            }
            case LaidGlyph::Kind::Missing:
                // A hollow box: visible, and plainly not a real character.
                quad.shape = UiQuad::Shape::RoundedRect;
                quad.shapeRect = quad.rect;
                // The border takes the colour before the fill's alpha is cleared; the other way
                // round the box would be invisible.
                quad.borderColor = quad.color;
                quad.borderWidth = std::max(1.0f, quad.rect.width * 0.12f);
                quad.color.a = 0.0f;
                break;
        }
        sink.Add(quad);
    }
}

}  // namespace Engine

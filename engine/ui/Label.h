#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/UiQuad.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ITextTarget.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"

namespace Engine {

class FontLibrary;

// A text on the canvas, laid out in its object's rectangle. Rich text (on by default) honours the
// colour, sprite and link tags; with it off the text shows exactly as written. The layout is kept
// and made again only when the text, a setting, the rectangle's size or the glyph atlas changes,
// so an unchanged label costs no allocation per frame. The object's scale (a pressed button)
// scales the drawn text without a new layout.
class Label : public Graphic, public UiDrawable, public ITextTarget {
public:
    Label();

    void SetText(const std::string& text) override;
    const std::string& Text() const { return _text; }
    bool IsRichText() const override { return _richText; }
    void SetRichText(bool rich);

    float FontSize() const { return _settings.fontSize; }
    void SetFontSize(float size);
    // A face of the library (FontLibrary::kDisplay by default); characters it lacks come from the
    // library's fallbacks.
    const std::string& FontFace() const { return _fontFace; }
    void SetFontFace(std::string_view name);
    // Shows one named icon of IconGlyphs in the icon face. Throws std::logic_error for a name
    // IconGlyphs does not list.
    void SetIcon(std::string_view iconName);

    HorizontalAlignment Horizontal() const { return _settings.horizontal; }
    VerticalAlignment Vertical() const { return _settings.vertical; }
    void SetAlignment(HorizontalAlignment horizontal, VerticalAlignment vertical);
    bool WordWrap() const { return _settings.wordWrap; }
    void SetWordWrap(bool wrap);
    float LineSpacing() const { return _settings.lineSpacing; }
    void SetLineSpacing(float spacing);
    bool BestFit() const { return _settings.bestFit; }
    // Shrinks (or grows) the size between the bounds to the largest that fits the rectangle.
    void SetBestFit(bool bestFit, float minSize, float maxSize);
    TextOverflow Overflow() const { return _settings.overflow; }
    void SetOverflow(TextOverflow overflow);

    // The pictures <sprite index=N> shows, by N. An index with no picture leaves its space blank.
    void SetInlineSprites(std::vector<Sprite> sprites);

    // Which library lays this label out; null means FontLibrary::Default().
    void SetLibrary(FontLibrary* library);

    // The current layout (made now if out of date), in the rectangle's unscaled local space.
    const TextLayout& Layout() const;
    Vector2 PreferredSize() const { return Layout().MeasuredSize(); }
    float FontSizeUsed() const { return Layout().FontSizeUsed(); }
    // The id of the link under a canvas point, empty when there is none.
    std::string_view LinkAt(Vector2 canvasPoint) const;
    const std::vector<std::string>& LinkIds() const;

    void WriteQuads(UiQuadSink& sink, float alpha) const override;

private:
    void MarkDirty() { _dirty = true; }
    FontLibrary& Library() const;
    void Relayout() const;

    std::string _text;
    std::string _fontFace;
    bool _richText = true;
    TextLayoutSettings _settings;
    std::vector<Sprite> _sprites;
    FontLibrary* _library = nullptr;

    // The cache behind Layout(); rebuilt when out of date.
    mutable RichText::Parsed _parsed;
    mutable TextLayout _layout;
    mutable bool _dirty = true;
    mutable bool _parsedDirty = true;
    mutable Vector2 _laidSize{-1.0f};
    mutable FontLibrary* _laidLibrary = nullptr;
};

}  // namespace Engine

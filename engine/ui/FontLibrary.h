#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/FontAtlas.h"

namespace Engine {

// The faces texts are drawn with, the fallback chain between them and their shared glyph atlas.
// A character is taken from the face a label asks for, else from the first fallback face that has
// it; one that no face has is drawn as U+FFFD from the same chain, and failing that as a box.
class FontLibrary {
public:
    // The shipped faces (content/fonts), by the names labels use.
    static constexpr std::string_view kDisplay = "Comfortaa-Regular";
    static constexpr std::string_view kDisplayBold = "Comfortaa-Bold";
    static constexpr std::string_view kCjk = "WqyMicroHei";
    static constexpr std::string_view kIcons = "MaterialIcons-Regular";

    struct Resolved {
        int faceId = -1;  // -1: no face has the character nor U+FFFD
        int glyph = 0;
    };

    FontLibrary() = default;
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The library of the shipped faces under the current Runtime's content folder, loaded on first
    // use (missing files log one warning each; their texts use the remaining faces or boxes).
    // Throws std::logic_error when no Runtime exists yet.
    static FontLibrary& Default();
    // Loads the shipped faces from `fontsDir` into a fresh library.
    static std::unique_ptr<FontLibrary> LoadShipped(const std::string& fontsDir);

    // Adds a face (null is ignored) and returns its id, or -1. Throws std::logic_error when a face
    // of that name is already present.
    int AddFace(std::unique_ptr<Font> font);
    // -1 when absent.
    int FaceId(std::string_view name) const;
    const Font* Face(int faceId) const;
    size_t FaceCount() const { return _faces.size(); }

    // Faces tried, in order, after the one asked for. Unknown names are skipped when resolving.
    void SetFallbacks(std::vector<std::string> names);
    Resolved Resolve(int preferredFace, char32_t codePoint) const;

    // The line metrics of a face; the defaults when the id names none.
    Font::VerticalMetrics MetricsOf(int faceId) const;

    FontAtlas& Atlas() { return _atlas; }
    // Raster pixels per canvas unit: above 1 when the canvas is drawn larger than its reference
    // size, so that glyphs are rasterised at the size they appear.
    float RasterScale() const { return _rasterScale; }
    void SetRasterScale(float scale) { _rasterScale = scale > 0.0f ? scale : 1.0f; }

private:
    Resolved ResolveExact(int preferredFace, char32_t codePoint) const;

    std::vector<std::unique_ptr<Font>> _faces;
    std::vector<std::string> _fallbackNames;
    std::vector<int> _fallbackIds;
    FontAtlas _atlas;
    float _rasterScale = 1.0f;
};

}  // namespace Engine

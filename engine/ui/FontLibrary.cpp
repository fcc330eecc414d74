/*
 * Owns the faces, numbers them by position and picks one for each character. Fallbacks are kept as
 * names and also as ids, and the ids are rebuilt whenever a face is added or the names change.
 * Resolving walks the preferred face and then those ids, first for the character itself and then
 * for the replacement character. The default library is built lazily and kept in a static.
 */
#include "engine/ui/FontLibrary.h"

#include <stdexcept>

#include "engine/core/Runtime.h"

namespace Engine {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

}  // namespace

FontLibrary& FontLibrary::Default() {
    if (!Runtime::HasCurrent())
        throw std::logic_error("FontLibrary::Default: no Runtime; create the Runtime before laying out texts");
    // Font bytes and rasterised glyphs do not depend on the run, so tests that make one Runtime
    // after another share the faces as long as the content folder stays the same.
    static std::unique_ptr<FontLibrary> library;
    static std::string loadedFrom;
    // Compared without building a string: labels ask for the library every frame.
    const std::string& contentDir = Runtime::Current().ContentDir();
    // A changed content folder destroys the previous library, so references, faces and atlas
    // entries taken from it must not be kept across such a change.
    if (!library || loadedFrom != contentDir) {
        library = LoadShipped(contentDir + "/fonts");
        loadedFrom = contentDir;
    }
    return *library;
}

std::unique_ptr<FontLibrary> FontLibrary::LoadShipped(const std::string& fontsDir) {
    auto library = std::make_unique<FontLibrary>();
    // Ids follow this order, but a face that fails to load takes no id and the later ones move
    // down, so look ids up by name.
    for (std::string_view name : {kDisplay, kDisplayBold, kCjk, kIcons})
        library->AddFace(Font::Load(std::string(name), fontsDir + "/" + std::string(name) + ".ttf"));
    library->SetFallbacks({std::string(kCjk)});
    return library;
}

int FontLibrary::AddFace(std::unique_ptr<Font> font) {
    if (!font) return -1;
    if (FaceId(font->Name()) >= 0)
        throw std::logic_error("FontLibrary::AddFace: a face named '" + font->Name() + "' is already present; give each face its own name");
    _faces.push_back(std::move(font));
    // Moving the member into the by-value parameter first is what lets SetFallbacks assign it back
    // to itself.
    SetFallbacks(std::move(_fallbackNames));  // a fallback named earlier may exist now
    return static_cast<int>(_faces.size()) - 1;
}

// Faces are only appended, so an index found here stays valid for the library's lifetime.
int FontLibrary::FaceId(std::string_view name) const {
    for (size_t i = 0; i < _faces.size(); ++i)
        if (_faces[i]->Name() == name) return static_cast<int>(i);
    return -1;
}

const Font* FontLibrary::Face(int faceId) const {
    if (faceId < 0 || faceId >= static_cast<int>(_faces.size())) return nullptr;
    return _faces[static_cast<size_t>(faceId)].get();
}

void FontLibrary::SetFallbacks(std::vector<std::string> names) {
    _fallbackNames = std::move(names);
    _fallbackIds.clear();
    for (const std::string& name : _fallbackNames)
        if (const int id = FaceId(name); id >= 0) _fallbackIds.push_back(id);
}

// Glyph 0 counts as missing and moves the search on. An id that names no face, such as -1, goes
// straight to the fallbacks.
FontLibrary::Resolved FontLibrary::ResolveExact(int preferredFace, char32_t codePoint) const {
    if (const Font* face = Face(preferredFace))
        if (const int glyph = face->GlyphIndex(codePoint)) return {preferredFace, glyph};
    for (const int id : _fallbackIds)
        if (const int glyph = _faces[static_cast<size_t>(id)]->GlyphIndex(codePoint)) return {id, glyph};
    return {};
}

FontLibrary::Resolved FontLibrary::Resolve(int preferredFace, char32_t codePoint) const {
    const Resolved exact = ResolveExact(preferredFace, codePoint);
    // When U+FFFD itself was asked for, a second search would only repeat the first.
    if (exact.faceId >= 0 || codePoint == kReplacement) return exact;
    return ResolveExact(preferredFace, kReplacement);
}

Font::VerticalMetrics FontLibrary::MetricsOf(int faceId) const {
    if (const Font* face = Face(faceId)) return face->Metrics();
    return {};
}

}  // namespace Engine

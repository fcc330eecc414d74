#pragma once
// A small, strict XML reader. The desktop XML libraries of our distribution ship no sources the
// web build could compile, and the game's resources (the localization dictionary above all) need
// only a modest subset: the declaration, comments, processing instructions, elements, attributes
// in either quote style, text with the five predefined entities and numeric character references,
// and CDATA. DOCTYPE (and with it any user-defined entity) is refused, so no input can make the
// reader expand text without bound. Malformed input yields an error with line and column; the
// reader never crashes, never loops, and limits nesting depth.
#include <string>
#include <string_view>

#include "engine/assets/XmlElement.h"

namespace Engine {

struct XmlError {
    std::string message;
    int line = 0;    // 1-based
    int column = 0;  // 1-based, in bytes
    // "line L, column C: message".
    std::string ToString() const;
};

class XmlDocument {
public:
    static constexpr int DefaultMaxDepth = 256;

    // Parses the whole text; the result holds either the root element or the first error.
    static XmlDocument Parse(std::string_view text, int maxDepth = DefaultMaxDepth);

    bool Ok() const { return _ok; }
    const XmlError& Error() const { return _error; }
    // The document's root element; only for a document that parsed.
    const XmlElement& Root() const;

private:
    friend class XmlParser;
    bool _ok = false;
    XmlError _error;
    XmlElement _root;
};

}  // namespace Engine

#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct XmlAttribute {
    std::string name;
    std::string value;     // references expanded
    std::string rawValue;  // as written between the quotes, references left as they are
};

// One element of a parsed document. Keeps both the decoded text and the markup as written, since
// texts meant for rich labels must reach the label untouched.
class XmlElement {
public:
    const std::string& Name() const { return _name; }
    const std::vector<XmlAttribute>& Attributes() const { return _attributes; }
    const XmlAttribute* FindAttribute(std::string_view name) const;
    const std::vector<XmlElement>& Children() const { return _children; }
    // The first child element (with that name when one is given), or null.
    const XmlElement* FirstChild(std::string_view name = {}) const;
    // Character data directly inside this element (text and CDATA), references expanded.
    const std::string& Text() const { return _text; }
    // Everything between the start and the end tag exactly as written (child tags, comments,
    // references, CDATA markers included); empty for an empty-element tag.
    const std::string& InnerMarkup() const { return _innerMarkup; }
    // Position of the start tag's '<', 1-based; columns count bytes.
    int Line() const { return _line; }
    int Column() const { return _column; }

private:
    friend class XmlParser;
    std::string _name;
    std::vector<XmlAttribute> _attributes;
    std::vector<XmlElement> _children;
    std::string _text;
    std::string _innerMarkup;
    int _line = 0;
    int _column = 0;
};

}  // namespace Engine

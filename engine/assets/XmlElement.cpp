/*
 * Linear, case-sensitive lookups that return the first match in document order as a pointer into
 * the element's own vectors, or null.
 */
#include "engine/assets/XmlElement.h"

namespace Engine {

const XmlAttribute* XmlElement::FindAttribute(std::string_view name) const {
    for (const XmlAttribute& attribute : _attributes)
        if (attribute.name == name) return &attribute;
    return nullptr;
}

const XmlElement* XmlElement::FirstChild(std::string_view name) const {
    // An empty name matches the first child.
    for (const XmlElement& child : _children)
        if (name.empty() || child._name == name) return &child;
    return nullptr;
}

}  // namespace Engine

/*
 * Stores a material's colours and floats as two separate lists of name and value, filled from the
 * shader's defaults and searched from the front. Reading an unknown name throws, while writing one
 * adds it, so a misspelt name in a setter creates a new entry instead of failing.
 */
#include "engine/render/Material.h"

#include <stdexcept>

namespace Engine {

// The defaults are copied in, so later writes change this material's lists and not the shader's.
Material::Material(Shader shader, std::string name) : _shader(shader), _name(std::move(name)) {
    for (const auto& p : shader.ColorDefaults()) _colors.push_back({std::string(p.name), p.value});
    for (const auto& p : shader.FloatDefaults()) _floats.push_back({std::string(p.name), p.value});
}

bool Material::HasColor(std::string_view property) const {
    for (const ColorValue& c : _colors)
        if (c.name == property) return true;
    return false;
}

// Colours and floats are looked up apart: a name set through SetFloat alone still throws here.
Color Material::GetColor(std::string_view property) const {
    for (const ColorValue& c : _colors)
        if (c.name == property) return c.value;
    throw std::logic_error("Material '" + _name + "' (" + std::string(_shader.Name()) + ") has no colour property '" +
                           std::string(property) + "'; set it first or check the name");
}

void Material::SetColor(std::string_view property, Color value) {
    for (ColorValue& c : _colors)
        if (c.name == property) {
            c.value = value;
            return;
        }
    // Reached only when no entry has the name, so setting a property twice leaves one entry.
    _colors.push_back({std::string(property), value});
}

bool Material::HasFloat(std::string_view property) const {
    for (const FloatValue& f : _floats)
        if (f.name == property) return true;
    return false;
}

float Material::GetFloat(std::string_view property) const {
    for (const FloatValue& f : _floats)
        if (f.name == property) return f.value;
    throw std::logic_error("Material '" + _name + "' (" + std::string(_shader.Name()) + ") has no float property '" +
                           std::string(property) + "'; set it first or check the name");
}

void Material::SetFloat(std::string_view property, float value) {
    for (FloatValue& f : _floats)
        if (f.name == property) {
            f.value = value;
            return;
        }
    _floats.push_back({std::string(property), value});
}

std::shared_ptr<Material> Material::Clone(std::string name) const {
    // The member-wise copy duplicates both value lists but shares the texture, since that is held
    // by shared_ptr.
    auto copy = std::make_shared<Material>(*this);
    if (!name.empty()) copy->_name = std::move(name);
    return copy;
}

}  // namespace Engine

/*
 * Maps a shader kind to its name and its default property tables, and a name back to its kind.
 * Name() is the one place where the strings are written, and TryFind searches by calling it. The
 * tables are function-local statics, built on first use and returned by reference, so all shaders
 * of one kind share them.
 */
#include "engine/render/Shader.h"

namespace Engine {

std::string_view Shader::Name() const {
    switch (_kind) {
        case Kind::ToonLit: return "PopBoard/ToonLit";
        case Kind::TargetDecoy: return "PopBoard/TargetDecoy";
        case Kind::Unlit: return "PopBoard/Unlit";
    }
    // Reached only if _kind holds none of the listed values; both default tables fall back to
    // ToonLit in the same way.
    return "PopBoard/ToonLit";
}

bool Shader::TryFind(std::string_view name, Shader& shader) {
    // A new kind must join this list as well, or its name is never found. On failure `shader`
    // keeps its old value.
    for (Kind kind : {Kind::ToonLit, Kind::TargetDecoy, Kind::Unlit})
        if (Shader(kind).Name() == name) {
            shader = Shader(kind);
            return true;
        }
    return false;
}

const std::vector<Shader::ColorProperty>& Shader::ColorDefaults() const {
    static const std::vector<ColorProperty> toon{
        {"_Color", {1.0f, 1.0f, 1.0f, 1.0f}}, {"_HColor", {1.0f, 1.0f, 1.0f, 1.0f}}, {"_SColor", {0.55f, 0.55f, 0.62f, 1.0f}}};
    static const std::vector<ColorProperty> targetDecoy{{"_Color", {1.0f, 1.0f, 1.0f, 1.0f}}, {"_LightColor", {1.0f, 1.0f, 1.0f, 1.0f}}};
    static const std::vector<ColorProperty> unlit{{"_Color", {1.0f, 1.0f, 1.0f, 1.0f}}};
    switch (_kind) {
        case Kind::ToonLit: return toon;
        case Kind::TargetDecoy: return targetDecoy;
        case Kind::Unlit: return unlit;
    }
    return toon;
}

const std::vector<Shader::FloatProperty>& Shader::FloatDefaults() const {
    static const std::vector<FloatProperty> toon{{"_Gloss", 0.6f}, {"_Dimple", 0.0f}, {"_SoftEdge", 0.0f}};
    static const std::vector<FloatProperty> targetDecoy{{"_Light", 1.0f}, {"_Gloss", 0.6f}};
    static const std::vector<FloatProperty> unlit{};
    switch (_kind) {
        case Kind::ToonLit: return toon;
        case Kind::TargetDecoy: return targetDecoy;
        case Kind::Unlit: return unlit;
    }
    return toon;
}

}  // namespace Engine

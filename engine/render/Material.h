#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Shader.h"

namespace Engine {

class Texture;

// A shader plus named colour and float values. Materials are shared between renderers through
// std::shared_ptr: setting a value on a shared material changes every renderer that uses it (a
// whole board is recoloured by a few writes), while MeshRenderer::Material() gives one renderer
// its own copy. A fresh material holds its shader's defaults; any other name may be set too.
class Material {
public:
    explicit Material(Shader shader = Shader::ToonLit(), std::string name = "Material");

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    Shader GetShader() const { return _shader; }

    bool HasColor(std::string_view property) const;
    // Throws std::logic_error for a property that was never set and that the shader does not have.
    Color GetColor(std::string_view property) const;
    void SetColor(std::string_view property, Color value);

    bool HasFloat(std::string_view property) const;
    // Throws std::logic_error for a property that was never set and that the shader does not have.
    float GetFloat(std::string_view property) const;
    void SetFloat(std::string_view property, float value);

    // The main texture, multiplied with "_Color"; null draws white.
    const std::shared_ptr<Texture>& MainTexture() const { return _mainTexture; }
    void SetMainTexture(std::shared_ptr<Texture> texture) { _mainTexture = std::move(texture); }

    // A new material with the same shader, values and texture, named `name` (the same name when
    // empty). The copy is independent: changing one never changes the other.
    std::shared_ptr<Material> Clone(std::string name = {}) const;

private:
    struct ColorValue {
        std::string name;
        Color value;
    };
    struct FloatValue {
        std::string name;
        float value;
    };

    Shader _shader;
    std::string _name;
    std::vector<ColorValue> _colors;
    std::vector<FloatValue> _floats;
    std::shared_ptr<Texture> _mainTexture;
};

}  // namespace Engine

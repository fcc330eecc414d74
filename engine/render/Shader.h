#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

// Which lighting program a material is drawn with, and the properties that program reads. The
// renderer owns the programs; a Shader is only the identity and the property defaults.
//
// - ToonLit: boards and bubbles. "_Color" main colour, "_HColor" highlight on the lit side,
//   "_SColor" shadow on the dark side, "_Gloss" (0..1) strength of the soft specular and rim,
//   "_Dimple" (0..1) for a pressed-in bubble: lit as its unflattened shape with the rim's shadow
//   and highlight across its footprint (uv 0.5 + 0.5 * xz / radius) and a smooth edge, drawn
//   blended just over the surface it lies on; "_SoftEdge" (0..1): its outline fades over one
//   pixel, drawn blended after the opaque objects (and in tree order with the other soft edges),
//   so edges are smooth without multisampling.
// - TargetDecoy: arcade bubbles. "_Color" main colour, "_LightColor" the lit colour, "_Light"
//   1 for the lit target look, 0 for the flat decoy look.
// - Unlit: "_Color" times the texture, no lighting (backgrounds, effects).
// Any material: "_Background" 1 puts it in the backdrop, drawn before the rest of the scene from
// far to near without a depth test (blended when it also has "_SoftEdge"); what lies wholly
// behind an opaque backdrop quad that fills the view is not drawn.
class Shader {
public:
    enum class Kind { ToonLit, TargetDecoy, Unlit };

    struct ColorProperty {
        std::string_view name;
        Color value;
    };
    struct FloatProperty {
        std::string_view name;
        float value;
    };

    constexpr explicit Shader(Kind kind = Kind::ToonLit) : _kind(kind) {}
    static constexpr Shader ToonLit() { return Shader(Kind::ToonLit); }
    static constexpr Shader TargetDecoy() { return Shader(Kind::TargetDecoy); }
    static constexpr Shader Unlit() { return Shader(Kind::Unlit); }

    Kind GetKind() const { return _kind; }
    // "PopBoard/ToonLit", "PopBoard/TargetDecoy", "PopBoard/Unlit".
    std::string_view Name() const;
    // By Name(); false for an unknown name.
    static bool TryFind(std::string_view name, Shader& shader);

    // The properties this shader reads, with the values a fresh material starts from.
    const std::vector<ColorProperty>& ColorDefaults() const;
    const std::vector<FloatProperty>& FloatDefaults() const;

    friend bool operator==(const Shader&, const Shader&) = default;

private:
    Kind _kind;
};

}  // namespace Engine

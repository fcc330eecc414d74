#pragma once
// GLSL shared by desktop (3.30 core) and WebGL2 (3.00 es); GlProgram puts the version line first.

namespace Engine::GlShaderSources {

// Attribute locations: 0 position, 1 normal, 2 uv; per instance 3-6 the model matrix and 7-9
// the normal matrix (every scene draw is instanced: objects of one mesh and material go in one).
inline constexpr const char* SceneVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;
layout(location = 7) in mat3 aNormalMatrix;
uniform mat4 uViewProjection;
uniform vec3 uLightDirection;
uniform float uDimple;
out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUv;
out vec3 vLocalLight;
out float vDent;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vWorldPosition = world.xyz;
    vUv = aUv;
    vec3 normal = aNormal;
    vDent = 0.0;
#if DIMPLE
    // How far the dimple is pressed in: its height against its width (1 unpressed, about
    // 0.01 pressed). Unpressed it is lit as a round dome, pressed as its dented shape.
    float squash = length(aModel[1].xyz) / max(length(aModel[0].xyz), 1e-6);
    vDent = uDimple * clamp(1.0 - squash, 0.0, 1.0);
    vec2 p = (aUv - 0.5) * 2.0;
    vec3 dome = normalize(vec3(p.x, 1.1 * sqrt(max(1.0 - dot(p, p), 0.0)) + 0.15, p.y));
    normal = normalize(mix(dome, aNormal, vDent));
#endif
    vNormal = aNormalMatrix * normal;
    // The direction toward the light in the object's own frame, scale left out: a flattened
    // dimple still knows which of its walls faces the light.
    mat3 rotation = mat3(normalize(aModel[0].xyz), normalize(aModel[1].xyz), normalize(aModel[2].xyz));
    vLocalLight = transpose(rotation) * -uLightDirection;
    gl_Position = uViewProjection * world;
}
)";

// Built once per variant, with these macros defined as 0 or 1 in front (GlRenderer picks the
// variant from the material): TARGET_DECOY (the arcade look instead of the soft toon), DIMPLE,
// SOFT_EDGE, TEXTURED (the material has a main texture; without one, white). A software rasteriser
// runs every path of a branch for every pixel, so each variant keeps only the work its
// material needs.
// Soft toon: a wide smooth step between the shadow and highlight tints, a soft specular spot and
// a rim so bubbles read as glossy silicone.
// DIMPLE (toon-lit; uDimple 0..1): a pressed-in bubble seen from above, its uv the footprint
// (0.5 + 0.5 * xz / radius): the rim's shadow falls across the dent on the side toward the light,
// the far inner wall catches a highlight, the centre is a little occluded, and the footprint's
// edge is blended over what lies below over one pixel (the caller draws it blended, after the
// board).
// SOFT_EDGE (uSoftEdge 0..1): the outline, where the surface turns away from the eye, fades over
// one pixel (drawn blended, after what lies behind it): edges smooth without multisampling.
// uLightDirection is of unit length.
inline constexpr const char* SceneFragment = R"(
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUv;
in vec3 vLocalLight;
in float vDent;
uniform float uDimple;
uniform float uSoftEdge;
uniform vec4 uColor;
uniform vec4 uHColor;
uniform vec4 uSColor;
uniform vec4 uLightColorProperty;
uniform float uLight;
uniform float uGloss;
uniform sampler2D uTexture;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
out vec4 fragColor;

void main() {
#if TEXTURED
    vec4 albedo = uColor * texture(uTexture, vUv);
#else
    vec4 albedo = uColor;
#endif
    vec3 n = normalize(vNormal);
    vec3 l = -uLightDirection;
    vec3 v = normalize(uCameraPosition - vWorldPosition);
    float ndl = dot(n, l);
    float ramp = smoothstep(-0.25, 0.55, ndl);
    vec3 h = normalize(l + v);
    // The 60th power by squaring (x^32 x^16 x^8 x^4): a few products where pow costs a
    // logarithm and an exponential for every pixel on a software rasteriser.
    float s1 = max(dot(n, h), 0.0);
    float s4 = s1 * s1;
    s4 *= s4;
    float s8 = s4 * s4;
    float s16 = s8 * s8;
    float specular = s16 * s16 * s16 * s8 * s4;
    specular = smoothstep(0.25, 0.75, specular) * 0.55 + specular * 0.25;
    float facing = dot(n, v);
    float away = 1.0 - max(facing, 0.0);
    float rim = away * away * away;
    vec3 colour;
#if TARGET_DECOY
    vec3 lit = albedo.rgb * mix(vec3(0.62), uLightColorProperty.rgb, ramp) * uLightColor + albedo.rgb * uAmbient * 0.3;
    lit += uLightColor * specular * uGloss + rim * 0.2 * uGloss;
    vec3 flat_ = albedo.rgb * (0.78 + 0.22 * ramp);
    colour = mix(flat_, lit, clamp(uLight, 0.0, 1.0));
#else
    vec3 tint = mix(uSColor.rgb, uHColor.rgb, ramp);
    colour = albedo.rgb * tint * uLightColor + albedo.rgb * uAmbient * 0.35;
    colour += uLightColor * specular * uGloss;
    colour += mix(uHColor.rgb, vec3(1.0), 0.5) * rim * 0.22 * uGloss * (0.4 + 0.6 * ramp);
#if DIMPLE
    vec2 p = (vUv - 0.5) * 2.0;
    float r = length(p);
    vec2 lightAcross = vLocalLight.xz;
    lightAcross = dot(lightAcross, lightAcross) > 1e-6 ? normalize(lightAcross) : vec2(0.0);
    float inside = 1.0 - smoothstep(0.5, 0.78, r);
    float towardLight = dot(p, lightAcross);
    float shadow = smoothstep(-0.15, 0.5, towardLight) * inside;
    float occlusion = mix(0.88, 1.0, smoothstep(0.0, 0.7, r));
    colour *= mix(1.0, (1.0 - 0.24 * shadow) * occlusion, vDent);
    float ring = exp(-pow((r - 0.66) / 0.09, 2.0));
    float farWall = max(-dot(r > 1e-4 ? p / r : vec2(0.0), lightAcross), 0.0);
    colour += mix(uHColor.rgb, vec3(1.0), 0.6) * ring * (0.1 + 0.3 * farWall) * vDent;
    albedo.a *= clamp((1.0 - r) / max(fwidth(r), 1e-4), 0.0, 1.0);
#endif
#endif
#if SOFT_EDGE
    // Fades out over the last pixel before the outline, where the surface turns away.
    albedo.a *= mix(1.0, clamp(facing / max(fwidth(facing), 1e-4), 0.0, 1.0), uSoftEdge);
#endif
    fragColor = vec4(colour, albedo.a);
}
)";

// Unlit materials (backgrounds, wallpaper sprites, effects): the texture times "_Color" and
// nothing else. A program of its own because a software rasteriser runs every path of the lit
// shader's branches for each pixel; the unlit one costs a fraction of it where it fills the screen.
// Same attribute locations as SceneVertex. Built with TEXTURED 0 or 1 in front, as the scene's.
inline constexpr const char* UnlitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;
uniform mat4 uViewProjection;
out vec2 vUv;
void main() {
    vUv = aUv;
    gl_Position = uViewProjection * (aModel * vec4(aPosition, 1.0));
}
)";

inline constexpr const char* UnlitFragment = R"(
in vec2 vUv;
uniform vec4 uColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
#if TEXTURED
    fragColor = uColor * texture(uTexture, vUv);
#else
    fragColor = uColor;
#endif
}
)";

// Attribute locations follow UiBatch::Vertex: 0 position, 1 uv, 2 colour, 3 (local, half size),
// 4 (corner radius, border width), 5 border colour, 6 (softness, shape).
inline constexpr const char* UiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aLocal;
layout(location = 4) in vec2 aShape;
layout(location = 5) in vec4 aBorderColor;
layout(location = 6) in vec2 aSoftShape;
uniform vec2 uCanvasSize;
uniform float uFlipV;
out vec2 vUv;
out vec4 vColor;
out vec4 vLocal;
out vec2 vShape;
out vec4 vBorderColor;
out vec2 vSoftShape;
void main() {
    vUv = vec2(aUv.x, mix(aUv.y, 1.0 - aUv.y, uFlipV));
    vColor = aColor;
    vLocal = aLocal;
    vShape = aShape;
    vBorderColor = aBorderColor;
    vSoftShape = aSoftShape;
    vec2 ndc = vec2(aPosition.x / uCanvasSize.x * 2.0 - 1.0, 1.0 - aPosition.y / uCanvasSize.y * 2.0);
    gl_Position = vec4(ndc, 0.0, 1.0);
}
)";

// Writes premultiplied colour (blended with ONE, ONE_MINUS_SRC_ALPHA). Built with SHAPED (the
// quads are rounded rectangles or shadows; 0: plain quads, colour times texture) and TEXTURED
// (0: the command samples no texture, white) defined as 0 or 1 in front, one program each.
inline constexpr const char* UiFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec4 vLocal;
in vec2 vShape;
in vec4 vBorderColor;
in vec2 vSoftShape;
uniform sampler2D uTexture;
out vec4 fragColor;

float RoundedRectDistance(vec2 p, vec2 halfSize, float radius) {
    vec2 q = abs(p) - halfSize + radius;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}

void main() {
#if TEXTURED
    vec4 fill = vColor * texture(uTexture, vUv);
#else
    vec4 fill = vColor;
#endif
#if !SHAPED
    fragColor = vec4(fill.rgb * fill.a, fill.a);
#else
    int shape = int(vSoftShape.y + 0.5);
    float d = RoundedRectDistance(vLocal.xy, vLocal.zw, vShape.x);
    if (shape == 2) {
        float soft = max(vSoftShape.x, 0.5);
        float a = vColor.a * (1.0 - smoothstep(-soft, soft, d));
        fragColor = vec4(vColor.rgb * a, a);
        return;
    }
    float aa = max(fwidth(d), 1e-4);
    float coverage = clamp(0.5 - d / aa, 0.0, 1.0);
    vec4 colour = fill;
    if (vShape.y > 0.0) {
        float inBorder = clamp(0.5 + (d + vShape.y) / aa, 0.0, 1.0);
        colour = mix(fill, vBorderColor, inBorder);
    }
    float a = colour.a * coverage;
    fragColor = vec4(colour.rgb * a, a);
#endif
}
)";

}  // namespace Engine::GlShaderSources

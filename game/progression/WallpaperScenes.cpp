/*
 * Describes the animated backdrops as data and turns a description into a template of game
 * objects. MakeScenes fills one list, which All builds on its first call and keeps; Find searches
 * that list by name, and Template wraps the scene it finds in a prefab whose builder, BuildScene,
 * adds the sky and one child per layer. The templates point into the list instead of copying it,
 * so the list must stay unchanged while they exist. The meshes are likewise made once and shared.
 * The live layers and the shop's still pictures both read these settings through
 * WallpaperSpriteLayer::Place, so a changed number alters both.
 */
#include "game/progression/WallpaperScenes.h"

#include <map>
#include <memory>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "game/progression/WallpaperObject.h"
#include "game/progression/WallpaperSky.h"

namespace Common::GameLogic::WallpaperSystem {

namespace {

using Engine::Color;
using Layer = WallpaperSpriteLayer::Settings;
using Shape = SpriteShape;
using Motion = SpriteMotion;

// Channels are given as 0 to 255 and scaled to 0 to 1, while alpha is already 0 to 1. Nothing is
// clamped. Rgb(255, 150, 190, 0.9f) becomes about (1, 0.59, 0.75, 0.9).
constexpr Color Rgb(int r, int g, int b, float a = 1.0f) { return {r / 255.0f, g / 255.0f, b / 255.0f, a}; }

// Sets what each layer needs; other settings keep their defaults until a helper below changes
// them. A sprite's height lies between sizeMin and sizeMax, so equal values fix it. The count is
// meant for a 9:16 screen, and CountFor may raise it for other shapes. Place hashes the seed for
// position, size and phase, so two layers with one seed would put their sprites in matching
// places; each layer in the table has its own seed.
Layer Make(Shape shape, Color color, Motion motion, int count, float sizeMin, float sizeMax, float speed, uint32_t seed) {
    Layer l;
    l.shape = shape;
    l.color = color;
    l.motion = motion;
    l.count = count;
    l.sizeMin = sizeMin;
    l.sizeMax = sizeMax;
    l.speed = speed;
    l.seed = seed;
    return l;
}

// Like the helpers below, it changes its own copy of the layer and returns it, so calls can be
// nested. They write different fields, which makes their order irrelevant. Place applies the sway
// sideways for Rise and Fall but up and down for Drift, Twinkle and Band, and varies the rate per
// sprite from 0.7 to 1.3 times hz.
Layer Sway(Layer l, float units, float hz) {
    l.swayUnits = units;
    l.swayHz = hz;
    return l;
}
// Each sprite starts at an angle within plus or minus tiltDeg and turns either way, as its hash
// decides. The default of 180 allows any starting angle. With a speed of 0 only the tilt remains:
// the far lanterns pass 0 and 6 and lean by up to 6 degrees without turning.
Layer Spin(Layer l, float degPerSec, float tiltDeg = 180.0f) {
    l.spinDegPerSec = degPerSec;
    l.tiltDeg = tiltDeg;
    return l;
}
// The amount is a fraction of the sprite's size: 0.08 lets it swing between 92 and 108 percent.
// Width and height scale together, so the proportions hold.
Layer Pulse(Layer l, float amount, float hz) {
    l.pulse = amount;
    l.pulseHz = hz;
    return l;
}
// Puts every sprite of the layer in one column, u being the fraction of the width from the left,
// so it suits layers of a single sprite. On a view 12 units wide, 0.22 gives (0.22 - 0.5) * 12 =
// -3.36, left of the centre. A negative u would mean a hashed column instead.
Layer At(Layer l, float u) {
    l.fixedU = u;
    return l;
}
// Keeps the layer's distance from the bottom edge on taller screens. On a view 12 units wide and
// at least 21.33 high, v = 0.93 lies 0.07 * 21.33 = 1.49 units above the edge, whatever the
// height.
Layer Bottom(Layer l) {
    l.anchorBottom = true;
    return l;
}
// vMin and vMax are fractions down the screen, and aspect is width over height. Rise and Fall
// ignore the two fractions, so their layers call this with 0 and 1 just to set the aspect. Band
// motion works out its own width and ignores the aspect.
Layer Band(Layer l, float vMin, float vMax, float aspect = 1.0f) {
    l.vMin = vMin;
    l.vMax = vMax;
    l.aspect = aspect;
    return l;
}

// Each entry holds the name that Find matches, the sky's colour stops and the layers. A layer
// listed later is placed nearer the camera, so the order decides what covers what: in "Waves" the
// rows sit at 0.5, 0.64, 0.78 and 0.93, each nearer one lower on the screen. Twinkle layers pass a
// speed of 0 because Place does not use it for them.
std::vector<WallpaperScene> MakeScenes() {
    std::vector<WallpaperScene> scenes;
    // Soap bubbles rising through a pink and lilac haze: the game's own look.
    scenes.push_back({"Bubbles",
                      {{0.0f, Rgb(255, 214, 228)}, {0.55f, Rgb(246, 220, 246)}, {1.0f, Rgb(214, 226, 255)}},
                      {Pulse(Make(Shape::Glow, Rgb(255, 255, 255, 0.55f), Motion::Twinkle, 5, 5.0f, 8.0f, 0.0f, 11), 0.08f, 0.05f),
                       Sway(Make(Shape::Bubble, Rgb(255, 150, 190, 0.9f), Motion::Rise, 9, 1.6f, 2.8f, 0.45f, 12), 0.5f, 0.07f),
                       Sway(Make(Shape::Bubble, Rgb(150, 170, 255, 0.95f), Motion::Rise, 8, 0.8f, 1.5f, 0.7f, 13), 0.35f, 0.11f),
                       Sway(Make(Shape::Bubble, Rgb(255, 255, 255, 0.95f), Motion::Rise, 10, 0.35f, 0.7f, 0.95f, 14), 0.25f, 0.15f)}});
    // Fluffy clouds drifting over a clear blue sky with a soft sun.
    scenes.push_back({"Clouds",
                      {{0.0f, Rgb(120, 182, 245)}, {0.6f, Rgb(178, 216, 250)}, {1.0f, Rgb(232, 244, 255)}},
                      {At(Band(Pulse(Make(Shape::Glow, Rgb(255, 250, 215, 0.85f), Motion::Twinkle, 1, 9.0f, 9.0f, 0.0f, 21), 0.05f, 0.08f), 0.12f, 0.12f), 0.22f),
                       Band(Sway(Make(Shape::Cloud, Rgb(255, 255, 255, 0.55f), Motion::Drift, 5, 2.0f, 2.8f, 0.18f, 22), 0.15f, 0.05f), 0.05f, 0.95f, 2.0f),
                       Band(Sway(Make(Shape::Cloud, Rgb(255, 255, 255, 0.8f), Motion::Drift, 5, 3.0f, 4.0f, 0.3f, 23), 0.2f, 0.04f), 0.0f, 1.0f, 2.0f),
                       Band(Sway(Make(Shape::Cloud, Rgb(255, 255, 255, 0.97f), Motion::Drift, 3, 4.4f, 5.6f, 0.45f, 24), 0.25f, 0.03f), 0.1f, 0.9f, 2.0f)}});
    // A deep night with a round moon and stars that twinkle.
    scenes.push_back({"StarryNight",
                      {{0.0f, Rgb(18, 22, 62)}, {0.6f, Rgb(48, 38, 104)}, {1.0f, Rgb(96, 62, 138)}},
                      {At(Band(Make(Shape::Moon, Rgb(255, 247, 219), Motion::Twinkle, 1, 6.0f, 6.0f, 0.0f, 31), 0.27f, 0.27f), 0.8f),
                       Band(Pulse(Make(Shape::Sparkle, Rgb(255, 255, 255, 0.8f), Motion::Twinkle, 40, 0.25f, 0.55f, 0.0f, 32), 0.45f, 0.35f), 0.0f, 1.0f),
                       Band(Pulse(Make(Shape::Sparkle, Rgb(255, 236, 170, 0.95f), Motion::Twinkle, 12, 0.6f, 1.0f, 0.0f, 33), 0.4f, 0.22f), 0.0f, 0.9f),
                       Band(Sway(Make(Shape::Sparkle, Rgb(200, 220, 255, 0.9f), Motion::Drift, 2, 0.5f, 0.7f, 0.6f, 34), 0.6f, 0.04f), 0.05f, 0.5f)}});
    // Cherry blossom petals tumbling down through warm spring light.
    scenes.push_back({"Petals",
                      {{0.0f, Rgb(255, 240, 222)}, {0.5f, Rgb(255, 222, 222)}, {1.0f, Rgb(250, 200, 214)}},
                      {Pulse(Make(Shape::Glow, Rgb(255, 255, 240, 0.6f), Motion::Twinkle, 3, 6.0f, 9.0f, 0.0f, 41), 0.06f, 0.05f),
                       Spin(Sway(Band(Make(Shape::Petal, Rgb(250, 170, 195, 0.75f), Motion::Fall, 11, 0.7f, 1.0f, 0.45f, 42), 0, 1, 0.75f), 0.8f, 0.09f), 25.0f),
                       Spin(Sway(Band(Make(Shape::Petal, Rgb(255, 130, 170, 0.95f), Motion::Fall, 10, 1.0f, 1.4f, 0.7f, 43), 0, 1, 0.75f), 1.1f, 0.07f), 35.0f),
                       Spin(Sway(Band(Make(Shape::Petal, Rgb(255, 235, 240, 0.95f), Motion::Fall, 6, 1.3f, 1.8f, 0.95f, 44), 0, 1, 0.75f), 1.3f, 0.06f), 45.0f)}});
    // A calm sea under a pale sky: rows of waves rolling past each other.
    scenes.push_back({"Waves",
                      {{0.0f, Rgb(198, 236, 250)}, {0.45f, Rgb(160, 214, 240)}, {1.0f, Rgb(60, 130, 200)}},
                      {At(Band(Pulse(Make(Shape::Glow, Rgb(255, 255, 240, 0.8f), Motion::Twinkle, 1, 8.0f, 8.0f, 0.0f, 51), 0.04f, 0.06f), 0.22f, 0.22f), 0.7f),
                       Sway(Bottom(Band(Make(Shape::Wave, Rgb(124, 196, 236), Motion::Band, 1, 5.0f, 5.0f, 0.25f, 52), 0.5f, 0.5f)), 0.12f, 0.1f),
                       Sway(Bottom(Band(Make(Shape::Wave, Rgb(88, 168, 226), Motion::Band, 1, 5.0f, 5.0f, 0.35f, 53), 0.64f, 0.64f)), 0.16f, 0.08f),
                       Sway(Bottom(Band(Make(Shape::Wave, Rgb(58, 138, 210), Motion::Band, 1, 5.5f, 5.5f, 0.45f, 54), 0.78f, 0.78f)), 0.2f, 0.07f),
                       Sway(Bottom(Band(Make(Shape::Wave, Rgb(40, 110, 186), Motion::Band, 1, 6.0f, 6.0f, 0.55f, 55), 0.93f, 0.93f)), 0.22f, 0.06f)}});
    // Northern lights swaying over a dark teal night.
    scenes.push_back({"Aurora",
                      {{0.0f, Rgb(8, 24, 44)}, {0.55f, Rgb(16, 52, 72)}, {1.0f, Rgb(22, 84, 92)}},
                      {Band(Pulse(Make(Shape::Sparkle, Rgb(255, 255, 255, 0.7f), Motion::Twinkle, 30, 0.2f, 0.45f, 0.0f, 61), 0.5f, 0.3f), 0.0f, 0.7f),
                       Band(Pulse(Sway(Make(Shape::Ribbon, Rgb(80, 255, 190, 0.55f), Motion::Twinkle, 6, 9.0f, 13.0f, 0.0f, 62), 1.2f, 0.05f), 0.12f, 0.07f), 0.25f, 0.45f, 0.45f),
                       Band(Pulse(Sway(Make(Shape::Ribbon, Rgb(120, 170, 255, 0.45f), Motion::Twinkle, 5, 8.0f, 12.0f, 0.0f, 63), 1.5f, 0.04f), 0.15f, 0.06f), 0.2f, 0.4f, 0.5f),
                       Band(Pulse(Sway(Make(Shape::Ribbon, Rgb(220, 120, 255, 0.35f), Motion::Twinkle, 4, 7.0f, 10.0f, 0.0f, 64), 1.0f, 0.06f), 0.1f, 0.05f), 0.3f, 0.45f, 0.45f),
                       Bottom(Band(Make(Shape::Hill, Rgb(10, 30, 40), Motion::Band, 1, 5.0f, 5.0f, 0.0f, 65), 0.95f, 0.95f))}});
    // Bright confetti falling slowly over a pastel mint and cream room.
    scenes.push_back({"Confetti",
                      {{0.0f, Rgb(222, 248, 240)}, {0.5f, Rgb(255, 250, 232)}, {1.0f, Rgb(255, 232, 236)}},
                      {Spin(Sway(Band(Make(Shape::Confetti, Rgb(255, 120, 150), Motion::Fall, 10, 0.55f, 0.8f, 0.6f, 71), 0, 1, 0.55f), 0.6f, 0.12f), 90.0f),
                       Spin(Sway(Band(Make(Shape::Confetti, Rgb(255, 196, 80), Motion::Fall, 10, 0.55f, 0.8f, 0.7f, 72), 0, 1, 0.55f), 0.6f, 0.1f), 110.0f),
                       Spin(Sway(Band(Make(Shape::Confetti, Rgb(100, 200, 160), Motion::Fall, 10, 0.55f, 0.8f, 0.65f, 73), 0, 1, 0.55f), 0.7f, 0.11f), 80.0f),
                       Spin(Sway(Band(Make(Shape::Confetti, Rgb(120, 150, 255), Motion::Fall, 10, 0.55f, 0.8f, 0.75f, 74), 0, 1, 0.55f), 0.5f, 0.13f), 100.0f),
                       Spin(Sway(Make(Shape::Disc, Rgb(190, 130, 250), Motion::Fall, 10, 0.3f, 0.42f, 0.55f, 75), 0.5f, 0.1f), 0.0f, 0.0f)}});
    // Paper lanterns rising into a dusky violet sky, with the last warm light below.
    scenes.push_back({"Lanterns",
                      {{0.0f, Rgb(36, 30, 86)}, {0.55f, Rgb(112, 62, 130)}, {1.0f, Rgb(244, 150, 110)}},
                      {Band(Pulse(Make(Shape::Sparkle, Rgb(255, 240, 210, 0.7f), Motion::Twinkle, 18, 0.2f, 0.4f, 0.0f, 81), 0.5f, 0.25f), 0.0f, 0.55f),
                       Spin(Sway(Band(Make(Shape::Lantern, Rgb(250, 115, 82, 0.7f), Motion::Rise, 8, 1.3f, 1.8f, 0.35f, 82), 0, 1, 0.75f), 0.4f, 0.06f), 0.0f, 6.0f),
                       Spin(Sway(Band(Make(Shape::Lantern, Rgb(250, 115, 82, 0.95f), Motion::Rise, 5, 2.3f, 3.0f, 0.5f, 83), 0, 1, 0.75f), 0.5f, 0.05f), 0.0f, 8.0f),
                       Bottom(Band(Make(Shape::Hill, Rgb(54, 30, 70), Motion::Band, 1, 4.0f, 4.0f, 0.0f, 84), 0.97f, 0.97f))}});
    // Sunrise over soft hills: a warm sun breathing light, motes floating up.
    scenes.push_back({"Sunrise",
                      {{0.0f, Rgb(255, 170, 150)}, {0.45f, Rgb(255, 206, 160)}, {1.0f, Rgb(255, 240, 196)}},
                      {Bottom(At(Band(Pulse(Make(Shape::Glow, Rgb(255, 250, 222, 0.95f), Motion::Twinkle, 1, 20.0f, 20.0f, 0.0f, 91), 0.06f, 0.06f), 0.7f, 0.7f), 0.5f)),
                       Bottom(At(Band(Pulse(Make(Shape::Disc, Rgb(255, 226, 136), Motion::Twinkle, 1, 6.0f, 6.0f, 0.0f, 92), 0.02f, 0.05f), 0.73f, 0.73f), 0.5f)),
                       Bottom(Band(Make(Shape::Hill, Rgb(246, 150, 130), Motion::Band, 1, 6.0f, 6.0f, 0.08f, 93), 0.82f, 0.82f)),
                       Bottom(Band(Make(Shape::Hill, Rgb(214, 112, 120), Motion::Band, 1, 6.0f, 6.0f, 0.14f, 94), 0.92f, 0.92f)),
                       Sway(Make(Shape::Glow, Rgb(255, 255, 230, 0.8f), Motion::Rise, 10, 0.3f, 0.6f, 0.3f, 95), 0.4f, 0.08f)}});
    return scenes;
}

}  // namespace

std::shared_ptr<Engine::Mesh> WallpaperScenes::Quad() {
    // The lambda runs on the first call only; later calls return the same mesh.
    static const std::shared_ptr<Engine::Mesh> quad = [] {
        // A unit square facing +Z (the camera), its picture upright: v runs down the picture.
        auto mesh = std::make_shared<Engine::Mesh>("WallpaperQuad");
        const Engine::Vector3 n{0.0f, 0.0f, 1.0f};
        const uint32_t a = mesh->AddVertex({-0.5f, 0.5f, 0.0f}, n, {0.0f, 0.0f});
        const uint32_t b = mesh->AddVertex({-0.5f, -0.5f, 0.0f}, n, {0.0f, 1.0f});
        const uint32_t c = mesh->AddVertex({0.5f, -0.5f, 0.0f}, n, {1.0f, 1.0f});
        const uint32_t d = mesh->AddVertex({0.5f, 0.5f, 0.0f}, n, {1.0f, 0.0f});
        // Both triangles run counter-clockwise seen from +Z and share the diagonal from a to c.
        // Swapping two corners would turn a triangle away from the camera.
        mesh->AddTriangle(a, b, c);
        mesh->AddTriangle(a, c, d);
        return mesh;
    }();
    return quad;
}

std::shared_ptr<Engine::Mesh> WallpaperScenes::RoundQuad() {
    static const std::shared_ptr<Engine::Mesh> octagon = [] {
        // Each cut is tangent to the circle of radius 0.5: x + y = 0.5 * sqrt(2) at the corners.
        constexpr float Cut = 0.70710678f - 0.5f;
        // Cut is about 0.207, so each removed corner is a triangle with legs of 0.293 and an area
        // of 0.043; the four together take 0.172 of the unit square. The points run
        // counter-clockwise, and the fan below depends on that order.
        const Engine::Vector2 corners[8] = {{-Cut, 0.5f}, {-0.5f, Cut}, {-0.5f, -Cut}, {-Cut, -0.5f},
                                            {Cut, -0.5f}, {0.5f, -Cut}, {0.5f, Cut},   {Cut, 0.5f}};
        auto mesh = std::make_shared<Engine::Mesh>("WallpaperRoundQuad");
        const Engine::Vector3 n{0.0f, 0.0f, 1.0f};
        // The same mapping from position to picture as in Quad, so changing the mesh neither moves
        // nor stretches the picture: (-0.207, 0.5) reads the picture at (0.293, 0).
        for (const Engine::Vector2 c : corners) mesh->AddVertex({c.x, c.y, 0.0f}, n, {c.x + 0.5f, 0.5f - c.y});
        // A fan, counter-clockwise seen from +Z.
        for (uint32_t i = 1; i + 1 < 8; ++i) mesh->AddTriangle(0, i, i + 1);
        return mesh;
    }();
    return octagon;
}

std::shared_ptr<Engine::Mesh> WallpaperScenes::QuadFor(SpriteShape shape) {
    switch (shape) {
        case SpriteShape::Glow:
        case SpriteShape::Disc:
        case SpriteShape::Bubble:
        case SpriteShape::Sparkle: return RoundQuad();
        // The full square fits any picture, so a shape not listed above, the moon among them, gets
        // it. List a shape above only if its picture leaves the corners clear, or they would be
        // cut off.
        default: return Quad();
    }
}

namespace {

// Fills the root of a template copy. The root gets the WallpaperObject, and the sky and the layers
// become its children.
void BuildScene(const WallpaperScene& scene, Engine::GameObject& root) {
    auto& wallpaper = root.AddComponent<WallpaperObject>();
    Engine::GameObject* sky = root.CreateChild("Sky");
    // WallpaperSky::LateUpdate later rewrites x, y and the scale but keeps this z.
    sky->GetTransform().SetLocalPosition({0.0f, 0.0f, WallpaperScenes::SkyDepth});
    sky->AddComponent<WallpaperSky>().Build(scene.sky, WallpaperScenes::Quad());
    // Each layer stands one step nearer the camera than the last: five layers run from -11.0 to
    // about -10.6, all in front of the sky at -12.
    float depth = WallpaperScenes::FirstLayerDepth;
    for (const WallpaperSpriteLayer::Settings& settings : scene.layers) {
        Engine::GameObject* layerObject = root.CreateChild("Layer");
        layerObject->GetTransform().SetLocalPosition({0.0f, 0.0f, depth});
        auto& layer = layerObject->AddComponent<WallpaperSpriteLayer>();
        layer.Build(settings, WallpaperScenes::QuadFor(settings.shape));
        // WallpaperObject::Init reaches only the animators added here; a layer left out would get
        // no random speed.
        wallpaper.AddAnimator(&layer);
        depth += WallpaperScenes::LayerStep;
    }
}

}  // namespace

const std::vector<WallpaperScene>& WallpaperScenes::All() {
    // Built once and const, so pointers to its scenes stay valid for Find's callers and for the
    // templates.
    static const std::vector<WallpaperScene> scenes = MakeScenes();
    return scenes;
}

// The match is exact, including upper and lower case. The result points into All(), so the caller
// must not delete it.
const WallpaperScene* WallpaperScenes::Find(const std::string& name) {
    for (const WallpaperScene& scene : All())
        if (scene.name == name) return &scene;
    return nullptr;
}

const Engine::Prefab& WallpaperScenes::Template(const std::string& name) {
    // A map does not move its entries when others are added, so references returned earlier stay
    // valid.
    static std::map<std::string, Engine::Prefab> templates;
    auto it = templates.find(name);
    if (it != templates.end()) return it->second;
    const WallpaperScene* scene = Find(name);
    // Thrown before anything is stored, so a wrong name leaves no entry behind.
    if (!scene) throw std::logic_error("WallpaperScenes::Template: no wallpaper scene is named \"" + name + "\"; use one of WallpaperScenes::All()");
    // The builder captures the pointer to the scene, not a copy, which works because All() keeps
    // the list. "Petals" gives a prefab named "WallpaperPetals".
    return templates.emplace(name, Engine::Prefab("Wallpaper" + name, [scene](Engine::GameObject& root) { BuildScene(*scene, root); }))
        .first->second;
}

}  // namespace Common::GameLogic::WallpaperSystem

/*
 * Assembles each avatar variant from scaled and coloured primitive meshes. Build looks up the
 * variant's AvatarLook, hangs a Body group under a hidden root and has AddEars, AddFace and AddHat
 * fill it, keeping the eyes, hat and scarf aside for the returned part. Everything drawn passes
 * through Piece, which takes its mesh from one shared set and its material from a cache, so the
 * variants reuse both. Positions are relative to the body centre with the face toward +Z, and
 * paired features are mirrored by a side of -1 or +1.
 */
#include "game/progression/AvatarBuilder.h"

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/progression/AvatarLooks.h"

namespace Common::GameLogic::AvatarSystem {

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector3;

// Used for the nose of a muzzle face as well as for the eyes.
constexpr Color EyeColor{0.2f, 0.15f, 0.24f, 1.0f};
constexpr Color White{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color CheekColor{1.0f, 0.55f, 0.66f, 1.0f};

// Unit shapes that each piece stretches with its own scale. smallSphere asks for lower counts than
// sphere and serves small details such as eyes, cheeks and crown points.
struct Meshes {
    std::shared_ptr<Engine::Mesh> sphere = Engine::MeshBuilder::Share(Engine::MeshBuilder::Sphere(1.0f, 28, 14));
    std::shared_ptr<Engine::Mesh> smallSphere = Engine::MeshBuilder::Share(Engine::MeshBuilder::Sphere(1.0f, 14, 8));
    std::shared_ptr<Engine::Mesh> dome = Engine::MeshBuilder::Share(Engine::MeshBuilder::Dome(1.0f, 1.0f, 20, 8));
    std::shared_ptr<Engine::Mesh> cylinder = Engine::MeshBuilder::Share(Engine::MeshBuilder::Cylinder(1.0f, 1.0f, 28));
};

const Meshes& SharedMeshes() {
    // Made on the first call and kept until the program ends, so later builds reuse the same
    // meshes.
    static const Meshes meshes;
    return meshes;
}

// Soft toon look: shadows lean to a deeper, slightly violet shade of the colour itself.
std::shared_ptr<Engine::Material> Toon(Color c, float gloss = 0.35f) {
    // Materials stay here for the life of the program. A change made to one of them later would
    // show on every piece that shares it.
    static std::map<std::tuple<int, int, int, int>, std::shared_ptr<Engine::Material>> cache;
    // Channels are cut to whole 255ths and gloss to hundredths, so reds of 0.5 and 0.499 both give
    // 127 and can share a material, which keeps the colour of whichever came first. Alpha is not
    // part of the key.
    const auto key = std::make_tuple(int(c.r * 255), int(c.g * 255), int(c.b * 255), int(gloss * 100));
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    auto m = std::make_shared<Engine::Material>(Engine::Shader::ToonLit(), "Avatar");
    m->SetColor("_Color", c);
    m->SetColor("_HColor", {1.0f, 1.0f, 1.0f, 1.0f});
    m->SetColor("_SColor", {0.72f, 0.66f, 0.8f, 1.0f});
    m->SetFloat("_Gloss", gloss);
    cache.emplace(key, m);
    return m;
}

// Returns the new object so that a caller can hang more pieces on it, as AddFace does with the
// shine of an eye. Such a child also inherits this piece's scale.
GameObject* Piece(GameObject& parent, const char* name, const std::shared_ptr<Engine::Mesh>& mesh, Color color, Vector3 position, Vector3 scale,
                  Vector3 eulerDeg = Vector3(0.0f), float gloss = 0.35f) {
    GameObject* o = parent.CreateChild(name);
    Engine::Transform& t = o->GetTransform();
    t.SetLocalPosition(position);
    t.SetLocalScale(scale);
    t.SetLocalEulerAngles(eulerDeg);
    auto& r = o->AddComponent<Engine::MeshRenderer>();
    r.SetMesh(mesh);
    r.SetSharedMaterial(Toon(color, gloss));
    return o;
}

// A pivot without a mesh or a scale of its own: its pieces can be moved, turned or hidden together
// without being stretched.
GameObject* Group(GameObject& parent, const char* name, Vector3 position = Vector3(0.0f), Vector3 eulerDeg = Vector3(0.0f)) {
    GameObject* o = parent.CreateChild(name);
    o->GetTransform().SetLocalPosition(position);
    o->GetTransform().SetLocalEulerAngles(eulerDeg);
    return o;
}

// Scales the three colour channels and makes the result opaque, whatever the alpha of c was.
Color Darker(Color c, float k) { return {c.r * k, c.g * k, c.b * k, 1.0f}; }

void AddEars(GameObject& body, const AvatarLook& look, const Meshes& m) {
    // Runs for -1 and then +1. Multiplying x and the z turn by s mirrors the ear across the body's
    // middle.
    for (int side = -1; side <= 1; side += 2) {
        const float s = static_cast<float>(side);
        switch (look.ears) {
            case AvatarLook::Ears::None:
            // Frog eyes add nothing here; AddFace builds their bumps in the ear colour.
            case AvatarLook::Ears::FrogEyes: break;
            case AvatarLook::Ears::Round:
                Piece(body, "Ear", m.sphere, look.ear, {0.62f * s, 0.74f, -0.05f}, {0.3f, 0.3f, 0.2f});
                // The inner ear reaches z 0.1 + 0.08 = 0.18 and the outer one -0.05 + 0.2 = 0.15,
                // so the accent colour shows by 0.03.
                Piece(body, "EarInner", m.sphere, look.accent, {0.62f * s, 0.74f, 0.1f}, {0.17f, 0.17f, 0.08f});
                break;
            case AvatarLook::Ears::Long: {
                // The group sits at the foot of the ear and leans it outward by 14 degrees. The
                // outer piece is centred 0.55 up with a half height of 0.6, so its lower end dips
                // 0.05 below the pivot and leaves no gap.
                GameObject* ear = Group(body, "Ear", {0.36f * s, 0.82f, -0.05f}, {0.0f, 0.0f, -14.0f * s});
                Piece(*ear, "EarOuter", m.sphere, look.ear, {0.0f, 0.55f, 0.0f}, {0.2f, 0.6f, 0.15f});
                Piece(*ear, "EarInner", m.sphere, look.accent, {0.0f, 0.55f, 0.1f}, {0.1f, 0.45f, 0.07f});
                break;
            }
            case AvatarLook::Ears::Pointed: {
                GameObject* ear = Group(body, "Ear", {0.52f * s, 0.62f, 0.0f}, {0.0f, 0.0f, -26.0f * s});
                Piece(*ear, "EarOuter", m.dome, look.ear, {0.0f, 0.0f, 0.0f}, {0.3f, 0.58f, 0.18f});
                Piece(*ear, "EarInner", m.dome, look.accent, {0.0f, 0.02f, 0.07f}, {0.17f, 0.4f, 0.1f});
                break;
            }
        }
    }
}

std::vector<GameObject*> AddFace(GameObject& body, const AvatarLook& look, const Meshes& m) {
    const bool frog = look.ears == AvatarLook::Ears::FrogEyes;
    // Frog eyes sit high on the head, further apart and further back than eyes on the front of the
    // face. The patch and the eye below both follow these values.
    const float eyeY = frog ? 0.78f : 0.14f, eyeZ = frog ? 0.62f : 0.86f, eyeX = frog ? 0.42f : 0.34f;
    std::vector<GameObject*> eyes;
    for (int side = -1; side <= 1; side += 2) {
        const float s = static_cast<float>(side);
        if (frog) {
            Piece(body, "EyeBump", m.sphere, look.ear, {eyeX * s, 0.74f, 0.3f}, {0.32f, 0.3f, 0.3f});
            // The white ends at z 0.5 + 0.14 = 0.64, while the eye in front of it reaches 0.62 +
            // 0.08 = 0.7 and stays visible.
            Piece(body, "EyeWhite", m.sphere, White, {eyeX * s, 0.77f, 0.5f}, {0.2f, 0.2f, 0.14f});
        }
        // Centred 0.08 behind the eye and 0.1 deep, the patch comes only 0.02 past the eye's
        // centre, so the eye stands out in front of it.
        if (look.face == AvatarLook::Face::Patches)
            Piece(body, "Patch", m.sphere, look.accent, {eyeX * s, eyeY - 0.02f, eyeZ - 0.08f}, {0.2f, 0.25f, 0.1f}, {0.0f, 0.0f, 22.0f * s});
        GameObject* eye = Piece(body, "Eye", m.smallSphere, EyeColor, {eyeX * s, eyeY, eyeZ}, {0.12f, 0.15f, 0.08f}, Vector3(0.0f), 0.9f);
        // A child of the eye, so its numbers are in the eye's scaled space: x -0.3 becomes -0.3 *
        // 0.12 = -0.036. The offset is not mirrored, which puts the highlight on the same side of
        // both eyes.
        Piece(*eye, "Shine", m.smallSphere, White, {-0.3f, 0.38f, 0.7f}, {0.36f, 0.3f, 0.4f});
        // Only the eye itself is listed; the shine moves and scales with it as its child. The eye
        // at negative x comes first.
        eyes.push_back(eye);
        Piece(body, "Cheek", m.smallSphere, CheekColor, {0.58f * s, -0.1f, 0.72f}, {0.15f, 0.09f, 0.06f}, {0.0f, 38.0f * s, 0.0f});
    }
    switch (look.face) {
        case AvatarLook::Face::Beak:
            Piece(body, "Beak", m.sphere, look.accent, {0.0f, -0.04f, 0.95f}, {0.15f, 0.09f, 0.12f});
            break;
        case AvatarLook::Face::Muzzle:
            Piece(body, "Muzzle", m.sphere, look.accent, {0.0f, -0.14f, 0.8f}, {0.3f, 0.2f, 0.18f});
            Piece(body, "Nose", m.smallSphere, EyeColor, {0.0f, -0.06f, 0.97f}, {0.07f, 0.05f, 0.04f}, Vector3(0.0f), 0.9f);
            Piece(body, "Mouth", m.smallSphere, Darker(look.accent, 0.55f), {0.0f, -0.2f, 0.97f}, {0.05f, 0.025f, 0.02f});
            break;
        // Patches end up here too: their patches were drawn in the loop above, and they still need
        // a plain mouth.
        default:
            Piece(body, "Mouth", m.smallSphere, Darker(look.body, 0.45f), {0.0f, -0.07f, 0.95f}, {0.06f, 0.035f, 0.03f});
            break;
    }
    return eyes;
}

GameObject* AddHat(GameObject& body, const AvatarLook& look, const Meshes& m) {
    using Hat = AvatarLook::Hat;
    // Returning null before the group is made keeps an empty hat out of the parts list in Build.
    if (look.hatKind == Hat::None) return nullptr;
    GameObject* hat = Group(body, "Hat");
    switch (look.hatKind) {
        case Hat::None: break;
        case Hat::Tuft:
            Piece(*hat, "Tuft", m.sphere, look.hat, {0.0f, 1.0f, 0.0f}, {0.1f, 0.22f, 0.1f}, {0.0f, 0.0f, 0.0f});
            Piece(*hat, "Tuft", m.sphere, look.hat, {-0.1f, 0.97f, 0.0f}, {0.08f, 0.18f, 0.08f}, {0.0f, 0.0f, 30.0f});
            Piece(*hat, "Tuft", m.sphere, look.hat, {0.1f, 0.97f, 0.0f}, {0.08f, 0.18f, 0.08f}, {0.0f, 0.0f, -30.0f});
            break;
        case Hat::TopHat: {
            // The tilt and the shift go on the group, so brim, crown and band stay lined up with
            // one another.
            hat->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, -10.0f});
            hat->GetTransform().SetLocalPosition({0.12f, 0.0f, 0.0f});
            Piece(*hat, "Brim", m.cylinder, look.hat, {0.0f, 0.86f, 0.0f}, {0.62f, 0.06f, 0.62f});
            Piece(*hat, "Crown", m.cylinder, look.hat, {0.0f, 1.18f, 0.0f}, {0.4f, 0.6f, 0.4f});
            // Slightly wider than the crown, 0.41 against 0.4, so the band lies outside its
            // surface instead of in it.
            Piece(*hat, "Band", m.cylinder, look.scarfColor, {0.0f, 0.96f, 0.0f}, {0.41f, 0.12f, 0.41f});
            break;
        }
        case Hat::Crown: {
            Piece(*hat, "Ring", m.cylinder, look.hat, {0.0f, 0.92f, 0.0f}, {0.34f, 0.18f, 0.34f}, Vector3(0.0f), 0.8f);
            for (int i = 0; i < 5; ++i) {
                // Five points a fifth of a turn apart, measured from +Z and started 0.3 rad on.
                // The first lands near x 0.09, z 0.31.
                const float a = static_cast<float>(i) / 5.0f * 6.2831853f + 0.3f;
                Piece(*hat, "Point", m.smallSphere, look.hat, {0.32f * std::sin(a), 1.05f, 0.32f * std::cos(a)}, Vector3(0.07f), Vector3(0.0f), 0.8f);
            }
            Piece(*hat, "Gem", m.smallSphere, look.accent, {0.0f, 0.93f, 0.34f}, {0.06f, 0.06f, 0.04f}, Vector3(0.0f), 0.9f);
            break;
        }
        case Hat::Bow:
            Piece(*hat, "BowLeft", m.sphere, look.hat, {0.3f, 0.86f, 0.42f}, {0.17f, 0.12f, 0.08f}, {0.0f, 0.0f, 20.0f});
            Piece(*hat, "BowRight", m.sphere, look.hat, {0.58f, 0.72f, 0.42f}, {0.17f, 0.12f, 0.08f}, {0.0f, 0.0f, 20.0f});
            // The knot lies midway between the two loops, at x (0.3 + 0.58) / 2 = 0.44 and y (0.86
            // + 0.72) / 2 = 0.79, and 0.04 further forward.
            Piece(*hat, "Knot", m.smallSphere, Darker(look.hat, 0.85f), {0.44f, 0.79f, 0.46f}, Vector3(0.07f));
            break;
        case Hat::Leaf:
            Piece(*hat, "Stem", m.cylinder, {0.55f, 0.38f, 0.26f, 1.0f}, {0.0f, 0.98f, 0.0f}, {0.04f, 0.16f, 0.04f});
            Piece(*hat, "Leaf", m.sphere, look.hat, {0.18f, 1.04f, 0.02f}, {0.28f, 0.08f, 0.14f}, {0.0f, 0.0f, 22.0f});
            break;
        case Hat::Beanie:
            Piece(*hat, "Cap", m.dome, look.hat, {0.0f, 0.42f, 0.0f}, {0.96f, 0.62f, 0.94f});
            Piece(*hat, "Rim", m.cylinder, White, {0.0f, 0.46f, 0.0f}, {0.98f, 0.14f, 0.96f});
            Piece(*hat, "Pompom", m.sphere, White, {0.0f, 1.1f, 0.0f}, Vector3(0.18f));
            break;
        case Hat::Wool:
            for (int i = 0; i < 7; ++i) {
                // Seven tufts on an arc from 0.12 to 0.88 of a half turn. The first is near x
                // 0.67, y 0.65, the fourth at the top with x 0, y 0.88, and the last mirrors the
                // first.
                const float a = 3.14159265f * (0.12f + 0.76f * static_cast<float>(i) / 6.0f);
                Piece(*hat, "Wool", m.sphere, look.hat, {0.72f * std::cos(a), 0.52f + 0.36f * std::sin(a), 0.1f}, Vector3(0.3f));
            }
            break;
        case Hat::Spikes:
            for (int i = 0; i < 3; ++i) {
                const float z = 0.35f - 0.38f * static_cast<float>(i);
                // Follows the curve of the head from front to back: z 0.35, -0.03 and -0.41 give y
                // of about 0.84, 0.9 and 0.82. The max keeps the root from a negative value if z
                // is ever set beyond 1.
                const float y = std::sqrt(std::max(0.0f, 1.0f - z * z)) * 0.9f;
                Piece(*hat, "Spike", m.dome, look.hat, {0.0f, y - 0.04f, z}, {0.2f, 0.4f, 0.2f}, {-40.0f * z, 0.0f, 0.0f});
            }
            break;
    }
    return hat;
}

}  // namespace

AvatarModel::AvatarPart AvatarBuilder::Build(GameObject& parent, AvatarVariantType variant) {
    const AvatarLook& look = AvatarLooks::Of(variant);
    const Meshes& m = SharedMeshes();
    GameObject* root = parent.CreateChild("Avatar" + std::to_string(static_cast<int>(variant) + 1));
    // Hidden before a single piece is added, so a half-built creature is not shown. Build leaves
    // it hidden.
    root->SetActive(false);
    // The body: what the idle animation breathes (its scale) and sways (the root's turn).
    GameObject* body = Group(*root, "Body");
    Piece(*body, "Skin", m.sphere, look.body, {0.0f, 0.0f, 0.0f}, {1.05f, 0.95f, 0.95f});
    Piece(*body, "Belly", m.sphere, look.belly, {0.0f, -0.32f, 0.34f}, {0.6f, 0.5f, 0.6f});
    // The feet set the ground level: centre -0.86 less the half height 0.14 gives y = -1.
    for (int side = -1; side <= 1; side += 2)
        Piece(*body, "Foot", m.sphere, Darker(look.ear, 0.92f), {0.42f * side, -0.86f, 0.3f}, {0.28f, 0.14f, 0.3f});
    AddEars(*body, look, m);
    std::vector<GameObject*> eyes = AddFace(*body, look, m);
    std::vector<GameObject*> parts;
    // The list holds the hat first, then the scarf, and stays empty for a variant with neither.
    if (GameObject* hat = AddHat(*body, look, m)) parts.push_back(hat);
    if (look.scarf) {
        GameObject* scarf = Group(*body, "Scarf");
        Piece(*scarf, "Wrap", m.cylinder, look.scarfColor, {0.0f, -0.42f, 0.0f}, {0.93f, 0.17f, 0.9f});
        Piece(*scarf, "Tail", m.sphere, look.scarfColor, {0.42f, -0.66f, 0.78f}, {0.14f, 0.26f, 0.07f}, {0.0f, 0.0f, 12.0f});
        parts.push_back(scarf);
    }
    return AvatarModel::AvatarPart(variant, root, std::move(parts), std::move(eyes));
}

// Relies on the variant values running from 0 to AvatarVariantCount - 1 without gaps. The parts
// are collected in that order and handed over in one call.
void AvatarBuilder::BuildAll(AvatarModel& model) {
    std::vector<AvatarModel::AvatarPart> parts;
    for (int32_t i = 0; i < AvatarVariantCount; ++i) parts.push_back(Build(model.Owner(), static_cast<AvatarVariantType>(i)));
    model.SetParts(std::move(parts));
}

}  // namespace Common::GameLogic::AvatarSystem

/*
 * Paints a creature's front view from its AvatarLook and caches one icon per variant. Frame
 * converts model units to pixels, so the helpers share one coordinate system at any picture size.
 * Paint layers the shapes from back to front: shadow, ears, rear hat pieces, body, scarf, face and
 * front hat pieces. Changing that order changes what covers what.
 */
#include "game/progression/AvatarPictures.h"

#include <array>
#include <cmath>

#include "engine/render/Texture.h"
#include "game/progression/AvatarLooks.h"
#include "game/progression/PicturePainter.h"

namespace Common::GameLogic::AvatarSystem {

namespace {

using Engine::Color;
using Engine::Vector2;
using WallpaperSystem::PicturePainter;

constexpr Color EyeColor{0.2f, 0.15f, 0.24f, 1.0f};
constexpr Color White{1, 1, 1, 1};
constexpr Color Cheek{1.0f, 0.55f, 0.66f, 0.8f};

// Scales the colour but keeps alpha, so a shaded shape stays as opaque as its source; k below 1
// darkens.
Color Shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// Model units (x right, y up, the body's radius about 1) to pixels.
struct Frame {
    float size;
    // Pixel y grows downwards, hence the minus. At size 160 one unit is 48 pixels and the model's
    // origin lands at (80, 96). It sits below the middle to leave room for ears and hats: a long
    // ear reaching y = 1.95 would end 96 - 93.6 = 2.4 pixels from the top edge.
    Vector2 At(float x, float y) const { return {size * 0.5f + x * size * 0.3f, size * 0.6f - y * size * 0.3f}; }
    float Len(float v) const { return v * size * 0.3f; }
    Vector2 Radii(float x, float y) const { return {Len(x), Len(y)}; }
};

void Ears(PicturePainter& p, const Frame& f, const AvatarLook& look) {
    // Runs twice, for -1 and 1. Multiplying both x and the tilt by the side mirrors one ear into
    // the other.
    for (int side = -1; side <= 1; side += 2) {
        const float s = static_cast<float>(side);
        switch (look.ears) {
            case AvatarLook::Ears::Round:
                p.Disc(f.At(0.62f * s, 0.74f), f.Len(0.3f), look.ear, 1.0f);
                p.Disc(f.At(0.62f * s, 0.74f), f.Len(0.17f), look.accent, 1.0f);
                break;
            case AvatarLook::Ears::Long:
                p.Ellipse(f.At(0.36f * s + 0.13f * s, 1.35f), f.Radii(0.2f, 0.6f), -14.0f * s, look.ear, 1.0f);
                p.Ellipse(f.At(0.36f * s + 0.13f * s, 1.35f), f.Radii(0.1f, 0.45f), -14.0f * s, look.accent, 1.0f);
                break;
            case AvatarLook::Ears::Pointed:
                p.Ellipse(f.At(0.66f * s, 0.86f), f.Radii(0.26f, 0.42f), -26.0f * s, look.ear, 1.0f);
                p.Ellipse(f.At(0.66f * s, 0.84f), f.Radii(0.14f, 0.28f), -26.0f * s, look.accent, 1.0f);
                break;
            case AvatarLook::Ears::FrogEyes:
                p.Disc(f.At(0.42f * s, 0.76f), f.Len(0.32f), look.ear, 1.0f);
                p.Disc(f.At(0.42f * s, 0.78f), f.Len(0.2f), White, 1.0f);
                break;
            case AvatarLook::Ears::None: break;
        }
    }
}

// Draws the hats that the body must partly cover, so it has to run before the body is painted; the
// remaining kinds are left to HatFront.
void HatBehind(PicturePainter& p, const Frame& f, const AvatarLook& look) {
    if (look.hatKind == AvatarLook::Hat::Wool)
        for (int i = 0; i < 7; ++i) {
            // Spreads seven puffs along an arc from 0.12 pi to 0.88 pi. The middle one, i = 3,
            // gets 0.12 + 0.38 = 0.5 pi and sits at the top, at (0, 0.88).
            const float a = 3.14159265f * (0.12f + 0.76f * static_cast<float>(i) / 6.0f);
            p.Disc(f.At(0.72f * std::cos(a), 0.52f + 0.36f * std::sin(a)), f.Len(0.3f), Shade(look.hat, 0.97f), 1.0f);
        }
    if (look.hatKind == AvatarLook::Hat::Spikes)
        for (int i = 0; i < 3; ++i) p.Ellipse(f.At(0.0f, 0.95f + 0.05f * i), f.Radii(0.15f, 0.28f), 0.0f, look.hat, 1.0f);
}

void HatFront(PicturePainter& p, const Frame& f, const AvatarLook& look) {
    using Hat = AvatarLook::Hat;
    switch (look.hatKind) {
        case Hat::Tuft:
            p.Ellipse(f.At(0.0f, 1.1f), f.Radii(0.1f, 0.22f), 0.0f, look.hat, 1.0f);
            p.Ellipse(f.At(-0.14f, 1.05f), f.Radii(0.08f, 0.18f), 30.0f, look.hat, 1.0f);
            p.Ellipse(f.At(0.14f, 1.05f), f.Radii(0.08f, 0.18f), -30.0f, look.hat, 1.0f);
            break;
        case Hat::TopHat:
            // Brim, band and crown share a tilt of 10, and their centres move right as they go up
            // (0.17, 0.19, 0.22) to stay in line with it.
            p.RoundRect(f.At(0.17f, 0.86f), f.Radii(0.62f, 0.05f), f.Len(0.04f), 10.0f, look.hat, 1.0f);
            p.RoundRect(f.At(0.22f, 1.17f), f.Radii(0.4f, 0.3f), f.Len(0.05f), 10.0f, look.hat, 1.0f);
            // The band borrows the scarf colour, so a look with a top hat needs that colour set
            // even if it wears no scarf.
            p.RoundRect(f.At(0.19f, 0.97f), f.Radii(0.41f, 0.06f), 0.0f, 10.0f, look.scarfColor, 1.0f);
            break;
        case Hat::Crown:
            p.RoundRect(f.At(0.0f, 0.93f), f.Radii(0.34f, 0.1f), f.Len(0.03f), 0.0f, look.hat, 1.0f);
            for (int i = -2; i <= 2; ++i) p.Disc(f.At(0.15f * i, 1.06f), f.Len(0.07f), look.hat, 1.0f);
            p.Disc(f.At(0.0f, 0.93f), f.Len(0.06f), look.accent, 1.0f);
            break;
        case Hat::Bow:
            p.Ellipse(f.At(0.3f, 0.86f), f.Radii(0.17f, 0.12f), -20.0f, look.hat, 1.0f);
            p.Ellipse(f.At(0.58f, 0.72f), f.Radii(0.17f, 0.12f), -20.0f, look.hat, 1.0f);
            p.Disc(f.At(0.44f, 0.79f), f.Len(0.07f), Shade(look.hat, 0.85f), 1.0f);
            break;
        case Hat::Leaf:
            p.RoundRect(f.At(0.0f, 1.0f), f.Radii(0.04f, 0.1f), f.Len(0.03f), 0.0f, {0.55f, 0.38f, 0.26f, 1.0f}, 1.0f);
            p.Ellipse(f.At(0.2f, 1.07f), f.Radii(0.28f, 0.09f), -22.0f, look.hat, 1.0f);
            break;
        case Hat::Beanie:
            // The two corners bound the cap and must enclose it: the dome tops out at 0.44 + 0.62
            // = 1.06, under 1.1, and its half width of 0.96 stays within 1. The function works in
            // pixels and returns a signed value, negative inside the cap and positive outside.
            p.Shape(f.At(-1.0f, 1.1f), f.At(1.0f, 0.4f),
                    [c = f.At(0.0f, 0.44f), r = f.Radii(0.96f, 0.62f)](float x, float y) {
                        if (y > c.y) return y - c.y;  // the cap's flat base
                        // k is 1 on the dome's outline. Multiplying k - 1 by the smaller radius
                        // turns it into an approximate pixel distance, exact straight above the
                        // centre and too small towards the sides.
                        const float k = std::hypot((x - c.x) / r.x, (y - c.y) / r.y);
                        return (k - 1.0f) * std::min(r.x, r.y);
                    },
                    look.hat, 1.0f);
            p.RoundRect(f.At(0.0f, 0.46f), f.Radii(0.98f, 0.08f), f.Len(0.08f), 0.0f, White, 1.0f);
            p.Disc(f.At(0.0f, 1.12f), f.Len(0.18f), White, 1.0f);
            break;
        // Wool and Spikes land here too, having been painted by HatBehind.
        default: break;
    }
}

}  // namespace

// A variant outside the table is painted as the first creature, since AvatarLooks::Of falls back
// to it; Icon instead returns null for one.
std::shared_ptr<Engine::Texture> AvatarPictures::Paint(AvatarVariantType variant, int size) {
    const AvatarLook& look = AvatarLooks::Of(variant);
    PicturePainter p(size, size);
    const Frame f{static_cast<float>(size)};
    // A soft shadow under the feet grounds it.
    p.Ellipse(f.At(0.0f, -0.98f), f.Radii(0.8f, 0.1f), 0.0f, {0.3f, 0.2f, 0.35f, 0.16f}, f.Len(0.05f));
    Ears(p, f, look);
    HatBehind(p, f, look);
    // The body, lit from the upper left like the model.
    p.Ellipse(f.At(0.0f, 0.0f), f.Radii(1.05f, 0.95f), 0.0f, Shade(look.body, 0.9f), 1.0f);
    // Smaller than the dark ellipse beneath and shifted up and left, so the shade shows as a rim
    // mostly at the lower right: 1.05 - 0.91 = 0.14 wide on the right, but only 0.02 on the left.
    p.Ellipse(f.At(-0.06f, 0.05f), f.Radii(0.97f, 0.88f), 0.0f, look.body, 3.0f);
    p.Ellipse(f.At(-0.35f, 0.45f), f.Radii(0.32f, 0.18f), -30.0f, {1, 1, 1, 0.35f}, f.Len(0.12f));
    p.Ellipse(f.At(0.0f, -0.32f), f.Radii(0.62f, 0.5f), 0.0f, look.belly, 1.5f);
    // The feet take the ear colour, which gives Bamboo dark feet to match its ears.
    for (int side = -1; side <= 1; side += 2)
        p.Ellipse(f.At(0.42f * side, -0.88f), f.Radii(0.28f, 0.13f), 0.0f, Shade(look.ear, 0.88f), 1.0f);
    if (look.scarf) {
        p.RoundRect(f.At(0.0f, -0.42f), f.Radii(0.92f, 0.13f), f.Len(0.13f), 0.0f, look.scarfColor, 1.0f);
        p.RoundRect(f.At(0.42f, -0.66f), f.Radii(0.12f, 0.24f), f.Len(0.08f), -12.0f, Shade(look.scarfColor, 0.92f), 1.0f);
    }
    // A frog's eyes belong on its bumps, so they move to the centre of the white discs that Ears
    // painted; the two sets of numbers must change together.
    const bool frog = look.ears == AvatarLook::Ears::FrogEyes;
    const float eyeX = frog ? 0.42f : 0.34f, eyeY = frog ? 0.78f : 0.14f;
    for (int side = -1; side <= 1; side += 2) {
        const float s = static_cast<float>(side);
        // The patch goes down before the eye, or it would cover it.
        if (look.face == AvatarLook::Face::Patches) p.Ellipse(f.At(eyeX * s, eyeY - 0.02f), f.Radii(0.2f, 0.25f), -22.0f * s, look.accent, 1.0f);
        p.Ellipse(f.At(eyeX * s, eyeY), f.Radii(0.12f, 0.15f), 0.0f, EyeColor, 1.0f);
        // The glint's offset is not mirrored: both eyes catch the light on their left, in keeping
        // with the body's highlight.
        p.Disc(f.At(eyeX * s - 0.04f, eyeY + 0.06f), f.Len(0.045f), White, 1.0f);
        p.Ellipse(f.At(0.56f * s, -0.1f), f.Radii(0.14f, 0.08f), 0.0f, Cheek, 1.5f);
    }
    switch (look.face) {
        case AvatarLook::Face::Beak: p.Ellipse(f.At(0.0f, -0.04f), f.Radii(0.15f, 0.09f), 0.0f, look.accent, 1.0f); break;
        case AvatarLook::Face::Muzzle:
            p.Ellipse(f.At(0.0f, -0.14f), f.Radii(0.3f, 0.2f), 0.0f, look.accent, 1.0f);
            p.Ellipse(f.At(0.0f, -0.06f), f.Radii(0.07f, 0.05f), 0.0f, EyeColor, 1.0f);
            break;
        // Plain and Patches share this small mouth, a darkened body colour that suits any
        // creature.
        default: p.Ellipse(f.At(0.0f, -0.07f), f.Radii(0.06f, 0.035f), 0.0f, Shade(look.body, 0.45f), 1.0f); break;
    }
    HatFront(p, f, look);
    return p.ToTexture();
}

std::shared_ptr<Engine::Texture> AvatarPictures::Icon(AvatarVariantType variant) {
    // Filled on demand and kept until the program ends, so repeated calls for a variant share one
    // texture.
    static std::array<std::shared_ptr<Engine::Texture>, AvatarVariantCount> cache;
    const auto index = static_cast<size_t>(variant);
    if (index >= cache.size()) return nullptr;
    if (!cache[index]) cache[index] = Paint(variant, IconSize);
    return cache[index];
}

}  // namespace Common::GameLogic::AvatarSystem

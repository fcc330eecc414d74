/*
 * Paints the arcade backdrops in memory and puts one on a mesh renderer. A sprite name becomes an
 * index, the index selects three colours and a generator seed, and the painted texture stays in a
 * process-wide cache, so later requests for it get the same texture. SetRenderer has to come
 * before SetSprite: without a live renderer SetSprite only records the name and paints the
 * picture.
 */
#include "game/modes/arcade/ArcadeBackground.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"

namespace Common::GameLogic::ArcadeMode::LevelSystem {

namespace {

struct Rgb {
    float r, g, b;
};

// The gradient runs from top to bottom; disc is the colour blended over it by every disc, large or
// small.
struct Design {
    Rgb top, bottom, disc;
};

// Deep evening tones, so the bright targets and the white target marks stand out against them.
constexpr Design Designs[ArcadeBackground::PictureCount] = {
    {{0.20f, 0.16f, 0.42f}, {0.55f, 0.24f, 0.55f}, {1.0f, 0.8f, 0.95f}},
    {{0.06f, 0.22f, 0.38f}, {0.16f, 0.52f, 0.62f}, {0.8f, 1.0f, 1.0f}},
    {{0.36f, 0.12f, 0.30f}, {0.85f, 0.40f, 0.45f}, {1.0f, 0.85f, 0.8f}},
    {{0.08f, 0.26f, 0.22f}, {0.25f, 0.55f, 0.40f}, {0.85f, 1.0f, 0.85f}},
    {{0.30f, 0.14f, 0.10f}, {0.80f, 0.45f, 0.22f}, {1.0f, 0.92f, 0.75f}},
    {{0.14f, 0.10f, 0.34f}, {0.30f, 0.36f, 0.72f}, {0.85f, 0.9f, 1.0f}},
    {{0.10f, 0.16f, 0.30f}, {0.50f, 0.30f, 0.62f}, {0.95f, 0.85f, 1.0f}},
    {{0.24f, 0.08f, 0.20f}, {0.45f, 0.20f, 0.52f}, {1.0f, 0.75f, 0.9f}},
};

// Eased step from 0 at edge0 to 1 at edge1, level at both ends. The edges must differ, since their
// difference is the divisor.
float Smooth(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Blends 35 discs into each of 96 x 170 pixels, over half a million blends, which is why Picture
// keeps the result.
std::shared_ptr<Engine::Texture> Paint(const Design& d, int seed) {
    const int w = ArcadeBackground::Width, h = ArcadeBackground::Height;
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    struct Disc {
        float x, y, radius, strength;
    };
    std::vector<Disc> discs;
    // A fixed little generator per picture: the same picture every run.
    unsigned state = 2654435761u * static_cast<unsigned>(seed + 1);
    // Returns 0 to 1, both ends included. The unsigned state wraps on overflow by design, and the
    // lowest 8 bits are dropped because they vary least in this kind of generator.
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>((state >> 8) & 0xFFFF) / 65535.0f;
    };
    // Braces evaluate left to right, so x, y, radius and strength draw in a fixed order;
    // reordering or adding a draw changes every picture. These are the large faint discs, radius 8
    // to 34.
    for (int i = 0; i < 9; ++i) discs.push_back({next() * w, next() * h, 8.0f + next() * 26.0f, 0.06f + next() * 0.1f});
    // Small bright sparkles, added last so that they blend over the large discs.
    for (int i = 0; i < 26; ++i) discs.push_back({next() * w, next() * h, 0.9f + next() * 1.0f, 0.55f});
    for (int y = 0; y < h; ++y) {
        const float t = static_cast<float>(y) / (h - 1);
        for (int x = 0; x < w; ++x) {
            Rgb c{d.top.r + (d.bottom.r - d.top.r) * t, d.top.g + (d.bottom.g - d.top.g) * t, d.top.b + (d.bottom.b - d.top.b) * t};
            for (const Disc& disc : discs) {
                const float dist = std::hypot(x + 0.5f - disc.x, y + 0.5f - disc.y);
                // Full strength up to radius - 1.2, none from radius + 0.6. With radius 20 and
                // strength 0.1, a distance of 19.7 is halfway and gives 0.05.
                const float a = disc.strength * (1.0f - Smooth(disc.radius - 1.2f, disc.radius + 0.6f, dist));
                c = {c.r + (d.disc.r - c.r) * a, c.g + (d.disc.g - c.g) * a, c.b + (d.disc.b - c.b) * a};
            }
            uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = static_cast<uint8_t>(std::lround(std::clamp(c.r, 0.0f, 1.0f) * 255));
            p[1] = static_cast<uint8_t>(std::lround(std::clamp(c.g, 0.0f, 1.0f) * 255));
            p[2] = static_cast<uint8_t>(std::lround(std::clamp(c.b, 0.0f, 1.0f) * 255));
            p[3] = 255;
        }
    }
    return std::make_shared<Engine::Texture>(w, h, std::move(rgba));
}

// Zero-based picture index, or -1 for a name that does not fit: "arcade_back_3" gives 2,
// "arcade_back_12" gives -1.
int IndexOf(const std::string& name) {
    const std::string prefix = "arcade_back_";
    // At most two characters may follow the prefix, so n stays below 100 and cannot overflow.
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0 || name.size() > prefix.size() + 2) return -1;
    int n = 0;
    for (size_t i = prefix.size(); i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') return -1;
        n = n * 10 + (name[i] - '0');
    }
    return n >= 1 && n <= ArcadeBackground::PictureCount ? n - 1 : -1;
}

}  // namespace

std::shared_ptr<Engine::Texture> ArcadeBackground::Picture(const std::string& spriteName) {
    const int index = IndexOf(spriteName);
    if (index < 0) return nullptr;
    static std::mutex mutex;
    static std::map<int, std::shared_ptr<Engine::Texture>> painted;
    // Held while painting too, so two threads asking for the same picture paint it once.
    std::lock_guard<std::mutex> lock(mutex);
    // A first request inserts a null entry, which the next line fills through this reference.
    auto& texture = painted[index];
    if (!texture) texture = Paint(Designs[index], index);
    return texture;
}

void ArcadeBackground::SetRenderer(Engine::MeshRenderer* renderer) { _renderer = Engine::Handle<Engine::MeshRenderer>(renderer); }

void ArcadeBackground::SetSprite(const std::string& spriteName) {
    std::shared_ptr<Engine::Texture> picture = Picture(spriteName);
    _spriteName = spriteName;
    if (!picture) {
        Engine::Log::Warning("Arcade background \"" + spriteName + "\" is not one of arcade_back_1..arcade_back_" + std::to_string(PictureCount) +
                             "; showing the first");
        // SpriteName() then reports the picture really shown, not the unknown name.
        _spriteName = "arcade_back_1";
        picture = Picture(_spriteName);
    }
    Engine::MeshRenderer* renderer = _renderer.Get();
    if (!renderer) return;
    auto material = std::make_shared<Engine::Material>(Engine::Shader::Unlit(), "ArcadeBackground");
    material->SetColor("_Color", {1.0f, 1.0f, 1.0f, 1.0f});
    material->SetMainTexture(std::move(picture));
    renderer->SetSharedMaterial(std::move(material));
}

}  // namespace Common::GameLogic::ArcadeMode::LevelSystem

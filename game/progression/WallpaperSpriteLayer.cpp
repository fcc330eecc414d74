#include "game/progression/WallpaperSpriteLayer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/progression/WallpaperSprites.h"

namespace Common::GameLogic::WallpaperSystem {

namespace {

constexpr float Tau = 6.28318531f;
constexpr float PhoneAspect = 9.0f / 16.0f;

// A fixed value in [0, 1) per (seed, sprite, slot): layouts repeat from run to run and the
// shop's stills match the live scene, without drawing from the game's generator.
float Hash01(uint32_t seed, int index, int slot) {
    uint32_t h = seed * 0x9E3779B1u ^ static_cast<uint32_t>(index) * 0x85EBCA77u ^ static_cast<uint32_t>(slot) * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return static_cast<float>(h >> 8) / static_cast<float>(1u << 24);
}

float Wrap(double value, float period) {
    if (period <= 0.0f) return 0.0f;
    double m = std::fmod(value, static_cast<double>(period));
    if (m < 0) m += period;
    return static_cast<float>(m);
}

}  // namespace

int WallpaperSpriteLayer::CountFor(const Settings& settings, float width, float height) {
    if (settings.motion == SpriteMotion::Band || settings.fixedU >= 0.0f || width <= 0.0f || height <= 0.0f) return settings.count;
    const float aspect = width / height;
    const float factor = std::clamp(std::max(aspect / PhoneAspect, PhoneAspect / aspect), 1.0f, MaxCountFactor);
    return static_cast<int>(std::ceil(static_cast<float>(settings.count) * factor));
}

WallpaperSpriteLayer::Placement WallpaperSpriteLayer::Place(const Settings& s, int index, double timeSec, float width, float height) {
    const float u = s.fixedU >= 0.0f ? s.fixedU : Hash01(s.seed, index, 0);
    const float phase = Hash01(s.seed, index, 1), sizeK = Hash01(s.seed, index, 2);
    const float swayPhase = Hash01(s.seed, index, 3) * Tau;
    const float spinSign = Hash01(s.seed, index, 4) < 0.5f ? -1.0f : 1.0f;
    const float speedK = 0.7f + 0.6f * Hash01(s.seed, index, 5);
    const float tilt = (Hash01(s.seed, index, 6) * 2.0f - 1.0f) * s.tiltDeg;
    const float t = static_cast<float>(timeSec);
    const double travelled = timeSec * s.speed * speedK;
    const float sway = s.swayUnits * std::sin(Tau * s.swayHz * speedK * t + swayPhase);

    Placement p;
    p.height = s.sizeMin + (s.sizeMax - s.sizeMin) * sizeK;
    p.width = p.height * s.aspect;
    const float marginY = s.sizeMax, marginX = s.sizeMax * std::max(s.aspect, 1.0f);
    const float vBand = s.vMin + (s.vMax - s.vMin) * phase;
    // Where a fraction v down the screen lies; anchored layers measure it on the 9:16 view
    // of the same width (or the same height on wider screens), from the bottom edge.
    const float anchorHeight = std::min(height, width / PhoneAspect);
    auto yAt = [&](float v) { return s.anchorBottom ? -height * 0.5f + (1.0f - v) * anchorHeight : height * 0.5f - v * height; };
    switch (s.motion) {
        case SpriteMotion::Rise: {
            const float travel = height + 2.0f * marginY;
            p.centre = {(u - 0.5f) * width + sway, -height * 0.5f - marginY + Wrap(phase * travel + travelled, travel)};
            break;
        }
        case SpriteMotion::Fall: {
            const float travel = height + 2.0f * marginY;
            p.centre = {(u - 0.5f) * width + sway, height * 0.5f + marginY - Wrap(phase * travel + travelled, travel)};
            break;
        }
        case SpriteMotion::Drift: {
            const float travel = width + 2.0f * marginX;
            p.centre = {-width * 0.5f - marginX + Wrap(u * travel + travelled, travel), yAt(vBand) + sway};
            break;
        }
        case SpriteMotion::Twinkle:
            p.centre = {(u - 0.5f) * width, yAt(vBand) + sway};
            break;
        case SpriteMotion::Band: {
            const float v = s.count <= 1 ? (s.vMin + s.vMax) * 0.5f
                                         : s.vMin + (s.vMax - s.vMin) * static_cast<float>(index) / static_cast<float>(s.count - 1);
            // Two periods of the band's picture side by side, each as wide as the screen, so a
            // shift of up to one period always covers it.
            p.width = 2.0f * width * 1.05f;
            const float period = p.width * 0.5f;
            const float shift = Wrap(u * period + timeSec * s.speed * (index % 2 == 0 ? 1.0 : -0.8) * speedK, period);
            p.centre = {shift - period * 0.5f, yAt(v) + sway};
            break;
        }
    }
    if (s.pulse > 0.0f) {
        const float k = 1.0f + s.pulse * std::sin(Tau * (s.pulseHz * speedK * t + phase));
        p.height *= k;
        p.width *= k;
    }
    p.angleDeg = tilt + spinSign * s.spinDegPerSec * speedK * t;
    return p;
}

void WallpaperSpriteLayer::Build(const Settings& settings, std::shared_ptr<Engine::Mesh> quad) {
    _settings = settings;
    _material = std::make_shared<Engine::Material>(Engine::Shader::Unlit(), "WallpaperSprite");
    // The lantern and the moon carry their own colours; the others are white pictures tinted.
    const bool ownColours = settings.shape == SpriteShape::Lantern || settings.shape == SpriteShape::Moon;
    _material->SetColor("_Color", ownColours ? Engine::Color{1.0f, 1.0f, 1.0f, settings.color.a} : settings.color);
    _material->SetMainTexture(WallpaperSprites::Get(settings.shape));
    // Blended, with the backdrop (far to near, before the rest of the scene), so the board's
    // soft edges blend over it.
    _material->SetFloat("_SoftEdge", 1.0f);
    _material->SetFloat("_Background", 1.0f);
    const int made = settings.motion == SpriteMotion::Band ? settings.count
                                                           : static_cast<int>(std::ceil(static_cast<float>(settings.count) * MaxCountFactor));
    _sprites.clear();
    for (int i = 0; i < made; ++i) {
        Engine::GameObject* sprite = Owner().CreateChild("Sprite");
        auto& renderer = sprite->AddComponent<Engine::MeshRenderer>();
        renderer.SetMesh(quad);
        renderer.SetSharedMaterial(_material);
        _sprites.push_back(sprite);
    }
    _shownCount = -1;
}

void WallpaperSpriteLayer::Animate(double timeSec) {
    // A run that draws nothing (headless tests, bots) has no one to show the sprites to; their
    // places follow from the clock (Place) whenever drawing starts.
    if (!Engine::Runtime::Current().GetRenderer()) return;
    // The visible area of this layer's plane, from the main camera and the canvas's shape.
    float width = 11.9f, height = 21.1f;
    const Engine::World& world = GetWorld();
    if (const Engine::Camera* camera = Engine::Camera::Main(world)) {
        const float distance = camera->GetTransform().Position().z - GetTransform().Position().z;
        const Engine::Vector2 canvas = world.CanvasSize();
        if (distance > 0.0f && canvas.x > 0.0f && canvas.y > 0.0f) {
            height = 2.0f * distance * std::tan(camera->FieldOfViewDeg() * 0.5f * 3.14159265f / 180.0f);
            width = height * canvas.x / canvas.y;
        }
    }
    const int shown = std::min(CountFor(_settings, width, height), static_cast<int>(_sprites.size()));
    if (shown != _shownCount) {
        for (size_t i = 0; i < _sprites.size(); ++i) _sprites[i]->SetActive(static_cast<int>(i) < shown);
        _shownCount = shown;
    }
    for (int i = 0; i < shown; ++i) {
        const Placement p = Place(_settings, i, timeSec, width, height);
        Engine::Transform& t = _sprites[static_cast<size_t>(i)]->GetTransform();
        t.SetLocalPosition({p.centre.x, p.centre.y, 0.0f});
        t.SetLocalScale({p.width, p.height, 1.0f});
        t.SetLocalRotation(glm::angleAxis(p.angleDeg * 3.14159265f / 180.0f, Engine::Vector3(0.0f, 0.0f, 1.0f)));
    }
}

}  // namespace Common::GameLogic::WallpaperSystem

#pragma once
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/render/UiQuad.h"
#include "engine/ui/Graphic.h"

namespace Engine {

class Texture;

// A small particle effect drawn in the interface: Burst(count) throws particles from the centre
// of its rectangle; they fly, fall under gravity, change colour and size over their life and are
// gone at its end. Particles live in canvas space (moving the object later does not drag them).
// Draws come from the engine's Random, so a fixed seed repeats an effect exactly. Finished is
// raised once per burst, on the frame its last particle ends; disabling the effect drops its
// particles without raising it.
class UiParticles : public Graphic, public UiDrawable {
public:
    // The most particles one effect may hold. An effect of the game throws a few dozen; the cap
    // keeps a template's "maxParticles" from sizing memory (2e9 of them would need 48 GB).
    static constexpr int MaxParticlesLimit = 4096;

    struct Settings {
        float lifetimeMinSec = 0.5f;
        float lifetimeMaxSec = 1.0f;
        float speedMin = 200.0f;  // canvas units per second
        float speedMax = 400.0f;
        float directionDegrees = -90.0f;  // 0 is right, -90 up (y down)
        float spreadDegrees = 360.0f;     // the full width of the cone around the direction
        Vector2 gravity{0.0f, 900.0f};    // canvas units per second squared, y down
        Color startColor{1.0f, 1.0f, 1.0f, 1.0f};
        Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
        float startSize = 18.0f;  // canvas units
        float endSize = 4.0f;
        bool unscaledTime = false;
        int maxParticles = 256;
    };

    Event<> Finished;

    // Effects do not take taps: RaycastTarget starts off.
    UiParticles() { SetRaycastTarget(false); }

    const Settings& GetSettings() const { return _settings; }
    // Throws std::logic_error for a number that is not finite, a negative or inverted range, or
    // maxParticles outside 1..MaxParticlesLimit.
    void SetSettings(const Settings& settings);
    // The picture of each particle; null draws round dots.
    void SetTexture(std::shared_ptr<Texture> texture) { _texture = std::move(texture); }

    // Adds `count` particles (beyond maxParticles alive, the rest are left out). Throws
    // std::logic_error for a negative count.
    void Burst(int count);
    void Clear();
    int AliveCount() const { return static_cast<int>(_particles.size()); }
    bool IsPlaying() const { return !_particles.empty() || _finishPending; }

    void Update() override;
    void OnDisable() override;
    void WriteQuads(UiQuadSink& sink, float alpha) const override;

private:
    struct Particle {
        Vector2 position;
        Vector2 velocity;
        float ageSec;
        float lifetimeSec;
    };

    Settings _settings;
    std::shared_ptr<Texture> _texture;
    std::vector<Particle> _particles;
    bool _finishPending = false;
};

}  // namespace Engine

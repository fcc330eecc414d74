/*
 * Simulates a burst effect on the CPU and hands it to the UI as one quad per visible particle.
 * Burst appends particles, Update ages, moves and removes them, and WriteQuads works out size and
 * colour from age at draw time. Since gravity, sizes and colours are read from the current
 * settings, new settings also change particles already in flight, while speed and lifetime stay as
 * drawn at birth. The pending flag ties a burst to its Finished event, and Update does nothing
 * while it is false.
 */
#include "engine/ui/UiParticles.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <stdexcept>

#include "engine/core/RectTransform.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace Engine {

// Checks everything before the assignment, so a throw leaves the old settings in force. A lifetime
// above zero also keeps the division by lifetimeSec in WriteQuads valid.
void UiParticles::SetSettings(const Settings& s) {
    const float numbers[] = {s.lifetimeMinSec, s.lifetimeMaxSec, s.speedMin,     s.speedMax,      s.directionDegrees,
                             s.spreadDegrees,  s.gravity.x,      s.gravity.y,    s.startSize,     s.endSize,
                             s.startColor.r,   s.startColor.g,   s.startColor.b, s.startColor.a,  s.endColor.r,
                             s.endColor.g,     s.endColor.b,     s.endColor.a};
    // NaN makes each range comparison below false, so those checks alone would let it through.
    const bool finite = std::all_of(std::begin(numbers), std::end(numbers), [](float v) { return std::isfinite(v); });
    if (!finite || s.lifetimeMinSec <= 0.0f || s.lifetimeMaxSec < s.lifetimeMinSec || s.speedMin < 0.0f || s.speedMax < s.speedMin ||
        s.startSize < 0.0f || s.endSize < 0.0f || s.maxParticles < 1 || s.maxParticles > MaxParticlesLimit)
        throw std::logic_error("UiParticles::SetSettings: give finite numbers, 0 < lifetimeMin <= lifetimeMax, 0 <= speedMin <= speedMax, sizes >= 0, "
                               "maxParticles from 1 to " + std::to_string(MaxParticlesLimit));
    _settings = s;
}

void UiParticles::Burst(int count) {
    if (count < 0) throw std::logic_error("UiParticles::Burst: the count must not be negative");
    // Room for this burst only: most effects throw far fewer particles than they may hold.
    _particles.reserve(std::min(_particles.size() + static_cast<size_t>(count), static_cast<size_t>(_settings.maxParticles)));
    Random& random = Runtime::Current().Rng();
    const Vector2 origin = GetRectTransform().CanvasRect().Center();
    // Zero when the limit was lowered below the number alive; those particles live on, but none
    // are added.
    const int room = std::max(0, _settings.maxParticles - AliveCount());
    for (int i = 0; i < std::min(count, room); ++i) {
        // With direction -90 and spread 360, a random value of 0.75 adds 90 degrees and gives 0, a
        // throw to the right. Keep the order of the draws, or a fixed seed gives another effect.
        const float angle = glm::radians(_settings.directionDegrees + (random.Value() - 0.5f) * _settings.spreadDegrees);
        const float speed = random.Range(_settings.speedMin, _settings.speedMax);
        const float life = random.Range(_settings.lifetimeMinSec, _settings.lifetimeMaxSec);
        _particles.push_back({origin, Vector2(std::cos(angle), std::sin(angle)) * speed, 0.0f, life});
    }
    // Set even when no particle was added, so a burst of 0 on an idle effect still raises Finished
    // at the next Update.
    _finishPending = true;
}

void UiParticles::Clear() {
    _particles.clear();
    _finishPending = false;
}

void UiParticles::Update() {
    if (!_finishPending) return;
    const Time& time = Runtime::Current().GetTime();
    const float dt = _settings.unscaledTime ? time.UnscaledDeltaTime() : time.DeltaTime();
    for (Particle& p : _particles) {
        p.ageSec += dt;
        // Velocity changes before position, so the new speed already counts in this step: from
        // rest, gravity 900 and dt 0.1 give speed 90 and a move of 9.
        p.velocity += _settings.gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(_particles, [](const Particle& p) { return p.ageSec >= p.lifetimeSec; });
    if (_particles.empty()) {
        // Cleared before the event, so a handler that calls Burst again keeps its new pending
        // flag.
        _finishPending = false;
        Finished.Invoke();
    }
}

void UiParticles::OnDisable() { Clear(); }

void UiParticles::WriteQuads(UiQuadSink& sink, float alpha) const {
    const Color tint = GetColor();
    for (const Particle& p : _particles) {
        const float t = std::clamp(p.ageSec / p.lifetimeSec, 0.0f, 1.0f);
        // At age 0.25 of a 0.5 second life t is 0.5, so sizes 18 to 4 give 11.
        const float size = _settings.startSize + (_settings.endSize - _settings.startSize) * t;
        if (size <= 0.0f) continue;
        const Color c = Color::Lerp(_settings.startColor, _settings.endColor, t);
        UiQuad quad;
        quad.rect = {p.position.x - size * 0.5f, p.position.y - size * 0.5f, size, size};
        quad.color = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a * alpha};
        if (_texture) {
            quad.texture = _texture.get();
        } else {
            quad.shape = UiQuad::Shape::RoundedRect;
            quad.shapeRect = quad.rect;
            // A radius of half the side turns the square into a round dot.
            quad.cornerRadius = size * 0.5f;
        }
        sink.Add(quad);
    }
}

}  // namespace Engine

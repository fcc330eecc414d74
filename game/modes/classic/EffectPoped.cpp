/*
 * Tints a burst's particle systems and runs a timed life that ends in a callback. Init sets colour
 * and callback; the typed Activate starts the timer.
 */
#include "game/modes/classic/EffectPoped.h"

namespace Common::GameLogic::DefaultMode::EffectSystem {

void EffectPoped::Init(Engine::Color color, std::function<void()> onEndAction) {
    OnEndAction = std::move(onEndAction);
    const float dr = color.r - _currentColor.r, dg = color.g - _currentColor.g, db = color.b - _currentColor.b,
                da = color.a - _currentColor.a;
    // Squared, so the limit is a distance of 0.00001. The new callback is already stored when this
    // returns early.
    if (dr * dr + dg * dg + db * db + da * da < ColorEqualSquaredDistance) return;
    _currentColor = color;
    for (ParticleSystemTint& system : _particleSystems) {
        system.startColorMax.r = color.r;
        system.startColorMax.g = color.g;
        system.startColorMax.b = color.b;
    }
}

void EffectPoped::Activate(const Engine::Prefab&) {}

void EffectPoped::Deactivate() {}

void EffectPoped::Activate(const EffectPoped&) {
    // Stopping the earlier timer keeps a reused effect from ending on its previous life's
    // schedule.
    if (!_lifeRoutine.IsNull()) StopRoutine(_lifeRoutine);
    _lifeRoutine = StartRoutine(LifeRoutine());
}

Engine::Task<void> EffectPoped::LifeRoutine() {
    co_await Engine::Seconds(_timeLife);
    // Copied first: the action may re-initialise this effect.
    if (auto action = OnEndAction) action();
}

}  // namespace Common::GameLogic::DefaultMode::EffectSystem

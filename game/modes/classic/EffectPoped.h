#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/Task.h"
#include "engine/core/Transform.h"
#include "game/services/IPoolObject.h"

namespace Common::GameLogic::DefaultMode::EffectSystem {

// A pooled particle burst tinted to a colour. The particles themselves are drawn by the front
// end from the start colours kept here: each particle system is represented by the maximum of
// its start colour, which Init tints.
class EffectPoped : public Engine::Component, public Common::BaseLogic::Managers::PoolSystem::IPoolObject {
public:
    static constexpr float ColorEqualSquaredDistance = 1e-10f;

    struct ParticleSystemTint {
        Engine::Color startColorMax{1, 1, 1, 1};
    };

    // Called when the effect's life (TimeLife seconds of game time) is over.
    std::function<void()> OnEndAction;

    // Replaces OnEndAction; tints every particle system unless the colour is already current.
    void Init(Engine::Color color, std::function<void()> onEndAction);

    // The pool's calls: nothing to do.
    void Activate(const Engine::Prefab& templateObject) override;
    void Deactivate() override;
    // Typed form: starts the life routine (wait TimeLife seconds, then OnEndAction).
    void Activate(const EffectPoped& templateEffect);

    bool IsPooledObject() const override { return _isPooledObject; }
    void SetIsPooledObject(bool isPooledObject) override { _isPooledObject = isPooledObject; }

    Engine::Color CurrentColor() const { return _currentColor; }
    float TimeLife() const { return _timeLife; }
    void SetTimeLife(float timeLifeSec) { _timeLife = timeLifeSec; }
    void AddEffectTransform(Engine::Transform& transform) { _effectsTransforms.emplace_back(&transform); }
    void AddParticleSystem(Engine::Color startColorMax) { _particleSystems.push_back({startColorMax}); }
    const std::vector<ParticleSystemTint>& ParticleSystems() const { return _particleSystems; }

private:
    Engine::Task<void> LifeRoutine();

    std::vector<Engine::Handle<Engine::Transform>> _effectsTransforms;
    std::vector<ParticleSystemTint> _particleSystems;
    float _timeLife = 0.5f;
    Engine::Color _currentColor{0, 0, 0, 0};
    Engine::RoutineHandle _lifeRoutine;
    bool _isPooledObject = false;
};

}  // namespace Common::GameLogic::DefaultMode::EffectSystem

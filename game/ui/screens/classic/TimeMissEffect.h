#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiParticles.h"
#include "game/services/IPoolObject.h"

namespace Common::BaseLogic::UISystem::GameScreen {

// The particle burst shown where time is taken off a countdown. Made from the "TimeMissEffect"
// template and kept by the object pool; the end callback (the last particle gone) usually gives it
// back.
class TimeMissEffect : public Engine::Component, public Managers::PoolSystem::IPoolObject {
public:
    static constexpr int BurstCount = 24;

    // Moves the start point to `startPoint`'s position (null: stays), bursts the particles and
    // calls `onEndAction` when the last one is gone. `countMissTime` and `endPoint` are unused.
    void Init(int32_t countMissTime, const Engine::Transform* startPoint, const Engine::Transform* endPoint,
              std::function<void()> onEndAction);
    // The same from a canvas position.
    void Init(int32_t countMissTime, Engine::Vector3 startPosition, std::function<void()> onEndAction);

    bool IsPooledObject() const override { return _isPooledObject; }
    void SetIsPooledObject(bool isPooledObject) override { _isPooledObject = isPooledObject; }
    void Deactivate() override;
    void Activate(const Engine::Prefab&) override {}

    // Takes the child "startPoint", "endPoint" and the first UiParticles below it when not set.
    void Awake() override;
    void OnDestroy() override;

    void SetParticles(Engine::UiParticles* particles);
    Engine::UiParticles* Particles() const { return _effectTimeMissParticleImage.Get(); }
    Engine::RectTransform* StartPoint() const { return _startPoint.Get(); }

    std::function<void()> OnEndAction;

private:
    void Play(std::function<void()> onEndAction);
    void OnEndEffect();
    void Unsubscribe();

    Engine::Handle<Engine::UiParticles> _effectTimeMissParticleImage;
    Engine::Handle<Engine::RectTransform> _startPoint;
    Engine::Handle<Engine::RectTransform> _endPoint;
    Engine::RoutineHandle _waitStart;
    bool _isPooledObject = false;
    Engine::SubscriptionToken _finishedToken{};
};

}  // namespace Common::BaseLogic::UISystem::GameScreen

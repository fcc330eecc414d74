#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"
#include "game/services/IPoolObject.h"

namespace Common::BaseLogic::UISystem::GameScreen {

// The seconds a decoy cost, flying as "-5" from the pressed bubble to the countdown: it pops up
// where the finger was, holds a moment so the player sees why, then shrinks into the countdown.
// Made from the "TimePenaltyEffect" template and kept by the object pool; runs on real time.
class TimePenaltyEffect : public Engine::Component, public Managers::PoolSystem::IPoolObject {
public:
    static constexpr float PopSec = 0.18f;
    static constexpr float HoldSec = 0.35f;
    static constexpr float FlySec = 0.55f;

    // From `startCanvas` to `endCanvas` (canvas points), then onEndAction once.
    void Init(int32_t missTime, Engine::Vector2 startCanvas, Engine::Vector2 endCanvas, std::function<void()> onEndAction);
    bool IsPlaying() const { return _sequence.IsActive(); }

    bool IsPooledObject() const override { return _isPooledObject; }
    void SetIsPooledObject(bool isPooledObject) override { _isPooledObject = isPooledObject; }
    void Deactivate() override;
    void Activate(const Engine::Prefab&) override {}
    void OnDestroy() override;
    bool TakesUpdates() const override { return false; }

private:
    void SetOpacity(float opacity);

    Engine::Sequence _sequence;
    std::function<void()> _onEndAction;
    bool _isPooledObject = false;
};

}  // namespace Common::BaseLogic::UISystem::GameScreen

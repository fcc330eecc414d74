#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/TweenHandle.h"

namespace Engine {
class GameObject;
}

// A test component for tweens: while enabled it moves each target's world X position to 5 over
// 2 s (the default easing) and keeps the tweens; disabling it stops them where they are and forgets
// them, so enabling it again starts over from wherever the targets are. The tweens belong to this
// component's object and die with it; a target destroyed meanwhile is left alone.
class TweenManager : public Engine::Component {
public:
    static constexpr float TargetX = 5.0f;
    static constexpr float DurationSec = 2.0f;

    void OnEnable() override;
    void OnDisable() override;

    const std::vector<Engine::TweenHandle>& Tweens() const { return _tweens; }

    std::vector<Engine::Handle<Engine::GameObject>> targets;

private:
    std::vector<Engine::TweenHandle> _tweens;
};

#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/Math.h"

namespace Common::BaseLogic::Interface {

// Follows the countdown of an Arcade level.
class ITimerListener {
public:
    virtual ~ITimerListener() = default;
    virtual void OnTimerChange(float time, float needTime) = 0;
    // startEffect: the scene position the penalty effect starts from; onEndEffect runs once the
    // effect has finished.
    virtual void OnTimeMissWithEffect(int32_t missTime, Engine::Vector3 startEffect, std::function<void()> onEndEffect) = 0;
};

}  // namespace Common::BaseLogic::Interface

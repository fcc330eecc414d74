/*
 * Stores an element's float parameters by name and, on each Update, advances its private clock
 * before passing the new time to Animate.
 */
#include "game/progression/WallpaperAnimator.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace Common::GameLogic::WallpaperSystem {

void WallpaperAnimator::SetFloat(std::string_view name, float value) {
    if (name == MultySpeedParameter) _multySpeed = value;
    for (Parameter& p : _parameters)
        if (p.name == name) {
            p.value = value;
            return;
        }
    _parameters.push_back({std::string(name), value});
}

float WallpaperAnimator::GetFloat(std::string_view name) const {
    for (const Parameter& p : _parameters)
        if (p.name == name) return p.value;
    return 1.0f;
}

void WallpaperAnimator::Update() {
    // Adding scaled steps, rather than scaling the total, means a new speed changes the pace
    // without making the animation jump.
    _animationTimeSec += Engine::Runtime::Current().GetTime().DeltaTime() * _multySpeed;
    Animate(_animationTimeSec);
}

}  // namespace Common::GameLogic::WallpaperSystem

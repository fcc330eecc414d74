#pragma once
#include <cstddef>

namespace Engine {

class GameObject;
class Time;

// Steps every live tween once per frame (scaled or unscaled time per tween).
class TweenManager {
public:
    explicit TweenManager(const Time& time);
    ~TweenManager();
    void Step();
    // Kills, without completing, every tween whose owner is this object.
    void KillOwnedBy(const GameObject& owner);
    size_t ActiveCount() const;

private:
    const Time& _time;
};

}  // namespace Engine

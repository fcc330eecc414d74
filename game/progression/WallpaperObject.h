#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/progression/WallpaperAnimator.h"

namespace Common::GameLogic::WallpaperSystem {

// The root component of an animated backdrop, copied from a wallpaper's template into the
// scene's wallpaper area (WallpaperArea). Its animators are its animated elements.
class WallpaperObject : public Engine::Component {
public:
    static constexpr float MinMultySpeed = 0.6f;
    static constexpr float MaxMultySpeed = 1.0f;

    // Gives every animator the float "multySpeed" drawn uniformly from [0.6, 1.0] (the engine's
    // seeded generator), so the elements move at different speeds. Animators gone meanwhile
    // are skipped.
    virtual void Init();

    void AddAnimator(WallpaperAnimator* animator) { _animators.emplace_back(animator); }
    const std::vector<Engine::Handle<WallpaperAnimator>>& Animators() const { return _animators; }

    bool TakesUpdates() const override { return false; }

protected:
    std::vector<Engine::Handle<WallpaperAnimator>> _animators;
};

}  // namespace Common::GameLogic::WallpaperSystem

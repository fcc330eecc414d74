/*
 * Gives each animator of a backdrop that still exists its own random speed.
 */
#include "game/progression/WallpaperObject.h"

#include "engine/core/Runtime.h"

namespace Common::GameLogic::WallpaperSystem {

void WallpaperObject::Init() {
    Engine::Random& random = Engine::Runtime::Current().Rng();
    // A missing animator draws no number, so the next one gets its value.
    for (const Engine::Handle<WallpaperAnimator>& animator : _animators)
        if (WallpaperAnimator* a = animator.Get()) a->SetFloat(WallpaperAnimator::MultySpeedParameter, random.Range(MinMultySpeed, MaxMultySpeed));
}

}  // namespace Common::GameLogic::WallpaperSystem

/*
 * Each Update chooses which side the camera fitter holds by comparing the canvas width with the
 * reference width.
 */
#include "game/modes/arcade/ArcadeCameraFraming.h"

#include "engine/core/World.h"
#include "engine/ui/CanvasScaler.h"
#include "game/util/CameraConstantWidth.h"

namespace Common::GameLogic::ArcadeMode::LevelSystem {

void ArcadeCameraFraming::SetFitter(CameraConstantWidth* fitter) { _fitter = Engine::Handle<CameraConstantWidth>(fitter); }

void ArcadeCameraFraming::Update() {
    CameraConstantWidth* fitter = _fitter.Get();
    if (!fitter) return;
    const float canvasWidth = GetWorld().CanvasSize().x;
    // The half unit absorbs rounding: against a reference of 720, a width of 720.3 still gives 0.
    fitter->WidthOrHeight = canvasWidth > Engine::CanvasScaler::ReferenceWidth + 0.5f ? 1.0f : 0.0f;
}

}  // namespace Common::GameLogic::ArcadeMode::LevelSystem

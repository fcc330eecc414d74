#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class CameraConstantWidth;

namespace Common::GameLogic::ArcadeMode::LevelSystem {

// Keeps the arcade board inside the centred 720x1280 reference area on every screen shape, as
// the canvas keeps its screens (CanvasScaler): on screens taller than 9:16 the camera keeps the
// reference width, on wider ones the reference height. Without it a wide window keeps the width
// and the board grows past the window's bottom and under the screens.
// It changes only the fitter's WidthOrHeight, each Update, before the fitter's LateUpdate.
class ArcadeCameraFraming : public Engine::Component {
public:
    void SetFitter(CameraConstantWidth* fitter);
    void Update() override;

private:
    Engine::Handle<CameraConstantWidth> _fitter;
};

}  // namespace Common::GameLogic::ArcadeMode::LevelSystem

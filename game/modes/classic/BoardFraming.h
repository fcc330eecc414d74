#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

class CameraConstantWidth;

namespace Engine {
class Camera;
class Transform;
}  // namespace Engine

namespace Common::GameLogic::DefaultMode::LevelSystem {
class LevelController;
}

namespace Common::GameLogic::DefaultMode::ObjectSystem {

class FidgetModel;

// Frames the board in play on every screen shape, clear of the screens around it.
// - The camera follows the canvas's own rule (CanvasScaler): on screens taller than 9:16 it keeps
//   the reference width (CameraConstantWidth 0), on wider ones the reference height (1), so the
//   board keeps its place and size inside the centred 720x1280 reference area.
// - Each board is shrunk, never grown, so that its face (bubbles included) projects inside the
//   board area, a rect of the reference area that the screens keep free of controls: the
//   narrower menu area while the main menu shows (its side buttons stand beside the board), the
//   play area otherwise. Going from one to the other eases the scale over a few frames; a new
//   board starts at its fitted size. Extents are read once per board in the board's own frame,
//   so turning it never changes its size.
// It changes only the fitter's WidthOrHeight and the content transform's scale.
class BoardFraming : public Engine::Component {
public:
    // The content transform's authored scale, reached when the board fits at it.
    void SetUp(Engine::Transform* content, float authoredScale, CameraConstantWidth* fitter, LevelSystem::LevelController* levels);
    void SetBoardAreas(Engine::Rect menuArea, Engine::Rect playArea) {
        _menuArea = menuArea;
        _playArea = playArea;
    }
    // The area in force now (reference-area units).
    Engine::Rect BoardArea() const;

    void Update() override;
    void LateUpdate() override;

    // The current board's face as it projects on the canvas now (nothing without a board or a
    // camera): what the screens must keep clear of.
    bool ProjectedBoardRect(Engine::Rect& rect) const;

private:
    bool MeasureBoard(const FidgetModel& board);
    // The canvas rect of the measured board in its rest pose (the content's, face-on) at `scale`,
    // and where the content's origin projects.
    Engine::Rect Project(const Engine::Camera& camera, Engine::Vector2 canvas, float scale, Engine::Vector2& origin) const;
    float FittedScale(const Engine::Camera& camera, Engine::Vector2 canvas, const Engine::Rect& area) const;

    Engine::Handle<Engine::Transform> _content;
    Engine::Handle<CameraConstantWidth> _fitter;
    Engine::Handle<LevelSystem::LevelController> _levels;
    Engine::Handle<FidgetModel> _measured;
    float _authoredScale = 1.0f;
    // Defaults: between the top bar and the bottom controls; in the menu, inside its side buttons.
    Engine::Rect _menuArea{130.0f, 330.0f, 460.0f, 570.0f};
    Engine::Rect _playArea{40.0f, 330.0f, 640.0f, 560.0f};
    float _targetScale = 0.0f;
    bool _snap = true;
    // The measured board's bounds in the content's frame at scale 1 (its rest pose).
    Engine::Vector3 _boardMin{0.0f};
    Engine::Vector3 _boardMax{0.0f};
    Engine::Vector2 _lastCanvas{0.0f};
    float _lastFovDeg = 0.0f;
    bool _lastInMenu = false;
};

}  // namespace Common::GameLogic::DefaultMode::ObjectSystem

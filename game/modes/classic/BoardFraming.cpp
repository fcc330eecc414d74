#include "game/modes/classic/BoardFraming.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/CanvasScaler.h"
#include "game/modes/classic/FidgetModel.h"
#include "game/modes/classic/LevelController.h"
#include "game/ui/framework/GUIController.h"
#include "game/ui/screens/home/ScreenMenu.h"
#include "game/util/CameraConstantWidth.h"

namespace Common::GameLogic::DefaultMode::ObjectSystem {

namespace {

// A shrunk board stops this far inside the area, so rounding never leaves it touching an edge.
constexpr float FitMargin = 0.99f;
constexpr int FitPasses = 4;  // perspective makes the size not quite linear in the scale
constexpr float EaseRatePerSec = 12.0f;
constexpr float SnapScaleDelta = 1e-4f;

}  // namespace

void BoardFraming::SetUp(Engine::Transform* content, float authoredScale, CameraConstantWidth* fitter, LevelSystem::LevelController* levels) {
    if (!content || !fitter || !levels || !(authoredScale > 0.0f))
        throw std::logic_error("BoardFraming::SetUp: pass the board's content transform, its authored scale (> 0), the camera fitter and the level controller");
    _content = content;
    _authoredScale = authoredScale;
    _fitter = fitter;
    _levels = levels;
    _measured = {};
}

void BoardFraming::Update() {
    // Before every LateUpdate, so the fitter applies this frame's shape in this frame.
    CameraConstantWidth* fitter = _fitter.Get();
    if (!fitter) return;
    const Engine::Vector2 canvas = GetWorld().CanvasSize();
    fitter->WidthOrHeight = canvas.x > Engine::CanvasScaler::ReferenceWidth + 0.5f ? 1.0f : 0.0f;
}

namespace {

bool MenuShown() {
    using Common::BaseLogic::UISystem::GUIController;
    if (!GUIController::IsAwake()) return false;
    const auto* menu = GUIController::Instance().FoundScreen<Common::BaseLogic::UISystem::MenuScreen::ScreenMenu>();
    return menu && menu->IsShowed();
}

}  // namespace

Engine::Rect BoardFraming::BoardArea() const { return MenuShown() ? _menuArea : _playArea; }

void BoardFraming::LateUpdate() {
    LevelSystem::LevelController* levels = _levels.Get();
    CameraConstantWidth* fitter = _fitter.Get();
    FidgetModel* board = levels ? levels->CurrentFidgetModel() : nullptr;
    const Engine::Camera* camera = fitter ? fitter->componentCamera.Get() : nullptr;
    if (!board || !camera || !_content) return;
    const Engine::Vector2 canvas = GetWorld().CanvasSize();
    const bool inMenu = MenuShown();
    if (_measured.Get() != board) {
        if (!MeasureBoard(*board)) return;
        _measured = board;
        _lastCanvas = {};
        _snap = true;
    }
    // The camera fitter may run before or after this in a frame: refit whenever either changed.
    if (canvas != _lastCanvas || camera->FieldOfViewDeg() != _lastFovDeg || inMenu != _lastInMenu) {
        // A new shape is a new layout: no easing into it.
        _snap = _snap || canvas != _lastCanvas;
        _lastCanvas = canvas;
        _lastFovDeg = camera->FieldOfViewDeg();
        _lastInMenu = inMenu;
        _targetScale = FittedScale(*camera, canvas, inMenu ? _menuArea : _playArea);
    }
    Engine::Transform& content = *_content.Get();
    float scale = content.LocalScale().x;
    if (_snap) {
        scale = _targetScale;
        _snap = false;
    } else if (scale != _targetScale) {
        // Eases over about a quarter of a second of real time, so a paused game still settles.
        const float step = std::min(1.0f, EaseRatePerSec * Engine::Runtime::Current().GetTime().UnscaledDeltaTime());
        scale += (_targetScale - scale) * step;
        if (std::abs(_targetScale - scale) < SnapScaleDelta) scale = _targetScale;
    }
    content.SetLocalScale(Engine::Vector3{scale});
}

bool BoardFraming::MeasureBoard(const FidgetModel& board) {
    std::vector<Engine::MeshRenderer*> renderers;
    board.Owner().GetComponentsInChildren<Engine::MeshRenderer>(renderers);
    Engine::Vector3 low{std::numeric_limits<float>::max()}, high{std::numeric_limits<float>::lowest()};
    const Engine::Transform& boardTransform = board.GetTransform();
    for (const Engine::MeshRenderer* renderer : renderers) {
        const auto& mesh = renderer->GetMesh();
        if (!mesh) continue;
        const Engine::Vector3 a = mesh->BoundsMin(), b = mesh->BoundsMax();
        for (int corner = 0; corner < 8; ++corner) {
            const Engine::Vector3 local{corner & 1 ? b.x : a.x, corner & 2 ? b.y : a.y, corner & 4 ? b.z : a.z};
            // Into the board's own frame, so a board caught mid-turn measures as at rest; the
            // board stands in the content's pose, so that frame is the content's.
            const Engine::Vector3 p = boardTransform.InverseTransformPoint(renderer->GetTransform().TransformPoint(local)) *
                                      boardTransform.LocalScale();
            low = glm::min(low, p);
            high = glm::max(high, p);
        }
    }
    if (!(low.x <= high.x)) return false;
    _boardMin = low;
    _boardMax = high;
    return true;
}

Engine::Rect BoardFraming::Project(const Engine::Camera& camera, Engine::Vector2 canvas, float scale, Engine::Vector2& origin) const {
    const Engine::Transform& content = *_content.Get();
    const Engine::Vector3 position = content.Position();
    const Engine::Quaternion rotation = content.Rotation();
    const Engine::Vector3 o = camera.WorldToCanvasPoint(position, canvas);
    origin = {o.x, o.y};
    float left = std::numeric_limits<float>::max(), top = left, right = std::numeric_limits<float>::lowest(), bottom = right;
    for (int corner = 0; corner < 8; ++corner) {
        const Engine::Vector3 local{corner & 1 ? _boardMax.x : _boardMin.x, corner & 2 ? _boardMax.y : _boardMin.y,
                                    corner & 4 ? _boardMax.z : _boardMin.z};
        const Engine::Vector3 p = camera.WorldToCanvasPoint(position + rotation * (local * scale), canvas);
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    return {left, top, right - left, bottom - top};
}

float BoardFraming::FittedScale(const Engine::Camera& camera, Engine::Vector2 canvas, const Engine::Rect& referenceArea) const {
    const Engine::Rect reference = Engine::CanvasScaler::ReferenceRectOn(canvas);
    // Where the camera's view puts it: the view shrinks above the banner zone with the screens.
    const Engine::Rect area = camera.ToView({reference.x + referenceArea.x, reference.y + referenceArea.y, referenceArea.width, referenceArea.height}, canvas);
    float scale = _authoredScale;
    for (int pass = 0; pass < FitPasses; ++pass) {
        Engine::Vector2 o;
        const Engine::Rect r = Project(camera, canvas, scale, o);
        // How far each side may reach from the board's centre, against how far it does.
        float k = 1.0f;
        auto limit = [&k](float room, float reach) {
            if (reach > 0.0f) k = std::min(k, std::max(room, 0.0f) / reach);
        };
        limit(o.x - area.x, o.x - r.x);
        limit(area.x + area.width - o.x, r.x + r.width - o.x);
        limit(o.y - area.y, o.y - r.y);
        limit(area.y + area.height - o.y, r.y + r.height - o.y);
        if (k >= 1.0f) break;
        scale *= k * FitMargin;
    }
    return scale;
}

bool BoardFraming::ProjectedBoardRect(Engine::Rect& rect) const {
    const CameraConstantWidth* fitter = _fitter.Get();
    const Engine::Camera* camera = fitter ? fitter->componentCamera.Get() : nullptr;
    if (!camera || !_content || !_measured) return false;
    Engine::Vector2 origin;
    rect = Project(*camera, GetWorld().CanvasSize(), _content->LocalScale().x, origin);
    return true;
}

}  // namespace Common::GameLogic::DefaultMode::ObjectSystem

/*
 * Turns bubbles and UI objects into canvas points and feeds these to the input system as Down,
 * Move and Up samples of pointer 0. Bubbles go from the board through the facing and raised
 * filters to CanvasPoint, while UI objects use the centre of their canvas rectangle. Down,
 * MoveThrough and Up each queue their samples and then run one frame, and the taps and swipes are
 * built from these three. Nothing here calls a bubble or button directly, so a touch counts only
 * if the input system delivers it.
 */
#include "tests/support/Finger.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "game/modes/classic/BubbleItem.h"
#include "game/modes/classic/FidgetModel.h"
#include "game/modes/classic/LevelController.h"
#include "tests/support/GameRun.h"

namespace Tests {

namespace {

using Common::GameLogic::DefaultMode::LevelSystem::LevelController;

// A row band's height as a share of the vertical gap between rows.
constexpr float RowBandFraction = 0.75f;

// Walks up the parents, so a hit on a child such as a label counts as a hit on the target. A null
// object, meaning the touch hit nothing, skips the loop and gives false.
bool IsSameOrBelow(const Engine::GameObject* object, const Engine::GameObject& target) {
    for (; object; object = object->Parent())
        if (object == &target) return true;
    return false;
}

}  // namespace

Finger::FidgetModel* Finger::Board() const {
    for (LevelController* controller : _run.World().FindObjectsOfType<LevelController>())
        if (FidgetModel* model = controller->CurrentFidgetModel()) return model;
    return nullptr;
}

std::vector<Finger::BubbleItem*> Finger::FacingBubbles() const {
    std::vector<BubbleItem*> facing;
    const FidgetModel* board = Board();
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!board || !camera) return facing;
    for (BubbleItem* bubble : board->Bubbles()) {
        if (!bubble) continue;
        const Engine::Transform& t = bubble->GetTransform();
        // The bubble's local +Y axis in world space is its outward side. The dot product is
        // positive when the camera lies on that side: with outward (0, 1, 0), a camera 5 units
        // above gives 5 and one 5 below gives -5. A bubble seen exactly edge-on gives 0 and is
        // left out.
        const Engine::Vector3 outward = t.Rotation() * Engine::Vector3(0.0f, 1.0f, 0.0f);
        if (glm::dot(outward, camera->GetTransform().Position() - t.Position()) > 0.0f) facing.push_back(bubble);
    }
    return facing;
}

std::vector<Finger::BubbleItem*> Finger::RaisedFacingBubbles() const {
    std::vector<BubbleItem*> raised = FacingBubbles();
    std::erase_if(raised, [](const BubbleItem* b) { return !b->CanPop(); });
    return raised;
}

Engine::Vector2 Finger::CanvasPoint(const BubbleItem& bubble) const {
    const Engine::Camera* camera = Engine::Camera::Main();
    // The single value fills both coordinates, so without a camera the point is (-1, -1), outside
    // the canvas bounds that CanTap uses.
    if (!camera) return Engine::Vector2{-1.0f};
    // A little above the bubble's centre along its outward side: the dome the finger lands on.
    const Engine::Vector3 top = bubble.GetTransform().TransformPoint({0.0f, 0.15f, 0.0f});
    const Engine::Vector3 point = camera->WorldToCanvasPoint(top, _run.World().CanvasSize());
    return {point.x, point.y};
}

bool Finger::IsReachable(const BubbleItem& bubble) const {
    return IsSameOrBelow(_run.Rt().Input().HitTest(CanvasPoint(bubble)), bubble.Owner());
}

void Finger::Down(Engine::Vector2 point) {
    _run.Rt().Input().Enqueue({Engine::PointerInput::Phase::Down, 0, point});
    _run.Step();
}

void Finger::MoveThrough(const std::vector<Engine::Vector2>& points) {
    // The samples share one frame, so the input system has to handle the whole path between two
    // frames.
    for (const Engine::Vector2& p : points) _run.Rt().Input().Enqueue({Engine::PointerInput::Phase::Move, 0, p});
    _run.Step();
}

void Finger::Up(Engine::Vector2 point) {
    _run.Rt().Input().Enqueue({Engine::PointerInput::Phase::Up, 0, point});
    _run.Step();
}

void Finger::Tap(const BubbleItem& bubble) {
    // Taken once, so the finger lifts where it landed even if the bubble moves during the Down
    // frame.
    const Engine::Vector2 point = CanvasPoint(bubble);
    Down(point);
    Up(point);
}

int Finger::SwipeRaisedRows() {
    std::vector<Engine::Vector2> spots;
    // The points are fixed before the first touch, because the swipes run frames in which the
    // bubbles can change.
    for (BubbleItem* b : RaisedFacingBubbles()) spots.push_back(CanvasPoint(*b));
    if (spots.empty()) return 0;
    std::sort(spots.begin(), spots.end(), [](Engine::Vector2 a, Engine::Vector2 b) { return a.y < b.y; });
    // Rows are bands a little shorter than the bubbles are apart on the canvas (the median
    // distance to the nearest other bubble), so a row of any layout pattern is one band.
    std::vector<float> nearest;
    for (size_t i = 0; i < spots.size(); ++i) {
        // Zero means no neighbour found yet. A lone spot keeps it, which leads to the fallback
        // band of 1 below.
        float best = 0.0f;
        for (size_t j = 0; j < spots.size(); ++j) {
            const float d = glm::length(spots[i] - spots[j]);
            if (i != j && (best == 0.0f || d < best)) best = d;
        }
        nearest.push_back(best);
    }
    // Only the middle element has to be in its sorted place, so a full sort is not needed. For an
    // even count this picks the upper of the two middle values.
    std::nth_element(nearest.begin(), nearest.begin() + static_cast<std::ptrdiff_t>(nearest.size() / 2), nearest.end());
    const float median = nearest[nearest.size() / 2];
    const float band = median > 0.0f ? median * RowBandFraction : 1.0f;
    int swipes = 0;
    // Each band is measured from its topmost spot, not from the previous one, so a slanted row
    // cannot grow without limit. For spots (0,100), (40,102), (0,140) and (40,142) the median
    // distance is 40 and the band 30: 102 joins 100, 140 starts a new row, and the result is 2
    // swipes.
    for (size_t start = 0; start < spots.size();) {
        size_t end = start + 1;
        while (end < spots.size() && spots[end].y - spots[start].y < band) ++end;
        std::vector<Engine::Vector2> row;
        for (size_t i = start; i < end; ++i) row.push_back(spots[i]);
        std::sort(row.begin(), row.end(), [](Engine::Vector2 a, Engine::Vector2 b) { return a.x < b.x; });
        Down(row.front());
        // The first spot was already touched by Down. A row of one bubble needs no move and
        // becomes a plain tap.
        if (row.size() > 1) MoveThrough(std::vector<Engine::Vector2>(row.begin() + 1, row.end()));
        Up(row.back());
        ++swipes;
        start = end;
    }
    return swipes;
}

bool Finger::CanTap(const Engine::GameObject& object) const {
    const Engine::RectTransform* rect = object.GetRectTransform();
    if (!object.ActiveInHierarchy() || !rect) return false;
    const Engine::Rect area = rect->CanvasRect();
    const Engine::Vector2 centre = area.Center();
    const Engine::Vector2 canvas = _run.World().CanvasSize();
    // A centre exactly on the canvas edge still passes; this runs before the hit test so that an
    // object scrolled or laid out off the canvas is refused.
    if (centre.x < 0 || centre.y < 0 || centre.x > canvas.x || centre.y > canvas.y) return false;
    return IsSameOrBelow(_run.Rt().Input().HitTest(centre), object);
}

bool Finger::TapObject(const Engine::GameObject& object) {
    if (!CanTap(object)) return false;
    // CanTap has already ruled out a null RectTransform, so this dereference depends on the check
    // above.
    const Engine::Vector2 centre = object.GetRectTransform()->CanvasRect().Center();
    Down(centre);
    Up(centre);
    return true;
}

bool Finger::TapNamed(const Engine::GameObject& root, const std::string& name) {
    // Only the first match is tried: if it is covered, the result is false even when another
    // object of that name could be tapped.
    const Engine::GameObject* object = FindActive(root, name);
    return object && TapObject(*object);
}

// Depth-first, parent before children and siblings in order. An inactive match does not end the
// search, and null means no active object has the name.
const Engine::GameObject* Finger::FindActive(const Engine::GameObject& root, const std::string& name) {
    if (root.Name() == name && root.ActiveInHierarchy()) return &root;
    for (size_t i = 0; i < root.ChildCount(); ++i)
        if (const Engine::GameObject* found = FindActive(*root.Child(i), name)) return found;
    return nullptr;
}

}  // namespace Tests

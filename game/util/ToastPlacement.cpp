/*
 * Moves a showing toast to a height where it covers no visible control. Awake remembers the
 * authored height; each LateUpdate then gathers the controls' rects into _controls, measures with
 * CoveredArea what the toast hides, and tries heights through RectAt until one is clear. _controls
 * describes the current frame only, so CollectControls has to run before CoveredArea.
 */
#include "game/util/ToastPlacement.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Joystick.h"
#include "game/util/CustomToast.h"

namespace {

// A control this faint cannot be seen, so it is not in the way.
constexpr float VisibleAlpha = 0.01f;

bool Overlap(const Engine::Rect& a, const Engine::Rect& b) {
    return std::min(a.x + a.width, b.x + b.width) > std::max(a.x, b.x) && std::min(a.y + a.height, b.y + b.height) > std::max(a.y, b.y);
}

}  // namespace

void ToastPlacement::Awake() {
    const Engine::RectTransform* rect = Owner().GetRectTransform();
    if (!rect) throw std::logic_error("ToastPlacement: put it on the toast's UI object (CreateUiObject/CreateUiChild)");
    _authoredY = rect->AnchoredPosition().y;
}

// Measures by really moving the transform, reading its canvas rect and putting the old position
// back, so anchors and parents are accounted for by the engine. The object ends up where it was
// although the method is const.
Engine::Rect ToastPlacement::RectAt(float anchoredY) const {
    Engine::RectTransform& rect = *Owner().GetRectTransform();
    const Engine::Vector2 kept = rect.AnchoredPosition();
    rect.SetAnchoredPosition({kept.x, anchoredY});
    const Engine::Rect at = rect.CanvasRect();
    rect.SetAnchoredPosition(kept);
    return at;
}

void ToastPlacement::CollectControls() {
    _controls.clear();
    const Engine::GameObject* own = &Owner();
    auto add = [&](const Engine::Component& control) {
        const Engine::GameObject& o = control.Owner();
        if (!o.ActiveInHierarchy() || !o.GetRectTransform() || Engine::CanvasGroup::EffectiveAlpha(o) <= VisibleAlpha) return;
        // Controls on the toast's own object or below it are left out; otherwise the toast would
        // count as covering itself at every height and never find a clear one.
        for (const Engine::GameObject* p = &o; p; p = p->Parent())
            if (p == own) return;
        _controls.push_back(o.GetRectTransform()->CanvasRect());
    };
    for (const Engine::Button* button : GetWorld().FindObjectsOfType<Engine::Button>()) add(*button);
    for (const Engine::Joystick* stick : GetWorld().FindObjectsOfType<Engine::Joystick>()) add(*stick);
}

// Sums the overlap with each control, so a spot under two controls counts twice. A toast of 100x40
// at (0, 0) and a control of 50x50 at (80, 30) share 20x10, which adds 200. Rects that only touch
// add nothing.
float ToastPlacement::CoveredArea(const Engine::Rect& rect) const {
    float area = 0.0f;
    for (const Engine::Rect& c : _controls) {
        const float w = std::min(c.x + c.width, rect.x + rect.width) - std::max(c.x, rect.x);
        const float h = std::min(c.y + c.height, rect.y + rect.height) - std::max(c.y, rect.y);
        if (w > 0.0f && h > 0.0f) area += w * h;
    }
    return area;
}

void ToastPlacement::LateUpdate() {
    const CustomToast* toast = _toast.Get();
    if (!toast || !toast->IsShowing()) return;
    Engine::RectTransform& rect = *Owner().GetRectTransform();
    CollectControls();
    // Nothing to do only when the toast is clear and also at its authored height; a clear toast
    // standing higher goes on, so that it can come back down. The exact comparison works because
    // the search below starts from _authoredY itself.
    if (CoveredArea(rect.CanvasRect()) <= 0.0f && rect.AnchoredPosition().y == _authoredY) return;
    // From the authored height upward (y is negative above a bottom anchor), the first clear one,
    // so it goes back to the authored height once that is clear again; with none clear, the one
    // that covers the least.
    const float canvasHeight = GetWorld().CanvasSize().y;
    // The current place is the one to beat, and only a strictly smaller area replaces it, so equal
    // heights don't make the toast jump about while nothing is clear.
    float bestY = rect.AnchoredPosition().y, bestArea = CoveredArea(rect.CanvasRect());
    for (float y = _authoredY;; y -= StepUnits) {
        const Engine::Rect at = RectAt(y);
        // Canvas y grows downward, so a small at.y means the top edge is near. Each step lifts the
        // rect by 24 units, from -100 to -124 to -148, so this test is what ends the search when
        // no height is clear.
        if (at.y < EdgeMarginUnits || at.y > canvasHeight) break;
        const float area = CoveredArea(at);
        if (area <= 0.0f) {
            bestY = y;
            break;
        }
        if (area < bestArea) {
            bestArea = area;
            bestY = y;
        }
    }
    rect.SetAnchoredPosition({rect.AnchoredPosition().x, bestY});
}

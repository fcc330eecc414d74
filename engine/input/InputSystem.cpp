/*
 * Turns queued pointer samples, back requests and key presses into handler calls, one batch per
 * Dispatch. Process validates a sample and drives that finger's record through Press, MoveTo and
 * Release, which share its pressed, entered and clickTarget handles. Each new position is
 * hit-tested, UI before the 3D scene, and ChangeEntered compares the result with the previous
 * object to send exits and enters. The templates at the top climb from a hit object to its handler
 * and call it. Handlers run in the middle of these steps, so targets are checked for queued
 * destruction before they are called.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/PointerHandlers.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace Engine {

namespace {

// Queued for destruction, itself or through an ancestor: it takes no more pointer events.
bool IsGone(const GameObject* object) {
    // The whole parent chain is walked because the queued mark may sit on an ancestor only. Null
    // skips the loop and counts as gone, so callers need no null check of their own.
    for (const GameObject* o = object; o; o = o->Parent())
        if (o->IsDestroyQueued()) return true;
    return object == nullptr;
}

// Handlers are recognised by dynamic_cast, so a component takes part just by inheriting the
// interface. A disabled one does not count, which lets the search in FindHandler climb past it.
template <class Handler>
bool HasHandler(const GameObject& object) {
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        Component* c = object.ComponentAt(i);
        if (c->IsActiveAndEnabled() && dynamic_cast<Handler*>(c)) return true;
    }
    return false;
}

// The object itself or its nearest ancestor with an enabled handler of that kind.
template <class Handler>
GameObject* FindHandler(GameObject* start) {
    // Checked once for the start and everything above it: an event on a dying object is dropped,
    // not passed up to a living parent.
    if (IsGone(start)) return nullptr;
    for (GameObject* o = start; o; o = o->Parent())
        if (HasHandler<Handler>(*o)) return o;
    return nullptr;
}

// Calls every enabled handler of that kind on the object. Handlers may add components or
// destroy things (deferred); components added while it runs wait for the next event.
template <class Handler>
void Deliver(GameObject& object, const PointerEventData& data, void (Handler::*method)(const PointerEventData&)) {
    // The count taken here keeps components added by a handler out of this event; the second bound
    // in the loop guards the index should the list shrink meanwhile.
    const size_t count = object.ComponentCount();
    for (size_t i = 0; i < count && i < object.ComponentCount(); ++i) {
        Component* c = object.ComponentAt(i);
        // Tested right before each call, since an earlier handler in this loop may have disabled
        // this component.
        if (!c->IsActiveAndEnabled()) continue;
        if (auto* handler = dynamic_cast<Handler*>(c)) (handler->*method)(data);
    }
}

template <class Handler>
void DeliverToNearest(GameObject* start, const PointerEventData& data, void (Handler::*method)(const PointerEventData&)) {
    if (GameObject* target = FindHandler<Handler>(start)) Deliver(*target, data, method);
}

// Depth-first search in reverse draw order: later children before earlier ones, and children
// before the object's own graphics. An object that is inactive, not UI or queued for destruction
// hides its whole subtree from the search.
GameObject* TopmostGraphic(GameObject& object, Vector2 point) {
    if (!object.IsUi() || !object.ActiveInHierarchy() || object.IsDestroyQueued()) return nullptr;
    for (size_t i = object.ChildCount(); i-- > 0;)
        if (GameObject* hit = TopmostGraphic(*object.Child(i), point)) return hit;
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        const auto* graphic = dynamic_cast<const Graphic*>(object.ComponentAt(i));
        if (!graphic || !graphic->IsActiveAndEnabled() || !graphic->RaycastTarget()) continue;
        // A graphic that fails here does not end the search; whatever lies beneath it can still be
        // hit.
        if (graphic->ContainsCanvasPoint(point) && CanvasGroup::EffectiveBlocksRaycasts(object)) return &object;
    }
    return nullptr;
}

bool IsFinite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace

// The reserved buffers keep their capacity between frames, so ordinary input needs no allocation.
// The world is held by reference and must outlive this object.
InputSystem::InputSystem(World& world) : _world(world) {
    _queue.reserve(64);
    _axes.reserve(8);
    _canvasRoots.reserve(16);
}

void InputSystem::Enqueue(const PointerInput& input) { _queue.push_back(input); }
void InputSystem::EnqueueBack() { ++_backRequests; }

void InputSystem::Dispatch() {
    // Fixed before the loop, so samples appended by handlers are left alone. With 3 queued and 1
    // added meanwhile, the erase below removes the first 3 and the new one becomes index 0 for the
    // next call.
    const size_t count = _queue.size();
    for (size_t i = 0; i < count; ++i) {
        const PointerInput input = _queue[i];  // handlers may enqueue, moving the buffer
        Process(input);
    }
    _queue.erase(_queue.begin(), _queue.begin() + static_cast<std::ptrdiff_t>(count));
    // Copied and cleared before invoking, so a back request made by a BackAction listener waits
    // for the next call instead of extending this loop or being wiped.
    const int backs = _backRequests;
    _backRequests = 0;
    for (int i = 0; i < backs; ++i) BackAction.Invoke();
    // Replaces the previous set as a whole, so a key reads as down until the next call and then
    // clears unless it was queued again. Handlers called above still see the previous set.
    _keysDown = _keysQueued;
    _keysQueued.reset();
}

namespace {

// Besides filtering keys, this keeps the bitset index in range: the highest accepted character,
// 'Z', is 90, below the 128 bits. A negative char fails both ranges before it is cast to size_t.
bool IsKeyCharacter(char key) { return (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'); }

}  // namespace

void InputSystem::EnqueueKeyDown(char key) {
    if (IsKeyCharacter(key)) _keysQueued.set(static_cast<size_t>(key));
}

bool InputSystem::GetKeyDown(char key) const { return IsKeyCharacter(key) && _keysDown.test(static_cast<size_t>(key)); }

void InputSystem::Process(const PointerInput& input) {
    // Must come before the array access below, which has no bounds check, and before a non-finite
    // position can reach the distance arithmetic in MoveTo.
    if (input.finger < 0 || input.finger >= MaxFingers || !IsFinite(input.canvasPosition)) {
        // A backend fault; one line says so and the sample is dropped.
        if (!_warnedBadInput)
            Log::Warning(fmt::format("Input: dropped a pointer sample with finger {} at ({}, {}); fingers 0..{} at finite positions are "
                                     "supported (later bad samples are dropped silently)",
                                     input.finger, input.canvasPosition.x, input.canvasPosition.y, MaxFingers - 1));
        _warnedBadInput = true;
        return;
    }
    Finger& finger = _fingers[static_cast<size_t>(input.finger)];
    switch (input.phase) {
        case PointerInput::Phase::Down:
            if (finger.down) {
                // The backend lost an Up: end that press without a click before the new one.
                Log::Warning(fmt::format("Input: finger {} went down again without an up; its previous press ends without a click",
                                         input.finger));
                Release(finger, input.finger, false);
            }
            Press(finger, input.finger, input.canvasPosition);
            break;
        case PointerInput::Phase::Move:
            // Without a press there is no hover tracking, so a move of a lifted finger is ignored
            // and does not even change its position.
            if (finger.down) MoveTo(finger, input.finger, input.canvasPosition);
            break;
        case PointerInput::Phase::Up:
            if (!finger.down) break;
            // Brings the entered object up to date with the lift position first, because Release
            // decides the click from it.
            MoveTo(finger, input.finger, input.canvasPosition);
            Release(finger, input.finger, true);
            break;
    }
}

// The click target is fixed here, at the down, so Release can tell whether the finger came back to
// the same handler. Enter handlers run before the down is delivered; if one queues the pressed
// object for destruction, FindHandler finds nothing and the down is dropped.
void InputSystem::Press(Finger& finger, int index, Vector2 position) {
    finger.down = true;
    finger.position = finger.pressPosition = position;
    GameObject* hit = HitTest(position);
    finger.pressed = Handle<GameObject>(hit);
    finger.clickTarget = Handle<GameObject>(FindHandler<IPointerClickHandler>(hit));
    ChangeEntered(finger, index, hit);
    DeliverToNearest<IPointerDownHandler>(finger.pressed.Get(), EventData(finger, index), &IPointerDownHandler::OnPointerDown);
}

// Walks the straight path in equal steps and hit-tests each one. A move of 10 units gives ceil(10
// / 4) = 3 samples about 3.33 apart. A move of zero length still gives one sample, which notices
// objects that moved under a resting finger.
void InputSystem::MoveTo(Finger& finger, int index, Vector2 position) {
    const Vector2 from = finger.position;
    const float length = glm::length(position - from);
    // Clamped as a float: a jump far off the canvas would overflow an int.
    const int samples = static_cast<int>(std::clamp(std::ceil(length / SampleSpacing), 1.0f, static_cast<float>(MaxSamplesPerMove)));
    for (int k = 1; k <= samples; ++k) {
        // The last step uses the exact target, so rounding in the interpolation cannot leave the
        // finger slightly off.
        finger.position = k == samples ? position : from + (position - from) * (static_cast<float>(k) / samples);
        ChangeEntered(finger, index, HitTest(finger.position));
        if (!finger.down) return;  // a handler cannot lift a finger, but stay safe if one ever does
    }
}

// Sends up, then click, then exit. The finger still counts as down during these calls, and its
// handles are reset only after them.
void InputSystem::Release(Finger& finger, int index, bool allowClick) {
    GameObject* over = finger.entered.Get();
    DeliverToNearest<IPointerUpHandler>(finger.pressed.Get(), EventData(finger, index), &IPointerUpHandler::OnPointerUp);
    GameObject* click = finger.clickTarget.Get();
    // Both ends are checked again because the up handler may have queued them for destruction or
    // disabled the click handler. IsGone(over) also covers a release over nothing, so it has to
    // precede over->IsChildOf.
    if (allowClick && click && !IsGone(click) && !IsGone(over) && (over == click || over->IsChildOf(click)) &&
        HasHandler<IPointerClickHandler>(*click))
        Deliver(*click, EventData(finger, index), &IPointerClickHandler::OnPointerClick);
    ChangeEntered(finger, index, nullptr);
    finger.down = false;
    finger.pressed.Reset();
    finger.clickTarget.Reset();
}

// Compares handlers, not just objects. Going from a button's label to the button changes the
// entered object, but both resolve to the same handler, so nothing is sent.
void InputSystem::ChangeEntered(Finger& finger, int index, GameObject* now) {
    GameObject* before = finger.entered.Get();
    if (before == now) return;
    // All four lookups happen before any delivery, so what an exit handler changes cannot alter
    // who is told. That is why enterNow needs its own IsGone check afterwards.
    GameObject* exitBefore = FindHandler<IPointerExitHandler>(before);
    GameObject* enterBefore = FindHandler<IPointerEnterHandler>(before);
    GameObject* exitNow = FindHandler<IPointerExitHandler>(now);
    GameObject* enterNow = FindHandler<IPointerEnterHandler>(now);
    // Stored before the event data is built, so the exit handler already sees the new object as
    // entered.
    finger.entered = Handle<GameObject>(now);
    const PointerEventData data = EventData(finger, index);
    if (exitBefore && exitBefore != exitNow) Deliver(*exitBefore, data, &IPointerExitHandler::OnPointerExit);
    if (enterNow && enterNow != enterBefore && !IsGone(enterNow))
        Deliver(*enterNow, data, &IPointerEnterHandler::OnPointerEnter);
}

PointerEventData InputSystem::EventData(const Finger& finger, int index) const {
    PointerEventData data;
    data.finger = index;
    data.canvasPosition = finger.position;
    data.pressPosition = finger.pressPosition;
    data.pressed = finger.pressed;
    data.entered = finger.entered;
    return data;
}

// The last root drawn lies on top, so the list is walked backwards. The list is a member buffer
// refilled by each call, which makes this const method unsuitable for concurrent use.
GameObject* InputSystem::HitTestUi(Vector2 canvasPoint) const {
    Canvas::RootsInDrawOrder(_world, _canvasRoots);
    for (size_t i = _canvasRoots.size(); i-- > 0;)
        if (GameObject* hit = TopmostGraphic(*_canvasRoots[i], canvasPoint)) return hit;
    return nullptr;
}

GameObject* InputSystem::HitTest3d(Vector2 canvasPoint) const {
    const Vector2 canvas = _world.CanvasSize();
    if (!(canvas.x > 0.0f) || !(canvas.y > 0.0f)) return nullptr;  // a minimised window shows nothing to hit
    const Camera* camera = Camera::Main(_world);
    if (!camera) return nullptr;
    const Ray ray = camera->ScreenPointToRay(canvasPoint, canvas);
    RaycastHit hit;
    if (!Physics::Raycast(_world, ray, camera->DistanceToFarPlane(ray), camera->EventMask(), hit)) return nullptr;
    return hit.Object();
}

GameObject* InputSystem::HitTest(Vector2 canvasPoint) const {
    // Nothing can be seen, so nothing is hit, off the canvas (a mouse dragged out of the window).
    const Vector2 canvas = _world.CanvasSize();
    // The finite test is needed because every comparison with NaN is false and would let it
    // through. The edges count as inside: on a 720 wide canvas x = 720 can still hit.
    if (!IsFinite(canvasPoint) || canvasPoint.x < 0.0f || canvasPoint.y < 0.0f || canvasPoint.x > canvas.x || canvasPoint.y > canvas.y)
        return nullptr;
    if (GameObject* ui = HitTestUi(canvasPoint)) return ui;
    return HitTest3d(canvasPoint);
}

bool InputSystem::IsFingerDown(int finger) const {
    return finger >= 0 && finger < MaxFingers && _fingers[static_cast<size_t>(finger)].down;
}

Vector2 InputSystem::FingerPosition(int finger) const {
    if (finger < 0 || finger >= MaxFingers) return Vector2(0.0f);
    return _fingers[static_cast<size_t>(finger)].position;
}

int InputSystem::FingersDown() const {
    int n = 0;
    for (const Finger& f : _fingers) n += f.down ? 1 : 0;
    return n;
}

// A linear search suits a handful of axes. The name is copied only on first use; later writes just
// replace the value.
void InputSystem::SetAxis(std::string_view name, float value) {
    for (Axis& axis : _axes)
        if (axis.name == name) {
            axis.value = value;
            return;
        }
    _axes.push_back({std::string(name), value});
}

float InputSystem::GetAxis(std::string_view name) const {
    for (const Axis& axis : _axes)
        if (axis.name == name) return axis.value;
    return 0.0f;
}

}  // namespace Engine

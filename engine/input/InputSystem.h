#pragma once
#include <array>
#include <bitset>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/input/PointerEventData.h"
#include "engine/input/PointerInput.h"

namespace Engine {

class World;

// Queues raw input from the backend and dispatches it in the frame's input step, each finger on
// its own and each sample in arrival order:
// - what lies under a point is the top-most UI element that takes pointers (see HitTestUi) and,
//   only when there is none, the nearest collider hit by a ray from the main camera through the
//   point, on the camera's EventMask layers;
// - Down: enter, then down, on the object under the finger;
// - Move: the path from the previous position is sampled at most SampleSpacing canvas units
//   apart, so a fast swipe enters (and leaves) every object it crosses, in order;
// - Up: up on the object the finger went down on, click when it is released over the object
//   that would take the click at the down (or a descendant of it), then exit;
// then the back action, once per queued request. Handlers are found as PointerHandlers.h says;
// enter and exit go to the nearest handler, so moving between parts of one handler (a button and
// its label) is no exit and enter. An object queued for destruction takes no more events (not
// even the exit), and neither does anything below it.
// Per-finger state lives in a fixed array, and a frame without input allocates nothing.
class InputSystem {
public:
    static constexpr int MaxFingers = 10;
    static constexpr float SampleSpacing = 4.0f;  // canvas units
    // Caps the samples of one move; only a jump far beyond the canvas comes near it.
    static constexpr int MaxSamplesPerMove = 1024;

    explicit InputSystem(World& world);

    void Enqueue(const PointerInput& input);
    void EnqueueBack();
    // The frame's input step. Input queued by handlers while it runs waits for the next frame.
    void Dispatch();

    // The top-most active Graphic with RaycastTarget whose shape contains the point, skipping
    // those whose canvas groups do not block raycasts; its object, or null.
    GameObject* HitTestUi(Vector2 canvasPoint) const;
    // The UI first, then the 3D scene through the main camera; null when nothing is there or the
    // point is off the canvas.
    GameObject* HitTest(Vector2 canvasPoint) const;

    bool IsFingerDown(int finger) const;
    // The last position of a finger (also after it was lifted); zero for an unknown finger.
    Vector2 FingerPosition(int finger) const;
    int FingersDown() const;

    // Virtual axes written by on-screen controls (the joystick) and read by gameplay; an axis
    // never set reads 0.
    void SetAxis(std::string_view name, float value);
    float GetAxis(std::string_view name) const;

    Event<> BackAction;

    // Keyboard keys that went down, by their character: 'A' to 'Z' and '0' to '9' (a desktop
    // developer's keys; phones have none). A key queued now reads as down during the next
    // dispatched frame only. Other characters are ignored.
    void EnqueueKeyDown(char key);
    bool GetKeyDown(char key) const;

private:
    struct Finger {
        bool down = false;
        Vector2 position{0.0f};
        Vector2 pressPosition{0.0f};
        Handle<GameObject> pressed;
        Handle<GameObject> entered;
        Handle<GameObject> clickTarget;
    };
    struct Axis {
        std::string name;
        float value = 0;
    };

    void Process(const PointerInput& input);
    void Press(Finger& finger, int index, Vector2 position);
    void MoveTo(Finger& finger, int index, Vector2 position);
    void Release(Finger& finger, int index, bool allowClick);
    void ChangeEntered(Finger& finger, int index, GameObject* now);
    PointerEventData EventData(const Finger& finger, int index) const;
    GameObject* HitTest3d(Vector2 canvasPoint) const;

    World& _world;
    std::vector<PointerInput> _queue;
    int _backRequests = 0;
    std::bitset<128> _keysQueued;
    std::bitset<128> _keysDown;
    std::array<Finger, MaxFingers> _fingers{};
    std::vector<Axis> _axes;
    mutable std::vector<GameObject*> _canvasRoots;
    bool _warnedBadInput = false;
};

}  // namespace Engine

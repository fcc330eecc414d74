/*
 * Sends touches through the input system and compares the handler calls, written to one shared
 * journal, with the expected order. A touch is hit-tested against UI graphics first and then
 * against colliders through the camera, and its events go to the nearest object up the hierarchy
 * that handles them. Movement between two samples is interpolated, so a fast finger does not skip
 * targets. The tests also cover several fingers, objects destroyed by their own handlers, bad
 * samples, canvas groups, sorting, the back action, axes and keys.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PointerHandlers.h"
#include "engine/physics/Layers.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "tests/support/TestRuntime.h"

using namespace Engine;

namespace {

using Journal = std::vector<std::string>;

// Writes "<object>:<event>" for every pointer event it receives.
struct Recorder : Component, IPointerDownHandler, IPointerUpHandler, IPointerEnterHandler, IPointerExitHandler, IPointerClickHandler {
    // Shared with the other recorders of a test, so one list shows the order of events across
    // objects.
    Journal* journal;
    bool destroyOnDown = false;
    // Copies of the event data in order of arrival; for a tap, index 0 is the enter and index 1
    // the down.
    std::vector<PointerEventData> received;
    explicit Recorder(Journal& j) : journal(&j) {}
    void Note(const char* what, const PointerEventData& e) {
        journal->push_back(Owner().Name() + ":" + what);
        received.push_back(e);
    }
    void OnPointerDown(const PointerEventData& e) override {
        Note("down", e);
        // The event is noted first, while the object is still in full use; later events must then
        // not arrive.
        if (destroyOnDown) GetWorld().Destroy(&Owner());
    }
    void OnPointerUp(const PointerEventData& e) override { Note("up", e); }
    void OnPointerEnter(const PointerEventData& e) override { Note("enter", e); }
    void OnPointerExit(const PointerEventData& e) override { Note("exit", e); }
    void OnPointerClick(const PointerEventData& e) override { Note("click", e); }
};

// Takes only clicks, the way an arcade bubble does.
struct ClickOnly : Component, IPointerClickHandler {
    Journal* journal;
    explicit ClickOnly(Journal& j) : journal(&j) {}
    // With no enter or down handler on the object, a swipe across it has nothing to call.
    void OnPointerClick(const PointerEventData&) override { journal->push_back(Owner().Name() + ":click"); }
};

// Destroys its own object when the pointer enters, the way a popped item may retire itself.
struct SelfDestroyOnEnter : Component, IPointerEnterHandler, IPointerDownHandler {
    Journal* journal;
    explicit SelfDestroyOnEnter(Journal& j) : journal(&j) {}
    void OnPointerEnter(const PointerEventData&) override {
        journal->push_back(Owner().Name() + ":enter");
        GetWorld().Destroy(&Owner());
    }
    // Not expected to run after the enter has destroyed the object; an entry here would reveal
    // that it did.
    void OnPointerDown(const PointerEventData&) override { journal->push_back(Owner().Name() + ":down"); }
};

// A camera at (0, 0, 10) looking at the origin, and helpers to build and touch the scene.
class InputTest : public ::testing::Test {
protected:
    Tests::TestRuntime t;
    Journal journal;
    Camera* camera = nullptr;

    void SetUp() override {
        GameObject* c = t.World().CreateObject("Main Camera");
        c->GetTransform().SetLocalPosition({0, 0, 10});
        camera = &c->AddComponent<Camera>();
        t.Step();
    }

    // The object is a root, so its local position is its world position, which CanvasOf relies on
    // to aim touches.
    GameObject* Bubble(const std::string& name, Vector3 position, float radius = 0.4f) {
        GameObject* o = t.World().CreateObject(name);
        o->GetTransform().SetLocalPosition(position);
        o->AddComponent<SphereCollider>(Vector3(0.0f), radius);
        o->AddComponent<Recorder>(journal);
        return o;
    }
    // A UI element with a raycast-target graphic, sized and placed by its centre on the canvas.
    GameObject* Panel(GameObject* parent, const std::string& name, Vector2 centre, Vector2 size, bool record = true) {
        GameObject* o = parent ? parent->CreateUiChild(name) : t.World().CreateUiObject(name);
        // The child is anchored to its parent's top-left corner, so the canvas centre is made
        // relative to that corner. A parent of 400x400 centred on (360, 640) starts at (160, 440),
        // and a child with the same centre is placed at (200, 200).
        const Vector2 parentOrigin = parent ? Vector2(parent->GetRectTransform()->CanvasRect().x, parent->GetRectTransform()->CanvasRect().y)
                                            : Vector2(0.0f);
        o->GetRectTransform()->Place({0, 0}, centre - parentOrigin, size);
        o->AddComponent<Graphic>();
        // Without a recorder the element is still hit, but its events have to find a handler
        // further up.
        if (record) o->AddComponent<Recorder>(journal);
        return o;
    }
    // Projects the object's centre to canvas pixels, so tests can touch it without fixed
    // coordinates.
    Vector2 CanvasOf(const GameObject* o) {
        const Vector3 p = camera->WorldToCanvasPoint(o->GetTransform().Position(), t.World().CanvasSize());
        return {p.x, p.y};
    }
    // Handlers have run by the time this returns, so tests read the journal without a Step.
    // Samples that must share a frame are injected through the backend instead.
    void Send(PointerInput::Phase phase, Vector2 p, int finger = 0) { t.SendPointer(phase, p, finger); }
    void Down(Vector2 p, int finger = 0) { Send(PointerInput::Phase::Down, p, finger); }
    void Move(Vector2 p, int finger = 0) { Send(PointerInput::Phase::Move, p, finger); }
    void Up(Vector2 p, int finger = 0) { Send(PointerInput::Phase::Up, p, finger); }
    void Tap(Vector2 p, int finger = 0) {
        Down(p, finger);
        Up(p, finger);
    }
    InputSystem& Input() { return t.Rt().Input(); }
    // Keeps the lines that end in the suffix, in their order. The length is checked first because
    // the subtraction is unsigned and would wrap for a shorter line.
    Journal Only(const std::string& suffix) const {
        Journal out;
        for (const std::string& line : journal)
            if (line.size() >= suffix.size() && line.compare(line.size() - suffix.size(), suffix.size(), suffix) == 0) out.push_back(line);
        return out;
    }
};

// The complete sequence for a tap on one handler. The exit comes last, because lifting the finger
// also ends the hover.
Journal TapJournal(const std::string& name) {
    return {name + ":enter", name + ":down", name + ":up", name + ":click", name + ":exit"};
}

}  // namespace

TEST_F(InputTest, FastSwipeEntersEveryBubbleOfARowInOrder) {
    std::vector<GameObject*> row;
    Journal expectedEnters;
    for (int i = 0; i < 10; ++i) {
        // The centres are 0.6 apart with a radius of 0.12, which leaves gaps between neighbours.
        row.push_back(Bubble("b" + std::to_string(i), {-2.7f + 0.6f * i, 0, 0}, 0.12f));
        expectedEnters.push_back("b" + std::to_string(i) + ":enter");
    }
    const float y = CanvasOf(row[0]).y;
    // Starts and ends 60 pixels outside the row, so both the press and the release fall on empty
    // space.
    const float startX = CanvasOf(row[0]).x - 60.0f;
    const float endX = CanvasOf(row[9]).x + 60.0f;
    // A swipe of 5000 pixels per second at 60 frames per second moves about 83 pixels a frame,
    // more than the distance between two bubbles.
    const float stepPerFrame = 5000.0f / 60.0f;
    std::vector<Vector2> path;
    for (float x = startX; x < endX; x += stepPerFrame) path.push_back({x, y});
    path.push_back({endX, y});

    // The frame samples alone miss some bubbles: what the interpolation is for.
    std::set<const GameObject*> seenAtFrames;
    for (Vector2 p : path)
        if (const GameObject* hit = Input().HitTest(p)) seenAtFrames.insert(hit);
    // Guards the test itself: if the samples alone hit the whole row, the checks below would prove
    // nothing about interpolation.
    ASSERT_LT(seenAtFrames.size(), row.size());

    Down(path.front());
    // The first and last points are left out, since Down and Up send them.
    for (size_t i = 1; i + 1 < path.size(); ++i) Move(path[i]);
    Up(path.back());
    EXPECT_EQ(Only(":enter"), expectedEnters);
    EXPECT_EQ(Only(":exit").size(), row.size());
    for (size_t i = 0; i + 1 < journal.size(); ++i) {
        if (journal[i].find(":enter") == std::string::npos) continue;
        // Because of the gaps the finger leaves a bubble before it reaches the next, so an enter
        // is followed directly by the exit of the same bubble.
        EXPECT_EQ(journal[i + 1], journal[i].substr(0, journal[i].find(':')) + ":exit") << "each bubble is left before the next is entered";
    }
    EXPECT_TRUE(Only(":click").empty());
}

TEST_F(InputTest, UiInFrontBlocksTheRayUnlessItIsNoRaycastTarget) {
    GameObject* bubble = Bubble("bubble", {0, 0, 0});
    // Centred over the bubble, so both are candidates for the same touch and the UI has to win.
    GameObject* overlay = Panel(nullptr, "overlay", CanvasOf(bubble), {200, 200});
    Tap(CanvasOf(bubble));
    EXPECT_EQ(journal, TapJournal("overlay"));
    journal.clear();
    // The graphic stays in place but no longer takes part in hit tests, so the same tap reaches
    // the bubble behind it.
    overlay->GetComponent<Graphic>()->SetRaycastTarget(false);
    Tap(CanvasOf(bubble));
    EXPECT_EQ(journal, TapJournal("bubble"));
}

TEST_F(InputTest, CanvasGroupThatDoesNotBlockLetsTouchesThroughItsWholeSubtree) {
    GameObject* bubble = Bubble("bubble", {0, 0, 0});
    const Vector2 centre = CanvasOf(bubble);
    GameObject* panel = Panel(nullptr, "panel", centre, {400, 400});
    GameObject* button = Panel(panel, "button", centre, {100, 100});
    auto& group = panel->AddComponent<CanvasGroup>();

    struct Case {
        bool panelBlocks;
        bool buttonIgnoresParents;
        // The cases build on each other: the last one adds a group to the button that stays there,
        // so it has to come after the two that need the button without one.
        const char* expected;
    } cases[] = {{true, false, "button"}, {false, false, "bubble"}, {false, true, "button"}};
    for (const Case& c : cases) {
        group.SetBlocksRaycasts(c.panelBlocks);
        if (c.buttonIgnoresParents) button->AddComponent<CanvasGroup>().SetIgnoreParentGroups(true);
        GameObject* hit = Input().HitTest(centre);
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->Name(), c.expected) << "panel blocks " << c.panelBlocks << ", button ignores parents " << c.buttonIgnoresParents;
    }
    group.SetBlocksRaycasts(false);
    journal.clear();
    // 150 pixels from the centre is inside the panel, whose half width is 200, but outside the
    // button, whose half width is 50, and clear of the bubble.
    Tap(centre + Vector2(150, 0));  // the panel beside the button lets the tap through, to empty space
    EXPECT_TRUE(journal.empty());
}

TEST(CanvasGroupRules, EffectiveValuesCombineAncestorsUpToAnIgnoringGroup) {
    Tests::TestRuntime t;
    GameObject* root = t.World().CreateUiObject("root");
    GameObject* middle = root->CreateUiChild("middle");
    GameObject* leaf = middle->CreateUiChild("leaf");
    auto& outer = root->AddComponent<CanvasGroup>();
    outer.SetAlpha(0.5f);
    outer.SetInteractable(false);
    outer.SetBlocksRaycasts(false);
    auto& inner = middle->AddComponent<CanvasGroup>();
    inner.SetAlpha(0.5f);
    // Alphas multiply along the ancestors, 0.5 * 0.5 = 0.25, while a single false is enough to
    // switch off either flag for the leaf.
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*leaf), 0.25f);
    EXPECT_FALSE(CanvasGroup::EffectiveInteractable(*leaf));
    EXPECT_FALSE(CanvasGroup::EffectiveBlocksRaycasts(*leaf));
    // Cuts off the groups above this one. Its own values still count, so the leaf keeps an alpha
    // of 0.5.
    inner.SetIgnoreParentGroups(true);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*leaf), 0.5f);
    EXPECT_TRUE(CanvasGroup::EffectiveInteractable(*leaf));
    EXPECT_TRUE(CanvasGroup::EffectiveBlocksRaycasts(*leaf));
    // The root lies above the ignoring group and keeps its own setting.
    EXPECT_FALSE(CanvasGroup::EffectiveBlocksRaycasts(*root));
    inner.SetIgnoreParentGroups(false);
    outer.SetEnabled(false);  // a disabled group has no effect
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*leaf), 0.5f);
    EXPECT_TRUE(CanvasGroup::EffectiveBlocksRaycasts(*leaf));
    outer.SetAlpha(7.0f);
    // Values above 1 are clamped rather than refused.
    EXPECT_FLOAT_EQ(outer.Alpha(), 1.0f);
}

TEST_F(InputTest, ClickOnlyWhenReleasedOverThePressedObjectOrItsDescendant) {
    GameObject* button = Panel(nullptr, "button", {200, 200}, {200, 100});
    // The label has no handler, so touches on it belong to the button. It covers x 175 to 225, the
    // button x 100 to 300.
    Panel(button, "label", {200, 200}, {50, 20}, false);
    Panel(nullptr, "other", {200, 600}, {100, 100});
    struct Case {
        const char* name;
        std::vector<Vector2> path;  // down at the first point, up at the last
        bool clicks;
    } cases[] = {
        {"released where pressed", {{150, 200}, {150, 200}}, true},
        {"released on the label inside", {{150, 200}, {200, 200}}, true},
        {"pressed on the label, released on the button", {{200, 200}, {270, 200}}, true},
        {"released on another object", {{150, 200}, {200, 600}}, false},
        {"released over nothing", {{150, 200}, {600, 1000}}, false},
        {"slid off and back", {{150, 200}, {600, 1000}, {150, 210}}, true},
    };
    for (const Case& c : cases) {
        journal.clear();
        Down(c.path.front());
        // A path of two points has no moves in between; its Up carries the new position.
        for (size_t i = 1; i + 1 < c.path.size(); ++i) Move(c.path[i]);
        Up(c.path.back());
        EXPECT_EQ(Only(":click"), c.clicks ? Journal{"button:click"} : Journal{}) << c.name;
        EXPECT_EQ(Only(":up"), Journal{"button:up"}) << c.name << ": up goes to the pressed object wherever it is released";
    }
}

TEST_F(InputTest, PressingOnAPartOfAButtonIsNoExitAndEnterOfTheButton) {
    GameObject* button = Panel(nullptr, "button", {200, 200}, {200, 100});
    Panel(button, "label", {200, 200}, {50, 20}, false);
    Down({150, 200});
    // The object under the finger changes from the button to its label, but both lead to the same
    // handler, so no exit or enter is due.
    Move({200, 200});
    Move({250, 200});
    Up({250, 200});
    EXPECT_EQ(journal, TapJournal("button"));
}

TEST_F(InputTest, TwoFingersPressTwoObjectsIndependently) {
    GameObject* a = Bubble("a", {-2, 0, 0});
    GameObject* b = Bubble("b", {2, 0, 0});
    Down(CanvasOf(a), 0);
    Down(CanvasOf(b), 1);
    EXPECT_TRUE(Input().IsFingerDown(0));
    EXPECT_TRUE(Input().IsFingerDown(1));
    EXPECT_EQ(Input().FingersDown(), 2);
    // The second finger lifts first, which shows that each finger keeps its own pressed object.
    Up(CanvasOf(b), 1);
    Up(CanvasOf(a), 0);
    EXPECT_EQ(journal, (Journal{"a:enter", "a:down", "b:enter", "b:down", "b:up", "b:click", "b:exit", "a:up", "a:click", "a:exit"}));
    // The last event is the exit, and it still carries the number of the finger that caused it.
    const PointerEventData& lastOfB = b->GetComponent<Recorder>()->received.back();
    EXPECT_EQ(lastOfB.finger, 1);
    EXPECT_EQ(Input().FingersDown(), 0);
}

TEST_F(InputTest, EventsBubbleToTheNearestAncestorWithAHandler) {
    GameObject* board = t.World().CreateObject("board");
    // The board has no collider of its own, so it can only receive events through its children.
    board->AddComponent<Recorder>(journal);
    GameObject* plain = board->CreateChild("plain");
    plain->GetTransform().SetLocalPosition({-2, 0, 0});
    plain->AddComponent<SphereCollider>(Vector3(0.0f), 0.4f);
    GameObject* own = board->CreateChild("own");
    own->GetTransform().SetLocalPosition({2, 0, 0});
    own->AddComponent<SphereCollider>(Vector3(0.0f), 0.4f);
    own->AddComponent<Recorder>(journal);
    Tap(CanvasOf(plain));
    EXPECT_EQ(journal, TapJournal("board"));
    const PointerEventData& down = board->GetComponent<Recorder>()->received[1];
    EXPECT_EQ(down.PressedObject(), plain) << "the data names the object under the finger";
    journal.clear();
    Tap(CanvasOf(own));
    // The child's own handler takes the events and they do not travel on to the board.
    EXPECT_EQ(journal, TapJournal("own"));
}

TEST_F(InputTest, ClickOnlyHandlersIgnoreSwipes) {
    GameObject* a = t.World().CreateObject("a");
    a->GetTransform().SetLocalPosition({-1, 0, 0});
    a->AddComponent<SphereCollider>(Vector3(0.0f), 0.4f);
    a->AddComponent<ClickOnly>(journal);
    const Vector2 p = CanvasOf(a);
    // The press starts 200 pixels to the left on empty space, and the finger then crosses the
    // object.
    Down(p - Vector2(200, 0));
    Move(p);
    Up(p + Vector2(200, 0));
    EXPECT_TRUE(journal.empty());
    Tap(p);
    EXPECT_EQ(journal, Journal{"a:click"});
}

TEST_F(InputTest, HigherSortingOrderAndLaterSiblingsAreOnTop) {
    GameObject* high = Panel(nullptr, "high", {300, 300}, {200, 200});
    high->AddComponent<Canvas>().SetSortingOrder(10);
    GameObject* low = Panel(nullptr, "low", {300, 300}, {400, 400});  // a later root, but order 0
    // The small panels lie below the area of "high", which ends at y = 400, so only "low" and the
    // order of siblings matter at (300, 450).
    GameObject* first = Panel(low, "first", {300, 450}, {50, 50});
    Panel(low, "second", {300, 450}, {50, 50});
    // Turns a miss into the text "none", so hits and misses compare in the same way.
    auto name = [&](Vector2 p) {
        GameObject* hit = Input().HitTestUi(p);
        return hit ? hit->Name() : std::string("none");
    };
    EXPECT_EQ(name({300, 300}), "high");
    EXPECT_EQ(name({150, 150}), "low");
    EXPECT_EQ(name({300, 450}), "second");
    EXPECT_EQ(name({600, 1200}), "none");
    // Moves it behind its sibling in the child order, which puts it on top.
    first->SetAsLastSibling();
    EXPECT_EQ(name({300, 450}), "first");
    // A negative order puts it below "low", which has no order of its own and counts as 0.
    high->GetComponent<Canvas>()->SetSortingOrder(-1);
    EXPECT_EQ(name({300, 300}), "low");
    low->SetActive(false);
    EXPECT_EQ(name({300, 300}), "high");
}

TEST_F(InputTest, CameraEventMaskLimitsWhatPointerRaysHit) {
    GameObject* bubble = Bubble("bubble", {0, 0, 0});
    bubble->SetLayer(Layers::NameToLayer("FidgetItem"));
    const Vector2 p = CanvasOf(bubble);
    // Leaves out the bubble's layer, so the ray passes through although the bubble is in view.
    camera->SetEventMask(Layers::Mask("Default"));
    EXPECT_EQ(Input().HitTest(p), nullptr);
    camera->SetEventMask(Layers::Mask("FidgetItem"));
    EXPECT_EQ(Input().HitTest(p), bubble);
}

TEST_F(InputTest, HandlerDestroyingItsOwnObjectDuringDispatchIsSafe) {
    GameObject* first = t.World().CreateObject("first");
    first->GetTransform().SetLocalPosition({-1, 0, 0});
    first->AddComponent<SphereCollider>(Vector3(0.0f), 0.4f);
    first->AddComponent<SelfDestroyOnEnter>(journal);
    GameObject* second = Bubble("second", {1, 0, 0});
    second->GetComponent<Recorder>()->destroyOnDown = true;
    // The handles show later that both objects are gone, when the raw pointers can no longer be
    // used.
    const Handle<GameObject> firstHandle(first), secondHandle(second);
    // Worked out now, because the objects can no longer be asked for a position after the step.
    const Vector2 a = CanvasOf(first), b = CanvasOf(second);
    // One frame: a touch lands on the first (which retires itself on enter), a second touch
    // presses the second (which retires itself on down) and lifts at once.
    for (auto [phase, point, finger] : {std::tuple{PointerInput::Phase::Down, a, 0}, {PointerInput::Phase::Down, b, 1},
                                        {PointerInput::Phase::Up, b, 1}, {PointerInput::Phase::Move, a + Vector2(1, 0), 0}}) {
        PointerInput input;
        input.phase = phase;
        input.canvasPosition = point;
        input.finger = finger;
        // Only queues the sample. All four are dispatched by the single Step below, so the
        // destroyed objects are still pending while later samples arrive.
        t.Backend().Inject(input);
    }
    t.Step();
    // The first gets no down after its enter, and the second no up, click or exit after its down:
    // once an object is marked for destruction, its remaining events are dropped.
    EXPECT_EQ(journal, (Journal{"first:enter", "second:enter", "second:down"}));
    EXPECT_FALSE(firstHandle.IsAlive());
    EXPECT_FALSE(secondHandle.IsAlive());
    // Finger 0 is still down, but its target no longer exists, so lifting it adds nothing.
    Up(a);
    EXPECT_EQ(journal.size(), 3u);
}

TEST_F(InputTest, BadSamplesAreDroppedWithOneWarning) {
    GameObject* bubble = Bubble("bubble", {0, 0, 0});
    Log::ClearCaptured();
    Down({NAN, 10.0f});
    // Finger numbers run from 0 to MaxFingers - 1, so this is the first one out of range.
    Down(CanvasOf(bubble), InputSystem::MaxFingers);
    Down(CanvasOf(bubble), -1);
    EXPECT_TRUE(journal.empty());
    int warnings = 0;
    for (const LogLine& line : Log::Captured()) warnings += line.level == LogLevel::Warning ? 1 : 0;
    // Three samples were dropped, but only the first problem is logged.
    EXPECT_EQ(warnings, 1);
    // A far jump is sampled in bounded steps, not frozen on.
    Down(CanvasOf(bubble));
    Move({1e30f, 0.0f});
    Up({1e30f, 0.0f});
    // The move already leaves the bubble, so the exit comes before the up. The up still goes to
    // the pressed object, without a click.
    EXPECT_EQ(journal, (Journal{"bubble:enter", "bubble:down", "bubble:exit", "bubble:up"}));
}

TEST_F(InputTest, LostUpEndsThePreviousPressWithoutAClick) {
    GameObject* a = Bubble("a", {-2, 0, 0});
    GameObject* b = Bubble("b", {2, 0, 0});
    Down(CanvasOf(a));
    // The same finger goes down again without an up. The old press is closed with up and exit
    // before the new one begins, and it gets no click.
    Down(CanvasOf(b));
    Up(CanvasOf(b));
    EXPECT_EQ(journal, (Journal{"a:enter", "a:down", "a:up", "a:exit", "b:enter", "b:down", "b:up", "b:click", "b:exit"}));
}

TEST_F(InputTest, BackActionRunsOncePerRequestAndAxesKeepTheirValues) {
    int backs = 0;
    GameObject* listener = t.World().CreateObject("listener");
    Input().BackAction.Subscribe(listener->Id(), [&] { ++backs; });
    t.Backend().InjectBack();
    // Two requests in one frame are counted one by one and not merged.
    t.Backend().InjectBack();
    t.Step();
    EXPECT_EQ(backs, 2);
    t.Step();
    // Handled requests are used up, so a further frame does not repeat them.
    EXPECT_EQ(backs, 2);
    // An axis that has not been set reads as 0.
    EXPECT_EQ(Input().GetAxis("Horizontal"), 0.0f);
    Input().SetAxis("Horizontal", 0.75f);
    Input().SetAxis("Vertical", -1.0f);
    // The last value written wins and leaves the other axis alone.
    Input().SetAxis("Horizontal", 0.25f);
    EXPECT_EQ(Input().GetAxis("Horizontal"), 0.25f);
    EXPECT_EQ(Input().GetAxis("Vertical"), -1.0f);
}

TEST_F(InputTest, AKeyReadsAsDownForTheOneFrameThatDispatchesIt) {
    Input().EnqueueKeyDown('F');
    Input().EnqueueKeyDown('7');
    Input().EnqueueKeyDown('f');   // not a key name: keys go by their upper-case character
    Input().EnqueueKeyDown('\n');
    EXPECT_FALSE(Input().GetKeyDown('F')) << "not before its frame";
    // Dispatches the queued keys and makes them readable until the next Step.
    t.Step();
    EXPECT_TRUE(Input().GetKeyDown('F'));
    EXPECT_TRUE(Input().GetKeyDown('7'));
    EXPECT_FALSE(Input().GetKeyDown('f'));
    EXPECT_FALSE(Input().GetKeyDown('G'));
    t.Step();
    EXPECT_FALSE(Input().GetKeyDown('F')) << "one frame only";
}

TEST(GraphicRules, AGraphicNeedsAUiObject) {
    Tests::TestRuntime t;
    GameObject* spatial = t.World().CreateObject("spatial");
    // The check happens while the component is being added, so a graphic on a non-UI object fails
    // at once and not at its first use.
    EXPECT_THROW(spatial->AddComponent<Graphic>(), std::logic_error);
    GameObject* ui = t.World().CreateUiObject("ui");
    EXPECT_NO_THROW(ui->AddComponent<Graphic>());
}

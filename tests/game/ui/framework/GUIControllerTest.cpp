/*
 * Checks the controller that owns the game's screens: finding them by class, showing and hiding,
 * the popup stack, draw order, building from templates and the back action. Most tests queue start
 * screens with Add, call Begin to bring the controller up, and then reach the built screens by
 * index with At. Test screens count their show, hide and back calls. Show callbacks are checked
 * after a step, whereas IsShowed and hide counts change within the call.
 */
#include "game/ui/framework/GUIController.h"

#include "engine/input/InputSystem.h"
#include "tests/game/ui/framework/ScreenFixture.h"

namespace ScreenTests {
namespace {

using GUIControllerTest = ScreenFixture;

TEST_F(GUIControllerTest, RegistersItselfAndBuildsStartTemplatesHidden) {
    Add<ScreenA>();
    Add<ScreenB>();
    Begin();
    EXPECT_EQ(&GUIController::Instance(), controller);
    // Start templates are built but not shown; each sits inactive under the root until it is asked
    // for.
    for (GUIScreen* s : built) {
        EXPECT_FALSE(s->Owner().ActiveSelf());
        EXPECT_FALSE(s->IsShowed());
        EXPECT_EQ(s->Owner().Parent(), root);
    }
}

TEST_F(GUIControllerTest, CurrentScreensAreShownAtStart) {
    Engine::GameObject* placed = root->CreateUiChild("Placed");
    auto& screen = placed->AddComponent<ScreenC>();
    // Registered while the canvas is still off, because the controller shows its current screens
    // when it starts.
    controller->AddCurrentScreen(screen);
    canvas->SetActive(true);
    t.Step();
    EXPECT_TRUE(screen.IsShowed());
    EXPECT_EQ(controller->FoundScreen<ScreenC>(), &screen);
    // A further step must not show the screen again, so the count stays at 1. Registering the same
    // screen twice throws.
    t.Step();
    EXPECT_EQ(screen.shows, 1);
    EXPECT_THROW(controller->AddCurrentScreen(screen), std::logic_error);
}

TEST_F(GUIControllerTest, FindsOnlyTheExactClass) {
    Add<SubScreenA>();
    Begin();
    // The lookup compares exact types, so asking for ScreenA does not return the SubScreenA that
    // is there.
    EXPECT_EQ(controller->FoundScreen<ScreenA>(), nullptr);
    EXPECT_EQ(controller->FoundScreen<SubScreenA>(), &At<SubScreenA>(0));
    EXPECT_EQ(controller->FoundScreen(typeid(SubScreenA)), &At<SubScreenA>(0));
}

TEST_F(GUIControllerTest, GenericOperationsWarnWithTheFullClassNameWhenTheScreenIsMissing) {
    Begin();
    const std::string expected = "Screen ScreenTests::ScreenB not found!";
    // Each of these operations logs the warning. The record is cleared before each call, so an
    // earlier message cannot satisfy a later check.
    const std::function<void()> calls[] = {
        [&] { controller->ShowScreen<ScreenB>(false); }, [&] { controller->PushScreen<ScreenB>(true); },
        [&] { controller->HideScreen<ScreenB>(); }, [&] { controller->HideAndRemoveScreen<ScreenB>(); }};
    for (const auto& call : calls) {
        Engine::Log::ClearCaptured();
        call();
        EXPECT_TRUE(Logged(expected));
    }
    Engine::Log::ClearCaptured();
    // Removing a screen that is not there is accepted silently, unlike the calls above.
    controller->RemoveScreen<ScreenB>();
    EXPECT_TRUE(Engine::Log::Captured().empty());
    EXPECT_EQ(controller->CountScreenInStack(), 0);
}

TEST_F(GUIControllerTest, ShowWithHideAllKeepsTheSameClassAndShowsAgain) {
    Add<ScreenA>();
    Add<ScreenA>();
    Add<ScreenB>();
    Begin();
    auto &a0 = At<ScreenA>(0), &a1 = At<ScreenA>(1);
    auto& b = At<ScreenB>(2);
    controller->ShowScreen(a1, false);
    controller->ShowScreen(b, false);
    t.Step();
    controller->ShowScreen(a0, false);
    // With hide-all set, screens of other classes are hidden, so b goes, while a1 stays because it
    // shares the class of a0.
    controller->ShowScreen(a0, true);
    EXPECT_TRUE(a1.IsShowed());
    EXPECT_FALSE(b.IsShowed());
    EXPECT_EQ(b.hides, 1);
    t.Step();
    // The two ShowScreen calls on a0 came before a single step, and both are counted.
    EXPECT_EQ(a0.shows, 2);  // already showed: shown again, OnShow repeats
    EXPECT_EQ(controller->CountScreenInStack(), 0);
}

TEST_F(GUIControllerTest, PushWithoutPopupNeverTouchesTheStack) {
    Add<ScreenA>();
    Begin();
    // Without the popup flag a push is a plain show, which leaves the stack empty and gives the
    // pop below nothing to remove.
    controller->PushScreen(At<ScreenA>(0), false);
    EXPECT_TRUE(At<ScreenA>(0).IsShowed());
    EXPECT_EQ(controller->CountScreenInStack(), 0);
    EXPECT_EQ(controller->GetPeekScreen(), nullptr);
    controller->PopScreen();  // empty stack: nothing happens
    EXPECT_TRUE(At<ScreenA>(0).IsShowed());
}

TEST_F(GUIControllerTest, PushRenumbersFromTheTopAndHidesWhatItCovers) {
    Add<ScreenA>(ScreenLayer::Popup);
    Add<ScreenB>(ScreenLayer::Popup);
    Add<ScreenC>(ScreenLayer::Popup);
    Begin();
    auto& a = At<ScreenA>(0);
    auto& b = At<ScreenB>(1);
    auto& c = At<ScreenC>(2);
    controller->PushScreen(a, true);
    controller->PushScreen(b, true);
    controller->PushScreen(c, true);
    EXPECT_EQ(controller->CountScreenInStack(), 3);
    EXPECT_EQ(controller->GetPeekScreen(), &c);
    // Offsets count down the stack from the top: c gets 0, b 1 and a 2. Each push therefore
    // renumbers the screens below it.
    EXPECT_EQ(c.OffsetZ(), 0);
    EXPECT_EQ(b.OffsetZ(), 1);
    EXPECT_EQ(a.OffsetZ(), 2);
    EXPECT_FALSE(a.IsShowed());
    EXPECT_FALSE(b.IsShowed());
    EXPECT_TRUE(c.IsShowed());
}

TEST_F(GUIControllerTest, PopShowsTheNewTopOnlyWhenItIsHidden) {
    Add<ScreenA>();
    Add<ScreenB>();
    Begin();
    auto& a = At<ScreenA>(0);
    auto& b = At<ScreenB>(1);
    controller->PushScreen(a, true);
    t.Step();
    controller->PushScreen(b, true);
    t.Step();
    controller->PopScreen();
    t.Step();
    EXPECT_FALSE(b.IsShowed());
    EXPECT_TRUE(a.IsShowed());
    EXPECT_EQ(a.shows, 2);
    EXPECT_EQ(controller->GetPeekScreen(), &a);

    // The new top already showed: left alone.
    controller->PushScreen(b, true);
    // Shows a while b is still on top of the stack, so the pop uncovers a screen that is already
    // visible and must not show it a second time.
    controller->ShowScreen(a, false);
    t.Step();
    const int shows = a.shows;
    controller->PopScreen();
    t.Step();
    EXPECT_EQ(a.shows, shows);
}

TEST_F(GUIControllerTest, HideAllHidesHiddenScreensAgainAndClearsTheStack) {
    Add<ScreenA>();
    Add<ScreenB>();
    Begin();
    controller->PushScreen(At<ScreenA>(0), true);
    controller->HideAll();
    // One hide call each, whether the screen was shown or not.
    EXPECT_EQ(At<ScreenA>(0).hides, 1);
    EXPECT_EQ(At<ScreenB>(1).hides, 1);  // never shown, still told
    EXPECT_EQ(controller->CountScreenInStack(), 0);
}

TEST_F(GUIControllerTest, HideScreenEventsHidesOnlyShownScreensAndKeepsTheStack) {
    Add<ScreenA>();
    Add<ScreenB>();
    Begin();
    controller->PushScreen(At<ScreenA>(0), true);
    controller->HideScreenEvents();
    // Unlike HideAll, this skips the screen that was not shown, and the stack keeps its entry.
    EXPECT_EQ(At<ScreenA>(0).hides, 1);
    EXPECT_EQ(At<ScreenB>(1).hides, 0);
    EXPECT_EQ(controller->CountScreenInStack(), 1);
}

// The sort key is the layer plus OffsetZ divided by 100, so an offset above 100 passes the next
// layer: Main with 101 gives 2 + 1.01 = 3.01, above Top at 3.0.
TEST_F(GUIControllerTest, SortsBySinglePrecisionLayerKeyIntoSiblingOrder) {
    struct Case {
        ScreenLayer lowerLayer;
        int lowerOffset;
        ScreenLayer upperLayer;
        int upperOffset;
    };
    const Case cases[] = {
        {ScreenLayer::Main, 50, ScreenLayer::Top, 0},    // 2.5 below 3.0
        {ScreenLayer::Main, 0, ScreenLayer::Main, 1},    // 2.0 below 2.01
        {ScreenLayer::Top, 0, ScreenLayer::Main, 101},   // 3.0 below 3.01: OffsetZ reaches into the next layer
        {ScreenLayer::Popup, 2, ScreenLayer::Message, 0},
    };
    for (const Case& c : cases) {
        Tests::TestRuntime local;
        Engine::GameObject* canvasObject = local.World().CreateUiObject("Canvas");
        canvasObject->SetActive(false);
        auto& ctl = canvasObject->AddComponent<GUIController>();
        // The screen that must end on top is created first, so the starting order is the wrong one
        // and the sort has to change it.
        Engine::GameObject* upperObject = canvasObject->CreateUiChild("Upper");
        Engine::GameObject* lowerObject = canvasObject->CreateUiChild("Lower");
        auto& upper = upperObject->AddComponent<ScreenB>();
        auto& lower = lowerObject->AddComponent<ScreenA>();
        upper.SetScreenLayer(c.upperLayer);
        upper.SetOffsetZ(c.upperOffset);
        lower.SetScreenLayer(c.lowerLayer);
        lower.SetOffsetZ(c.lowerOffset);
        ctl.AddCurrentScreen(upper);
        ctl.AddCurrentScreen(lower);
        canvasObject->SetActive(true);
        local.Step();
        // Confirms the wrong starting order; without it the check after the sort could pass with
        // no sorting done.
        ASSERT_LT(upperObject->SiblingIndex(), lowerObject->SiblingIndex());
        ctl.SortByLayer();
        EXPECT_LT(lowerObject->SiblingIndex(), upperObject->SiblingIndex()) << static_cast<int>(c.lowerLayer) << "+" << c.lowerOffset;
    }
}

TEST_F(GUIControllerTest, CreateReturnsAnExistingScreenWithoutTheAssetService) {
    Add<TestScreenMain>();
    Begin();
    TestScreenMain* out = nullptr;
    bool done = false;
    // The address names no template. An existing screen of the class is returned first, so nothing
    // is loaded and the routine ends inside StartRoutine.
    runner->StartRoutine(Capture<TestScreenMain>(controller->CreateScreen<TestScreenMain>("NoSuchAddress"), &out, &done));
    EXPECT_TRUE(done);  // at once, not on a later frame
    EXPECT_EQ(out, &At<TestScreenMain>(0));
    EXPECT_EQ(t.Rt().Assets().HandleCount(), 0u);
    EXPECT_TRUE(Engine::Log::Captured().empty());
}

TEST_F(GUIControllerTest, CreateBuildsTheTemplateHiddenUnderTheRootAndHoldsItsLoad) {
    Begin();
    TestScreenMain* screen = Create<TestScreenMain>("TestScreenMain");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->Owner().Parent(), root);
    EXPECT_FALSE(screen->Owner().ActiveSelf());
    EXPECT_FALSE(screen->IsShowed());
    EXPECT_EQ(screen->GetScreenLayer(), ScreenLayer::Main);
    EXPECT_EQ(screen->OffsetZ(), 3);
    EXPECT_EQ(screen->AppearEffect(), Effect::Alpha);
    ASSERT_NE(screen->PanelScreenTransform(), nullptr);
    EXPECT_EQ(screen->PanelScreenTransform()->Owner().Name(), "Panel");
    EXPECT_EQ(screen->GetCanvasGroup(), screen->Owner().GetComponent<Engine::CanvasGroup>());
    EXPECT_EQ(screen->_title, "Welcome");
    // One load is held for as long as the screen lives; it is given back after the removal below.
    EXPECT_EQ(t.Rt().Assets().HandleCount(), 1u);
    EXPECT_EQ(controller->FoundScreen<TestScreenMain>(), screen);

    int hidesDuringRemoval = 0;
    // The counter lives outside the screen because the screen's own fields cannot be read once it
    // is destroyed. It stays 0: removal does not count as a hide.
    screen->hideSink = &hidesDuringRemoval;
    controller->RemoveScreen<TestScreenMain>();  // destroys the screen: `screen` dangles from here on
    EXPECT_EQ(controller->FoundScreen<TestScreenMain>(), nullptr);
    t.Step();
    EXPECT_EQ(t.Rt().Assets().HandleCount(), 0u);  // the template is freed with its last screen
    EXPECT_EQ(hidesDuringRemoval, 0);
}

TEST_F(GUIControllerTest, CreateFailuresYieldNothingLogAndLeakNoHandle) {
    Begin();
    struct Case {
        const char* address;
        const char* logged;
    };
    const Case cases[] = {
        {"TestScreenMissing", "Not validateAddress: TestScreenMissing"},
        {"TestScreenBroken", "TestScreenBroken"},
        {"TestScreenNotJson", "TestScreenNotJson"},
    };
    for (const Case& c : cases) {
        Engine::Log::ClearCaptured();
        // Each address fails in its own way, yet the outcome is the same: a null result, a log
        // entry naming the address and no load held.
        EXPECT_EQ(Create<TestScreenBroken>(c.address), nullptr) << c.address;
        EXPECT_TRUE(Logged(c.logged)) << c.address;
        EXPECT_EQ(t.Rt().Assets().HandleCount(), 0u) << c.address;
    }
    // A template of another class: not a TestScreenBroken.
    Engine::Log::ClearCaptured();
    // A sound template that builds another class. The mismatch has to be treated as a failure as
    // well, with its load released.
    EXPECT_EQ(Create<TestScreenBroken>("TestScreenMain"), nullptr);
    EXPECT_TRUE(Logged("TestScreenMain"));
    EXPECT_EQ(t.Rt().Assets().HandleCount(), 0u);
    EXPECT_TRUE(controller->Screens().empty());
    // Nothing half-built may stay behind under the root.
    EXPECT_EQ(root->ChildCount(), 0u);
}

TEST_F(GUIControllerTest, IgnoreRootScreensGoFirstUnderTheCanvasAndAreNotReordered) {
    Add<ScreenA>(ScreenLayer::Top);
    Begin();
    TestScreenOverlay* overlay = Create<TestScreenOverlay>("TestScreenOverlay");
    ASSERT_NE(overlay, nullptr);
    // Its parent is the canvas, not the root that holds the ordinary screens.
    EXPECT_EQ(overlay->Owner().Parent(), canvas);
    EXPECT_EQ(overlay->Owner().SiblingIndex(), 0);
    controller->ShowScreen(*overlay, false);
    controller->ShowScreen(At<ScreenA>(0), false);
    // Showing a screen sorts the list, so two shows give the sort a chance to move the overlay,
    // and its index has to stay 0.
    EXPECT_EQ(overlay->Owner().SiblingIndex(), 0);
}

TEST_F(GUIControllerTest, HideAndRemoveDestroysOneSecondLaterAndLeavesTheStack) {
    Add<ScreenA>();
    Begin();
    auto& a = At<ScreenA>(0);
    controller->PushScreen(a, true);
    controller->HideAndRemoveScreen<ScreenA>();
    EXPECT_FALSE(a.IsShowed());
    EXPECT_EQ(a.hides, 1);
    // The reference to a dangles once the screen is destroyed, so later checks go through this
    // handle.
    const Engine::Handle<GUIScreen> handle(&a);
    t.StepSeconds(0.9);
    EXPECT_TRUE(handle.IsAlive());
    // Hidden but not yet destroyed, the screen can still be found during the delay.
    EXPECT_NE(controller->FoundScreen<ScreenA>(), nullptr);
    // Brings the total to 1.1 s, past the one second delay; the extra step lets the destruction
    // finish.
    t.StepSeconds(0.2);
    t.Step();
    EXPECT_FALSE(handle.IsAlive());
    EXPECT_EQ(controller->FoundScreen<ScreenA>(), nullptr);
    // Destruction does not touch the stack, so the dead entry stays counted until a pop removes
    // it.
    EXPECT_EQ(controller->CountScreenInStack(), 1);
    controller->PopScreen();  // the destroyed screen on the stack is passed over
    EXPECT_EQ(controller->CountScreenInStack(), 0);
}

TEST_F(GUIControllerTest, BackActionReachesTheTopmostShownScreen) {
    Add<ScreenA>(ScreenLayer::Main);
    Add<ScreenB>(ScreenLayer::Popup);
    Add<ScreenC>(ScreenLayer::Message);
    Begin();
    auto& a = At<ScreenA>(0);
    auto& b = At<ScreenB>(1);
    auto& c = At<ScreenC>(2);
    controller->ShowScreen(a, false);
    controller->ShowScreen(b, false);
    // Queued input is delivered in the next step. Screen c has the highest layer but is not shown,
    // so b receives the action.
    t.Rt().Input().EnqueueBack();
    t.Step();
    EXPECT_EQ(b.backs, 1);
    EXPECT_EQ(a.backs, 0);
    EXPECT_EQ(c.backs, 0);
    // With b hidden, the next back action falls through to a, and the count of b stays at 1.
    controller->HideScreen(b);
    t.Rt().Input().EnqueueBack();
    t.Step();
    EXPECT_EQ(a.backs, 1);
    EXPECT_EQ(b.backs, 1);
}

// Screens of one layer and offset keep the order they were made in through every sort: a sort
// that is not stable scrambles them once there are more than 16.
class EqualScreensOrder : public ScreenFixture, public ::testing::WithParamInterface<int> {};

TEST_P(EqualScreensOrder, KeepTheirOrderThroughEverySort) {
    const int count = GetParam();
    // Layer and offset are the same for each screen, so all sort keys tie and the order rests on
    // the sort being stable.
    for (int i = 0; i < count; ++i) Add<ScreenA>(ScreenLayer::Main, 3);
    Begin();
    // A copy of the creation order, which each round is compared with.
    const std::vector<GUIScreen*> made = built;
    for (int round = 0; round < 3; ++round) {
        // Showing and hiding sort the list each time.
        controller->ShowScreen(*made[static_cast<size_t>(round % count)], false);
        // Multiplying by 7 spreads the choice: with 40 screens the rounds hide 0, 7 and 14 while
        // showing 0, 1 and 2.
        controller->HideScreen(*made[static_cast<size_t>((round * 7) % count)]);
        controller->SortByLayer();
        EXPECT_EQ(controller->Screens(), made) << "round " << round;
        for (size_t i = 0; i < made.size(); ++i) EXPECT_EQ(made[i]->Owner().SiblingIndex(), static_cast<int>(i)) << "screen " << i;
    }
}

// 16 and 17 lie on either side of the size at which an unstable sort begins to scramble ties; 3
// and 40 cover a short and a long list.
INSTANTIATE_TEST_SUITE_P(Counts, EqualScreensOrder, ::testing::Values(3, 16, 17, 40));

}  // namespace
}  // namespace ScreenTests

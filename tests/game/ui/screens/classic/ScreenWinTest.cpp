/*
 * Drives the win screen through one round after another on a stepped clock and checks what it
 * shows, what it pays and when it moves on. The fixture builds the screen and calls Init, whose
 * callbacks count shows and move-ons and collect payments in `paid`. A test then shows the screen,
 * presses a button or sets the bar by hand, and reads those counters after stepping time. Videos
 * are answered by a provider that Answer installs, either inside the request itself or later
 * through `pendingSuccess`. One Init allows one payment, so a test that wants another has to call
 * Init again.
 */
#include "game/ui/screens/classic/ScreenWin.h"

#include <functional>
#include <optional>
#include <vector>

#include "engine/ui/Slider.h"
#include "engine/ui/UiParticles.h"
#include "game/localization/QLocalizationManager.h"
#include "game/services/RewardedVideo.h"
#include "game/util/ToastMessage.h"
#include "tests/game/ui/screens/MenuScreensFixture.h"

namespace MenuScreensTests {
namespace {

using Common::BaseLogic::Managers::AdsSystem::RewardedVideo;
using Common::BaseLogic::UISystem::GameScreen::BonusPanelInfo;
using Common::BaseLogic::UISystem::GameScreen::ScreenWin;

// With 120 the multipliers used here give amounts that can't be confused: x2 is 240, x3 is 360 and
// x5 is 600.
constexpr int64_t Reward = 120;
// Long enough for every group to have faded in (the next button starts at about 1.8 s).
constexpr double EntranceSec = 2.6;

// Checks nothing itself, so it can also build the invalid zones that SetBonusPanelInfos must
// refuse.
BonusPanelInfo Zone(float lower, float upper, int32_t multy) {
    BonusPanelInfo info;
    info.BoundVector2 = {lower, upper};
    info.multy = multy;
    return info;
}

// The win screen from its real template, with the flow's three callbacks recorded and a
// rewarded-video provider the test scripts (none: every request fails at once).
class ScreenWinTest : public MenuScreensFixture {
protected:
    // Pending keeps the request open until the test calls `pendingSuccess`; the other three are
    // answered before the request returns.
    enum class Video { Success, Failed, Skipped, Pending };

    // The toast history is shared by the whole process, so it is emptied before each test. Init is
    // skipped for a null screen, which leaves the first test to report the failure instead of
    // crashing here.
    ScreenWinTest() : win(Create<ScreenWin>("ScreenWin")) {
        ToastMessage::ClearHistory();
        if (win) Init(Reward);
    }
    // The provider is static and its lambda holds this fixture's `this`, so it has to be removed
    // before the fixture dies or a later request would call into a dead object.
    ~ScreenWinTest() override { RewardedVideo::SetProvider({}); }

    // May be called again in the same test to start a new round. The counters and `paid` are not
    // reset here, so they run on across rounds unless the test clears them.
    void Init(int64_t reward) {
        win->Init(reward, {.onShowAction = [this] { ++shows; },
                           .onNextAction = [this] { ++nexts; },
                           .onAddScoreAction = [this](int64_t amount) { paid.push_back(amount); }});
    }
    // Replaces the provider for the requests that follow. With Pending only the success callback
    // is kept; the failed and skipped ones are dropped, so such a request can end in success or
    // not at all.
    void Answer(Video video) {
        RewardedVideo::SetProvider([this, video](RewardedVideo::Callback success, RewardedVideo::Callback failed,
                                                 RewardedVideo::Callback skipped) {
            ++requests;
            if (video == Video::Success) success();
            if (video == Video::Failed) failed();
            if (video == Video::Skipped) skipped();
            if (video == Video::Pending) pendingSuccess = success;
        });
    }
    // The bar stands at `value` for the press that follows in the same frame.
    void PressDoubleAt(float value) {
        // The handler is called directly rather than through a tap, so no frame passes in which
        // the sweep could move the bar off `value`.
        win->BonusSlider()->SetValueWithoutNotify(value);
        win->OnDoubleReward();
    }
    // Looks at the whole chain of parents, so a group under a hidden screen counts as inactive
    // even when its own flag is on. A null group counts as inactive too.
    bool Active(const Engine::CanvasGroup* group) const { return group && group->Owner().ActiveInHierarchy(); }
    std::string BonusText() const { return win->AddMoneyBonusText() ? win->AddMoneyBonusText()->Text() : std::string(); }
    // The history holds shown texts, not keys, so the key is first translated into the current
    // language. The count covers the test so far, which is why callers compare it with the value
    // from before the press.
    size_t Toasts(const std::string& key) {
        const std::string text = QTools::QLocalizationManager::Instance().GetLocalText(key);
        size_t n = 0;
        for (const auto& shown : ToastMessage::History()) n += shown.message == text ? 1 : 0;
        return n;
    }
    // The bar moves when its value changes over a few frames.
    bool BarMoves() {
        // Asks for both the flag and a changed value, so a bar that claims to move but stands
        // still fails. Each call uses up three frames of the test's time.
        const float before = win->BonusSlider()->Value();
        run.Step(3);
        return win->IsBarMoving() && win->BonusSlider()->Value() != before;
    }

    ScreenWin* win;
    int shows = 0;
    int nexts = 0;
    int requests = 0;
    // Kept as a list rather than a sum, so a second payment shows up as an extra entry.
    std::vector<int64_t> paid;
    RewardedVideo::Callback pendingSuccess;
};

// A hidden group is both switched off and at alpha 0, the state the fade-in starts from. The
// amount is already written although the screen was never shown, because Init fills it in.
TEST_F(ScreenWinTest, TheTemplateBindsEveryPartAndTheScreenStartsWithItsGroupsHidden) {
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(Warnings("Screen ScreenWin"), 0);
    for (const Engine::CanvasGroup* group :
         {win->PanelEarnedCanvasGroup(), win->SliderCanvasGroup(), win->DoubleRewardCanvasGroup(), win->NextCanvasGroup()}) {
        ASSERT_NE(group, nullptr);
        EXPECT_FALSE(group->Owner().ActiveSelf()) << group->Owner().Name();
        EXPECT_EQ(group->Alpha(), 0.0f) << group->Owner().Name();
    }
    ASSERT_NE(win->BonusSlider(), nullptr);
    EXPECT_EQ(win->BonusSlider()->Value(), 0.0f);
    EXPECT_EQ(win->AddMoneyText()->Text(), "120");
}

TEST_F(ScreenWinTest, TheEarnedAmountUsesTheShortNotation) {
    // Below a thousand the number is printed whole; above it two decimals are kept, so 1234
    // becomes 1.23K and 2500000 becomes 2.50M with its trailing zero.
    const std::pair<int64_t, const char*> cases[] = {{0, "0"}, {999, "999"}, {1234, "1.23K"}, {2500000, "2.50M"}};
    for (const auto& [reward, shown] : cases) {
        Init(reward);
        EXPECT_EQ(win->AddMoneyText()->Text(), shown) << reward;
    }
}

TEST_F(ScreenWinTest, TheTemplateZonesSweepX2ToX5AndBackWithTheLaterZoneWinningOnABorder) {
    // The value 0.2 shows the border rule: 0.1 still gives 2, while 0.2 already gives 3. Both ends
    // of the bar, 0.0 and 1.0, belong to a zone.
    const std::pair<float, int32_t> cases[] = {{0.0f, 2}, {0.1f, 2}, {0.2f, 3}, {0.3f, 3}, {0.5f, 5}, {0.6f, 3}, {0.8f, 2}, {1.0f, 2}};
    for (const auto& [value, multiplier] : cases) EXPECT_EQ(win->MultiplierAt(value, 1), multiplier) << value;
    // The picture matches what pays: each zone spans its bounds on the bar and is captioned by its multiplier.
    ASSERT_EQ(win->BonusPanelInfos().size(), 5u);
    for (const BonusPanelInfo& info : win->BonusPanelInfos()) {
        ASSERT_NE(info.TitleText.Get(), nullptr);
        EXPECT_EQ(info.TitleText->Text(), "x" + std::to_string(info.multy));
        // The caption's parent is the coloured zone itself. Its horizontal anchors are fractions
        // of the bar's width, so they can be compared directly with the zone's bounds.
        const Engine::RectTransform* zone = info.TitleText->Owner().Parent()->GetRectTransform();
        EXPECT_FLOAT_EQ(zone->AnchorMin().x, info.BoundVector2.x);
        EXPECT_FLOAT_EQ(zone->AnchorMax().x, info.BoundVector2.y);
    }
}

TEST_F(ScreenWinTest, ZonesThatBreakTheRulesAreRefused) {
    // In turn: a lower bound under 0, bounds in the wrong order, an upper bound over 1, and a
    // multiplier of 0. Each comes after a valid zone, so a list applied piece by piece before the
    // throw would change the size checked below.
    for (const BonusPanelInfo& bad : {Zone(-0.1f, 0.5f, 2), Zone(0.6f, 0.4f, 2), Zone(0.5f, 1.2f, 2), Zone(0.0f, 1.0f, 0)})
        EXPECT_THROW(win->SetBonusPanelInfos({Zone(0.0f, 0.2f, 2), bad}), std::logic_error);
    EXPECT_EQ(win->BonusPanelInfos().size(), 5u) << "a refused list leaves the zones as they were";
}

TEST_F(ScreenWinTest, OpeningPlaysTheJingleThrowsConfettiAndFadesTheGroupsInOneAfterAnotherOnRealTime) {
    // The win screen opens while the game stands paused.
    run.Rt().GetTime().SetTimeScale(0.0f);
    controller->ShowScreen(*win, false);
    const double opened = run.Rt().GetTime().UnscaledTime();
    const std::pair<const char*, const Engine::CanvasGroup*> groups[] = {
        {"earned", win->PanelEarnedCanvasGroup()},
        {"bar", win->SliderCanvasGroup()},
        {"video offer", win->DoubleRewardCanvasGroup()},
        {"next", win->NextCanvasGroup()},
    };
    std::optional<double> appeared[4];
    // Measured on unscaled time: the time scale is 0, so a loop waiting on game time would never
    // end.
    while (run.Rt().GetTime().UnscaledTime() - opened < EntranceSec) {
        run.Step();
        // Keeps the first frame in which a group is active; later frames leave the stored time
        // alone.
        for (size_t i = 0; i < 4; ++i)
            if (!appeared[i] && Active(groups[i].second)) appeared[i] = run.Rt().GetTime().UnscaledTime() - opened;
    }
    for (size_t i = 0; i < 4; ++i) {
        ASSERT_TRUE(appeared[i].has_value()) << groups[i].first;
        EXPECT_FLOAT_EQ(groups[i].second->Alpha(), 1.0f) << groups[i].first;
    }
    EXPECT_LT(*appeared[0], 0.1) << "the earned panel comes first";
    EXPECT_GT(*appeared[1], *appeared[0] + 0.09);
    EXPECT_NEAR(*appeared[2], 0.3, 0.1) << "the video offer after about 0.3 s";
    EXPECT_NEAR(*appeared[3], 1.8, 0.1) << "the next button after about 1.8 s";
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(Played("win"), 1);
    std::vector<Engine::UiParticles*> confetti;
    win->Owner().GetComponentsInChildren<Engine::UiParticles>(confetti);
    ASSERT_FALSE(confetti.empty());
    run.Rt().GetTime().SetTimeScale(1.0f);
}

TEST_F(ScreenWinTest, ConfettiFallsFromTheTopWhenTheScreenOpens) {
    std::vector<Engine::UiParticles*> confetti;
    win->Owner().GetComponentsInChildren<Engine::UiParticles>(confetti, true);
    ASSERT_GE(confetti.size(), 3u) << "pieces of several colours";
    // Canvas y grows downwards here, so a small y is the top edge and a positive gravity pulls the
    // pieces down.
    Show(*win, 0.1);
    for (const Engine::UiParticles* emitter : confetti) {
        EXPECT_GT(emitter->AliveCount(), 0) << emitter->Owner().Name();
        EXPECT_LT(emitter->Owner().GetRectTransform()->CanvasRect().y, 10.0f) << "thrown from the top edge";
        EXPECT_GT(emitter->GetSettings().gravity.y, 0.0f) << "and falling";
    }
}

TEST_F(ScreenWinTest, TheBarSweepsLinearlyToTheEndIn065SecondsAndBackForever) {
    // No time is stepped after showing, so the samples start before the bar has left 0 and the
    // first move can be found.
    Show(*win, 0.0);
    std::vector<float> values;  // one a frame
    for (int frame = 0; frame < 120; ++frame) {
        run.Step();
        values.push_back(win->BonusSlider()->Value());
    }
    // Returns values.size() when nothing matches. A later search starting there finds nothing
    // either, so one missing stage carries through to the single assertion on `backAtStart`.
    const auto first = [&values](size_t from, auto predicate) {
        for (size_t i = from; i < values.size(); ++i)
            if (predicate(values[i])) return i;
        return values.size();
    };
    const size_t started = first(0, [](float v) { return v > 0.0f; });
    const size_t atEnd = first(started, [](float v) { return v >= 0.999f; });
    const size_t backAtStart = first(atEnd, [](float v) { return v <= 0.001f; });
    ASSERT_LT(backAtStart, values.size()) << "the bar reaches the end and comes back";
    const double frameSec = Tests::GameRun::FrameSec;
    // The sample at `started` already contains one step away from 0, hence the + 1. With frames of
    // 1/60 s the sweep takes 39 steps: started 10 and atEnd 48 give 48 - 10 + 1 = 39. The way back
    // is counted from the end position itself and needs no correction. The tolerance of one and a
    // half frames allows for ends that fall between two samples.
    EXPECT_NEAR((atEnd - started + 1) * frameSec, 0.65, 1.5 * frameSec);
    EXPECT_NEAR((backAtStart - atEnd) * frameSec, 0.65, 1.5 * frameSec);
    // Linear: the same step every frame on the way.
    const float step = static_cast<float>(frameSec / 0.65);
    // Stops before `atEnd`, because the last step can be cut short where the bar turns.
    for (size_t i = started + 1; i < atEnd; ++i) EXPECT_NEAR(values[i] - values[i - 1], step, step * 0.05f) << "frame " << i;
    EXPECT_TRUE(BarMoves()) << "and keeps going";
}

TEST_F(ScreenWinTest, TheBonusTextShowsTheZoneUnderTheBarTimesTheReward) {
    win->SetBonusPanelInfos({Zone(0.0f, 0.3f, 2), Zone(0.3f, 0.7f, 3), Zone(0.7f, 1.0f, 5)});
    Show(*win, 0.0);
    std::vector<std::string> seen;
    // 80 frames: up to the end of the bar, back to its start and a little way out again.
    for (int frame = 0; frame < 80; ++frame) {
        run.Step();
        // Only changes are recorded, so the list is the order of zones passed: x2, x3, x5, then x3
        // and x2 on the way back. The start of the next sweep lies in the x2 zone again and adds
        // no entry.
        if (seen.empty() || seen.back() != BonusText()) seen.push_back(BonusText());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"+ 240", "+ 360", "+ 600", "+ 360", "+ 240"}));
}

// `paid` and `shown` are separate because they differ when the bar stands in a gap between zones.
struct ZoneCase {
    const char* name;
    std::vector<BonusPanelInfo> zones;
    float bar;
    int64_t paid;
    const char* shown;
};

TEST_F(ScreenWinTest, AWatchedVideoPaysTheZoneUnderTheBarTimesTheRewardThenMovesOnHalfASecondLater) {
    const std::vector<BonusPanelInfo> three = {Zone(0.0f, 0.3f, 2), Zone(0.3f, 0.7f, 3), Zone(0.7f, 1.0f, 5)};
    // With the reward of 120, a bar at 0.5 lies in 0.3 to 0.7 and pays 3 * 120 = 360. At 0.3 two
    // zones meet and the x3 one counts. In the last case 0.5 lies in no zone: the text stays at 1
    // * 120, yet the video pays 2 * 120 = 240.
    const ZoneCase cases[] = {
        {"middle zone", three, 0.5f, 360, "+ 360"},
        {"on a border the later zone wins", three, 0.3f, 360, "+ 360"},
        {"last zone", three, 0.85f, 600, "+ 600"},
        {"start of the bar", three, 0.0f, 240, "+ 240"},
        {"no zone: x2 for the video, x1 shown", {Zone(0.0f, 0.3f, 2), Zone(0.7f, 1.0f, 5)}, 0.5f, 240, "+ 120"},
    };
    Answer(Video::Success);
    for (const ZoneCase& c : cases) {
        // The previous case used up its payment, so without a new Init this one would pay nothing.
        Init(Reward);
        win->SetBonusPanelInfos(c.zones);
        paid.clear();
        nexts = 0;
        Show(*win, 1.0);
        PressDoubleAt(c.bar);
        EXPECT_EQ(paid, std::vector<int64_t>{c.paid}) << c.name;
        EXPECT_EQ(BonusText(), c.shown) << c.name;
        EXPECT_FALSE(win->IsBarMoving()) << c.name;
        // 0.4 s and then 0.6 s in total bracket the half-second wait from both sides.
        run.StepSeconds(0.4);
        EXPECT_EQ(nexts, 0) << c.name << ": the move on waits half a second";
        run.StepSeconds(0.2);
        EXPECT_EQ(nexts, 1) << c.name;
    }
}

TEST_F(ScreenWinTest, AFailedOrSkippedVideoToastsWhyPaysNothingAndSetsTheBarMovingAgain) {
    const std::pair<std::optional<Video>, const char*> cases[] = {
        {std::nullopt, "video_failed"},  // no ads provider at all
        {Video::Failed, "video_failed"},
        {Video::Skipped, "video_skipped"},
    };
    // Shown once for the three cases: after a failure the screen must be usable again, so the next
    // case taps the same running screen.
    Show(*win, EntranceSec);
    for (const auto& [video, toast] : cases) {
        if (video) Answer(*video);
        else RewardedVideo::SetProvider({});
        const size_t toastsBefore = Toasts(toast);
        const long clicks = Clicks();
        Tap(*win, "doubleRewardMoneyButton");
        EXPECT_EQ(Clicks(), clicks + 1) << toast;
        EXPECT_EQ(Toasts(toast), toastsBefore + 1) << toast;
        EXPECT_TRUE(paid.empty()) << toast;
        EXPECT_TRUE(BarMoves()) << toast;
        // Longer than the half second after which a paid video moves on, so a move-on wrongly
        // started by the failure would be counted.
        run.StepSeconds(1.0);
        EXPECT_EQ(nexts, 0) << toast;
    }
    // The player may still take the plain reward.
    Tap(*win, "nextLevelButton");
    EXPECT_EQ(paid, std::vector<int64_t>{Reward});
    EXPECT_EQ(nexts, 1);
}

TEST_F(ScreenWinTest, NextPaysThePlainRewardOnceWhateverIsPressedAfterIt) {
    Answer(Video::Success);
    Show(*win, EntranceSec);
    const long clicks = Clicks();
    Tap(*win, "nextLevelButton");
    EXPECT_EQ(Clicks(), clicks + 1);
    EXPECT_EQ(paid, std::vector<int64_t>{Reward});
    EXPECT_EQ(nexts, 1);
    EXPECT_FALSE(win->IsBarMoving());

    Tap(*win, "nextLevelButton");
    Tap(*win, "doubleRewardMoneyButton");
    // Calling the handlers directly goes past whatever might stop a tap, so the handlers
    // themselves must refuse a second payment.
    win->OnNextLevel();
    win->OnDoubleReward();
    Back();
    run.StepSeconds(1.0);
    EXPECT_EQ(paid, std::vector<int64_t>{Reward});
    EXPECT_EQ(nexts, 1);
    EXPECT_EQ(requests, 0) << "no video is offered once the reward is taken";
}

TEST_F(ScreenWinTest, AfterAWatchedVideoNeitherButtonNorBackPaysAgain) {
    Answer(Video::Success);
    Show(*win, EntranceSec);
    // 0.5 is in the template's x5 zone, so the payment is 5 * 120 = 600.
    PressDoubleAt(0.5f);
    ASSERT_EQ(paid, std::vector<int64_t>{Reward * 5});
    Tap(*win, "nextLevelButton");
    Back();
    win->OnNextLevel();
    win->OnDoubleReward();
    // Covers the half-second wait of the video's own move-on; `nexts` is then 1, so none of the
    // extra presses added another.
    run.StepSeconds(1.0);
    EXPECT_EQ(paid, std::vector<int64_t>{Reward * 5});
    EXPECT_EQ(nexts, 1);
    EXPECT_EQ(requests, 1);
}

TEST_F(ScreenWinTest, WhileAVideoPlaysNextAndBackWaitForItsResult) {
    Answer(Video::Pending);
    Show(*win, EntranceSec);
    PressDoubleAt(0.5f);
    ASSERT_EQ(requests, 1);
    ASSERT_TRUE(win->IsWaitingVideo());
    Tap(*win, "nextLevelButton");
    Back();
    win->OnDoubleReward();
    EXPECT_TRUE(paid.empty());
    EXPECT_EQ(nexts, 0);
    EXPECT_EQ(requests, 1) << "one request at a time";

    // The payment is expected within this call, before any frame is stepped; only the move-on
    // waits.
    pendingSuccess();
    EXPECT_EQ(paid, std::vector<int64_t>{Reward * 5});
    run.StepSeconds(0.6);
    EXPECT_EQ(nexts, 1);
}

TEST_F(ScreenWinTest, AVideoThatEndsAfterTheScreenIsGoneReachesNothing) {
    Answer(Video::Pending);
    Show(*win, EntranceSec);
    PressDoubleAt(0.5f);
    ASSERT_TRUE(pendingSuccess);
    // The fixture still holds the success callback while the screen goes away. `win` must not be
    // used after this, so the checks rely on the fixture's own counters.
    run.World().Destroy(&win->Owner());
    run.Step();
    pendingSuccess();
    run.StepSeconds(1.0);
    EXPECT_TRUE(paid.empty());
    EXPECT_EQ(nexts, 0);
}

TEST_F(ScreenWinTest, ANewInitArmsThePaymentAgain) {
    Show(*win, EntranceSec);
    Tap(*win, "nextLevelButton");
    Init(300);
    Show(*win, EntranceSec);
    Tap(*win, "nextLevelButton");
    // `paid` was not cleared between the rounds, so both amounts appear in order and each round
    // paid once.
    EXPECT_EQ(paid, (std::vector<int64_t>{Reward, 300}));
}

}  // namespace
}  // namespace MenuScreensTests

/*
 * Drives a ScreenTop with simulated taps, back requests and stepped frames, then checks positions,
 * label texts, saved settings and click counts. The fixture creates the screen, brings the
 * settings in and lets that animation run, so each test body starts from a settled screen. A test
 * then taps a button or calls the screen directly, steps the run long enough for the movement, and
 * reads the result from the nodes. The run, the player data and the browser come from the base
 * fixture, so a change made through the screen can be read back there.
 */
#include "game/ui/screens/home/ScreenTop.h"

#include <filesystem>
#include <functional>

#include "engine/ui/IconGlyphs.h"
#include "engine/ui/Label.h"
#include "engine/ui/RichText.h"
#include "game/scenes/ConsentScene.h"
#include "tests/game/ui/screens/MenuScreensFixture.h"

namespace MenuScreensTests {
namespace {

using Common::BaseLogic::UISystem::MenuScreen::ScreenTop;

// In the same order as the open heights in the fan test, which pairs the two lists by index.
const char* const FanButtons[] = {"restoreButton", "vibrationButton", "soundButton", "musicButton"};

class ScreenTopTest : public MenuScreensFixture {
protected:
    // If Create yields null, the body returns before using it, so the first test can report the
    // failure through its assertion. Otherwise the 0.6 seconds let the settings finish arriving
    // before a test taps them.
    ScreenTopTest() : top(Create<ScreenTop>("ScreenTop")) {
        if (!top) return;
        Show(*top, 0.1);
        top->ShowSettings();
        run.StepSeconds(0.6);
    }

    float FanY(const char* node) const { return AnchoredPosition(*top, node).y; }
    // An icon node is named after its button, so "soundButton" leads to "soundButtonIcon". The
    // node is used without a null check and has to exist in the template.
    Engine::Label& Icon(const std::string& button) const {
        return top->Owner().FindDeep(button + "Icon")->RequireComponent<Engine::Label>();
    }
    // Encodes the named glyph as UTF-8, so that it can be compared directly with a label's text.
    static std::string Glyph(const char* name) {
        std::string text;
        Engine::RichText::AppendUtf8(Engine::IconGlyphs::Find(name), text);
        return text;
    }

    ScreenTop* top;
};

TEST_F(ScreenTopTest, TheTemplateBindsEveryPartAndTheCounterShowsTheCoins) {
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(Warnings("Screen ScreenTop"), 0);
    EXPECT_FALSE(top->SettingOn());
    // Adding the difference brings the balance to exactly 1234 whatever the player starts with:
    // from 200 it adds 1034.
    data->AddMoney(1234 - data->Money());
    top->ShowMoneyPanel();
    run.StepSeconds(1.0);
    EXPECT_EQ(top->Owner().FindDeep("moneyText")->RequireComponent<Engine::Label>().Text(), "1.23K");
    EXPECT_EQ(AnchoredPosition(*top, "moneyAnimationObject"), Engine::Vector2(0.0f, 66.0f));
}

TEST_F(ScreenTopTest, TheSettingsFanOpensDownwardsAndClosesAgain) {
    Tap(*top, "settingButton");
    EXPECT_TRUE(top->SettingOn());
    run.StepSeconds(0.45);
    const float open[] = {ScreenTop::RestoreStep.openY, ScreenTop::VibrationStep.openY, ScreenTop::SoundStep.openY, ScreenTop::MusicStep.openY};
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(FanY(FanButtons[i]), open[i]) << FanButtons[i];
    EXPECT_GT(open[0], 0.0f) << "downwards on a canvas whose y grows down";
    Tap(*top, "settingButton");
    EXPECT_FALSE(top->SettingOn());
    run.StepSeconds(0.45);
    for (const char* node : FanButtons) EXPECT_FLOAT_EQ(FanY(node), 0.0f) << node;
    // One click for the opening tap and one for the closing tap.
    EXPECT_EQ(Clicks(), 2);
}

TEST_F(ScreenTopTest, ASecondPressWithinTheOpeningReversesTheFanFromWhereItIs) {
    top->Setting();
    run.StepSeconds(0.1);
    float at[4];
    // Heights in mid-movement, kept as the upper bound for the frame after the reversal.
    for (int i = 0; i < 4; ++i) at[i] = FanY(FanButtons[i]);
    EXPECT_LT(at[3], ScreenTop::MusicStep.openY) << "the last button is still on its way";
    top->Setting();
    // A single frame is enough to tell the cases apart: a fan that snapped shut would be at 0, and
    // one that went on opening would be past its recorded height.
    run.Step();
    for (int i = 0; i < 4; ++i) {
        EXPECT_GT(FanY(FanButtons[i]), 0.0f) << FanButtons[i] << " did not jump home";
        EXPECT_LT(FanY(FanButtons[i]), at[i]) << FanButtons[i] << " turned round";
    }
    run.StepSeconds(0.45);
    for (const char* node : FanButtons) EXPECT_FLOAT_EQ(FanY(node), 0.0f) << node;
}

TEST_F(ScreenTopTest, EachToggleFlipsItsSettingSavesAtOnceAndShowsItsIcon) {
    // One press of one toggle: setup puts the setting in a known state, and the other fields say
    // what the tap must leave behind.
    struct Case {
        const char* button;
        std::function<void()> setup;
        std::function<float()> value;  // vibration as 0 or 1
        float expected;                // after the press
        const char* glyph;
    };
    const auto sound = [this] { return data->SoundValue(); };
    const auto music = [this] { return data->MusicValue(); };
    const auto vibration = [this] { return data->Vibration() ? 1.0f : 0.0f; };
    // Each toggle is pressed once from on and once from off. Both vibration rows expect the same
    // glyph, so there only the icon's alpha tells the two states apart.
    const Case cases[] = {
        {"soundButton", [this] { data->SetSoundValue(0.5f, false); }, sound, 0.0f, "volume_off"},  // 0.5 counts as on
        {"soundButton", [this] { data->SetSoundValue(0.0f, false); }, sound, 1.0f, "volume_up"},
        {"musicButton", [this] { data->SetMusicValue(0.5f, false); }, music, 0.0f, "music_off"},
        {"musicButton", [this] { data->SetMusicValue(0.0f, false); }, music, 1.0f, "music_note"},
        {"vibrationButton", [this] { data->SetVibrationValue(true, false); }, vibration, 0.0f, "vibration"},
        {"vibrationButton", [this] { data->SetVibrationValue(false, false); }, vibration, 1.0f, "vibration"},
    };
    Tap(*top, "settingButton");
    run.StepSeconds(0.5);
    for (const Case& c : cases) {
        c.setup();
        // Both counts are taken after setup, so the differences below come from the tap alone.
        const int writes = data->WriteCount();
        const long clicks = Clicks();
        Tap(*top, c.button);
        EXPECT_EQ(c.value(), c.expected) << c.button;
        EXPECT_EQ(data->WriteCount(), writes + 1) << c.button << " saves at once";
        EXPECT_EQ(Clicks(), clicks + 1) << c.button;
        EXPECT_EQ(Icon(c.button).Text(), Glyph(c.glyph)) << c.button;
        // A value above 0 means a fully opaque icon, and 0 means the dimmed alpha.
        EXPECT_FLOAT_EQ(Icon(c.button).GetColor().a, c.expected > 0.0f ? 1.0f : ScreenTop::OffIconAlpha) << c.button;
    }
}

TEST_F(ScreenTopTest, ThePrivacyButtonOpensThePolicyThatShipsWithTheGame) {
    Tap(*top, "settingButton");
    run.StepSeconds(0.5);
    EXPECT_EQ(Icon("restoreButton").Text(), Glyph("lock"));
    // The node is called restoreButton, but it shows a lock and opens the privacy policy.
    Tap(*top, "restoreButton");
    // The policy has to open as a bundled document, with no web address opened beside it.
    EXPECT_EQ(browser.OpenedDocuments(), std::vector<std::string>{"privacy.html"});
    EXPECT_TRUE(browser.OpenedURLs().empty());
    EXPECT_EQ(top->PrivacyPolicyURL(), Game::Scenes::ConsentScene::PolicyUrl) << "the settings and the consent window open the same policy";
    // Checks the real content folder, so renaming or removing the policy file fails here.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::string(POPBOARD_CONTENT_DIR) + "/" + top->PrivacyPolicyURL()));
    EXPECT_EQ(Clicks(), 2);
}

TEST_F(ScreenTopTest, TheBackButtonRunsTheLatestActionAndTheDeviceBackPressesIt) {
    int first = 0, second = 0;
    top->ShowBackButton([&] { ++first; });
    run.StepSeconds(0.6);
    EXPECT_EQ(AnchoredPosition(*top, "backAnimationObject"), top->Owner().FindDeep("backAnimationObject")
                                                                   ->RequireComponent<ScreenTop::AnimationObject>()
                                                                   .ShowState()
                                                                   .LocalPosition());
    EXPECT_GT(AnchoredPosition(*top, "settingAnimationObject").x, 0.0f) << "the settings went off screen";
    Tap(*top, "backButton");
    // Called while the button is already showing: the new action replaces the old one, so first
    // stays at 1 while second counts the next tap and the device back.
    top->ShowBackButton([&] { ++second; });
    Tap(*top, "backButton");
    Back();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    // Two taps and one device back, which counts as a click because it presses the same button.
    EXPECT_EQ(Clicks(), 3);

    top->HideBackButton();
    run.StepSeconds(0.6);
    Back();
    EXPECT_EQ(second, 2) << "a hidden back button takes no back request";
    // With no action the button can still be tapped and still clicks. The total of 4 also shows
    // that the back request on the hidden button added no click.
    top->ShowBackButton(nullptr);
    run.StepSeconds(0.6);
    Tap(*top, "backButton");
    EXPECT_EQ(Clicks(), 4);
}

}  // namespace
}  // namespace MenuScreensTests

/*
 * Starts the app's real scenes on a simulated run and follows the consent window from its first
 * showing to the stored answer and the home scene. Acceptance lives in the settings, which outlast
 * a restart, and the first scene is chosen anew at every boot. Button presses are invoked
 * directly, while the link test sends finger touches through the layout of the text. The tests at
 * the end check text order, language codes and style choice on plain objects without a scene.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/Settings.h"
#include "game/scenes/ConsentScene.h"
#include "game/scenes/GameScenes.h"
#include "game/services/PolicyManager.h"
#include "game/ui/framework/GUIController.h"
#include "platform/browser/SimulatedBrowserService.h"
#include "tests/support/Finger.h"
#include "tests/support/GameRun.h"

namespace {

using PolicyPopup::PolicyManager;
using PolicyPopup::PolicyView;

// The app's scenes on a game run, started on the consent scene.
class PolicyConsentTest : public ::testing::Test {
protected:
    // Asks for the first scene each time instead of naming one, so the same call leads to the
    // consent scene or past it, depending on the settings.
    void Boot() {
        Game::Scenes::RegisterGameScenes(run.Rt().Scenes());
        run.Rt().Scenes().LoadScene(Game::Scenes::FirstSceneName());
        run.Step(3);
    }
    // Searches the current world at every call, so a test must not expect a view once the scene
    // has changed.
    PolicyView* View() { return run.World().FindObjectOfType<PolicyView>(); }
    const std::string& Scene() { return run.Rt().Scenes().ActiveSceneName(); }

    Tests::GameRun run;
};

TEST_F(PolicyConsentTest, FirstStartShowsTheWindowAndAcceptingStoresItAndOpensTheHomeScene) {
    Boot();
    ASSERT_EQ(Scene(), Game::Scenes::ConsentScene::SceneName);
    PolicyView* view = View();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->IsShowed());
    ASSERT_NE(view->Window(), nullptr);
    EXPECT_TRUE(view->Window()->Owner().ActiveInHierarchy()) << "the portrait layout is shown";
    Engine::Label* body = view->Window()->mainText.Get();
    ASSERT_NE(body, nullptr);
    EXPECT_NE(body->Text().find("<link=" + std::string(Game::Scenes::ConsentScene::PolicyUrl) + ">"), std::string::npos) << body->Text();
    // Nothing may be stored merely because the window was shown; the key appears only after the
    // button.
    EXPECT_FALSE(run.Rt().GetSettings().HasKey(PolicyManager::PREFS_KEY));

    run.Step(60);
    EXPECT_EQ(Scene(), Game::Scenes::ConsentScene::SceneName) << "the window waits for the player";
    ASSERT_NE(view->Window()->okButton.Get(), nullptr);
    view->Window()->okButton->OnClick.Invoke();
    view->Window()->okButton->OnClick.Invoke();  // a second tap before the switch changes nothing
    run.Step(2);
    EXPECT_EQ(Scene(), "game_universal");
    EXPECT_EQ(run.Rt().GetSettings().GetInt(PolicyManager::PREFS_KEY), 1);
}

// The policy link in the consent text is tapped like any text: a finger on the linked words
// opens the policy that ships with the game; a finger on the other words opens nothing.
TEST_F(PolicyConsentTest, TappingThePolicyLinkOpensThePolicy) {
    Platform::SimulatedBrowserService browser;
    // Installed before the boot, so the simulated browser is in place for the whole life of the
    // scene.
    Platform::IBrowserService::Install(&browser);
    Boot();
    run.StepSeconds(1.0);  // the window has faded in
    Engine::Label* body = View()->Window()->mainText.Get();
    ASSERT_NE(body, nullptr);
    const auto& links = body->Layout().LinkRects();
    ASSERT_FALSE(links.empty()) << body->Text();
    const Engine::Rect local = links.front().rect;
    // Link rectangles are relative to the label, while fingers touch canvas positions, so the
    // middle of the link is converted first.
    const Engine::Vector2 onLink = body->GetRectTransform().LocalToCanvas({local.x + local.width / 2, local.y + local.height / 2});
    const Engine::Rect area = body->GetRectTransform().CanvasRect();
    const Engine::Vector2 onText{area.x + 4.0f, area.y + 4.0f};  // the first word: not the link
    // Makes sure that the chosen point really is plain text; otherwise the tap on it would prove
    // nothing.
    ASSERT_TRUE(body->LinkAt(onText).empty());

    Tests::Finger finger(run);
    for (const Engine::Vector2 point : {onText, onLink}) {
        finger.Down(point);
        // A frame runs between down and up, so that the press and the release are handled
        // separately.
        run.Step();
        finger.Up(point);
        run.Step();
    }
    // Exactly one entry is expected after two taps, so the tap on the plain words opened nothing.
    EXPECT_EQ(browser.OpenedDocuments(), std::vector<std::string>{Game::Scenes::ConsentScene::PolicyUrl});
    EXPECT_TRUE(browser.OpenedURLs().empty());
    EXPECT_EQ(Scene(), Game::Scenes::ConsentScene::SceneName) << "reading the policy does not accept it";
    // The browser is a local of this test, so its pointer is withdrawn before it goes.
    Platform::IBrowserService::Install(nullptr);
}

TEST_F(PolicyConsentTest, ALaterStartSkipsTheConsentScene) {
    Boot();
    View()->Window()->okButton->OnClick.Invoke();
    run.Step(2);
    // The settings survive this restart, and the stored acceptance makes the next boot begin with
    // the home scene.
    run.Restart();
    Boot();
    EXPECT_EQ(Scene(), "game_universal");
}

TEST_F(PolicyConsentTest, TheWindowFadesInOverItsTransitionTime) {
    Boot();
    Engine::CanvasGroup* group = View()->Owner().GetComponent<Engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    // Boot has run only three frames, so the fade is still on its way here.
    const float early = group->Alpha();
    EXPECT_LT(early, 1.0f);
    run.StepSeconds(View()->transitionsDuration + 0.1);
    EXPECT_GT(group->Alpha(), early);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
}

// Korean and Japanese put the link before the message, Korean with a space between them and
// Japanese without; the other three put it after the message.
TEST(PolicyViewText, TheLinkStandsWhereEachLanguagePutsIt) {
    const std::string link = "<link=u><#0099ff>P</color></link>";
    const std::pair<const char*, std::string> cases[] = {
        {"EN", "M " + link}, {"RU", "M " + link}, {"DE", "M " + link}, {"KO", link + " M"}, {"JP", link + "M"}};
    for (const auto& [code, expected] : cases) EXPECT_EQ(PolicyView::BodyText(code, "u", "M", "P"), expected) << code;
}

// A view made without a scene is enough here, as its codes do not depend on what is shown.
TEST(PolicyViewText, SystemLanguagesWithoutACodeFallBackToEnglish) {
    PolicyView view;
    EXPECT_EQ(view.CodeOf(QTools::SystemLanguage::Korean), "KO");
    EXPECT_EQ(view.CodeOf(QTools::SystemLanguage::Japanese), "JP");
    EXPECT_EQ(view.CodeOf(QTools::SystemLanguage::French), "EN");
    EXPECT_EQ(view.CodeOf(QTools::SystemLanguage::Unknown), "EN");
}

TEST(PolicyManagerStyle, PicksTheFirstStyleOfItsThemeElseTheFirstStyle) {
    PolicyManager manager;
    manager.styles = {PolicyPopup::PolicyViewStyle::Light(), PolicyPopup::PolicyViewStyle::Dark()};
    manager.typeStyle = PolicyPopup::PolicyTypeStyleEnum::Dark;
    EXPECT_EQ(manager.ChooseStyle().typeStyle, PolicyPopup::PolicyTypeStyleEnum::Dark);
    // The wanted theme is still Dark, but only a light style is left, so the first in the list is
    // taken.
    manager.styles = {PolicyPopup::PolicyViewStyle::Light()};
    EXPECT_EQ(manager.ChooseStyle().typeStyle, PolicyPopup::PolicyTypeStyleEnum::Light);
}

}  // namespace

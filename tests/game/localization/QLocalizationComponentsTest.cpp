/*
 * Drives the localization manager, the label component and the screen tool against a small
 * two-language dictionary written into the scratch content folder. Tests place objects in the
 * fixture's world, give them codes and labels, trigger localization through Init, Localize or
 * RunStarts, and then read what a FakeLabel received. The specials table is static and the manager
 * is reached through a static Instance(), so isolation between tests depends on TearDown clearing
 * the table and ending the runtime.
 */
#include "engine/core/GameObject.h"
#include "game/localization/GUILocalizationTool.h"
#include "game/localization/QLocalizationManager.h"
#include "game/localization/QLocalizeMe.h"
#include "tests/game/localization/FakeLabel.h"
#include "tests/game/localization/LocalizationFixture.h"

namespace {

using QTools::QLocalizationManager;
using QTools::QLocalizeMe;
using Tests::FakeLabel;

class QLocalizationComponentsTest : public Tests::LocalizationFixture {
protected:
    void SetUp() override {
        LocalizationFixture::SetUp();
        WriteResource("Localization", R"(<L>
          <greeting EN="Hello" RU="Привет"/>
          <name EN="Bob" RU="Боб"/>
          <title EN="Title" RU="Заголовок"/>
        </L>)");
    }
    void TearDown() override {
        // Specials belong to no object, so ending the runtime would not remove them; a "$version"
        // left here would still resolve in the next test.
        QLocalizeMe::Substitute::SpecialResults().clear();
        LocalizationFixture::TearDown();
    }
    Engine::GameObject& Object(const char* name) { return *Rt().GetWorld().CreateObject(name); }
};

TEST_F(QLocalizationComponentsTest, InstanceIsCreatedOnceAndBuiltAtOnce) {
    // The language has to be set before the first Instance() call, because that call already
    // builds the dictionary. With the fixture's English default the text below would be "Hello".
    SetSystemLanguage(QTools::SystemLanguage::Russian);
    EXPECT_FALSE(QLocalizationManager::IsAwake());
    QLocalizationManager& manager = QLocalizationManager::Instance();
    EXPECT_TRUE(manager.IsInited());
    EXPECT_EQ(manager.Owner().Name(), "Auto_QLocalizationManager");
    EXPECT_TRUE(manager.Owner().IsPersistent());
    EXPECT_EQ(manager.Language(), "RU");
    EXPECT_EQ(&QLocalizationManager::Instance(), &manager);
    EXPECT_EQ(manager.GetLocalText("greeting"), "Привет");
    EXPECT_EQ(Rt().GetWorld().FindObjectsOfType<QLocalizationManager>(true).size(), 1u);
}

TEST_F(QLocalizationComponentsTest, InstancePrefersAManagerPlacedInTheScene) {
    // Added before anyone asks for the instance, so Instance() has to find this one instead of
    // creating its own object.
    auto& placed = Object("Placed").AddComponent<QLocalizationManager>();
    EXPECT_EQ(&QLocalizationManager::Instance(), &placed);
}

TEST_F(QLocalizationComponentsTest, DestroyedManagerIsForgottenAndReplaced) {
    QLocalizationManager* first = &QLocalizationManager::Instance();
    // After this call `first` dangles and is not used again. The test checks IsAwake and a lookup
    // instead of comparing addresses, since a new manager could land at the same address.
    Rt().GetWorld().DestroyImmediate(&first->Owner());
    EXPECT_FALSE(QLocalizationManager::IsAwake());
    QLocalizationManager& second = QLocalizationManager::Instance();
    EXPECT_TRUE(QLocalizationManager::IsAwake());
    EXPECT_EQ(second.GetLocalText("greeting"), "Hello");
}

TEST_F(QLocalizationComponentsTest, LocalizeMePrefersTheRichLabel) {
    struct Case {
        bool plain, rich;
    };
    // With both labels present only the rich one is written and the plain one stays "". The last
    // case has no label at all, and Init just has to get through it.
    for (Case c : {Case{true, false}, Case{false, true}, Case{true, true}, Case{false, false}}) {
        Engine::GameObject& object = Object("label");
        FakeLabel* plain = c.plain ? &object.AddComponent<FakeLabel>(false) : nullptr;
        // The rich label is added after the plain one, so taking the first label found would fail
        // the case with both.
        FakeLabel* rich = c.rich ? &object.AddComponent<FakeLabel>(true) : nullptr;
        auto& localize = object.AddComponent<QLocalizeMe>();
        localize.code = "title";
        localize.Init();
        if (rich) EXPECT_EQ(rich->text, "Title");
        if (plain) EXPECT_EQ(plain->text, rich ? "" : "Title");
    }
}

TEST_F(QLocalizationComponentsTest, LocalizeMeRunsWhenItStarts) {
    Engine::GameObject& object = Object("label");
    auto& label = object.AddComponent<FakeLabel>();
    object.AddComponent<QLocalizeMe>().code = "greeting";
    // Init is not called by hand here: the start pass has to trigger it. The code is assigned
    // after AddComponent, so localizing during the add would come too early.
    Rt().GetWorld().RunStarts();
    EXPECT_EQ(label.text, "Hello");
}

TEST_F(QLocalizationComponentsTest, LocalizeMeUsesItsOwnTextSource) {
    // "greeting" exists in both resources with different texts, "Welcome" here and "Hello" in the
    // shared dictionary, so the label shows which source answered.
    WriteResource("Policy", "<P><greeting EN='Welcome'/></P>");
    auto& source = Object("policy").AddComponent<QTools::QTextSource>();
    source.resource = "Policy";
    source.runtimeLanguageDefinition = false;
    Engine::GameObject& object = Object("label");
    auto& label = object.AddComponent<FakeLabel>();
    auto& localize = object.AddComponent<QLocalizeMe>();
    localize.textSource = &source;
    localize.code = "greeting";
    localize.Init();
    EXPECT_EQ(label.text, "Welcome");
    // A component with its own source must not create the manager as a side effect.
    EXPECT_FALSE(QLocalizationManager::IsAwake());
}

TEST_F(QLocalizationComponentsTest, TemplateSubstitutesEntriesAndSpecials) {
    QLocalizeMe::Substitute::RegisterSpecial("$version", [] { return std::string("1.2.3"); });
    Engine::GameObject& object = Object("label");
    auto& label = object.AddComponent<FakeLabel>();
    auto& localize = object.AddComponent<QLocalizeMe>();
    localize.code = "greeting, %n% and %n%! title v%v";
    // Both "%n%" become "Bob" from the entry "name", and "%v" becomes "1.2.3" from the special.
    // The words "greeting" and "title" in the template stay as they are although entries of those
    // names exist, and the blank placeholder changes nothing.
    localize.substitutes = {{"%n%", "name"}, {"%v", "$version"}, {"  ", "title"}};
    localize.Init();
    EXPECT_EQ(label.text, "greeting, Bob and Bob! title v1.2.3");
}

TEST_F(QLocalizationComponentsTest, RegisterSpecialReplacesAndRemoves) {
    using Substitute = QLocalizeMe::Substitute;
    Substitute::RegisterSpecial("$x", [] { return std::string("one"); });
    // A second registration under the same name replaces the first, so "a{x}b" gives "atwob".
    Substitute::RegisterSpecial("$x", [] { return std::string("two"); });
    Substitute substitute("{x}", "$x");
    EXPECT_EQ(substitute.Apply(nullptr, "a{x}b"), "atwob");
    // A null function removes the name from the table instead of storing a callable that cannot be
    // called.
    Substitute::RegisterSpecial("$x", nullptr);
    EXPECT_EQ(Substitute::SpecialResults().count("$x"), 0u);
    // Without the special, "$x" is looked up as an entry: missing, so the empty text.
    EXPECT_EQ(substitute.Apply(nullptr, "a{x}b"), "ab");
}

TEST_F(QLocalizationComponentsTest, GuiToolLocalizesPlainThenRichAndSkipsDestroyedLabels) {
    Engine::GameObject& screen = Object("screen");
    auto& plain = screen.CreateUiChild("plain")->AddComponent<FakeLabel>(false);
    auto& rich = screen.CreateUiChild("rich")->AddComponent<FakeLabel>(true);
    Engine::GameObject* gone = screen.CreateUiChild("gone");
    auto& goneLabel = gone->AddComponent<FakeLabel>(false);
    auto& tool = screen.AddComponent<QTools::GUILocalizationTool>();
    tool.localizedTexts = {{"greeting", plain}, {"name", goneLabel}};
    tool.localizedTextMPs = {{"title", rich}};
    // Destroyed after the tool has taken its label, so the tool holds a target that no longer
    // exists when Localize runs. `goneLabel` dangles from here on and must not be read.
    Rt().GetWorld().DestroyImmediate(gone);
    tool.Localize();
    EXPECT_EQ(plain.text, "Hello");
    EXPECT_EQ(rich.text, "Title");
}

}  // namespace

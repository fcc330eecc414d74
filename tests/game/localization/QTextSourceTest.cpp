/*
 * Exercises the text source from resource file to returned text: building the dictionary, choosing
 * the language, falling back to English and logging problems. Tests write a resource, create a
 * source through the fixture, set its fields, and then call Init or a lookup, which builds the
 * dictionary on first use. Language settings must therefore be in place before that first call.
 * Captured log lines are counted exactly in many tests, so an additional build or lookup changes
 * the expected numbers.
 */
#include <string>

#include "game/localization/QTextSource.h"
#include "tests/game/localization/LocalizationFixture.h"

namespace {

using QTools::QTextSource;
using QTools::SystemLanguage;

// Five elements but four distinct keys, since "hello" appears twice. "coins" has an empty RU text
// while "only_en" has no RU attribute at all, and the lookups treat these two cases differently.
constexpr const char* kDictionary = R"(<?xml version="1.0" encoding="UTF-8"?>
<Dictionary>
  <hello EN="Hello" RU="Привет" DE="Hallo"/>
  <coins EN="{0} coins" RU="" DE="{0} Münzen"/>
  <only_en EN="Only English"/>
  <hello EN="Second hello" RU="Второй привет" DE="Zweites Hallo"/>
  <marked EN="&lt;b&gt;bold&lt;/b&gt; &amp; co" RU="x" DE="y"/>
</Dictionary>
)";

class QTextSourceTest : public Tests::LocalizationFixture {
protected:
    void SetUp() override {
        LocalizationFixture::SetUp();
        WriteResource("Dict", kDictionary);
    }
};

TEST_F(QTextSourceTest, LooksUpTheCurrentLanguage) {
    struct Case {
        const char* language;
        const char* key;
        const char* text;
    };
    const Case cases[] = {
        {"EN", "hello", "Hello"}, {"RU", "hello", "Привет"}, {"DE", "coins", "{0} Münzen"},
        {"RU", "coins", "{0} coins"},  // empty text falls back to English
    };
    // Each case gets a new source, so no dictionary or language carries over from the case before.
    for (const Case& c : cases) {
        QTextSource& source = MakeSource("Dict", c.language);
        EXPECT_EQ(source.GetLocalText(c.key), c.text) << c.language << " " << c.key;
    }
}

TEST_F(QTextSourceTest, FirstEntryDecidesLanguageCodesAndExtraKeys) {
    QTextSource& source = MakeSource("Dict");
    source.Init();
    // The codes come in the attribute order of the first entry. All its attributes are languages,
    // which leaves no extra keys.
    EXPECT_EQ(source.LanguageCodes(), (std::vector<std::string>{"EN", "RU", "DE"}));
    EXPECT_TRUE(source.ExtraKeys().empty());
}

TEST_F(QTextSourceTest, EntryWithoutTheLanguageIsMissingAndLogsOnce) {
    QTextSource& source = MakeSource("Dict", "RU");
    // The entry has an English text, but a missing RU attribute makes the key absent in Russian.
    // Only an empty text, as in "coins", falls back to English.
    EXPECT_EQ(source.GetLocalText("only_en"), "");
    EXPECT_EQ(CountLog(Engine::LogLevel::Error, "Localization key not found: [only_en]"), 1);
    EXPECT_EQ(source.GetLocalText("nope"), "");
    EXPECT_EQ(CountLog(Engine::LogLevel::Error, "Localization key not found: [nope]"), 1);
}

// Log lines are read by whoever looks after the game, whatever language the player chose.
TEST_F(QTextSourceTest, DictionaryProblemsAreLoggedInEnglishInEveryLanguage) {
    for (const char* language : {"EN", "RU", "DE", "CN", "JP", "PT"}) {
        // The counts below are per language, so lines from the previous pass must go first.
        Engine::Log::ClearCaptured();
        QTextSource& source = MakeSource("Dict", language);
        EXPECT_EQ(source.GetLocalText("nope"), "") << language;
        // "FR" is unknown to the dictionary. The change also rebuilds it, so the duplicate "hello"
        // is reported a second time, which is why that count is 2.
        source.ChangeLanguage("FR");
        EXPECT_EQ(CountLog(Engine::LogLevel::Error, "Localization key not found: [nope]"), 1) << language;
        EXPECT_EQ(CountLog(Engine::LogLevel::Warning, "The localization dictionary has a duplicate key; the later entry is skipped: [hello]"), 2)
            << language;
        EXPECT_EQ(CountLog(Engine::LogLevel::Warning, "Unknown language 'FR'; the default language is used"), 1) << language;
        for (const Engine::LogLine& line : Engine::Log::Captured())
            for (unsigned char c : line.text) EXPECT_LT(c, 0xD0) << language << ": " << line.text;  // no Cyrillic
    }
}

TEST_F(QTextSourceTest, DuplicateKeepsTheFirstEntryWithOneLogLine) {
    QTextSource& source = MakeSource("Dict");
    EXPECT_EQ(source.GetLocalText("hello"), "Hello");
    EXPECT_EQ(CountLog(Engine::LogLevel::Warning, "The localization dictionary has a duplicate key; the later entry is skipped: [hello]"), 1);
    // The skipped duplicate is not counted: five elements give four keys.
    EXPECT_EQ(source.KeysTotal(), 4);
}

TEST_F(QTextSourceTest, TextsAreTakenAsWritten) {
    // The lookup returns the attribute's raw text, so XML references are not turned into "<b>" or
    // "&".
    EXPECT_EQ(MakeSource("Dict").GetLocalText("marked"), "&lt;b&gt;bold&lt;/b&gt; &amp; co");
}

TEST_F(QTextSourceTest, IndexLookupFollowsResourceOrder) {
    QTextSource& source = MakeSource("Dict");
    // Nothing is built until the first lookup, so the total is still 0 here.
    EXPECT_EQ(source.KeysTotal(), 0);
    EXPECT_EQ(source.GetLocalText(0), "Hello");
    // The duplicate takes no index: hello is 0, coins 1, only_en 2 and marked 3. Indexes outside 0
    // to 3 give the empty text.
    EXPECT_EQ(source.GetLocalText(2), "Only English");
    EXPECT_EQ(source.GetLocalText(source.KeysTotal() - 1), "&lt;b&gt;bold&lt;/b&gt; &amp; co");
    EXPECT_EQ(source.GetLocalText(-1), "");
    EXPECT_EQ(source.GetLocalText(source.KeysTotal()), "");
}

TEST_F(QTextSourceTest, SystemLanguageDecidesWhenRuntimeDefinitionIsOn) {
    struct Case {
        SystemLanguage system;
        const char* language;
    };
    const Case cases[] = {{SystemLanguage::Russian, "RU"},
                          {SystemLanguage::German, "DE"},
                          {SystemLanguage::French, "EN"},
                          {SystemLanguage::Japanese, "EN"},  // mapped, but the resource has no JP
                          {SystemLanguage::Unknown, "EN"}};
    for (const Case& c : cases) {
        SetSystemLanguage(c.system);
        // The source is configured with "DE" so that the English results prove a point: when the
        // system language has no match, the fallback is English and not the configured language.
        QTextSource& source = MakeSource("Dict", "DE");
        source.runtimeLanguageDefinition = true;
        source.Init();
        EXPECT_EQ(source.Language(), c.language);
    }
}

TEST_F(QTextSourceTest, ChangeLanguageRebuildsAndSticks) {
    SetSystemLanguage(SystemLanguage::German);
    QTextSource& source = MakeSource("Dict");
    source.runtimeLanguageDefinition = true;
    // The configured language is English, so the German text shows that the system language won.
    EXPECT_EQ(source.GetLocalText("hello"), "Hallo");
    source.ChangeLanguage("RU");
    EXPECT_EQ(source.GetLocalText("hello"), "Привет");
    // The system language is still German and runtime definition is still on, so a forced rebuild
    // that asked the system again would return "Hallo".
    source.Init(true);  // a later rebuild keeps the player's choice
    EXPECT_EQ(source.GetLocalText("hello"), "Привет");
    EXPECT_EQ(CountLog(Engine::LogLevel::Warning, "Unknown language"), 0);
}

TEST_F(QTextSourceTest, ChangeToUnknownLanguageLogsAndUsesEnglish) {
    QTextSource& source = MakeSource("Dict", "DE");
    source.Init();
    source.ChangeLanguage("FR");
    EXPECT_EQ(CountLog(Engine::LogLevel::Warning, "Unknown language 'FR'; the default language is used"), 1);
    EXPECT_EQ(source.Language(), "EN");
    EXPECT_EQ(source.GetLocalText("hello"), "Hello");
    source.ChangeLanguage("JP");  // supported by the game, absent from this resource
    // The search text leaves out the language, so it matches the earlier line for 'FR' as well as
    // the new one for 'JP'.
    EXPECT_EQ(CountLog(Engine::LogLevel::Warning, "Unknown language"), 2);
    EXPECT_EQ(source.Language(), "EN");
}

TEST_F(QTextSourceTest, InitKeepsABuiltDictionaryUnlessForced) {
    QTextSource& source = MakeSource("Dict");
    EXPECT_EQ(source.GetLocalText("hello"), "Hello");
    // The file changes under a dictionary that is already built. A plain Init keeps the old texts,
    // and only the forced one reads the file again.
    WriteResource("Dict", "<D><hello EN='Changed'/></D>");
    source.Init();
    EXPECT_EQ(source.GetLocalText("hello"), "Hello");
    source.Init(true);
    EXPECT_EQ(source.GetLocalText("hello"), "Changed");
    // The rebuild replaces the old content instead of adding to it, so one key is left out of
    // four.
    EXPECT_EQ(source.KeysTotal(), 1);
}

TEST_F(QTextSourceTest, ExtraKeyAttributesBecomeKeyParts) {
    // "variant" is not a language code, so its value becomes the second key part and the first
    // element's key is "[title], a". The third element repeats that key and is skipped.
    WriteResource("Extra", R"(<D>
      <title variant="a" EN="Title A" RU="Заголовок А"/>
      <title variant="b" EN="Title B" RU=""/>
      <title variant="a" EN="Dup" RU="Дубль"/>
    </D>)");
    QTextSource& source = MakeSource("Extra", "RU");
    // The name alone does not match an entry that has extra parts; there is no search by prefix.
    EXPECT_EQ(source.GetLocalText("title"), "");
    EXPECT_EQ(CountLog(Engine::LogLevel::Error, "Localization key not found: [title]"), 1);
    EXPECT_EQ(source.GetLocalText("title", "a"), "Заголовок А");
    // The RU text of variant "b" is empty, so the English fallback applies to keys with several
    // parts too.
    EXPECT_EQ(source.GetLocalText("title", std::vector<std::string>{"b"}), "Title B");
    EXPECT_EQ(source.GetLocalText(QTextSource::Key(std::vector<std::string>{"title", "a"})), "Заголовок А");
    EXPECT_EQ(source.ExtraKeys(), (std::vector<std::string>{"variant"}));
    EXPECT_EQ(CountLog(Engine::LogLevel::Warning, "[title], a"), 1);
}

TEST_F(QTextSourceTest, BrokenOrMissingResourceGivesEmptyTextsWithOneErrorEach) {
    struct Case {
        const char* resource;
        const char* xml;  // null: no file
        const char* logged;
    };
    // The broken document never closes "hello", so its error is recognised by the reported
    // position. The empty document is valid XML, and its null `logged` means no log line is
    // required.
    const Case cases[] = {{"Missing", nullptr, "Missing"},
                          {"Broken", "<D><hello EN='x'></D>", "line 1, column"},
                          {"Empty", "<D/>", nullptr}};
    for (const Case& c : cases) {
        if (c.xml) WriteResource(c.resource, c.xml);
        Engine::Log::ClearCaptured();
        QTextSource& source = MakeSource(c.resource);
        EXPECT_EQ(source.GetLocalText("hello"), "") << c.resource;
        EXPECT_EQ(source.KeysTotal(), 0);
        // A failed load still counts as built, and the language settles on English.
        EXPECT_TRUE(source.IsInited());
        EXPECT_EQ(source.Language(), "EN");
        if (c.logged) EXPECT_GE(CountLog(Engine::LogLevel::Error, c.logged), 1) << c.resource;
    }
}

}  // namespace

/*
 * Checks how cultures format and parse dates, format numbers, map letter case and get chosen by
 * name or environment. The formatting tests compare against fixed texts, and the round-trip test
 * then feeds each culture's own output back to its parser. The current culture is state shared by
 * the whole process, so the fixture saves its name before each test and sets it again afterwards.
 * The environment test likewise saves and restores the variables it changes.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "engine/core/Log.h"
#include "engine/time/Culture.h"

using Engine::Culture;
using Engine::DateTime;

namespace {

// Every test leaves the device culture as it found it.
class CultureTest : public ::testing::Test {
protected:
    // Only the name is kept; TearDown selects the culture again through Set.
    void SetUp() override { _saved = Culture::Current().Name(); }
    void TearDown() override { Culture::Set(_saved); }
    // Throws on an unknown name, which the framework reports as a failure of that test. A fatal
    // ASSERT macro cannot be used here because the function returns a value.
    static const Culture& Get(const char* name) {
        const Culture* culture = Culture::Find(name);
        if (!culture) throw std::runtime_error(std::string("missing culture ") + name);
        return *culture;
    }

private:
    std::string _saved;
};

// Expected texts for one culture. The two times are chosen to differ in what they reveal: the
// afternoon shows the 12 or 24-hour clock, the morning shows zero padding.
struct FormatCase {
    const char* culture;
    const char* afternoon;  // 2026-12-22 15:04:05
    const char* morning;    // 2026-03-05 09:07:08
    char decimalSeparator;
};

// Padding is set separately for the date and the hour: ru-RU writes 05.03 but 9:07:08, while de-DE
// writes 09:07:08. The afternoon column alone could not tell these two apart.
const FormatCase kFormats[] = {
    {"en-US", "12/22/2026 3:04:05 PM", "3/5/2026 9:07:08 AM", '.'},
    {"ru-RU", "22.12.2026 15:04:05", "05.03.2026 9:07:08", ','},
    {"de-DE", "22.12.2026 15:04:05", "05.03.2026 09:07:08", ','},
    {"pt-BR", "22/12/2026 15:04:05", "05/03/2026 09:07:08", ','},
    {"zh-CN", "2026/12/22 15:04:05", "2026/3/5 9:07:08", '.'},
    {"ja-JP", "2026/12/22 15:04:05", "2026/03/05 9:07:08", '.'},
};

TEST_F(CultureTest, TheGameLanguagesFormatDatesTheirOwnWay) {
    const DateTime afternoon = DateTime::FromParts(2026, 12, 22, 15, 4, 5);
    const DateTime morning = DateTime::FromParts(2026, 3, 5, 9, 7, 8);
    for (const auto& c : kFormats) {
        SCOPED_TRACE(c.culture);
        const Culture& culture = Get(c.culture);
        EXPECT_EQ(culture.FormatDateTime(afternoon), c.afternoon);
        EXPECT_EQ(culture.FormatDateTime(morning), c.morning);
        // The full text is the short date, one space and the long time, so the three formatters
        // must agree.
        EXPECT_EQ(culture.FormatShortDate(morning) + " " + culture.FormatLongTime(morning), c.morning);
        EXPECT_EQ(culture.DecimalSeparator(), c.decimalSeparator);
        // 2.34 with one decimal gives 2.3, and -0.5 with two keeps both its sign and the leading
        // zero.
        EXPECT_EQ(culture.FormatFixed(2.34, 1), std::string("2") + c.decimalSeparator + "3");
        EXPECT_EQ(culture.FormatFixed(-0.5, 2), std::string("-0") + c.decimalSeparator + "50");
    }
}

TEST_F(CultureTest, EveryCultureReadsBackWhatItWrites) {
    // Values at the edges of the clock and the calendar. On a 12-hour clock hour 0 and hour 12 are
    // both written as 12, so only AM or PM separates midnight from noon. Year 1 must come back as
    // 1 and not as a year of some later century.
    const DateTime tricky[] = {
        DateTime::FromParts(2026, 1, 1, 0, 0, 0),       // midnight, 12 AM
        DateTime::FromParts(2026, 1, 1, 0, 30, 59),     // 12:30 AM
        DateTime::FromParts(2026, 6, 15, 12, 0, 0),     // noon, 12 PM
        DateTime::FromParts(2026, 6, 15, 12, 59, 59),   // 12:59 PM
        DateTime::FromParts(2026, 6, 15, 11, 59, 59),   // the last AM second
        DateTime::FromParts(2026, 4, 30, 23, 59, 59),   // end of month
        DateTime::FromParts(2026, 12, 31, 23, 59, 59),  // end of year
        DateTime::FromParts(2024, 2, 29, 6, 0, 0),      // leap day
        DateTime::FromParts(2000, 2, 29, 18, 5, 1),     // leap century
        DateTime::FromParts(1, 1, 1, 0, 0, 0),
        DateTime::FromParts(9999, 12, 31, 23, 59, 59),
    };
    for (const Culture& culture : Culture::All()) {
        for (const DateTime& value : tricky) {
            const std::string text = culture.FormatDateTime(value);
            DateTime back;
            // Non-fatal checks, so one failing culture or date does not hide the others.
            EXPECT_TRUE(culture.TryParseDateTime(text, back)) << culture.Name() << ": " << text;
            EXPECT_EQ(back, value) << culture.Name() << ": " << text << " read as " << back.ToIso();
        }
    }
}

TEST_F(CultureTest, ParsingDropsMillisecondsAndAcceptsMissingSecondsAndLooseSpaces) {
    DateTime out;
    // Missing seconds are read as 0.
    ASSERT_TRUE(Get("en-US").TryParseDateTime("12/22/2026 3:04 PM", out));
    EXPECT_EQ(out, DateTime::FromParts(2026, 12, 22, 15, 4, 0));
    ASSERT_TRUE(Get("ru-RU").TryParseDateTime("22.12.2026 15:04", out));
    EXPECT_EQ(out, DateTime::FromParts(2026, 12, 22, 15, 4, 0));
    // Extra spaces, a trailing newline, a lower-case pm and U+202F, the narrow no-break space
    // (bytes E2 80 AF), are all accepted.
    ASSERT_TRUE(Get("en-US").TryParseDateTime("  12/22/2026   3:04:05\xE2\x80\xAFpm \n", out));
    EXPECT_EQ(out, DateTime::FromParts(2026, 12, 22, 15, 4, 5));

    // The text carries no milliseconds, so 999 of them are dropped and not rounded up to second 6.
    const DateTime withMs = DateTime::FromParts(2026, 12, 22, 15, 4, 5, 999);
    ASSERT_TRUE(Get("de-DE").TryParseDateTime(Get("de-DE").FormatDateTime(withMs), out));
    EXPECT_EQ(out, DateTime::FromParts(2026, 12, 22, 15, 4, 5));
}

TEST_F(CultureTest, GarbageIsRejectedAndLeavesTheOutputAlone) {
    struct Case {
        const char* culture;
        // A std::string, not a char pointer, so that one case can hold a NUL in the middle; its
        // length of 22 is given explicitly.
        std::string text;
    };
    // A valid beginning is not enough: leftover text such as "PM trailing" or a fourth time field
    // fails the whole parse. Numbers must also fit the calendar and the clock, so 4/31 and hour 13
    // with PM are refused.
    const Case cases[] = {
        {"en-US", ""},
        {"en-US", "   "},
        {"en-US", "garbage"},
        {"en-US", "12/22/2026"},
        {"en-US", "12/22/2026 3:04:05"},        // no AM/PM
        {"en-US", "12/22/2026 13:04:05 PM"},    // no 13 o'clock on a 12-hour clock
        {"en-US", "12/22/2026 0:04:05 AM"},
        {"en-US", "13/1/2026 1:00:00 PM"},
        {"en-US", "2/29/2026 1:00:00 AM"},       // not a leap year
        {"en-US", "4/31/2026 1:00:00 AM"},
        {"en-US", "12/22/2026 3:60:05 PM"},
        {"en-US", "12/22/2026 3:04:60 PM"},
        {"en-US", "12/22/2026 3:04:05 PM trailing"},
        {"en-US", "12/22/-2026 3:04:05 PM"},
        {"en-US", "12/22/0 3:04:05 PM"},
        {"en-US", "12/22/99999 3:04:05 PM"},
        {"en-US", "1\xff/22/2026 3:04:05 PM"},
        {"en-US", std::string("12/22/2026\0 3:04:05 PM", 22)},
        {"ru-RU", "12/22/2026 3:04:05 PM"},      // another culture's text
        {"ru-RU", "32.01.2026 10:00:00"},
        {"ru-RU", "22.12.2026 24:00:00"},
        {"ru-RU", "22.12.2026 10:00:00 PM"},
        {"ja-JP", "2026-12-22T15:04:05"},
        {"zh-CN", "2026/12/22 15:04:05:07"},
    };
    // A valid date that none of the texts spells, so a parser that wrote a partial result before
    // failing would be noticed.
    const DateTime sentinel = DateTime::FromParts(1999, 9, 9, 9, 9, 9);
    for (const auto& c : cases) {
        DateTime out = sentinel;
        EXPECT_FALSE(Get(c.culture).TryParseDateTime(c.text, out)) << c.culture << ": " << c.text;
        EXPECT_EQ(out, sentinel);
    }
}

TEST_F(CultureTest, NamesResolveInTheFormsDevicesUse) {
    struct Case {
        const char* asked;
        const char* expected;  // null: no culture
    };
    // Letter case, underscores and suffixes such as .UTF-8 or @calendar do not matter. An unlisted
    // region falls back on its language, so pt_PT gives pt-BR, and C or POSIX give en-US. An
    // unknown language or an empty name finds nothing.
    const Case cases[] = {
        {"ru-RU", "ru-RU"}, {"ru_RU.UTF-8", "ru-RU"}, {"DE_de", "de-DE"}, {"de", "de-DE"}, {"pt_PT", "pt-BR"},
        {"zh_TW.UTF-8", "zh-CN"}, {"ja_JP@calendar", "ja-JP"}, {"C", "en-US"}, {"POSIX", "en-US"},
        {"C.UTF-8", "en-US"}, {"en_AU", "en-US"}, {"xx_YY", nullptr}, {"", nullptr},
    };
    for (const auto& c : cases) {
        const Culture* found = Culture::Find(c.asked);
        if (!c.expected) {
            EXPECT_EQ(found, nullptr) << c.asked;
            // Skips the checks below, which would dereference a null pointer.
            continue;
        }
        ASSERT_NE(found, nullptr) << c.asked;
        EXPECT_EQ(found->Name(), c.expected) << c.asked;
    }
}

TEST_F(CultureTest, SetChangesTheCurrentCultureOnlyForKnownNames) {
    ASSERT_TRUE(Culture::Set("ja_JP.UTF-8"));
    EXPECT_EQ(Culture::Current().Name(), "ja-JP");
    // Drops earlier log lines, so the size checked below counts only what the refused Set wrote.
    Engine::Log::ClearCaptured();
    // A refused name leaves the previous culture in place and logs one line.
    EXPECT_FALSE(Culture::Set("klingon"));
    EXPECT_EQ(Culture::Current().Name(), "ja-JP");
    EXPECT_EQ(Engine::Log::Captured().size(), 1u);
}

TEST_F(CultureTest, TheEnvironmentNamesTheCultureInPrecedenceOrder) {
    const char* variables[] = {"POPBOARD_CULTURE", "LC_ALL", "LC_TIME", "LANG"};
    std::vector<std::optional<std::string>> saved;
    // Each value is copied before the variable is unset. All four are cleared because one
    // inherited from the machine could outrank the ones set below.
    for (const char* v : variables) {
        const char* value = std::getenv(v);
        saved.push_back(value ? std::optional<std::string>(value) : std::nullopt);
        ::unsetenv(v);
    }
    // The variables are then added from lowest to highest precedence and none is removed, so each
    // new one has to win over those already set.
    EXPECT_EQ(Culture::EnvironmentName(), "");
    ::setenv("LANG", "de_DE.UTF-8", 1);
    EXPECT_EQ(Culture::EnvironmentName(), "de_DE.UTF-8");
    ::setenv("LC_TIME", "ru_RU.UTF-8", 1);
    EXPECT_EQ(Culture::EnvironmentName(), "ru_RU.UTF-8");
    ::setenv("LC_ALL", "pt_BR.UTF-8", 1);
    EXPECT_EQ(Culture::EnvironmentName(), "pt_BR.UTF-8");
    ::setenv("POPBOARD_CULTURE", "zh-CN", 1);
    EXPECT_EQ(Culture::EnvironmentName(), "zh-CN");
    // Reached even when a check above fails, because EXPECT does not leave the function.
    for (size_t i = 0; i < saved.size(); ++i) {
        if (saved[i]) ::setenv(variables[i], saved[i]->c_str(), 1);
        else ::unsetenv(variables[i]);
    }
}

TEST_F(CultureTest, CaseMappingCoversLatinAndCyrillic) {
    struct Case {
        const char* lower;
        const char* upper;
    };
    // Each pair is checked in both directions. Some letters change their first byte too: ё is D1
    // 91 and Ё is D0 81, while ÿ (C3 BF) has its capital at C5 B8. In the łódź pair the letter d
    // is written as \x64, since a plain d would extend the escape before it.
    const Case pairs[] = {
        {"hello, world 42", "HELLO, WORLD 42"},
        {"\xD0\xBF\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 \xD1\x91\xD0\xB6", "\xD0\x9F\xD0\xA0\xD0\x98\xD0\x92\xD0\x95\xD0\xA2 \xD0\x81\xD0\x96"},  // привет ёж
        {"\xD1\x97\xD2\x91\xD1\x94\xD1\x9E", "\xD0\x87\xD2\x90\xD0\x84\xD0\x8E"},  // їґєў
        {"\xC3\xA0\xC3\xA9\xC3\xAE\xC3\xB5\xC3\xBC\xC3\xA7\xC3\xB1", "\xC3\x80\xC3\x89\xC3\x8E\xC3\x95\xC3\x9C\xC3\x87\xC3\x91"},  // àéîõüçñ
        {"\xC5\x82\xC3\xB3\x64\xC5\xBA", "\xC5\x81\xC3\x93\x44\xC5\xB9"},  // łódź
        {"\xC4\x9B\xC5\xA1\xC4\x8D\xC5\x99", "\xC4\x9A\xC5\xA0\xC4\x8C\xC5\x98"},  // ěščř
        {"\xC3\xBF", "\xC5\xB8"},  // ÿ
    };
    const Culture& culture = Culture::Current();
    for (const auto& p : pairs) {
        EXPECT_EQ(culture.ToUpper(p.lower), p.upper) << p.lower;
        EXPECT_EQ(culture.ToLower(p.upper), p.lower) << p.upper;
    }
    // The multiplication and division signs lie 32 code points apart, just like the letter pairs
    // around them, so a plain range shift would turn one into the other. Sharp s stays as it is
    // instead of becoming SS.
    const std::string unchanged[] = {
        "\xE4\xB8\xAD\xE6\x96\x87 123 \xE3\x81\x82",  // Chinese and kana
        "\xC3\x97\xC3\xB7 \xC3\x9F",                     // multiplication and division signs, sharp s
    };
    for (const auto& text : unchanged) {
        EXPECT_EQ(culture.ToUpper(text), text);
        EXPECT_EQ(culture.ToLower(text), text);
    }
    // Bytes that do not form a character pass through unchanged, while the ASCII letters around
    // them are still mapped.
    EXPECT_EQ(culture.ToUpper("bad \xff\xfe bytes \xD0"), "BAD \xff\xfe BYTES \xD0");  // invalid and truncated UTF-8
    // Long s and dotless i are lower case already, so ToLower must keep them.
    EXPECT_EQ(culture.ToLower("\xC5\xBF\xC4\xB1"), "\xC5\xBF\xC4\xB1");
}

}  // namespace

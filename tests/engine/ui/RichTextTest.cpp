/*
 * Checks the rich text parser by turning its output back into readable text and comparing strings.
 * Parse fills a list of styled characters plus a list of link ids; Describe walks the characters
 * and writes a marker wherever the colour or link differs from the one before. The parameterized
 * table covers tags, malformed tags and broken UTF-8, and separate tests cover plain text, link
 * order and very large inputs.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/ui/RichText.h"

using namespace Engine;

namespace {

// Adding 0.5 before the cast rounds to the nearest byte, so a channel parsed from 80 prints as 80
// again. Channels are expected in 0..1; the result is then 9 characters and fits the buffer with
// its terminator.
std::string Hex(const Color& c) {
    char buffer[16];
    auto byte = [](float v) { return static_cast<unsigned>(v * 255.0f + 0.5f); };
    std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    return buffer;
}

// The parse written back as text: colour changes as [#RRGGBBAA] / [-], link changes as
// [link:id] / [/link], sprites as [sprite N].
std::string Describe(const RichText::Parsed& parsed) {
    // Markers come from comparing neighbouring characters, not from the tags themselves. A tag
    // closed after the last character therefore leaves no trace, and closing an inner colour shows
    // the outer one again: a, b, c in red, blue, red give [#FF0000FF]a[#0000FFFF]b[#FF0000FF]c.
    std::string out;
    std::string color;
    int link = -1;
    for (const StyledChar& c : parsed.chars) {
        const std::string nowColor = c.hasColor ? Hex(c.color) : "";
        // Colour is written before link, so when both end at the same character the output is
        // [-][/link], whatever order the tags were closed in.
        if (nowColor != color) out += nowColor.empty() ? "[-]" : "[" + nowColor + "]";
        color = nowColor;
        // Stepping straight from one link into another writes just the new [link:id]. The at()
        // call throws if a character points past the id list.
        if (c.linkIndex != link) out += c.linkIndex < 0 ? "[/link]" : "[link:" + parsed.linkIds.at(static_cast<size_t>(c.linkIndex)) + "]";
        link = c.linkIndex;
        if (c.spriteIndex >= 0) out += "[sprite " + std::to_string(c.spriteIndex) + "]";
        else RichText::AppendUtf8(c.codePoint, out);
    }
    return out;
}

struct ParseCase {
    // Becomes the suffix of the generated test name, so it must be unique and hold only letters,
    // digits or underscores.
    const char* name;
    std::string input;
    std::string expected;
};

class RichTextTags : public ::testing::TestWithParam<ParseCase> {};

TEST_P(RichTextTags, GivesTheStyledText) {
    RichText::Parsed parsed;
    RichText::Parse(GetParam().input, parsed);
    EXPECT_EQ(Describe(parsed), GetParam().expected);
}

// Tags the parser doesn't accept must come through character for character, as with #FFF, which
// has three digits where the accepted colours have six or eight. In the UTF-8 cases EF BF BD is
// U+FFFD, and each undecodable byte gives one: the cut-off pair E6 B3 turns into two.
INSTANTIATE_TEST_SUITE_P(
    Tags, RichTextTags,
    ::testing::Values(
        ParseCase{"plain", "Pop them all!", "Pop them all!"},
        ParseCase{"colorTag", "<color=#FF0000>red</color> rest", "[#FF0000FF]red[-] rest"},
        ParseCase{"colorWithAlpha", "<color=#11223380>a", "[#11223380]a"},
        ParseCase{"shortColor", "<#00FF00>go</color>!", "[#00FF00FF]go[-]!"},
        ParseCase{"quotedColor", "<color=\"#0000FF\">b", "[#0000FFFF]b"},
        ParseCase{"lowerCaseHex", "<color=#ff8800>o", "[#FF8800FF]o"},
        ParseCase{"nested", "<#FF0000>a<#0000FF>b</color>c</color>d", "[#FF0000FF]a[#0000FFFF]b[#FF0000FF]c[-]d"},
        ParseCase{"unclosedColorEndsWithText", "<#FF0000>to the end", "[#FF0000FF]to the end"},
        ParseCase{"sprite", "a<sprite index=3>b", "a[sprite 3]b"},
        ParseCase{"spriteShort", "<sprite=12>", "[sprite 12]"},
        ParseCase{"spriteInColor", "<#FF0000><sprite index=0></color>", "[#FF0000FF][sprite 0]"},
        ParseCase{"link", "<link=shop>Shop</link> now", "[link:shop]Shop[/link] now"},
        ParseCase{"quotedLink", "<link=\"privacy\">P</link>", "[link:privacy]P"},
        ParseCase{"linkInsideColor", "<#FFFFFF><link=a>x</link></color>y", "[#FFFFFFFF][link:a]x[-][/link]y"},
        ParseCase{"unclosedLink", "<link=a>xy", "[link:a]xy"},
        ParseCase{"badHexShownAsText", "<color=#GG0000>x", "<color=#GG0000>x"},
        ParseCase{"namedColorShownAsText", "<color=red>x", "<color=red>x"},
        ParseCase{"shortHexShownAsText", "<#FFF>x", "<#FFF>x"},
        ParseCase{"strayCloseShownAsText", "</color>x</link>", "</color>x</link>"},
        ParseCase{"unknownTagShownAsText", "<b>bold</b>", "<b>bold</b>"},
        ParseCase{"comparisonShownAsText", "1 < 2 > 0", "1 < 2 > 0"},
        ParseCase{"unterminatedTagShownAsText", "<color=#FF0000", "<color=#FF0000"},
        ParseCase{"loneBracket", "<", "<"},
        ParseCase{"badSpriteShownAsText", "<sprite index=abc>", "<sprite index=abc>"},
        ParseCase{"emptyLinkShownAsText", "<link=>x", "<link=>x"},
        ParseCase{"bracketBeforeTag", "<<#FF0000>a", "<[#FF0000FF]a"},
        ParseCase{"cyrillicAndCjk", "<#FF0000>Пупырки</color> 泡泡", "[#FF0000FF]Пупырки[-] 泡泡"},
        ParseCase{"invalidUtf8BecomesReplacement", "a\xC3(b\xFF", "a\xEF\xBF\xBD(b\xEF\xBF\xBD"},
        ParseCase{"truncatedUtf8", "x\xE6\xB3", "x\xEF\xBF\xBD\xEF\xBF\xBD"},
        ParseCase{"overlongUtf8", "\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

// Parse would turn the same input into [#FF0000FF]red, so this tells the two entry points apart.
TEST(RichTextPlain, KeepsTagsAsText) {
    RichText::Parsed parsed;
    RichText::Plain("<#FF0000>red</color>", parsed);
    EXPECT_EQ(Describe(parsed), "<#FF0000>red</color>");
}

// Order matters because each character stores its link as an index into linkIds.
TEST(RichTextParse, LinkIdsComeInOrderOfAppearance) {
    RichText::Parsed parsed;
    RichText::Parse("<link=privacy>policy</link> and <link=terms>terms</link>", parsed);
    EXPECT_EQ(parsed.linkIds, (std::vector<std::string>{"privacy", "terms"}));
}

TEST(RichTextParse, HugeInputsAreParsedWhole) {
    struct Case {
        std::string text;
        size_t expectedChars;
    };
    // In the last case 64 colours nest and later opening tags stay as text. Each of the 20000
    // rounds adds its x, and 20000 - 64 = 19936 of them also add the 9 characters of the tag,
    // 199424 in total.
    const Case cases[] = {
        {std::string(200000, '<'), 200000},                               // brackets that never close
        {std::string(100000, '<') + std::string(100000, '>'), 200000},    // every '>' too far away
        {[] { std::string s; for (int i = 0; i < 20000; ++i) s += "<#FF0000>x"; return s; }(), 20000 + (20000 - 64) * 9},
    };
    for (const Case& c : cases) {
        RichText::Parsed parsed;
        RichText::Parse(c.text, parsed);
        EXPECT_EQ(parsed.chars.size(), c.expectedChars);
    }
}

}  // namespace

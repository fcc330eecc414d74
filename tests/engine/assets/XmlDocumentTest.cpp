/*
 * Pins down which documents the XML reader accepts, which it refuses and what the resulting tree
 * holds. Two tables drive parameterised tests, one expecting success and the other the exact line
 * and column of the failure; the remaining tests look at values, text, order, positions and depth.
 * Bad input is reported through Ok() and Error(), while exceptions are kept for misuse, such as
 * asking a failed document for its root.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/XmlDocument.h"

namespace {

using Engine::XmlDocument;

struct AcceptCase {
    // Becomes the end of the generated test name, so it must be unique in its table and use only
    // letters, digits and underscores.
    const char* label;
    const char* text;
};

class XmlAccepts : public testing::TestWithParam<AcceptCase> {};

TEST_P(XmlAccepts, WellFormedDocumentParses) {
    XmlDocument doc = XmlDocument::Parse(GetParam().text);
    EXPECT_TRUE(doc.Ok()) << doc.Error().ToString();
}

// Each row isolates one permitted form. The byte order mark row puts the bytes EF BB BF before the
// declaration, and utf8_names spells an element and an attribute in Cyrillic letters as escaped
// UTF-8 bytes.
INSTANTIATE_TEST_SUITE_P(Table, XmlAccepts,
                         testing::Values(AcceptCase{"bare_root", "<a/>"},
                                         AcceptCase{"declaration", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a></a>"},
                                         AcceptCase{"bom_and_declaration", "\xEF\xBB\xBF<?xml version='1.0'?><a/>"},
                                         AcceptCase{"comments_everywhere", "<!-- x --><a><!-- y --></a><!-- z -->\n"},
                                         AcceptCase{"processing_instruction", "<?style x?><a><?p q?></a>"},
                                         AcceptCase{"space_in_tags", "<a  x = 'v'\n  y=\"w\" ></a >"},
                                         AcceptCase{"nested", "<a><b><c/></b><b/></a>"},
                                         AcceptCase{"utf8_names", "<\xD0\xBA\xD0\xBB\xD1\x8E\xD1\x87 \xD1\x8F='1'/>"},
                                         AcceptCase{"cdata", "<a><![CDATA[<not> & markup]]></a>"},
                                         AcceptCase{"references", "<a v='&lt;&#65;&#x42;'>&amp;&quot;&apos;&gt;</a>"}),
                         [](const auto& info) { return std::string(info.param.label); });

struct RejectCase {
    const char* label;
    const char* text;
    // Line and column both count from 1, so even an empty document has a position, 1:1.
    int line;
    int column;
};

class XmlRejects : public testing::TestWithParam<RejectCase> {};

TEST_P(XmlRejects, MalformedDocumentReportsWhere) {
    const RejectCase& c = GetParam();
    XmlDocument doc = XmlDocument::Parse(c.text);
    ASSERT_FALSE(doc.Ok());
    EXPECT_EQ(doc.Error().line, c.line) << doc.Error().ToString();
    EXPECT_EQ(doc.Error().column, c.column) << doc.Error().ToString();
    EXPECT_FALSE(doc.Error().message.empty());
    // A failed document has no root to hand out, so callers must check Ok() first.
    EXPECT_THROW(doc.Root(), std::logic_error);
}

// Something left open is reported where it starts: in "<a><!-- x</a>" the comment opens after the
// three characters of <a>, at column 4. Something wrong is reported where it stands: in "<a x='1'
// x='2'/>" the second x is at column 10, and in "<a>\n  </b>" the end tag is at 2:3. Input that
// ends before any root is reported at its end, so "  \n " gives 2:2.
INSTANTIATE_TEST_SUITE_P(
    Table, XmlRejects,
    testing::Values(RejectCase{"empty", "", 1, 1}, RejectCase{"only_space", "  \n ", 2, 2},
                    RejectCase{"text_before_root", "x<a/>", 1, 1}, RejectCase{"text_after_root", "<a/>\nx", 2, 1},
                    RejectCase{"two_roots", "<a/><b/>", 1, 5}, RejectCase{"unclosed_root", "<a>\n<b/>", 1, 1},
                    RejectCase{"mismatched_end", "<a>\n  </b>", 2, 3}, RejectCase{"unclosed_start_tag", "<a x='1'", 1, 1},
                    RejectCase{"unquoted_value", "<a x=1/>", 1, 6}, RejectCase{"missing_equals", "<a x '1'/>", 1, 6},
                    RejectCase{"unclosed_value", "<a x='1/>", 1, 6}, RejectCase{"lt_in_value", "<a x='<'/>", 1, 7},
                    RejectCase{"duplicate_attribute", "<a x='1' x='2'/>", 1, 10},
                    RejectCase{"attributes_not_separated", "<a x='1'y='2'/>", 1, 9},
                    RejectCase{"unknown_entity", "<a>&nbsp;</a>", 1, 4}, RejectCase{"bare_ampersand", "<a>a & b</a>", 1, 6},
                    RejectCase{"reference_without_semicolon", "<a>&#65</a>", 1, 4},
                    RejectCase{"reference_to_nul", "<a>&#0;</a>", 1, 4},
                    RejectCase{"reference_out_of_range", "<a>&#x110000;</a>", 1, 4},
                    RejectCase{"reference_to_surrogate", "<a>&#xD800;</a>", 1, 4},
                    RejectCase{"doctype", "<!DOCTYPE a [<!ENTITY e 'x'>]><a>&e;</a>", 1, 1},
                    RejectCase{"unclosed_comment", "<a><!-- x</a>", 1, 4}, RejectCase{"double_dash_in_comment", "<a><!-- a--b --></a>", 1, 10},
                    RejectCase{"unclosed_cdata", "<a><![CDATA[x</a>", 1, 4},
                    RejectCase{"late_declaration", "<a/><?xml version='1.0'?>", 1, 5},
                    RejectCase{"declaration_without_version", "<?xml encoding='UTF-8'?><a/>", 1, 1},
                    RejectCase{"name_starting_with_digit", "<1a/>", 1, 2}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(XmlDocumentTest, NulByteInTextIsRejectedWithItsPosition) {
    // The explicit length of 9 carries the NUL into the parser; a plain C string would end there
    // and fail as an unclosed element instead. Four characters come before it, hence column 5.
    XmlDocument doc = XmlDocument::Parse(std::string_view("<a>x\0</a>", 9));
    ASSERT_FALSE(doc.Ok());
    EXPECT_EQ(doc.Error().column, 5);
}

TEST(XmlDocumentTest, AttributesKeepOrderDecodedAndRawValues) {
    // Covers both quote styles, a named and a numeric reference, double quotes inside single
    // quotes, and an empty value.
    XmlDocument doc = XmlDocument::Parse("<e b=\"x &amp; y\" a='&#x41;\"q\"' c=''/>");
    ASSERT_TRUE(doc.Ok()) << doc.Error().ToString();
    const auto& attrs = doc.Root().Attributes();
    ASSERT_EQ(attrs.size(), 3u);
    EXPECT_EQ(attrs[0].name, "b");
    EXPECT_EQ(attrs[0].value, "x & y");
    // The raw value keeps the reference as it was written, while `value` holds the decoded
    // character.
    EXPECT_EQ(attrs[0].rawValue, "x &amp; y");
    EXPECT_EQ(attrs[1].name, "a");
    EXPECT_EQ(attrs[1].value, "A\"q\"");
    EXPECT_EQ(attrs[1].rawValue, "&#x41;\"q\"");
    EXPECT_EQ(attrs[2].value, "");
    // An attribute that is present but empty is found; only an absent one gives null.
    ASSERT_NE(doc.Root().FindAttribute("c"), nullptr);
    EXPECT_EQ(doc.Root().FindAttribute("d"), nullptr);
}

// A carriage return and line feed together become one space, so "1\r\n2" reads "1 2" and not "1
// 2". The raw value keeps the original characters.
TEST(XmlDocumentTest, WhiteSpaceInAttributeValuesBecomesSpaces) {
    XmlDocument doc = XmlDocument::Parse("<e a='1\r\n2\t3\n4'/>");
    ASSERT_TRUE(doc.Ok());
    EXPECT_EQ(doc.Root().Attributes()[0].value, "1 2 3 4");
    EXPECT_EQ(doc.Root().Attributes()[0].rawValue, "1\r\n2\t3\n4");
}

TEST(XmlDocumentTest, TextDecodesReferencesAndCdataWhileInnerMarkupStaysAsWritten) {
    // The color tags sit inside CDATA, so they are text and not an element, which leaves <b> as
    // the only child.
    const char* inner = "Hi &amp; <b>bold</b><![CDATA[<color=#FF0000>red</color>]]> &#x263A;<!-- c -->";
    XmlDocument doc = XmlDocument::Parse(std::string("<t>") + inner + "</t>");
    ASSERT_TRUE(doc.Ok()) << doc.Error().ToString();
    EXPECT_EQ(doc.Root().InnerMarkup(), inner);
    // Text() gathers only the element's own character data: "bold" belongs to the child and the
    // comment is dropped. What remains is "Hi & ", the CDATA content unchanged, a space and U+263A
    // as three UTF-8 bytes.
    EXPECT_EQ(doc.Root().Text(), "Hi & <color=#FF0000>red</color> \xE2\x98\xBA");
    ASSERT_EQ(doc.Root().Children().size(), 1u);
    EXPECT_EQ(doc.Root().Children()[0].Name(), "b");
    EXPECT_EQ(doc.Root().Children()[0].Text(), "bold");
}

// A carriage return and line feed pair becomes one line feed, and so does a carriage return on its
// own.
TEST(XmlDocumentTest, LineEndingsInTextAreNormalised) {
    XmlDocument doc = XmlDocument::Parse("<t>a\r\nb\rc</t>");
    ASSERT_TRUE(doc.Ok());
    EXPECT_EQ(doc.Root().Text(), "a\nb\nc");
}

TEST(XmlDocumentTest, ChildrenKeepDocumentOrderAndPositions) {
    XmlDocument doc = XmlDocument::Parse("<r>\n  <x/>\n  <y>\n    <z/>\n  </y>\n  <x/>\n</r>");
    ASSERT_TRUE(doc.Ok());
    const auto& kids = doc.Root().Children();
    ASSERT_EQ(kids.size(), 3u);
    EXPECT_EQ(kids[0].Name(), "x");
    EXPECT_EQ(kids[1].Name(), "y");
    EXPECT_EQ(kids[2].Name(), "x");
    // A position points at the opening "<": <y> stands on the third line after two spaces, so it
    // is at 3:3.
    EXPECT_EQ(kids[1].Line(), 3);
    EXPECT_EQ(kids[1].Column(), 3);
    EXPECT_EQ(kids[1].Children()[0].Line(), 4);
    // Comparing addresses shows that FirstChild returns the element inside the tree and not a
    // copy. Without a name it gives the first child, and with an unknown name null.
    EXPECT_EQ(doc.Root().FirstChild("y"), &kids[1]);
    EXPECT_EQ(doc.Root().FirstChild(), &kids[0]);
    EXPECT_EQ(doc.Root().FirstChild("w"), nullptr);
}

TEST(XmlDocumentTest, NestingDepthIsLimited) {
    auto nested = [](int depth) {
        std::string text;
        for (int i = 0; i < depth; ++i) text += "<a>";
        for (int i = 0; i < depth; ++i) text += "</a>";
        return text;
    };
    // The limit is inclusive: eight levels pass a limit of 8.
    EXPECT_TRUE(XmlDocument::Parse(nested(8), 8).Ok());
    XmlDocument deep = XmlDocument::Parse(nested(9), 8);
    ASSERT_FALSE(deep.Ok());
    // The error points at the ninth <a>, which follows eight tags of three characters each: 8 * 3
    // + 1 = 25.
    EXPECT_EQ(deep.Error().column, 8 * 3 + 1);
    // The default limit holds against input built to exhaust the stack.
    EXPECT_FALSE(XmlDocument::Parse(nested(100000)).Ok());
    // A limit of zero is a caller's mistake, not bad input, so it throws even though the document
    // is well formed.
    EXPECT_THROW(XmlDocument::Parse("<a/>", 0), std::logic_error);
}

// The root's end tag closes with the last character, so every shorter prefix, including the empty
// one, is incomplete and must be refused with a position.
TEST(XmlDocumentTest, EveryPrefixOfAValidDocumentFailsCleanly) {
    const std::string text = "<?xml version='1.0'?><r a=\"1\"><!-- c --><e b='&amp;'>t&#65;<![CDATA[x]]></e></r>";
    ASSERT_TRUE(XmlDocument::Parse(text).Ok());
    for (size_t n = 0; n < text.size(); ++n) {
        // The rest of the document follows the view in memory with no NUL at the cut, so the
        // parser has to stop at the given length.
        XmlDocument doc = XmlDocument::Parse(std::string_view(text).substr(0, n));
        EXPECT_FALSE(doc.Ok()) << "prefix of length " << n;
        EXPECT_GE(doc.Error().line, 1);
        EXPECT_GE(doc.Error().column, 1);
    }
}

}  // namespace

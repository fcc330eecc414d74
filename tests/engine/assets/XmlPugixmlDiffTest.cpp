// Differential check of our XML reader against Debian's pugixml (desktop builds only: pugixml
// ships as a library without sources, so the web build cannot have it).
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/assets/XmlDocument.h"

namespace {

// By default pugixml drops text that is only white space. The extra flag keeps it, because Text()
// includes the blanks between elements, as in "<r>  <a> spaced </a>  </r>".
constexpr unsigned kPugiFlags = pugi::parse_default | pugi::parse_ws_pcdata;

// Direct character data of a pugixml element, as our Text() gathers it.
std::string PugiText(const pugi::xml_node& node) {
    std::string text;
    // Looks at direct children only, so text inside a nested element counts for that element.
    // "<r>a<!-- comment -->b<?pi data?>c</r>" gives "abc".
    for (pugi::xml_node child : node.children())
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) text += child.value();
    return text;
}

// Compares one element, then recurses into its children in document order, with `path` naming the
// element in a failure message. A failed ASSERT leaves only the current call, so sibling elements
// are still compared.
void ExpectSameTree(const Engine::XmlElement& ours, const pugi::xml_node& theirs, const std::string& path) {
    ASSERT_EQ(ours.Name(), std::string(theirs.name())) << path;
    std::vector<pugi::xml_attribute> attributes(theirs.attributes_begin(), theirs.attributes_end());
    // The counts must match before the loop, since it indexes both lists with the same number.
    ASSERT_EQ(ours.Attributes().size(), attributes.size()) << path;
    for (size_t i = 0; i < attributes.size(); ++i) {
        EXPECT_EQ(ours.Attributes()[i].name, attributes[i].name()) << path;
        EXPECT_EQ(ours.Attributes()[i].value, attributes[i].value()) << path << "@" << attributes[i].name();
    }
    EXPECT_EQ(ours.Text(), PugiText(theirs)) << path;
    // pugixml lists text as child nodes too, while Children() holds elements only, so the elements
    // are picked out before counting.
    std::vector<pugi::xml_node> elements;
    for (pugi::xml_node child : theirs.children(/*all*/))
        if (child.type() == pugi::node_element) elements.push_back(child);
    ASSERT_EQ(ours.Children().size(), elements.size()) << path;
    for (size_t i = 0; i < elements.size(); ++i)
        ExpectSameTree(ours.Children()[i], elements[i], path + "/" + ours.Children()[i].Name());
}

// Both readers must accept the text before the trees are compared; a document that both refuse
// fails here as well.
void ExpectSameDocument(const std::string& text) {
    Engine::XmlDocument ours = Engine::XmlDocument::Parse(text);
    pugi::xml_document theirs;
    // The encoding is fixed to UTF-8 so that pugixml does not guess it from the first bytes.
    pugi::xml_parse_result result = theirs.load_buffer(text.data(), text.size(), kPugiFlags, pugi::encoding_utf8);
    ASSERT_TRUE(ours.Ok()) << ours.Error().ToString();
    ASSERT_TRUE(result) << result.description();
    // document_element() gives the root element itself, past anything that stands before it in the
    // document.
    ExpectSameTree(ours.Root(), theirs.document_element(), ours.Root().Name());
}

class XmlAgreesWithPugixml : public testing::TestWithParam<const char*> {};

TEST_P(XmlAgreesWithPugixml, SameElementsAttributesAndTexts) { ExpectSameDocument(GetParam()); }

// The documents concentrate on places where readers tend to differ: line endings and tabs in
// values and in text, CDATA followed by plain text, a byte order mark, a character above U+FFFF,
// and prefixes, which stay part of the name.
INSTANTIATE_TEST_SUITE_P(
    Documents, XmlAgreesWithPugixml,
    testing::Values("<a/>", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root>\n  <e EN=\"Hi\" RU='Привет'/>\n</root>\n",
                    "<r x=\"&lt;b&gt;\" y='&quot;q&quot; &apos;s&apos;' z=\"&#65;&#x42;&#x263a;\">&amp;&#10;</r>",
                    "<r><![CDATA[<color=#FF0000>red</color> & more]]>tail</r>",
                    "<r>a<!-- comment -->b<?pi data?>c</r>", "<r a='1\r\n2\t3'>x\r\ny\rz</r>",
                    "<r>\n  <a><b><c>deep</c></b></a>\n  <a/>\n  <d k=''/>\n</r>",
                    "\xEF\xBB\xBF<r>\xE4\xBD\xA0\xE5\xA5\xBD</r>", "<ns:r xmlns:ns='u'><ns:e ns:a='1'/></ns:r>",
                    "<r>  <a> spaced </a>  </r>", "<r><e v='&#x1F600;'/></r>"));

struct BothReject {
    const char* label;
    const char* text;
};

class XmlRejectsLikePugixml : public testing::TestWithParam<BothReject> {};

TEST_P(XmlRejectsLikePugixml, BothRefuse) {
    const std::string text = GetParam().text;
    pugi::xml_document theirs;
    // Only the refusal is compared; the two readers' messages and positions are not expected to
    // match.
    EXPECT_FALSE(theirs.load_buffer(text.data(), text.size(), kPugiFlags, pugi::encoding_utf8));
    EXPECT_FALSE(Engine::XmlDocument::Parse(text).Ok());
}

// Only input that both readers refuse belongs here. pugixml is the more lenient one: it accepts a
// repeated attribute, for example, which our reader rejects.
INSTANTIATE_TEST_SUITE_P(Documents, XmlRejectsLikePugixml,
                         testing::Values(BothReject{"empty", ""}, BothReject{"unclosed", "<a>"},
                                         BothReject{"mismatch", "<a></b>"}, BothReject{"crossed", "<a><b></a></b>"},
                                         BothReject{"unclosed_value", "<a x='1/>"}, BothReject{"unquoted", "<a x=1/>"},
                                         BothReject{"no_equals", "<a x '1'/>"}, BothReject{"glued_attributes", "<a x='1'y='2'/>"},
                                         BothReject{"unclosed_comment", "<a><!-- x</a>"},
                                         BothReject{"unclosed_cdata", "<a><![CDATA[x</a>"}, BothReject{"digit_name", "<1a/>"},
                                         BothReject{"space_after_lt", "< a/>"}, BothReject{"unclosed_end_tag", "<a></a "}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(XmlPugixmlDiffTest, ShippedLocalizationMatches) {
    // Opened in binary mode so that both readers get the bytes as they are on disk, line endings
    // included.
    std::ifstream file(std::string(POPBOARD_CONTENT_DIR) + "/Localization.xml", std::ios::binary);
    ASSERT_TRUE(file) << "content/Localization.xml is missing";
    std::stringstream buffer;
    buffer << file.rdbuf();
    // An empty file fails here too, because our reader refuses a document without a root.
    ExpectSameDocument(buffer.str());
}

}  // namespace

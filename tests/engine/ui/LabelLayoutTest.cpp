/*
 * Text is checked at two levels. The TextLayout tests parse a string, lay it out in an area and
 * look at the glyph rectangles, lines and chosen font size; the Label tests put the same machinery
 * on a UI object and look at the quads it writes to a sink. Expected sizes are mostly measured
 * from the font first, so few tests depend on its exact metrics. The layout fixture owns a single
 * TextLayout that each Lay call overwrites, so anything needed later has to be copied out before
 * the next call.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/render/Texture.h"
#include "engine/render/UiQuad.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Label.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/TestRuntime.h"

using namespace Engine;

namespace {

class TextLayoutTest : public ::testing::Test {
protected:
    Tests::TestRuntime t;
    FontLibrary& library = FontLibrary::Default();
    TextLayout layout;

    TextLayoutSettings Settings(float size = 40.0f) const {
        TextLayoutSettings s;
        s.faceId = library.FaceId(FontLibrary::kDisplay);
        s.fontSize = size;
        return s;
    }
    void Lay(const std::string& text, Vector2 area, const TextLayoutSettings& s) {
        RichText::Parsed parsed;
        RichText::Parse(text, parsed);
        layout.Layout(library, parsed.chars, area, s);
    }
    // Measures the natural width by laying the text out unwrapped in a huge area. This replaces
    // the fixture's layout, so call it before the Lay whose result is to be examined.
    float WidthOf(const std::string& text, float size = 40.0f) {
        TextLayoutSettings s = Settings(size);
        s.wordWrap = false;
        Lay(text, {10000, 10000}, s);
        return layout.MeasuredSize().x;
    }
    // Spaces produce no glyph, so "aaa bbb" counts as 6. Using at() makes a line number outside
    // LineCount throw instead of writing out of bounds.
    std::vector<int> GlyphsPerLine() const {
        std::vector<int> counts(static_cast<size_t>(layout.LineCount()), 0);
        for (const LaidGlyph& g : layout.Glyphs()) ++counts.at(static_cast<size_t>(g.line));
        return counts;
    }
};

TEST_F(TextLayoutTest, WrapsAtTheLastSpaceThatFits) {
    const float twoWords = WidthOf("aaa bbb");
    const float threeWords = WidthOf("aaa bbb ccc");
    // Halfway between the two widths, two words are sure to fit and three are not, whatever the
    // font's metrics.
    Lay("aaa bbb ccc", {(twoWords + threeWords) * 0.5f, 1000}, Settings());
    EXPECT_EQ(layout.LineCount(), 2);
    EXPECT_EQ(GlyphsPerLine(), (std::vector<int>{6, 3}));
    EXPECT_LE(layout.MeasuredSize().x, (twoWords + threeWords) * 0.5f);
}

TEST_F(TextLayoutTest, LineBreaksTable) {
    struct Case {
        const char* name;
        std::string text;
        float widthInAs;  // area width, in widths of the letter a
        bool wrap;
        std::vector<int> glyphsPerLine;
    };
    // Widths in letters make the breaks easy to follow: at 4.2, four letters fit and a fifth does
    // not, so ten are cut into 4, 4 and 2. At 3.2 the long run of spaces sticks out past the edge
    // and neither starts the second line nor adds one.
    const Case cases[] = {
        {"newlineForcesBreak", "ab\ncd", 100, true, {2, 2}},
        {"noWrapKeepsOneLine", "aaa bbb ccc ddd", 2, false, {12}},
        {"wordLongerThanAreaIsCut", "aaaaaaaaaa", 4.2f, true, {4, 4, 2}},
        {"trailingSpacesHang", "aaa      bbb", 3.2f, true, {3, 3}},
        {"breakAfterTheLastSpace", "aa aa aa", 5.5f, true, {4, 2}},
    };
    for (const Case& c : cases) {
        TextLayoutSettings s = Settings();
        s.wordWrap = c.wrap;
        // The letter is measured at the default size of 40, the same size the case is laid out
        // with.
        const float a = WidthOf("a");
        Lay(c.text, {c.widthInAs * a, 10000}, s);
        EXPECT_EQ(GlyphsPerLine(), c.glyphsPerLine) << c.name;
    }
}

TEST_F(TextLayoutTest, AlignmentPlacesTheBlockInTheArea) {
    struct Case {
        HorizontalAlignment h;
        VerticalAlignment v;
        float fractionX, fractionY;
    };
    const Case cases[] = {
        {HorizontalAlignment::Left, VerticalAlignment::Top, 0.0f, 0.0f},
        {HorizontalAlignment::Center, VerticalAlignment::Middle, 0.5f, 0.5f},
        {HorizontalAlignment::Right, VerticalAlignment::Bottom, 1.0f, 1.0f},
        {HorizontalAlignment::Center, VerticalAlignment::Top, 0.5f, 0.0f},
    };
    const Vector2 area{600, 300};
    Lay("Hello", area, Settings());
    const Rect reference = layout.Glyphs().front().rect;
    // The space left around the text is what alignment shares out: none of it goes before the text
    // for left, half for centre and all of it for right. It is computed here because the next Lay
    // changes MeasuredSize.
    const Vector2 free = area - layout.MeasuredSize();
    ASSERT_GT(free.x, 0.0f);
    ASSERT_GT(free.y, 0.0f);
    for (const Case& c : cases) {
        TextLayoutSettings s = Settings();
        s.horizontal = c.h;
        s.vertical = c.v;
        Lay("Hello", area, s);
        EXPECT_NEAR(layout.Glyphs().front().rect.x - reference.x, free.x * c.fractionX, 0.01f);
        EXPECT_NEAR(layout.Glyphs().front().rect.y - reference.y, free.y * c.fractionY, 0.01f);
    }
}

TEST_F(TextLayoutTest, EachLineIsAlignedOnItsOwn) {
    TextLayoutSettings s = Settings();
    s.horizontal = HorizontalAlignment::Right;
    Lay("a\naaa", {500, 500}, s);
    const auto& g = layout.Glyphs();
    ASSERT_EQ(g.size(), 4u);
    // Glyph 0 is the only letter of the first line and glyph 3 the last of the second, so equal
    // right edges mean that the short line was moved by itself.
    EXPECT_NEAR(g[0].rect.x + g[0].rect.width, g[3].rect.x + g[3].rect.width, 0.5f);
}

TEST_F(TextLayoutTest, LineSpacingScalesTheDistanceBetweenLines) {
    auto secondLineTop = [&](float spacing) {
        TextLayoutSettings s = Settings();
        s.lineSpacing = spacing;
        Lay("a\na", {500, 500}, s);
        // Both lines hold the same letter, so its own offset within the line cancels out and just
        // the line distance is left.
        return layout.Glyphs()[1].rect.y - layout.Glyphs()[0].rect.y;
    };
    EXPECT_NEAR(secondLineTop(2.0f), 2.0f * secondLineTop(1.0f), 0.01f);
}

TEST_F(TextLayoutTest, BestFitChoosesTheLargestSizeThatFits) {
    struct Case {
        std::string text;
        Vector2 area;
        bool wrap;
    };
    const Case cases[] = {
        {"Pop every bubble on the board to win the level", {300, 120}, true},
        {"Пупырки соскучились! Заходи и лопни парочку.", {500, 90}, true},
        {"1.23K", {90, 200}, false},
        {"你的泡泡想你了！快回来按几个吧。", {260, 100}, true},
    };
    for (const Case& c : cases) {
        TextLayoutSettings s = Settings();
        s.wordWrap = c.wrap;
        s.bestFit = true;
        s.minFontSize = 8;
        s.maxFontSize = 90;
        Lay(c.text, c.area, s);
        // Read now, because the second Lay below replaces the result.
        const float chosen = layout.FontSizeUsed();
        EXPECT_TRUE(layout.Fits()) << c.text;
        // Staying strictly between the limits shows that the size came from the search and not
        // from a bound.
        EXPECT_GT(chosen, 8.0f) << c.text;
        EXPECT_LT(chosen, 90.0f) << c.text;
        TextLayoutSettings bigger = s;
        bigger.bestFit = false;
        // If one unit more no longer fits, the chosen size is less than one unit below the largest
        // that does.
        bigger.fontSize = chosen + 1.0f;
        Lay(c.text, c.area, bigger);
        EXPECT_FALSE(layout.Fits()) << c.text << " also fits at " << chosen + 1.0f;
    }
}

TEST_F(TextLayoutTest, BestFitFallsToTheMinimumWhenNothingFits) {
    TextLayoutSettings s = Settings();
    s.bestFit = true;
    s.minFontSize = 20;
    s.maxFontSize = 60;
    Lay("far too much text for a tiny box", {40, 10}, s);
    EXPECT_EQ(layout.FontSizeUsed(), 20.0f);
    // The minimum is used even though the text is still too big, and Fits is how a caller finds
    // that out.
    EXPECT_FALSE(layout.Fits());
}

TEST_F(TextLayoutTest, CjkWrapsBetweenCharactersButNotBeforeClosingPunctuation) {
    const std::string text = "你的泡泡想你了，快回来按几个吧。每天都有新的任务。";
    // The area holds five characters and a little slack for rounding.
    const float width = WidthOf("你的泡泡想") + 1.0f;
    Lay(text, {width, 10000}, Settings());
    EXPECT_GT(layout.LineCount(), 3);
    // Keeping within the width rules out hanging the punctuation past the edge, so a character
    // before it has to move down with it. With five equally wide characters a line, the full stop
    // after the fifteenth would otherwise open the fourth line.
    EXPECT_LE(layout.MeasuredSize().x, width);
    // Lay throws its parsed characters away, so the text is parsed again to look up each glyph by
    // charIndex.
    RichText::Parsed parsed;
    RichText::Parse(text, parsed);
    // Starting at -1 makes the very first glyph count as the start of a line.
    int line = -1;
    for (const LaidGlyph& g : layout.Glyphs()) {
        const char32_t c = parsed.chars[static_cast<size_t>(g.charIndex)].codePoint;
        if (g.line != line) EXPECT_TRUE(c != U'，' && c != U'。') << "line " << g.line << " starts with punctuation";
        line = g.line;
    }
}

TEST_F(TextLayoutTest, TruncateLeavesOutLinesBelowTheArea) {
    TextLayoutSettings s = Settings();
    s.overflow = TextOverflow::Truncate;
    // Measured before the real layout, since this call overwrites it.
    const float oneLine = [&] {
        Lay("a", {500, 500}, Settings());
        return layout.MeasuredSize().y;
    }();
    // Two lines fit into 2.5 line heights and the third would cross the bottom, so lines three and
    // four are dropped whole.
    Lay("a\nb\nc\nd", {500, oneLine * 2.5f}, s);
    EXPECT_EQ(layout.LineCount(), 2);
    for (const LaidGlyph& g : layout.Glyphs()) EXPECT_LE(g.rect.y + g.rect.height, oneLine * 2.5f);
}

TEST_F(TextLayoutTest, InlineSpritesTakeAnEmAndKeepTheirIndex) {
    Lay("a<sprite index=2>b", {500, 500}, Settings(40));
    ASSERT_EQ(layout.Glyphs().size(), 3u);
    const LaidGlyph& sprite = layout.Glyphs()[1];
    EXPECT_EQ(sprite.kind, LaidGlyph::Kind::Sprite);
    EXPECT_EQ(sprite.spriteIndex, 2);
    // An em equals the font size, here 40. No sprite list is needed at this level: the layout just
    // reserves the space.
    EXPECT_FLOAT_EQ(sprite.rect.width, 40.0f);
    // The slack of 5 units lets the rectangle of b begin slightly left of the sprite's edge.
    EXPECT_GE(layout.Glyphs()[2].rect.x, sprite.rect.x + sprite.rect.width - 5.0f);
}

TEST_F(TextLayoutTest, LinksAreFoundUnderAPoint) {
    Lay("Read the <link=privacy>policy</link> and <link=terms>terms</link>.", {2000, 200}, Settings());
    auto centreOfChar = [&](int index) {
        for (const LaidGlyph& g : layout.Glyphs())
            if (g.charIndex == index) return g.rect.Center();
        // ADD_FAILURE records the problem and carries on, which a lambda with a return value
        // needs; the fatal assertions return without one.
        ADD_FAILURE() << "no glyph for char " << index;
        return Vector2(0.0f);
    };
    // Characters: "Read the " is 0..8, "policy" 9..14, " and " 15..19, "terms" 20..24.
    EXPECT_EQ(layout.LinkAt(centreOfChar(0)), -1);
    // Links are numbered in order of appearance: policy is 0 and terms is 1, with -1 for plain
    // text and for points off the text.
    EXPECT_EQ(layout.LinkAt(centreOfChar(9)), 0);
    EXPECT_EQ(layout.LinkAt(centreOfChar(14)), 0);
    EXPECT_EQ(layout.LinkAt(centreOfChar(16)), -1);
    EXPECT_EQ(layout.LinkAt(centreOfChar(22)), 1);
    EXPECT_EQ(layout.LinkAt({-50, -50}), -1);
}

// A sink that counts and keeps the last frame's quads.
struct QuadList : UiQuadSink {
    std::vector<UiQuad> quads;
    // Quads pile up over calls, so a test that reuses a sink clears it before each WriteQuads.
    void Add(const UiQuad& quad) override { quads.push_back(quad); }
};

class LabelTest : public ::testing::Test {
protected:
    Tests::TestRuntime t;
    GameObject* object = nullptr;
    Label* label = nullptr;

    void SetUp() override {
        object = t.World().CreateUiObject("Label");
        // The last argument puts the pivot at the top left, so the label covers x 100..500 and y
        // 200..300.
        object->GetRectTransform()->Place({0, 0}, {100, 200}, {400, 100}, {0, 0});
        label = &object->AddComponent<Label>();
        label->SetFontSize(40);
        t.Step();
    }
};

TEST_F(LabelTest, DrawsOneQuadPerVisibleCharacterInsideItsRect) {
    label->SetText("Pop it!");
    QuadList sink;
    label->WriteQuads(sink, 1.0f);
    // Seven characters minus the space.
    ASSERT_EQ(sink.quads.size(), 6u);
    for (const UiQuad& q : sink.quads) {
        // A glyph's quad may reach a little beyond the label's edge, hence the slack of 4 units.
        EXPECT_GE(q.rect.x, 100.0f - 4.0f);
        EXPECT_GE(q.rect.y, 200.0f - 4.0f);
        EXPECT_NE(q.texture, nullptr);
    }
}

TEST_F(LabelTest, ColourTagsReplaceTheLabelColourAndAlphaFades) {
    label->SetColor({1, 1, 1, 1});
    label->SetText("a<#FF0000>b");
    QuadList sink;
    label->WriteQuads(sink, 0.5f);
    ASSERT_EQ(sink.quads.size(), 2u);
    EXPECT_EQ(sink.quads[0].color, (Color{1, 1, 1, 0.5f}));
    // The tag sets red, green and blue, while the alpha passed to WriteQuads still fades the
    // result, here from 1 to 0.5.
    EXPECT_EQ(sink.quads[1].color, (Color{1, 0, 0, 0.5f}));
}

TEST_F(LabelTest, PlainLabelsShowTagsAsWritten) {
    label->SetRichText(false);
    label->SetText("<b>");
    EXPECT_FALSE(label->IsRichText());
    QuadList sink;
    label->WriteQuads(sink, 1.0f);
    // With rich text off, the three characters of the tag are drawn as ordinary text.
    EXPECT_EQ(sink.quads.size(), 3u);
}

TEST_F(LabelTest, LinkAtTakesCanvasPointsAndFollowsScale) {
    label->SetText("<link=shop>Shop</link> now");
    object->GetTransform().SetLocalScale({2, 2, 1});
    const TextLayout& layout = label->Layout();
    const Vector2 localCentre = layout.Glyphs().front().rect.Center();
    // Glyph rectangles are in the label's own units, so they go through LocalToCanvas, scale
    // included. LinkAt has to undo that same conversion to find the glyph.
    const Vector2 canvas = object->GetRectTransform()->LocalToCanvas(localCentre);
    EXPECT_EQ(label->LinkAt(canvas), "shop");
    const Vector2 onNow = object->GetRectTransform()->LocalToCanvas(layout.Glyphs().back().rect.Center());
    EXPECT_EQ(label->LinkAt(onNow), "");
}

TEST_F(LabelTest, LayoutIsRemadeOnlyWhenSomethingChanged) {
    label->SetText("Score 1200");
    QuadList sink;
    label->WriteQuads(sink, 1.0f);
    const float firstX = sink.quads.front().rect.x;
    // The sink gets its memory up front, and clear() keeps it, so an allocation counted in the
    // loop can only come from the label.
    sink.quads.reserve(64);

    const size_t allocationsBefore = Tests::AllocationCount();
    for (int i = 0; i < 5; ++i) {
        sink.quads.clear();
        label->WriteQuads(sink, 1.0f);
    }
    // The first WriteQuads, before counting began, already built the layout; five more with
    // nothing changed must reuse it without allocating.
    EXPECT_EQ(Tests::AllocationCount(), allocationsBefore);

    label->SetAlignment(HorizontalAlignment::Right, VerticalAlignment::Top);
    sink.quads.clear();
    label->WriteQuads(sink, 1.0f);
    EXPECT_GT(sink.quads.front().rect.x, firstX);
    // For right-aligned text a label 400 units wider shifts the glyphs right, so a resize has to
    // trigger a new layout just as a setter does.
    object->GetRectTransform()->SetSizeDelta({800, 100});
    const float before = sink.quads.front().rect.x;
    sink.quads.clear();
    label->WriteQuads(sink, 1.0f);
    EXPECT_GT(sink.quads.front().rect.x, before);
}

TEST_F(LabelTest, IconsComeFromTheIconFace) {
    label->SetIcon("settings");
    EXPECT_EQ(label->FontFace(), FontLibrary::kIcons);
    QuadList sink;
    label->WriteQuads(sink, 1.0f);
    ASSERT_EQ(sink.quads.size(), 1u);
    // A character missing from the face would be laid out as a box of kind Missing, which also
    // gives one quad; the kind tells them apart.
    EXPECT_EQ(label->Layout().Glyphs().front().kind, LaidGlyph::Kind::Glyph);
    EXPECT_THROW(label->SetIcon("no_such_icon"), std::logic_error);
}

TEST_F(LabelTest, MissingSpritesLeaveTheirSpaceAndDrawTheRest) {
    label->SetText("a<sprite index=5>b");
    QuadList sink;
    label->WriteQuads(sink, 1.0f);
    // The sprite has no image yet, so a and b alone are drawn.
    EXPECT_EQ(sink.quads.size(), 2u);
    // Six entries make index 5 valid; the first five stay without a texture.
    std::vector<Sprite> sprites(6);
    sprites[5].texture = Texture::Solid(4, 4, 255, 255, 255, 255);
    label->SetInlineSprites(sprites);
    sink.quads.clear();
    label->WriteQuads(sink, 1.0f);
    ASSERT_EQ(sink.quads.size(), 3u);
    EXPECT_EQ(sink.quads[1].texture, sprites[5].texture.get());
}

}  // namespace

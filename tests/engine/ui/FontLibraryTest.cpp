/*
 * Fonts are tested from the files up to the text: loading faces, choosing a face for each
 * character, laying out characters that no face has, and caching glyph images in an atlas. Tests
 * of the shipped set use the default library, while those that add faces build a library of their
 * own and leave the default one alone. The last test reads the localization file and resolves its
 * texts character by character.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/IconGlyphs.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"
#include "tests/support/TestRuntime.h"

using namespace Engine;

namespace {

class FontLibraryTest : public ::testing::Test {
protected:
    // Members are built in the order of declaration, so the runtime exists before the library is
    // asked for its face ids.
    Tests::TestRuntime t;
    FontLibrary& library = FontLibrary::Default();
    int display = library.FaceId(FontLibrary::kDisplay);
    int cjk = library.FaceId(FontLibrary::kCjk);

    std::string FontsDir() { return t.Rt().ContentDir() + "/fonts"; }
};

TEST_F(FontLibraryTest, ShipsEveryFace) {
    for (std::string_view name : {FontLibrary::kDisplay, FontLibrary::kDisplayBold, FontLibrary::kCjk, FontLibrary::kIcons})
        EXPECT_GE(library.FaceId(name), 0) << name;
}

TEST_F(FontLibraryTest, LatinAndCyrillicComeFromTheDisplayFaceCjkFromTheCjkFace) {
    struct Case {
        char32_t codePoint;
        int expectedFace;
    };
    const Case cases[] = {{U'A', display}, {U'ж', display}, {U'ü', display}, {U'泡', cjk}, {U'プ', cjk}};
    for (const Case& c : cases) {
        // The search starts at the display face in each case, so a result of cjk shows that the
        // lookup went on to another face.
        const FontLibrary::Resolved r = library.Resolve(display, c.codePoint);
        EXPECT_EQ(r.faceId, c.expectedFace) << static_cast<uint32_t>(c.codePoint);
        // Glyph 0 is the slot a font keeps for characters it lacks, so a real match has another
        // index.
        EXPECT_NE(r.glyph, 0);
    }
}

TEST_F(FontLibraryTest, EveryNamedIconIsInTheIconFace) {
    const Font* icons = library.Face(library.FaceId(FontLibrary::kIcons));
    ASSERT_NE(icons, nullptr);
    for (const IconGlyphs::Entry& entry : IconGlyphs::kAll) EXPECT_TRUE(icons->HasGlyph(entry.codePoint)) << entry.name;
}

TEST_F(FontLibraryTest, ACharacterNoFaceHasIsDrawnVisibly) {
    // U+1F9E9 (a puzzle piece emoji) is in none of the shipped faces.
    const FontLibrary::Resolved r = library.Resolve(display, 0x1F9E9);
    ASSERT_GE(r.faceId, 0);
    EXPECT_EQ(r.glyph, library.Face(r.faceId)->GlyphIndex(0xFFFD));

    RichText::Parsed parsed;
    // The literal is split because a hex escape takes in as many hex digits as follow, and the b
    // would be read as one of them.
    RichText::Plain("a\xF0\x9F\xA7\xA9" "b", parsed);
    TextLayoutSettings settings;
    settings.faceId = display;
    TextLayout layout;
    layout.Layout(library, parsed.chars, {400, 100}, settings);
    // Three glyphs are a, the replacement and b; the check stops the test before index 1 is read
    // from a shorter list.
    ASSERT_EQ(layout.Glyphs().size(), 3u);
    EXPECT_GT(layout.Glyphs()[1].rect.width, 0.0f);
}

TEST_F(FontLibraryTest, WithoutAReplacementGlyphAMissingCharacterBecomesABox) {
    FontLibrary latinOnly;
    latinOnly.AddFace(Font::Load(std::string(FontLibrary::kDisplay), FontsDir() + "/Comfortaa-Regular.ttf"));
    RichText::Parsed parsed;
    RichText::Plain("a泡b", parsed);
    TextLayoutSettings settings;
    // The first face added gets id 0, and here it is the only one.
    settings.faceId = 0;
    TextLayout layout;
    layout.Layout(latinOnly, parsed.chars, {400, 100}, settings);
    ASSERT_EQ(layout.Glyphs().size(), 3u);
    EXPECT_EQ(layout.Glyphs()[1].kind, LaidGlyph::Kind::Missing);
    EXPECT_GT(layout.Glyphs()[1].rect.width, 0.0f);
    // The box takes up room in the line: b starts beyond its right edge instead of being drawn
    // over it.
    EXPECT_GT(layout.Glyphs()[2].rect.x, layout.Glyphs()[1].rect.x + layout.Glyphs()[1].rect.width);
}

TEST_F(FontLibraryTest, BadFontBytesGiveNoFaceAndNoCrash) {
    // Empty, too short, and long enough but all zeros: each must yield a null face rather than an
    // exception.
    const std::vector<std::vector<uint8_t>> inputs = {{}, std::vector<uint8_t>(10, 0xFF), std::vector<uint8_t>(4096, 0x00)};
    for (const auto& bytes : inputs) EXPECT_EQ(Font::FromBytes("broken", bytes), nullptr);
    EXPECT_EQ(Font::Load("absent", FontsDir() + "/NoSuchFace.ttf"), nullptr);
}

TEST_F(FontLibraryTest, AddingTwoFacesOfOneNameIsMisuse) {
    FontLibrary twice;
    twice.AddFace(Font::Load("Face", FontsDir() + "/Comfortaa-Regular.ttf"));
    // The two files differ, so it is the shared name alone that is refused.
    EXPECT_THROW(twice.AddFace(Font::Load("Face", FontsDir() + "/Comfortaa-Bold.ttf")), std::logic_error);
}

TEST_F(FontLibraryTest, GlyphsAreRasterisedOncePerSizeBucket) {
    FontLibrary own;
    own.AddFace(Font::Load("Face", FontsDir() + "/Comfortaa-Regular.ttf"));
    const Font& face = *own.Face(0);
    const int glyph = face.GlyphIndex(U'g');
    const FontAtlas::Entry first = own.Atlas().Get(face, 0, glyph, 30.0f);
    // Sizes 30 and 31 fall in one bucket, so the second request returns the first image and the
    // entry count stays at 1.
    const FontAtlas::Entry again = own.Atlas().Get(face, 0, glyph, 31.0f);  // same bucket
    EXPECT_EQ(own.Atlas().EntryCount(), 1u);
    EXPECT_EQ(first.uv.x, again.uv.x);
    EXPECT_GT(first.uv.width, 0.0f);
    // The atlas holds ink where the glyph went.
    const auto& coverage = own.Atlas().Coverage();
    // The uv rectangle is a fraction of the atlas, so multiplying by the atlas size gives pixels.
    // Coverage is stored row by row, hence y * width + x below.
    const int x0 = static_cast<int>(first.uv.x * own.Atlas().Width()), y0 = static_cast<int>(first.uv.y * own.Atlas().Height());
    const int w = static_cast<int>(first.uv.width * own.Atlas().Width()), h = static_cast<int>(first.uv.height * own.Atlas().Height());
    int inked = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) inked += coverage[static_cast<size_t>(y) * own.Atlas().Width() + x] > 128;
    EXPECT_GT(inked, 20);
}

TEST_F(FontLibraryTest, AFullAtlasStartsOverAndTellsItsUsers) {
    FontLibrary own;
    own.AddFace(Font::Load("Face", FontsDir() + "/WqyMicroHei.ttf"));
    // 128x128 pixels have room for about four characters at size 64, so the twelve different ones
    // in the text cannot all stay in it.
    FontAtlas small(128, 128, 128);
    const Font& face = *own.Face(0);
    const uint64_t before = small.Generation();
    const std::u32string text = U"你的泡泡想你了快回来按几个吧";
    for (char32_t c : text) small.Get(face, 0, face.GlyphIndex(c), 64.0f);
    // A higher generation is the sign that the atlas was emptied and that uv rectangles handed out
    // earlier no longer hold.
    EXPECT_GT(small.Generation(), before);
    EXPECT_LT(small.EntryCount(), text.size());
}

// Every text the player can see, in every language, is drawn from real glyphs of the shipped
// faces (none falls back to the replacement character).
TEST_F(FontLibraryTest, EveryLocalizedTextResolvesToRealGlyphs) {
    std::ifstream file(t.Rt().ContentDir() + "/Localization.xml", std::ios::binary);
    ASSERT_TRUE(file) << "content/Localization.xml is missing";
    std::stringstream buffer;
    buffer << file.rdbuf();
    // The text needs a name of its own because the regex iterator keeps positions into it for the
    // whole loop.
    const std::string xml = buffer.str();
    // Group 1 is the language and group 2 the text between the quotes. The word boundary keeps a
    // longer attribute name that merely ends in one of these codes from matching.
    const std::regex attribute(R"(\b(EN|RU|CN|JP|DE|PT)=\"([^\"]*)\")");
    int texts = 0;
    std::set<std::string> missing;
    for (auto it = std::sregex_iterator(xml.begin(), xml.end(), attribute); it != std::sregex_iterator(); ++it) {
        ++texts;
        const std::string text = (*it)[2];
        // The loop has no step of its own: DecodeUtf8 moves the position past the character it
        // reads.
        for (size_t at = 0; at < text.size();) {
            const char32_t c = RichText::DecodeUtf8(text, at);
            // Control characters such as line breaks have nothing to draw.
            if (c < 0x20) continue;
            const FontLibrary::Resolved r = library.Resolve(display, c);
            // A fallback still returns a valid face, so the face id alone proves nothing. Asking
            // that face for the character directly gives another index when Resolve handed back
            // the replacement glyph.
            if (r.faceId < 0 || library.Face(r.faceId)->GlyphIndex(c) != r.glyph) {
                std::string shown;
                RichText::AppendUtf8(c, shown);
                missing.insert((*it)[1].str() + ":" + shown);
            }
        }
    }
    // Without a minimum, a pattern that matched nothing would leave the missing set empty and the
    // test would pass.
    EXPECT_GT(texts, 100);
    EXPECT_TRUE(missing.empty()) << [&] {
        std::string all;
        for (const std::string& m : missing) all += m + " ";
        return all;
    }();
}

}  // namespace

/*
 * Checks the drawing code from single pixels up to moving sprites, without a world or a window.
 * The painter tests read back pixels whose colour can be worked out by hand. The icon tests
 * compare finished pictures with each other, as there is no stored reference picture. The sprite
 * tests call static functions that take settings, index, time and screen size, so a position can
 * be asked for at any moment without playing up to it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Texture.h"
#include "game/progression/PicturePainter.h"
#include "game/progression/WallpaperPictures.h"
#include "game/progression/WallpaperScenes.h"
#include "game/progression/WallpaperSpriteLayer.h"

using namespace Common::GameLogic::WallpaperSystem;

namespace {

// Mean absolute difference of two same-sized pictures' colour bytes (0..255).
double Difference(const Engine::Texture& a, const Engine::Texture& b) {
    // The second picture is read with the first one's indices, so it must have at least as many
    // bytes. Bytes {10, 20} against {14, 20} give (4 + 0) / 2 = 2.
    double sum = 0;
    for (size_t i = 0; i < a.Pixels().size(); ++i) sum += std::abs(int(a.Pixels()[i]) - int(b.Pixels()[i]));
    return sum / static_cast<double>(a.Pixels().size());
}

}  // namespace

TEST(PicturePainterTest, ShapesCoverTheirInsideWithSmoothEdgesAndLeaveTheRestAlone) {
    PicturePainter p(40, 40);
    p.Disc({20.0f, 20.0f}, 10.0f, {1.0f, 0.0f, 0.0f, 1.0f});
    EXPECT_FLOAT_EQ(p.PixelAt(20, 20).a, 1.0f);
    EXPECT_FLOAT_EQ(p.PixelAt(20, 20).r, 1.0f);
    EXPECT_FLOAT_EQ(p.PixelAt(2, 2).a, 0.0f);
    // The pixel whose centre lies on the edge is half covered.
    EXPECT_NEAR(p.PixelAt(29, 20).a, 0.5f, 0.26f);
    // Over: a half-transparent blue on the red leaves a mix, fully opaque.
    p.Disc({20.0f, 20.0f}, 4.0f, {0.0f, 0.0f, 1.0f, 0.5f});
    const Engine::Color mixed = p.PixelAt(20, 20);
    // Half of the blue over the opaque red gives 0.5 * 1 in blue and (1 - 0.5) * 1 in red. Alpha
    // is 0.5 + 0.5 * 1 = 1, so painting over an opaque spot must not make it see-through.
    EXPECT_NEAR(mixed.r, 0.5f, 1e-4f);
    EXPECT_NEAR(mixed.b, 0.5f, 1e-4f);
    EXPECT_NEAR(mixed.a, 1.0f, 1e-4f);
    EXPECT_THROW(PicturePainter(0, 4), std::logic_error);
}

TEST(PicturePainterTest, AGradientRunsFromItsFirstStopAtTheTopToItsLastAtTheBottom) {
    PicturePainter p(2, 64);
    p.VerticalGradient({{0.0f, {1, 0, 0, 1}}, {0.5f, {0, 1, 0, 1}}, {1.0f, {0, 0, 1, 1}}});
    // The first and last rows must show the end colours almost exactly, so the 64 rows span the
    // whole range from 0 to 1. Row 32 lies at 32 / 63, about 0.508, just past the green stop, and
    // a linear blend gives about 0.98 green there.
    EXPECT_NEAR(p.PixelAt(0, 0).r, 1.0f, 1e-4f);
    EXPECT_NEAR(p.PixelAt(0, 63).b, 1.0f, 1e-4f);
    EXPECT_GT(p.PixelAt(1, 32).g, 0.9f);
}

TEST(WallpaperPicturesTest, EveryWallpaperHasItsOwnStillPictures) {
    const auto& scenes = WallpaperScenes::All();
    for (size_t i = 0; i < scenes.size(); ++i) {
        const auto icon = WallpaperPictures::Icon(scenes[i].name);
        const auto big = WallpaperPictures::BigIcon(scenes[i].name);
        ASSERT_TRUE(icon && big) << scenes[i].name;
        // Compares the pointers, not the pixels: the second request must return the picture
        // already painted.
        EXPECT_EQ(icon, WallpaperPictures::Icon(scenes[i].name)) << "painted once a run";
        EXPECT_EQ(big->Width(), WallpaperPictures::BigIconWidth);
        // Looks only at earlier scenes, so each pair is compared once. A mean difference above 8
        // out of 255 asks for pictures that differ clearly and not just in a few pixels.
        for (size_t j = 0; j < i; ++j)
            EXPECT_GT(Difference(*icon, *WallpaperPictures::Icon(scenes[j].name)), 8.0) << scenes[i].name << " looks like " << scenes[j].name;
    }
    // An unknown name gives null here, whereas WallpaperScenes::Template throws for one.
    EXPECT_EQ(WallpaperPictures::Icon("Nowhere"), nullptr);
}

TEST(WallpaperSpriteLayerTest, SpritesKeepToTheVisibleAreaAndMoveTheirWay) {
    WallpaperSpriteLayer::Settings s;
    s.count = 12;
    s.sizeMin = 0.5f;
    s.sizeMax = 1.0f;
    s.speed = 0.5f;
    const float width = 12.0f, height = 21.0f;
    struct Case {
        SpriteMotion motion;
        int axis;         // 0: x moves, 1: y moves, -1: stays
        float direction;  // +1 up or right, -1 down or left
    } cases[] = {{SpriteMotion::Rise, 1, 1.0f}, {SpriteMotion::Fall, 1, -1.0f}, {SpriteMotion::Drift, 0, 1.0f}, {SpriteMotion::Twinkle, -1, 0.0f}};
    for (const Case& c : cases) {
        s.motion = c.motion;
        for (int i = 0; i < s.count; ++i) {
            // The late times stand for a backdrop left on for hours. Sprites have to keep wrapping
            // round and must not drift out of the area.
            for (double t : {0.0, 3.0, 100.0, 12345.0}) {
                const auto p = WallpaperSpriteLayer::Place(s, i, t, width, height);
                // Within the area and the margin a sprite enters and leaves through.
                EXPECT_LE(std::abs(p.centre.x), width * 0.5f + 2.0f * s.sizeMax) << int(c.motion) << " " << i << " " << t;
                // With sizes up to 1 the margin is 2, so centres stay within 12.5 of the middle
                // vertically and within 8 horizontally.
                EXPECT_LE(std::abs(p.centre.y), height * 0.5f + 2.0f * s.sizeMax) << int(c.motion) << " " << i << " " << t;
                EXPECT_GE(p.height, s.sizeMin);
                EXPECT_LE(p.height, s.sizeMax);
            }
            // A small step moves it the right way (a wrap-around is a big jump the other way).
            const auto a = WallpaperSpriteLayer::Place(s, i, 10.0, width, height);
            const auto b = WallpaperSpriteLayer::Place(s, i, 10.1, width, height);
            const float step = c.axis < 0 ? 0.0f : (c.axis == 0 ? b.centre.x - a.centre.x : b.centre.y - a.centre.y);
            // A twinkling sprite must stay on exactly the same spot. For the others a step of 1 or
            // more in a tenth of a second is taken as a wrap-round and skipped, because its sign
            // would point the wrong way.
            if (c.axis < 0) EXPECT_EQ(a.centre, b.centre);
            else if (std::abs(step) < 1.0f) EXPECT_GT(step * c.direction, 0.0f) << int(c.motion) << " " << i;
        }
    }
}

TEST(WallpaperSpriteLayerTest, WiderAndTallerScreensGetMoreSpritesUpToTheMadeCount) {
    WallpaperSpriteLayer::Settings s;
    s.count = 10;
    // At 9 by 16 the count comes out as set, so settings are written for that shape and other
    // shapes are scaled from it.
    EXPECT_EQ(WallpaperSpriteLayer::CountFor(s, 9.0f, 16.0f), 10);
    EXPECT_GT(WallpaperSpriteLayer::CountFor(s, 21.0f, 9.0f), 30);
    EXPECT_GT(WallpaperSpriteLayer::CountFor(s, 9.0f, 21.0f), 10);
    // An extremely wide screen must not ask for more sprites than the factor allows. The limit is
    // rounded up, so a fractional product still permits the next whole sprite.
    EXPECT_LE(WallpaperSpriteLayer::CountFor(s, 100.0f, 1.0f), static_cast<int>(std::ceil(10 * WallpaperSpriteLayer::MaxCountFactor)));
    s.fixedU = 0.5f;  // a sun stays one sun
    EXPECT_EQ(WallpaperSpriteLayer::CountFor(s, 21.0f, 9.0f), 10);
}

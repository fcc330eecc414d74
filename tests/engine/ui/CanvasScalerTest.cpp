/*
 * Surface sizes go into CanvasScaler and the resulting canvas sizes are checked against worked
 * values. The canvas keeps the surface's shape and grows beyond the 720x1280 reference along at
 * most one axis, so the reference area fits on it in each tested shape. Sizes that are zero,
 * negative or not finite give the reference size instead.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/ui/CanvasScaler.h"

namespace {

using Engine::CanvasScaler;

TEST(CanvasScalerTest, TheCanvasHoldsTheWholeReferenceAreaAtEveryShape) {
    struct Case {
        float width, height;
        float canvasWidth, canvasHeight;
    };
    // A surface narrower than 9:16 keeps the width of 720: 1080x2340 scales by 720/1080, giving a
    // height of 1560. A wider one keeps the height of 1280: 1200x1600 scales by 1280/1600, giving
    // a width of 960.
    const Case cases[] = {
        {1080, 1920, 720, 1280},         // 9:16: the reference itself
        {450, 800, 720, 1280},           // the same shape, other pixels
        {1080, 2340, 720, 1560},         // a tall phone: extra height
        {900, 2100, 720, 1680},          // 9:21
        {1200, 1600, 960, 1280},         // 3:4: extra width
        {1000, 1000, 1280, 1280},        // 1:1
        {1920, 1080, 1280 * 16.0f / 9.0f, 1280},
        {844, 390, 1280 * 844.0f / 390.0f, 1280},  // a phone held sideways
    };
    for (const Case& c : cases) {
        const Engine::Vector2 size = CanvasScaler::CanvasSizeFor(c.width, c.height);
        EXPECT_NEAR(size.x, c.canvasWidth, 0.01f) << c.width << "x" << c.height;
        EXPECT_NEAR(size.y, c.canvasHeight, 0.01f) << c.width << "x" << c.height;
        EXPECT_NEAR(size.x / size.y, c.width / c.height, 1e-4f) << "the canvas keeps the surface's shape";
        // One scale along both axes, so a finger's point maps without distortion.
        EXPECT_NEAR(CanvasScaler::CanvasUnitsPerSurfaceUnit(c.width, c.height) * c.height, size.y, 0.01f);
        const Engine::Rect reference = CanvasScaler::ReferenceRectOn(size);
        EXPECT_GE(reference.x, 0.0f);
        EXPECT_GE(reference.y, 0.0f);
        // The small slack absorbs float rounding where the reference fills the canvas edge to
        // edge.
        EXPECT_LE(reference.x + reference.width, size.x + 1e-3f);
        EXPECT_LE(reference.y + reference.height, size.y + 1e-3f);
    }
}

TEST(CanvasScalerTest, ASurfaceWithoutAreaGetsTheReferenceSize) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // NaN compares false with everything, so a plain "less than or equal to zero" test would let
    // it through; infinity passes such a test as well.
    const float bad[][2] = {{0, 800}, {450, 0}, {-450, 800}, {nan, 800}, {450, nan}, {inf, 800}};
    for (const auto& b : bad) {
        const Engine::Vector2 size = CanvasScaler::CanvasSizeFor(b[0], b[1]);
        EXPECT_EQ(size.x, CanvasScaler::ReferenceWidth) << b[0] << "x" << b[1];
        EXPECT_EQ(size.y, CanvasScaler::ReferenceHeight) << b[0] << "x" << b[1];
    }
}

}  // namespace

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/render/Texture.h"
#include "engine/render/UiBatch.h"
#include "engine/ui/Image.h"
#include "tests/support/TestRuntime.h"

using namespace Engine;

namespace {

struct Capture final : UiQuadSink {
    std::vector<UiQuad> quads;
    void Add(const UiQuad& quad) override { quads.push_back(quad); }
};

class ImageQuadsTest : public ::testing::Test {
protected:
    Tests::TestRuntime t;
    Capture sink;

    // An image at canvas (100, 200) sized 300 x 120.
    Image& Make() {
        GameObject* o = t.World().CreateUiObject("image");
        o->GetRectTransform()->Place({0, 0}, {100, 200}, {300, 120}, {0, 0});
        return o->AddComponent<Image>();
    }
};

void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-4f);
    EXPECT_NEAR(r.y, y, 1e-4f);
    EXPECT_NEAR(r.width, w, 1e-4f);
    EXPECT_NEAR(r.height, h, 1e-4f);
}

}  // namespace

TEST_F(ImageQuadsTest, PlainRoundedAndBorderedImagesPickTheirShape) {
    struct Case {
        const char* name;
        float radius, border;
        UiQuad::Shape shape;
    } cases[] = {
        {"solid", 0, 0, UiQuad::Shape::Plain},
        {"rounded", 24, 0, UiQuad::Shape::RoundedRect},
        {"bordered", 0, 3, UiQuad::Shape::RoundedRect},
    };
    Image& image = Make();
    image.SetColor({0.2f, 0.4f, 0.6f, 0.5f});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sink.quads.clear();
        image.SetCornerRadius(c.radius);
        image.SetBorder(c.border, {1, 1, 1, 1});
        image.WriteQuads(sink, 0.5f);
        ASSERT_EQ(sink.quads.size(), 1u);
        const UiQuad& q = sink.quads[0];
        EXPECT_EQ(q.shape, c.shape);
        ExpectRect(q.rect, 100, 200, 300, 120);
        EXPECT_FLOAT_EQ(q.color.a, 0.25f);  // colour alpha times group alpha
        EXPECT_FLOAT_EQ(q.color.b, 0.6f);
    }
}

TEST_F(ImageQuadsTest, ShadowIsDrawnFirstOffsetAndPaddedByItsBlur) {
    Image& image = Make();
    image.SetCornerRadius(20);
    image.SetShadow({0, 0, 0, 0.4f}, {0, 8}, 12);
    image.WriteQuads(sink, 1.0f);
    ASSERT_EQ(sink.quads.size(), 2u);
    const UiQuad& shadow = sink.quads[0];
    EXPECT_EQ(shadow.shape, UiQuad::Shape::Shadow);
    ExpectRect(shadow.shapeRect, 100, 208, 300, 120);
    EXPECT_LE(shadow.rect.x, shadow.shapeRect.x - 12);
    EXPECT_GE(shadow.rect.x + shadow.rect.width, shadow.shapeRect.x + shadow.shapeRect.width + 12);
    EXPECT_EQ(sink.quads[1].shape, UiQuad::Shape::RoundedRect);
}

TEST_F(ImageQuadsTest, SlicedSpriteKeepsItsBordersAndStretchesTheMiddle) {
    Image& image = Make();
    auto texture = Texture::Solid(64, 32, 255, 255, 255, 255);
    Sprite sprite;
    sprite.texture = texture;
    sprite.borderLeft = sprite.borderRight = 16;
    sprite.borderTop = sprite.borderBottom = 8;
    image.SetSprite(sprite);
    image.SetType(Image::Type::Sliced);
    image.SetSliceScale(2.0f);
    image.WriteQuads(sink, 1.0f);
    ASSERT_EQ(sink.quads.size(), 9u);
    ExpectRect(sink.quads[0].rect, 100, 200, 32, 16);     // top-left corner: border times scale
    ExpectRect(sink.quads[0].uv, 0, 0, 0.25f, 0.25f);
    ExpectRect(sink.quads[4].rect, 132, 216, 236, 88);    // middle stretches
    ExpectRect(sink.quads[4].uv, 0.25f, 0.25f, 0.5f, 0.5f);
    ExpectRect(sink.quads[8].rect, 368, 304, 32, 16);     // bottom-right corner
    for (const UiQuad& q : sink.quads) EXPECT_EQ(q.texture, texture.get());

    // Narrower than both borders: the borders shrink together and nothing turns inside out.
    image.Owner().GetRectTransform()->SetSizeDelta({40, 120});
    sink.quads.clear();
    image.WriteQuads(sink, 1.0f);
    ASSERT_EQ(sink.quads.size(), 9u);
    EXPECT_NEAR(sink.quads[0].rect.width, 20.0f, 1e-4f);
    EXPECT_NEAR(sink.quads[1].rect.width, 0.0f, 1e-4f);
    for (const UiQuad& q : sink.quads) EXPECT_GE(q.rect.width, 0.0f);
}

TEST(UiBatchTest, QuadsSharingATextureDrawInOneCommandAndInvisibleOnesCostNothing) {
    auto atlas = Texture::Solid(4, 4, 255, 255, 255, 255);
    UiBatch batch;
    auto quad = [](const Texture* texture, float alpha) {
        UiQuad q;
        q.rect = {0, 0, 10, 10};
        q.color.a = alpha;
        q.texture = texture;
        return q;
    };
    auto frame = [&] {
        batch.Clear();
        batch.Add(quad(nullptr, 1));
        batch.Add(quad(nullptr, 1));
        batch.Add(quad(nullptr, 0));  // fully transparent
        batch.Add(quad(atlas.get(), 1));
        batch.Add(quad(atlas.get(), 1));
        batch.Add(quad(nullptr, 1));
    };
    frame();
    ASSERT_EQ(batch.Commands().size(), 3u);
    EXPECT_EQ(batch.Commands()[0].indexCount, 12u);
    EXPECT_EQ(batch.Commands()[1].texture, atlas.get());
    EXPECT_EQ(batch.Commands()[1].firstIndex, 12u);
    EXPECT_EQ(batch.QuadCount(), 5u);
    for (uint32_t index : batch.Indices()) EXPECT_LT(index, batch.Vertices().size());

    const auto* vertices = batch.Vertices().data();
    const auto* indices = batch.Indices().data();
    frame();  // the same UI again reuses the buffers
    EXPECT_EQ(batch.Vertices().data(), vertices);
    EXPECT_EQ(batch.Indices().data(), indices);
}

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/render/Texture.h"
#include "engine/render/UiBatch.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Label.h"
#include "tests/support/TestRuntime.h"

using namespace Engine;

namespace {

UiQuad QuadOn(const Texture* texture, float x = 0) {
    UiQuad quad;
    quad.rect = {x, 0, 10, 10};
    quad.color = {1, 1, 1, 1};
    quad.texture = texture;
    return quad;
}

TEST(UiBatchTest, AQueuedTextureOutlivesItsOwnerUntilTheNextClear) {
    UiBatch batch;
    auto texture = Texture::Solid(4, 4, 255, 0, 0, 255);
    const std::weak_ptr<Texture> watch = texture;
    batch.Add(QuadOn(texture.get()));
    batch.Add(QuadOn(nullptr, 20));
    texture.reset();  // the image that showed it was given another picture this frame
    ASSERT_FALSE(watch.expired()) << "the frame still draws it";
    ASSERT_EQ(batch.Commands().size(), 2u);
    EXPECT_EQ(batch.Commands()[0].texture->Width(), 4);
    EXPECT_EQ(batch.Commands()[1].texture, nullptr);
    batch.Clear();
    EXPECT_TRUE(watch.expired()) << "nothing keeps it past the frame";
}

TEST(UiBatchTest, ATextureNotOwnedBySharedPointerIsRefused) {
    Texture onTheStack(2, 2, std::vector<uint8_t>(16, 255));
    UiBatch batch;
    EXPECT_THROW(batch.Add(QuadOn(&onTheStack)), std::logic_error);
}

// A label laid out late in the frame needs more room than the glyph atlas has, so the atlas
// grows into a new texture while quads of earlier labels already point at the old one.
TEST(UiBatchTest, QuadsQueuedBeforeTheAtlasGrowsStillHaveTheirTexture) {
    Tests::TestRuntime t;
    FontLibrary library;
    library.AddFace(Font::Load("Cjk", t.Rt().ContentDir() + "/fonts/WqyMicroHei.ttf"));
    ASSERT_EQ(library.FaceCount(), 1u);
    auto makeLabel = [&](const std::string& name, const std::string& text, float size) {
        GameObject* object = t.World().CreateUiObject(name);
        object->GetRectTransform()->Place({0, 0}, {0, 0}, {4000, 400}, {0, 0});
        Label& label = object->AddComponent<Label>();
        label.SetLibrary(&library);
        label.SetFontFace("Cjk");
        label.SetFontSize(size);
        label.SetText(text);
        return &label;
    };
    Label* small = makeLabel("small", "ok", 20);
    Label* large = makeLabel("large", "你的泡泡想你了快回来按几个吧每一天都有新的图案和颜色等着", 120);
    t.Step();

    UiBatch batch;
    small->WriteQuads(batch, 1.0f);
    const std::weak_ptr<Texture> before = library.Atlas().GetTexture();
    const int widthBefore = library.Atlas().Width();
    large->WriteQuads(batch, 1.0f);
    ASSERT_GT(library.Atlas().Width(), widthBefore) << "the large label must make the atlas grow for this test to mean anything";

    ASSERT_FALSE(before.expired()) << "the old atlas texture was freed while the batch still draws from it";
    ASSERT_GE(batch.Commands().size(), 2u);
    EXPECT_EQ(batch.Commands().front().texture, before.lock().get());
    EXPECT_EQ(batch.Commands().front().texture->Width(), widthBefore);
    EXPECT_EQ(batch.Commands().back().texture, library.Atlas().GetTexture().get());
    batch.Clear();
    EXPECT_TRUE(before.expired());
}

}  // namespace

TEST(UiBatchTest, PlainAndShapedQuadsOfOneTextureGoInSeparateCommandsInDrawOrder) {
    UiBatch batch;
    auto shaped = [](float x) {
        UiQuad quad = QuadOn(nullptr, x);
        quad.shape = UiQuad::Shape::RoundedRect;
        quad.shapeRect = quad.rect;
        quad.cornerRadius = 3;
        return quad;
    };
    batch.Add(QuadOn(nullptr, 0));
    batch.Add(shaped(20));
    batch.Add(shaped(40));
    batch.Add(QuadOn(nullptr, 60));
    ASSERT_EQ(batch.Commands().size(), 3u);
    const bool kinds[] = {false, true, false};
    const uint32_t counts[] = {6, 12, 6};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(batch.Commands()[i].shaped, kinds[i]) << "command " << i;
        EXPECT_EQ(batch.Commands()[i].indexCount, counts[i]) << "command " << i;
    }
}

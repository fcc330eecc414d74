// Draws through the real GL renderer into a hidden window; needs a display (run under
// `xvfb-run -a -s '-screen 0 1024x768x24'`), and skips without one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <array>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRenderTarget.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshDetailLevels.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/TestRuntime.h"

#if defined(POPBOARD_HAS_DESKTOP)
#include "engine/backend/gl/GlRenderer.h"
#include "engine/backend/glfw/GlfwBackend.h"

using namespace Engine;

namespace {

constexpr int Width = 90, Height = 160;  // canvas 720 x 1280: 8 canvas units a pixel

class GlRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) GTEST_SKIP() << "no display";
        GlfwBackend::Options options;
        options.width = Width;
        options.height = Height;
        options.visible = false;
        window = GlfwBackend::Create(options);
        if (!window) GTEST_SKIP() << "no OpenGL 3.3 context";
        GlRenderer::Options rendererOptions;
        rendererOptions.framebufferSize = [this](int& w, int& h) { window->FramebufferSize(w, h); };
        renderer = std::make_unique<GlRenderer>(rendererOptions);
        t.World().SetCanvasSize({720.0f, 1280.0f});

        GameObject* camera = t.World().CreateObject("Main Camera");
        camera->GetTransform().SetLocalPosition({0, 0, 10});
        camera->AddComponent<Camera>().SetBackgroundColor({0, 0, 0, 1});
        GameObject* box = t.World().CreateObject("box");
        auto& body = box->AddComponent<MeshRenderer>();
        body.SetMesh(MeshBuilder::Share(MeshBuilder::Box({1, 1, 1})));
        auto unlit = std::make_shared<Material>(Shader::Unlit(), "red");
        unlit->SetColor("_Color", {1, 0, 0, 1});
        body.SetSharedMaterial(unlit);

        canvas = t.World().CreateUiObject("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->GetRectTransform()->Stretch();
        GameObject* panel = canvas->CreateUiChild("panel");
        panel->GetRectTransform()->Place({0.5f, 1.0f}, {0, -40}, {400, 200}, {0.5f, 1.0f});
        auto& image = panel->AddComponent<Image>();
        image.SetColor({0, 0, 1, 1});
        image.SetCornerRadius(40);
    }
    void TearDown() override {
        renderer.reset();
        window.reset();
    }

    // The pixel under a canvas point after drawing a frame.
    std::array<int, 3> PixelAt(Vector2 canvasPoint) {
        renderer->Render(t.World());
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        EXPECT_TRUE(renderer->ReadPixels(rgba, w, h));
        const int x = static_cast<int>(canvasPoint.x / 720.0f * static_cast<float>(w));
        const int y = static_cast<int>(canvasPoint.y / 1280.0f * static_cast<float>(h));
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4u;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }

    // The avatar set-up: a second camera (green background) that draws only its own layer,
    // where `avatar` stands, into a 64x64 texture.
    std::shared_ptr<RenderTexture> AddAvatarCamera(GameObject*& avatarCamera, GameObject*& avatar) {
        const int avatarLayer = Layers::NameToLayer("RenderTestAvatar");
        avatarCamera = t.World().CreateObject("AvatarCamera");
        avatarCamera->GetTransform().SetLocalPosition({100, 0, 10});
        avatarCamera->AddComponent<Camera>().SetBackgroundColor({0, 1, 0, 1});
        auto texture = std::make_shared<RenderTexture>(64, 64);
        auto& target = avatarCamera->AddComponent<CameraRenderTarget>();
        target.SetTexture(texture);
        target.SetCullingMask(LayerMask{1} << avatarLayer);
        avatar = t.World().CreateObject("avatar");
        avatar->SetLayer(avatarLayer);
        return texture;
    }

    Tests::TestRuntime t;
    std::unique_ptr<GlfwBackend> window;
    std::unique_ptr<GlRenderer> renderer;
    GameObject* canvas = nullptr;
};

}  // namespace

TEST_F(GlRendererTest, DrawsTheSceneFromTheMainCameraAndTheUiOnTop) {
    struct Case {
        const char* where;
        Vector2 canvas;
        std::array<int, 3> rgb;
    } cases[] = {
        {"box in the middle", {360, 640}, {255, 0, 0}},
        {"background in a corner", {20, 20}, {0, 0, 0}},
        {"panel at the bottom", {360, 1140}, {0, 0, 255}},
        {"panel's rounded corner cut away", {163, 1043}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        const auto rgb = PixelAt(c.canvas);
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(rgb[k], c.rgb[k], 8) << "channel " << k;
    }
}

TEST_F(GlRendererTest, ACanvasGroupFadesTheUi) {
    canvas->AddComponent<CanvasGroup>().SetAlpha(0.5f);
    const auto rgb = PixelAt({360, 1140});
    EXPECT_NEAR(rgb[2], 128, 8);
}

TEST_F(GlRendererTest, ACameraDrawsItsLayersIntoARenderTextureThatAnImageShowsUpright) {
    // The avatar set-up: a second camera draws only its layer into a texture shown by the UI.
    GameObject* avatarCamera = nullptr;
    GameObject* avatar = nullptr;
    const std::shared_ptr<RenderTexture> texture = AddAvatarCamera(avatarCamera, avatar);
    avatar->GetTransform().SetLocalPosition({100, 2.5f, 0});  // the upper part of the texture
    auto& body = avatar->AddComponent<MeshRenderer>();
    body.SetMesh(MeshBuilder::Share(MeshBuilder::Box({6, 3, 1})));
    auto white = std::make_shared<Material>(Shader::Unlit(), "white");
    body.SetSharedMaterial(white);

    GameObject* shown = canvas->CreateUiChild("avatarImage");
    shown->GetRectTransform()->Place({0, 0}, {0, 0}, {240, 240}, {0, 0});
    shown->AddComponent<Image>().SetTexture(texture);

    EXPECT_EQ(PixelAt({120, 40})[0], 255);   // the box, at the top of the image
    EXPECT_EQ(PixelAt({120, 220})[0], 0);    // the camera's green background below it
    EXPECT_EQ(PixelAt({120, 220})[1], 255);
    // The window's camera leaves the avatar's layer to the avatar camera.
    avatarCamera->SetActive(false);
    avatar->GetTransform().SetLocalPosition({0, 0, 1});
    avatarCamera->SetActive(true);
    EXPECT_EQ(PixelAt({360, 640})[1], 0);  // the red box, not the white avatar in front of it
    EXPECT_EQ(PixelAt({360, 640})[0], 255);
}

TEST_F(GlRendererTest, ACaptureDrawsTheCamerasSceneWithoutTheUiAtItsOwnSize) {
    const Camera* camera = Camera::Main();
    ASSERT_NE(camera, nullptr);
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(renderer->Capture(t.World(), *camera, 64, 32, rgba));
    ASSERT_EQ(rgba.size(), 64u * 32u * 4u);
    auto at = [&](int x, int y) {
        const size_t i = (static_cast<size_t>(y) * 64u + static_cast<size_t>(x)) * 4u;
        return std::array<int, 4>{rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    };
    EXPECT_EQ(at(32, 16), (std::array<int, 4>{255, 0, 0, 255})) << "the red box in the middle";
    EXPECT_EQ(at(32, 29), (std::array<int, 4>{0, 0, 0, 255})) << "where the window shows the blue UI panel: no UI here";
    // The window's own picture still has its panel after a capture.
    EXPECT_EQ(PixelAt({360, 1140}), (std::array<int, 3>{0, 0, 255}));
}

TEST_F(GlRendererTest, AFrameLikeTheLastAllocatesNothing) {
    renderer->Render(t.World());
    renderer->Render(t.World());
    // The first frames also build the programs of looks not drawn yet, one a frame.
    for (int i = 0; i < 64 && !renderer->ProgramsBuilt(); ++i) renderer->Render(t.World());
    ASSERT_TRUE(renderer->ProgramsBuilt());
    // The window system's replies and the software driver's scene bins are theirs, not ours.
    const size_t before = Tests::AllocationCountBySource().ours;
    for (int i = 0; i < 5; ++i) renderer->Render(t.World());
    EXPECT_EQ(Tests::AllocationCountBySource().ours - before, 0u);
}

// Objects of one mesh and material are one instanced draw; a coarser detail level is drawn
// when the object shows small; the statistics count what was drawn.
TEST_F(GlRendererTest, ObjectsOfOneLookAreOneInstancedDrawAndSmallOnesDrawTheirCoarseLevel) {
    canvas->SetActive(false);
    const auto fine = MeshBuilder::Share(MeshBuilder::Sphere(0.2f, 32, 16));
    const auto coarse = MeshBuilder::Share(MeshBuilder::Sphere(0.2f, 8, 4));
    auto levels = std::make_shared<const MeshDetailLevels>(*fine, std::vector<MeshDetailLevels::Level>{{coarse, 1000.0f}});
    auto look = std::make_shared<Material>(Shader::ToonLit(), "look");
    std::vector<MeshRenderer*> spheres;
    for (int i = 0; i < 6; ++i) {
        GameObject* sphere = t.World().CreateObject("sphere" + std::to_string(i));
        sphere->GetTransform().SetLocalPosition({-1.5f + 0.6f * static_cast<float>(i), 2.0f, 0.0f});
        auto& renderer = sphere->AddComponent<MeshRenderer>();
        renderer.SetMesh(fine);
        renderer.SetSharedMaterial(look);
        spheres.push_back(&renderer);
    }
    const auto drawn = [this] {
        renderer->Render(t.World());
        return *renderer->LastFrameStats();
    };
    const RenderStats plain = drawn();
    EXPECT_EQ(plain.drawCalls, 2u) << "the box, and the six spheres in one call";
    EXPECT_EQ(plain.instances, 7u);
    EXPECT_EQ(plain.triangles, 12u + 6u * fine->TriangleCount());

    // Each is far below 1000 pixels across here: all six take the coarse level, still in one call.
    for (MeshRenderer* sphere : spheres) sphere->SetDetailLevels(levels);
    const RenderStats small = drawn();
    EXPECT_EQ(small.drawCalls, 2u);
    EXPECT_EQ(small.triangles, 12u + 6u * coarse->TriangleCount());
    // A renderer with its own material is a look of its own.
    spheres[0]->Material();
    EXPECT_EQ(drawn().drawCalls, 3u);
    EXPECT_EQ(drawn().textureUploads, 0u) << "nothing changed since the last frame";
}

namespace {

// A square of `size` facing +Z (the camera) at depth z, in the backdrop with `material`.
GameObject* BackdropQuad(World& world, const char* name, float size, float z, const std::shared_ptr<Material>& material) {
    auto mesh = std::make_shared<Mesh>("quad");
    const Vector3 n{0, 0, 1};
    const uint32_t a = mesh->AddVertex({-0.5f, 0.5f, 0}, n, {0, 0}), b = mesh->AddVertex({-0.5f, -0.5f, 0}, n, {0, 1});
    const uint32_t c = mesh->AddVertex({0.5f, -0.5f, 0}, n, {1, 1}), d = mesh->AddVertex({0.5f, 0.5f, 0}, n, {1, 0});
    mesh->AddTriangle(a, b, c);
    mesh->AddTriangle(a, c, d);
    material->SetFloat("_Background", 1.0f);
    GameObject* object = world.CreateObject(name);
    object->GetTransform().SetLocalPosition({0, 0, z});
    object->GetTransform().SetLocalScale({size, size, 1});
    auto& renderer = object->AddComponent<MeshRenderer>();
    renderer.SetMesh(mesh);
    renderer.SetSharedMaterial(material);
    return object;
}

std::shared_ptr<Material> Unlit(const char* name, Color color) {
    auto material = std::make_shared<Material>(Shader::Unlit(), name);
    material->SetColor("_Color", color);
    return material;
}

}  // namespace

// The backdrop goes first, far to near: a plane that fills the view hides what lies behind it,
// which is then not drawn at all; a blended sprite in front of it and the scene still show.
TEST_F(GlRendererTest, AnOpaqueBackdropPlaneFillingTheViewLeavesWhatLiesBehindItUndrawn) {
    canvas->SetActive(false);
    GameObject* far = BackdropQuad(t.World(), "far", 100.0f, -8.0f, Unlit("far", {0, 1, 0, 1}));
    GameObject* sky = BackdropQuad(t.World(), "sky", 100.0f, -6.0f, Unlit("sky", {0, 0, 1, 1}));
    auto glass = Unlit("glass", {1, 1, 1, 0.5f});
    glass->SetFloat("_SoftEdge", 1.0f);  // blended
    BackdropQuad(t.World(), "glass", 3.0f, -4.0f, glass)->GetTransform().SetLocalPosition({0, 4, -4});
    (void)far;
    struct Case {
        const char* what;
        float skySize;
        uint32_t drawCalls;
        Vector2 point;
        std::array<int, 3> rgb;
    } cases[] = {
        {"the sky fills the view: the far plane is left out", 100.0f, 3u, {20, 20}, {0, 0, 255}},
        {"the box in front of the sky", 100.0f, 3u, {360, 640}, {255, 0, 0}},
        {"the sprite blends over the sky", 100.0f, 3u, {360, 400}, {128, 128, 255}},
        {"a sky too small to fill it: the far plane shows around it", 4.0f, 4u, {20, 20}, {0, 255, 0}},
        {"and the small sky still covers the far plane where it is", 4.0f, 4u, {360, 720}, {0, 0, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sky->GetTransform().SetLocalScale({c.skySize, c.skySize, 1});
        const auto rgb = PixelAt(c.point);
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(rgb[k], c.rgb[k], 8) << "channel " << k;
        EXPECT_EQ(renderer->LastFrameStats()->drawCalls, c.drawCalls);
    }
}

// The avatar camera of a screen parked off the canvas costs nothing; it draws again in the
// first frame its picture comes back on screen.
TEST_F(GlRendererTest, ACameraDrawsIntoItsTextureOnlyInFramesThatShowIt) {
    GameObject* avatarCamera = nullptr;
    GameObject* avatar = nullptr;
    const std::shared_ptr<RenderTexture> texture = AddAvatarCamera(avatarCamera, avatar);
    avatar->GetTransform().SetLocalPosition({100, 0, 0});
    auto& body = avatar->AddComponent<MeshRenderer>();
    body.SetMesh(MeshBuilder::Share(MeshBuilder::Box({20, 20, 1})));
    body.SetSharedMaterial(Unlit("white", {1, 1, 1, 1}));
    GameObject* portrait = canvas->CreateUiChild("portrait");
    portrait->AddComponent<Image>().SetTexture(texture);

    struct Case {
        const char* where;
        Vector2 position;  // of the portrait's top-left corner, canvas units
        uint32_t drawCalls;  // the window's box, panel and portrait, and the avatar when its camera draws
    } cases[] = {
        {"parked beyond the right edge", {760, 0}, 3u},
        {"on screen", {0, 0}, 4u},
        {"parked above the top edge", {0, -300}, 3u},
        {"half on screen", {600, 0}, 4u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        portrait->GetRectTransform()->Place({0, 0}, c.position, {240, 240}, {0, 0});
        const auto rgb = PixelAt({std::min(c.position.x + 60, 700.0f), c.position.y + 120});
        EXPECT_EQ(renderer->LastFrameStats()->drawCalls, c.drawCalls);
        if (c.drawCalls == 4u) {
            EXPECT_EQ(rgb[0], 255) << "the avatar, drawn this frame";
        }
    }
}

#endif

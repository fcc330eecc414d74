/*
 * Checks that the sky quad covers the whole view. Each case gets a fresh run with its own canvas,
 * main camera and sky; after two steps the quad's corners are projected through that camera, and
 * their bounds must reach both ends of each clip axis.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Backend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/progression/WallpaperScenes.h"
#include "game/progression/WallpaperSky.h"
#include "tests/support/GameRun.h"

using namespace Common::GameLogic::WallpaperSystem;

namespace {

// Draws nothing: the sky fits itself to the view only in runs that draw.
class SilentRenderer final : public Engine::Renderer {
public:
    void Render(Engine::World&) override {}
};

}  // namespace

TEST(WallpaperSkyTest, TheSkyReachesEveryEdgeOfTheWindowAtEveryShapeAndViewScale) {
    struct Case {
        Engine::Vector2 canvas;
        float viewScale;  // below 1 while a banner keeps the board above it
    } cases[] = {
        {{720, 1280}, 1.0f}, {{720, 1280}, 0.92f}, {{720, 1680}, 0.8f}, {{2276, 1280}, 0.92f}, {{1280, 1280}, 0.7f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.canvas.x << "x" << c.canvas.y << " at view scale " << c.viewScale);
        Tests::GameRun run;
        SilentRenderer renderer;
        run.Rt().SetRenderer(&renderer);
        run.World().SetCanvasSize(c.canvas);
        Engine::GameObject* eye = run.World().CreateObject("Main Camera");
        // The eye stands off the sky's x = y = 0, so the fit is tried with an offset between them.
        eye->GetTransform().SetLocalPosition({0.3f, -0.4f, 19.0f});
        auto& camera = eye->AddComponent<Engine::Camera>();
        camera.SetMainTagged(true);
        camera.SetFieldOfViewDeg(60.0f);
        camera.SetViewScale(c.viewScale);
        Engine::GameObject* skyObject = run.World().CreateObject("Sky");
        skyObject->GetTransform().SetLocalPosition({0.0f, 0.0f, WallpaperScenes::SkyDepth});
        skyObject->AddComponent<WallpaperSky>().Build({{0.0f, {1, 0, 0, 1}}, {1.0f, {0, 0, 1, 1}}}, WallpaperScenes::Quad());
        run.Step(2);

        // Applied right to left: quad to world, world to eye, eye to clip. The aspect is width
        // over height, 0.5625 for 720x1280.
        const Engine::Matrix4 toClip = camera.ProjectionMatrix(c.canvas.x / c.canvas.y) * camera.ViewMatrix() *
                                       skyObject->GetTransform().LocalToWorldMatrix();
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
        for (const Engine::Vector2 corner : {Engine::Vector2(-0.5f, -0.5f), Engine::Vector2(0.5f, -0.5f), Engine::Vector2(0.5f, 0.5f),
                                             Engine::Vector2(-0.5f, 0.5f)}) {
            const Engine::Vector4 clip = toClip * Engine::Vector4(corner.x, corner.y, 0.0f, 1.0f);
            // Dividing by w gives a screen position only for a corner in front of the eye.
            ASSERT_GT(clip.w, 0.0f);
            minX = std::min(minX, clip.x / clip.w), maxX = std::max(maxX, clip.x / clip.w);
            minY = std::min(minY, clip.y / clip.w), maxY = std::max(maxY, clip.y / clip.w);
        }
        // Overshoot passes and a gap fails: a minX of -1.2 is fine, -0.95 leaves a strip bare.
        EXPECT_LE(minX, -1.0f);
        EXPECT_GE(maxX, 1.0f);
        EXPECT_LE(minY, -1.0f) << "the bottom edge, under the banner";
        EXPECT_GE(maxY, 1.0f);
        // The renderer is declared after the run and destroyed before it, so it is detached while
        // both still exist.
        run.Rt().SetRenderer(nullptr);
    }
}

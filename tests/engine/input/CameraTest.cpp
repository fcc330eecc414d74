/*
 * Checks the camera's mapping between world space and canvas pixels in both directions, and
 * against its own matrices. The canvas has its origin at the top-left with y down, while the world
 * has y up, so the vertical axis flips on the way. A projected point carries its depth along the
 * view axis in z. The remaining tests cover how the main camera is chosen and which settings are
 * refused.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "tests/support/TestRuntime.h"

using namespace Engine;

namespace {

// The centre, where points on the view axis land, is (360, 640).
constexpr Vector2 kCanvas{720.0f, 1280.0f};

class CameraTest : public ::testing::Test {
protected:
    Tests::TestRuntime t;
    // Builds a root object, so the local pose is also the world pose. Without angles the camera
    // looks along world -Z.
    Camera& Make(const char* name, Vector3 position, Vector3 eulerDeg = Vector3(0.0f)) {
        GameObject* o = t.World().CreateObject(name);
        o->GetTransform().SetLocalPosition(position);
        o->GetTransform().SetLocalEulerAngles(eulerDeg);
        return o->AddComponent<Camera>();
    }
};

}  // namespace

TEST_F(CameraTest, LooksAlongLocalMinusZWithYUpAndXRight) {
    Camera& camera = Make("cam", {0, 0, 10});
    // Both points lie on the view axis, so they land on the canvas centre whatever their depth.
    struct Case {
        Vector3 world;
        Vector2 canvas;
    } cases[] = {
        {{0, 0, 0}, {360, 640}},
        {{0, 0, -50}, {360, 640}},
    };
    for (const Case& c : cases) {
        const Vector3 p = camera.WorldToCanvasPoint(c.world, kCanvas);
        EXPECT_NEAR(p.x, c.canvas.x, 1e-3f);
        EXPECT_NEAR(p.y, c.canvas.y, 1e-3f);
    }
    const Vector3 right = camera.WorldToCanvasPoint({1, 0, 0}, kCanvas);
    const Vector3 up = camera.WorldToCanvasPoint({0, 1, 0}, kCanvas);
    EXPECT_GT(right.x, 360.0f);
    // World up means a smaller canvas y.
    EXPECT_LT(up.y, 640.0f);
    // Depth is measured along the view axis: from z = 10 to z = 0 is 10, and the sideways offset
    // does not add to it.
    EXPECT_NEAR(right.z, 10.0f, 1e-4f);
    // The top edge of the canvas is half the vertical field of view above the centre.
    const Vector3 top = camera.WorldToCanvasPoint({0, 10.0f * std::tan(glm::radians(30.0f)), 0}, kCanvas);
    // At distance 10 the edge is 10 * tan(30°), about 5.77 units up, which relies on a default
    // vertical field of view of 60 degrees.
    EXPECT_NEAR(top.y, 0.0f, 1e-2f);
    Vector3 behind;
    // The camera stands at z = 10 and looks towards smaller z, so z = 20 is behind it and this
    // overload returns false.
    EXPECT_FALSE(camera.WorldToCanvasPoint({0, 0, 20}, kCanvas, behind));
    EXPECT_TRUE(camera.WorldToCanvasPoint({0, 0, 0}, kCanvas, behind));
}

TEST_F(CameraTest, ScreenPointToRayAndWorldToCanvasPointAreInverses) {
    // An offset and turned pose, with lens settings of its own, keeps errors from cancelling out
    // as they could on a centred camera.
    Camera& camera = Make("cam", {3, 4, 12}, {-15, 20, 5});
    camera.SetFieldOfViewDeg(45.0f);
    camera.SetClipPlanes(0.5f, 200.0f);
    const Vector2 points[] = {{0, 0}, {720, 1280}, {360, 640}, {12.5f, 1000}, {700, 30}};
    for (Vector2 p : points) {
        const Ray ray = camera.ScreenPointToRay(p, kCanvas);
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        // Any point along the ray has to project back to the pixel it was cast from; distance 0 is
        // the ray's origin.
        for (float distance : {0.0f, 1.0f, 25.0f}) {
            const Vector3 back = camera.WorldToCanvasPoint(ray.Point(distance), kCanvas);
            EXPECT_NEAR(back.x, p.x, 0.1f) << p.x << "," << p.y << " at " << distance;
            EXPECT_NEAR(back.y, p.y, 0.1f) << p.x << "," << p.y << " at " << distance;
        }
        // The ray starts on the near plane and reaches the far plane.
        EXPECT_NEAR(camera.WorldToCanvasPoint(ray.origin, kCanvas).z, 0.5f, 1e-4f);
        // The distance runs along the ray, so towards a corner it is longer than the depth between
        // the planes, but the depth of the end point is still 200.
        EXPECT_NEAR(camera.WorldToCanvasPoint(ray.Point(camera.DistanceToFarPlane(ray)), kCanvas).z, 200.0f, 1e-2f);
    }
    const Vector3 world{-1.0f, 2.0f, -3.0f};
    const Vector3 canvas = camera.WorldToCanvasPoint(world, kCanvas);
    const Ray ray = camera.ScreenPointToRay({canvas.x, canvas.y}, kCanvas);
    const Vector3 toWorld = world - ray.origin;
    // The other direction: taking away the part of the offset that runs along the ray leaves the
    // point's distance from the ray, which has to be about zero.
    EXPECT_NEAR(glm::length(toWorld - ray.direction * glm::dot(toWorld, ray.direction)), 0.0f, 1e-3f);
}

TEST_F(CameraTest, MatricesAgreeWithTheCanvasMapping) {
    Camera& camera = Make("cam", {1, 2, 8}, {10, -30, 0});
    const Vector3 world{0.5f, -0.5f, 0.0f};
    // The aspect ratio is width over height, and the vector is multiplied by the view matrix
    // first, then by the projection.
    const Vector4 clip = camera.ProjectionMatrix(kCanvas.x / kCanvas.y) * camera.ViewMatrix() * Vector4(world, 1.0f);
    const Vector3 canvas = camera.WorldToCanvasPoint(world, kCanvas);
    EXPECT_NEAR((clip.x / clip.w + 1.0f) * 0.5f * kCanvas.x, canvas.x, 0.05f);
    // After the division by w, y runs from -1 at the bottom to 1 at the top, so it is subtracted
    // from 1 to give a canvas y that grows downwards.
    EXPECT_NEAR((1.0f - clip.y / clip.w) * 0.5f * kCanvas.y, canvas.y, 0.05f);
    // With a perspective projection clip w is the view depth, the same value the canvas mapping
    // returns in z.
    EXPECT_NEAR(clip.w, canvas.z, 1e-3f);
}

TEST_F(CameraTest, LookAtPointsTheViewDirectionAtTheTarget) {
    Camera& camera = Make("cam", {5, 5, 5});
    camera.LookAt({0, 0, 0});
    const Vector3 centre = camera.WorldToCanvasPoint({0, 0, 0}, kCanvas);
    EXPECT_NEAR(centre.x, 360.0f, 1e-2f);
    EXPECT_NEAR(centre.y, 640.0f, 1e-2f);
    // A point above the target has to stay above the centre, which fails if the camera rolls while
    // turning.
    EXPECT_LT(camera.WorldToCanvasPoint({0, 1, 0}, kCanvas).y, 640.0f) << "world up stays up";
}

TEST_F(CameraTest, MainPrefersATaggedOrMainNamedActiveCamera) {
    EXPECT_EQ(Camera::Main(t.World()), nullptr);
    Camera& plain = Make("plain", {0, 0, 0});
    // With no tagged or specially named camera, an ordinary one is used.
    EXPECT_EQ(Camera::Main(t.World()), &plain);
    Camera& named = Make("Main Camera", {0, 0, 0});
    EXPECT_EQ(Camera::Main(t.World()), &named);
    EXPECT_EQ(Camera::Main(), &named);
    // Deactivating the object takes its camera out of the choice, so the plain one is picked
    // again.
    named.Owner().SetActive(false);
    EXPECT_EQ(Camera::Main(t.World()), &plain);
    Camera& tagged = Make("avatar", {0, 0, 0});
    tagged.SetMainTagged(true);
    EXPECT_EQ(Camera::Main(t.World()), &tagged);
    // Disabling just the component has the same effect; the named camera is still inactive at this
    // point.
    tagged.SetEnabled(false);
    EXPECT_EQ(Camera::Main(t.World()), &plain);
}

TEST_F(CameraTest, MisuseFailsLoudly) {
    Camera& camera = Make("cam", {0, 0, 0});
    // The field of view has to lie strictly between 0 and 180 degrees.
    EXPECT_THROW(camera.SetFieldOfViewDeg(0.0f), std::logic_error);
    EXPECT_THROW(camera.SetFieldOfViewDeg(180.0f), std::logic_error);
    // The far plane has to lie beyond the near plane, and the near plane in front of the camera.
    EXPECT_THROW(camera.SetClipPlanes(1.0f, 1.0f), std::logic_error);
    EXPECT_THROW(camera.SetClipPlanes(0.0f, 10.0f), std::logic_error);
    // A canvas without area gives no aspect ratio to cast a ray with.
    EXPECT_THROW(camera.ScreenPointToRay({0, 0}, {0, 0}), std::logic_error);
}

/*
 * Fires rays at box and sphere colliders placed in a world and compares the hits with values
 * worked out by hand, then checks the layer names that raycast masks are built from. The fixture's
 * helpers create the colliders, and the rays run along a world axis so that the expected distances
 * stay simple sums. Each fixture test gets its own runtime, while the layer functions take no
 * world, so the last test does without the fixture.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/TestRuntime.h"

using namespace Engine;

namespace {

class PhysicsTest : public ::testing::Test {
protected:
    Tests::TestRuntime t;

    // The collider is centred on the object and sized in local space, so its world extent is size
    // times scale: with the default size the scale alone gives the dimensions, before rotation.
    GameObject* Box(const char* name, Vector3 position, Vector3 eulerDeg, Vector3 scale, Vector3 size = Vector3(1.0f)) {
        GameObject* o = t.World().CreateObject(name);
        o->GetTransform().SetLocalPosition(position);
        o->GetTransform().SetLocalEulerAngles(eulerDeg);
        o->GetTransform().SetLocalScale(scale);
        o->AddComponent<BoxCollider>(Vector3(0.0f), size);
        return o;
    }
    GameObject* Sphere(const char* name, Vector3 position, float radius) {
        GameObject* o = t.World().CreateObject(name);
        o->GetTransform().SetLocalPosition(position);
        o->AddComponent<SphereCollider>(Vector3(0.0f), radius);
        return o;
    }
    // Distance of the first hit along +X from x = -10 at the given height, or -1 for a miss.
    float DistanceAlongX(float y, float z = 0.0f) {
        RaycastHit hit;
        // The direction has length 1 and the reach is 100, so a face at x = -0.5 gives 9.5. A real
        // hit is never negative, which keeps -1 free to mean a miss.
        if (!Physics::Raycast(t.World(), Ray({-10.0f, y, z}, {1.0f, 0.0f, 0.0f}), 100.0f, Layers::Everything, hit)) return -1.0f;
        return hit.distance;
    }
};

}  // namespace

TEST_F(PhysicsTest, BoxFollowsRotationAndNonUniformScale) {
    // A 1x1x1 box scaled to 4 x 1 x 1 and turned 90 degrees about Z stands 4 tall and 1 wide.
    Box("b", {0, 0, 0}, {0, 0, 90}, {4, 1, 1});
    struct Case {
        float y;
        float expected;  // -1: miss
    } cases[] = {{0.0f, 9.5f}, {1.9f, 9.5f}, {2.1f, -1.0f}, {-1.9f, 9.5f}};
    // Half the height is 2, so y = 1.9 hits and 2.1 misses. Were the rotation ignored, the near
    // face would be at x = -2, giving 8 instead of 9.5, and y = 1.9 would miss.
    for (const Case& c : cases) EXPECT_NEAR(DistanceAlongX(c.y), c.expected, 1e-4f) << "y = " << c.y;
}

TEST_F(PhysicsTest, BoxUnderARotatedScaledParentReportsWorldPointAndNormal) {
    GameObject* parent = t.World().CreateObject("parent");
    parent->GetTransform().SetLocalPosition({0, 0, 3});
    parent->GetTransform().SetLocalEulerAngles({0, 45, 0});
    parent->GetTransform().SetLocalScale({2, 2, 2});
    GameObject* child = parent->CreateChild("child");
    // The child keeps its default local transform, so the offset, turn and doubling all have to
    // come from the parent.
    child->AddComponent<BoxCollider>(Vector3(0.0f), Vector3(1.0f));
    // Seen along -Z the turned 2x2 cube shows its vertical edge nearest the viewer at z = 3 + sqrt(2).
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(t.World(), Ray({0, 0, 10}, {0, 0, -1}), 100.0f, Layers::Everything, hit));
    EXPECT_NEAR(hit.point.z, 3.0f + std::sqrt(2.0f), 1e-3f);
    // The ray starts at z = 10 and the edge is at 3 + sqrt(2), about 4.414, which leaves about
    // 5.586.
    EXPECT_NEAR(hit.distance, 7.0f - std::sqrt(2.0f), 1e-3f);
    EXPECT_EQ(hit.Object(), child);
    // Slightly off the edge the ray meets one face; its normal is that face's, turned by the parent.
    ASSERT_TRUE(Physics::Raycast(t.World(), Ray({0.3f, 0, 10}, {0, 0, -1}), 100.0f, Layers::Everything, hit));
    // The parent's scale of 2 must not leak into the normal's length. At x = 0.3 the ray is on the
    // +X side of the edge, so both components are positive, each about 0.707.
    EXPECT_NEAR(glm::length(hit.normal), 1.0f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, std::sqrt(0.5f), 1e-3f);
    EXPECT_NEAR(hit.normal.z, std::sqrt(0.5f), 1e-3f);
}

TEST_F(PhysicsTest, SphereUnderNonUniformScaleIsAnEllipsoid) {
    GameObject* o = Sphere("s", {0, 0, 0}, 0.5f);
    o->GetTransform().SetLocalScale({1, 6, 1});  // 3 tall, 0.5 wide in x
    EXPECT_NEAR(DistanceAlongX(0.0f), 9.5f, 1e-4f);
    // At y = 2.5 the half width is 0.5 * sqrt(1 - (2.5 / 3)^2), about 0.28, so the hit is near
    // 9.72. A miss would also fail here, as -1 is below 9.5.
    EXPECT_GT(DistanceAlongX(2.5f), 9.5f);
    EXPECT_EQ(DistanceAlongX(3.1f), -1.0f);
}

TEST_F(PhysicsTest, NearestHitWinsAndRaycastAllSortsByDistance) {
    // Created out of distance order, so returning the first collider found, or leaving the list
    // unsorted, would fail.
    Sphere("far", {6, 0, 0}, 0.5f);
    Sphere("near", {2, 0, 0}, 0.5f);
    Sphere("middle", {4, 0, 0}, 0.5f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(t.World(), Ray({0, 0, 0}, {1, 0, 0}), 100.0f, Layers::Everything, hit));
    EXPECT_EQ(hit.Object()->Name(), "near");
    std::vector<RaycastHit> hits;
    // The near surfaces are at 1.5, 3.5 and 5.5; a reach of 5 drops the last. The count is
    // asserted so that the indexing below stays in bounds.
    ASSERT_EQ(Physics::RaycastAll(t.World(), Ray({0, 0, 0}, {1, 0, 0}), 5.0f, Layers::Everything, hits), 2u);
    EXPECT_EQ(hits[0].Object()->Name(), "near");
    EXPECT_EQ(hits[1].Object()->Name(), "middle");
}

TEST_F(PhysicsTest, RayStartingInsideAColliderFindsTheNextOneNotItself) {
    // How a pressed bubble finds its twin on the other face.
    Sphere("self", {0, 0, 0}, 0.5f);
    Sphere("twin", {0, -1.5f, 0}, 0.5f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(t.World(), Ray({0, 0, 0}, {0, -1, 0}), 2.0f, Layers::Everything, hit));
    EXPECT_EQ(hit.Object()->Name(), "twin");
    // The twin's top is at y = -1. The way out of the starting sphere, at 0.5, is nearer and must
    // not be reported.
    EXPECT_NEAR(hit.distance, 1.0f, 1e-4f);
    Box("box", {5, 0, 0}, {0, 0, 0}, {1, 1, 1});
    // The same holds for a box: the ray leaves it at x = 5.5, well within reach, and nothing else
    // lies ahead.
    EXPECT_FALSE(Physics::Raycast(t.World(), Ray({5, 0, 0}, {1, 0, 0}), 10.0f, Layers::Everything, hit));
}

TEST_F(PhysicsTest, OnlyActiveEnabledCollidersOnMaskedLayersWithinReachAreHit) {
    const int item = Layers::NameToLayer("FidgetItem");
    GameObject* s = Sphere("s", {5, 0, 0}, 0.5f);
    // An object takes a layer index, whereas a raycast takes a mask with a bit for each layer.
    s->SetLayer(item);
    auto hits = [&](LayerMask mask, float reach) {
        RaycastHit hit;
        return Physics::Raycast(t.World(), Ray({0, 0, 0}, {1, 0, 0}), reach, mask, hit);
    };
    EXPECT_TRUE(hits(Layers::Mask("FidgetItem"), 10.0f));
    EXPECT_TRUE(hits(Layers::Everything, 10.0f));
    EXPECT_FALSE(hits(Layers::Mask({"Default", "UI"}), 10.0f));
    // The sphere's surface starts at 4.5, just past this reach.
    EXPECT_FALSE(hits(Layers::Mask("FidgetItem"), 4.0f));
    s->GetComponent<SphereCollider>()->SetEnabled(false);
    EXPECT_FALSE(hits(Layers::Everything, 10.0f));
    // Each switch is turned back on before the next is tried, so that a miss has a single cause.
    s->GetComponent<SphereCollider>()->SetEnabled(true);
    s->SetActive(false);
    EXPECT_FALSE(hits(Layers::Everything, 10.0f));
    s->SetActive(true);
    t.World().Destroy(s);  // still alive until the safe point, but no longer in the scene
    EXPECT_FALSE(hits(Layers::Everything, 10.0f));
}

TEST_F(PhysicsTest, ZeroScaleColliderIsNeverHit) {
    // The ray passes through the box's centre, yet a box scaled to nothing has no extent to hit.
    Box("flat", {3, 0, 0}, {0, 0, 0}, {0, 0, 0});
    EXPECT_EQ(DistanceAlongX(0.0f), -1.0f);
}

TEST_F(PhysicsTest, MisuseFailsLoudly) {
    GameObject* o = t.World().CreateObject("o");
    auto& sphere = o->AddComponent<SphereCollider>();
    EXPECT_THROW(sphere.SetRadius(-1.0f), std::logic_error);
    auto& box = o->AddComponent<BoxCollider>();
    // One negative axis is enough to be refused.
    EXPECT_THROW(box.SetSize({1, -1, 1}), std::logic_error);
    EXPECT_THROW(Ray({0, 0, 0}, {0, 0, 0}), std::logic_error);
    Ray zero;
    // Writing the field directly gets round the constructor's check, so Raycast has to test the
    // direction itself.
    zero.direction = Vector3(0.0f);
    RaycastHit hit;
    EXPECT_THROW(Physics::Raycast(t.World(), zero, 1.0f, Layers::Everything, hit), std::logic_error);
}

TEST(Layers, NamesMapToStableLayers) {
    EXPECT_EQ(Layers::NameToLayer("Default"), 0);
    EXPECT_EQ(Layers::NameToLayer("UI"), 5);
    const int item = Layers::NameToLayer("LayersTestItem");
    EXPECT_GE(item, Layers::FirstUserLayer);
    // Asking for a known name again gives the same index, so objects and masks that use one name
    // agree.
    EXPECT_EQ(Layers::NameToLayer("LayersTestItem"), item);
    EXPECT_NE(Layers::NameToLayer("LayersTestOther"), item);
    EXPECT_EQ(Layers::LayerToName(item), "LayersTestItem");
    EXPECT_EQ(Layers::LayerToName(-1), "");
    EXPECT_EQ(Layers::LayerToName(32), "");
    EXPECT_FALSE(Layers::IsNamed("LayersTestNeverAsked"));
    // Even the mask of all layers does not contain an index past the last one.
    EXPECT_FALSE(Layers::Contains(Layers::Everything, 32));
    EXPECT_THROW(Layers::NameToLayer(""), std::logic_error);
}

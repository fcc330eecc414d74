#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/TestRuntime.h"

using namespace Engine;

namespace {

constexpr Color Red{1, 0, 0, 1};
constexpr Color Blue{0, 0, 1, 1};

class MaterialSharingTest : public ::testing::Test {
protected:
    Tests::TestRuntime t;
    std::shared_ptr<Material> shared = std::make_shared<Material>(Shader::ToonLit(), "Bubble");

    MeshRenderer& Bubble(const char* name) {
        auto& renderer = t.World().CreateObject(name)->AddComponent<MeshRenderer>();
        renderer.SetMesh(MeshBuilder::Share(MeshBuilder::Dome(0.5f, 0.3f, 8, 3)));
        renderer.SetSharedMaterial(shared);
        return renderer;
    }
};

}  // namespace

TEST_F(MaterialSharingTest, ChangingTheSharedMaterialRecoloursEveryRendererUsingIt) {
    MeshRenderer& a = Bubble("a");
    MeshRenderer& b = Bubble("b");
    a.SharedMaterial()->SetColor("_Color", Red);
    EXPECT_EQ(b.SharedMaterial()->GetColor("_Color"), Red);
    EXPECT_FALSE(a.HasOwnMaterial());
}

TEST_F(MaterialSharingTest, OwnMaterialIsClonedOnceAndTintsOnlyItsRenderer) {
    MeshRenderer& a = Bubble("a");
    MeshRenderer& b = Bubble("b");
    shared->SetColor("_HColor", Blue);
    const auto own = a.Material();
    EXPECT_NE(own, shared);
    EXPECT_EQ(a.Material(), own);  // later calls keep the same copy
    EXPECT_EQ(a.SharedMaterial(), own);
    EXPECT_EQ(own->GetColor("_HColor"), Blue);  // starts as a copy of the shared values
    EXPECT_EQ(own->Name(), "Bubble (Instance)");

    own->SetColor("_Color", Red);
    EXPECT_NE(shared->GetColor("_Color"), Red);
    EXPECT_NE(b.SharedMaterial()->GetColor("_Color"), Red);
    // A shared material changed after the copy no longer reaches the tinted bubble.
    shared->SetColor("_SColor", Blue);
    EXPECT_NE(own->GetColor("_SColor"), Blue);
}

TEST_F(MaterialSharingTest, AssigningMaterialsSwitchesBetweenSharedAndOwn) {
    MeshRenderer& a = Bubble("a");
    a.Material();
    a.SetSharedMaterial(shared);
    EXPECT_FALSE(a.HasOwnMaterial());
    EXPECT_NE(a.Material(), shared);  // cloned again

    auto mine = std::make_shared<Material>(Shader::TargetDecoy(), "Mine");
    a.SetMaterial(mine);
    EXPECT_TRUE(a.HasOwnMaterial());
    EXPECT_EQ(a.Material(), mine);  // an own material is not copied again
}

TEST_F(MaterialSharingTest, OwnMaterialWithoutAnyMaterialIsMisuse) {
    auto& renderer = t.World().CreateObject("empty")->AddComponent<MeshRenderer>();
    EXPECT_THROW(renderer.Material(), std::logic_error);
}

TEST_F(MaterialSharingTest, OnlyActiveEnabledRenderersWithMeshAndMaterialAreVisible) {
    MeshRenderer& a = Bubble("a");
    EXPECT_TRUE(a.IsVisible());
    a.Owner().SetActive(false);
    EXPECT_FALSE(a.IsVisible());
    a.Owner().SetActive(true);
    a.SetEnabled(false);
    EXPECT_FALSE(a.IsVisible());
    a.SetEnabled(true);
    a.SetMesh(nullptr);
    EXPECT_FALSE(a.IsVisible());
}

TEST(MaterialTest, StartsWithItsShadersPropertiesAndTakesAnyOther) {
    struct Case {
        Shader shader;
        std::vector<const char*> colors;
        std::vector<const char*> floats;
    };
    const Case cases[] = {
        {Shader::ToonLit(), {"_Color", "_HColor", "_SColor"}, {"_Gloss", "_Dimple", "_SoftEdge"}},
        {Shader::TargetDecoy(), {"_Color", "_LightColor"}, {"_Light"}},
        {Shader::Unlit(), {"_Color"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.shader.Name()));
        Material m(c.shader);
        for (const char* name : c.colors) EXPECT_TRUE(m.HasColor(name)) << name;
        for (const char* name : c.floats) EXPECT_TRUE(m.HasFloat(name)) << name;
        EXPECT_THROW(m.GetColor("_Nope"), std::logic_error);
        EXPECT_THROW(m.GetFloat("_Nope"), std::logic_error);
        m.SetFloat("_Nope", 0.25f);
        EXPECT_EQ(m.GetFloat("_Nope"), 0.25f);
        Shader found;
        ASSERT_TRUE(Shader::TryFind(c.shader.Name(), found));
        EXPECT_EQ(found, c.shader);
    }
    Shader unknown;
    EXPECT_FALSE(Shader::TryFind("Standard", unknown));
}

TEST(MaterialTest, TargetAndDecoyLooksAreIndependentCopiesOfOneMaterial) {
    const Material main(Shader::TargetDecoy(), "Main");
    const auto target = main.Clone("SuccessDefaultMaterial");
    const auto decoy = main.Clone("FailureDefaultMaterial");
    target->SetColor("_Color", Red);
    target->SetColor("_LightColor", Blue);
    target->SetFloat("_Light", 1.0f);
    decoy->SetColor("_Color", Blue);
    decoy->SetFloat("_Light", 0.0f);
    EXPECT_EQ(target->GetColor("_Color"), Red);
    EXPECT_EQ(target->GetFloat("_Light"), 1.0f);
    EXPECT_EQ(decoy->GetColor("_Color"), Blue);
    EXPECT_EQ(decoy->GetFloat("_Light"), 0.0f);
    EXPECT_EQ(decoy->Name(), "FailureDefaultMaterial");
    EXPECT_EQ(main.GetColor("_Color"), Color{});
}

/*
 * Checks how node trees written as JSON become prefabs or are filled into an existing object.
 * Trees built in memory go straight to the builder. Loads by address are coroutines, so a small
 * component starts them and the tests step the world until a flag is set. Refusals are checked
 * twice, by the invalid result and by the number of errors in the captured log, which is why the
 * log is cleared before each count that must stand alone.
 */
#include "game/ui/framework/ScreenTemplateBuilder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/AddressableAssets.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/ui/screens/classic/PanelAddScore.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestRuntime.h"

namespace {

using Common::BaseLogic::UISystem::ScreenTemplateBuilder;
using Common::BaseLogic::UISystem::GameScreen::PanelAddScore;
using nlohmann::json;

// Has no behaviour of its own; it exists because StartRoutine needs a component to run on.
struct Runner : Engine::Component {};

// Turns the result of an awaited task into plain variables a test can poll. The flag is set after
// the prefab is stored, so a true flag means the result is ready. Both pointers must stay valid
// until the coroutine ends.
Engine::Task<void> Capture(Engine::Task<Engine::Prefab> task, Engine::Prefab* out, bool* done) {
    *out = co_await task;
    *done = true;
}

// Counts error lines only, so warnings and information do not disturb the exact counts below. It
// covers everything captured since the last ClearCaptured.
int Errors() {
    int n = 0;
    for (const auto& line : Engine::Log::Captured())
        if (line.level == Engine::LogLevel::Error) ++n;
    return n;
}

// The well-formed sample: a root with an image and one child holding a label. Tests that need a
// variant change a copy.
const json Badge = {
    {"name", "Badge"},
    {"active", true},
    {"rect", {{"size", {120, 40}}}},
    {"components", {{{"type", "Image"}, {"color", {1, 0, 0, 1}}}}},
    {"children", {{{"name", "caption"}, {"components", {{{"type", "Label"}, {"text", "hi"}}}}}}},
};

class ScreenTemplateBuilderTest : public ::testing::Test {
protected:
    ScreenTemplateBuilderTest() { Engine::Log::ClearCaptured(); }

    // Runs a load to its end and returns the prefab, which is invalid if the load failed. Waiting
    // is limited to ten steps, so a load that never finishes fails the test instead of hanging it.
    Engine::Prefab Load(const std::string& address, Engine::Prefab::Builder setup = {}) {
        auto& runner = t.World().CreateObject("Runner")->AddComponent<Runner>();
        Engine::Prefab prefab;
        bool done = false;
        runner.StartRoutine(Capture(ScreenTemplateBuilder::LoadPrefab(t.Rt().Assets(), address, std::move(setup)), &prefab, &done));
        for (int i = 0; i < 10 && !done; ++i) t.Step();
        EXPECT_TRUE(done);
        return prefab;
    }

    Tests::TestRuntime t;
};

TEST_F(ScreenTemplateBuilderTest, APrefabCopiesTheWholeTreeAndRunsTheSetupAfterIt) {
    int setups = 0;
    // The setup is expected to run once per Instantiate and not while the prefab is made, hence a
    // count of 2 after two copies.
    const Engine::Prefab prefab = ScreenTemplateBuilder::MakePrefab(Badge, "Badge", [&setups](Engine::GameObject& root) {
        ++setups;
        // The tree is there by now.
        EXPECT_NE(root.FindDeep("caption"), nullptr);
    });
    ASSERT_TRUE(prefab.IsValid());
    EXPECT_EQ(prefab.Kind(), Engine::TransformKind::Rect);

    Engine::GameObject* parent = t.World().CreateUiObject("Parent");
    Engine::GameObject* first = prefab.Instantiate(parent);
    Engine::GameObject* second = prefab.Instantiate(parent);
    EXPECT_EQ(setups, 2);
    ASSERT_NE(first, second);
    // Both copies are checked in full, since a tree moved into the first copy would leave the
    // second one incomplete.
    for (Engine::GameObject* copy : {first, second}) {
        EXPECT_EQ(copy->Name(), "Badge");
        ASSERT_NE(copy->GetRectTransform(), nullptr);
        EXPECT_EQ(copy->GetRectTransform()->SizeDelta(), Engine::Vector2(120, 40));
        EXPECT_NE(copy->GetComponent<Engine::Image>(), nullptr);
        ASSERT_NE(copy->FindDeep("caption"), nullptr);
        EXPECT_EQ(copy->FindDeep("caption")->GetComponent<Engine::Label>()->Text(), "hi");
        EXPECT_TRUE(prefab.IsSourceOf(*copy));
    }
    // A root marked inactive gives hidden copies.
    json hidden = Badge;
    hidden["active"] = false;
    EXPECT_FALSE(ScreenTemplateBuilder::MakePrefab(hidden, "Hidden").Instantiate(parent)->ActiveSelf());
    EXPECT_EQ(Errors(), 0);
}

TEST_F(ScreenTemplateBuilderTest, AMalformedTemplateGivesAnEmptyPrefabAndOneLogLine) {
    json unknownType = Badge;
    unknownType["components"] = {{{"type", "NoSuchComponent"}}};
    json withScreen = Badge;
    withScreen["screen"] = {{"class", "ScreenMenu"}};
    // Four ways to be malformed: an array instead of an object, a node without a name, a component
    // type nobody knows, and an otherwise good node that carries a screen entry.
    for (const json& bad : {json::array(), json{{"rect", {{"size", {1, 1}}}}}, unknownType, withScreen}) {
        SCOPED_TRACE(bad.dump());
        // Clearing in each pass makes the count of 1 belong to this template alone.
        Engine::Log::ClearCaptured();
        EXPECT_FALSE(ScreenTemplateBuilder::MakePrefab(bad, "Bad").IsValid());
        EXPECT_EQ(Errors(), 1);
    }
}

TEST_F(ScreenTemplateBuilderTest, BuildIntoFillsAUiObjectAndRefusesOthers) {
    Engine::GameObject* root = t.World().CreateUiObject("Root");
    EXPECT_TRUE(ScreenTemplateBuilder::BuildInto(Badge, *root, "Badge"));
    EXPECT_EQ(root->Name(), "Root");  // the node's name is the caller's business
    EXPECT_NE(root->FindDeep("caption"), nullptr);
    EXPECT_NE(root->GetComponent<Engine::Image>(), nullptr);

    Engine::GameObject* other = t.World().CreateUiObject("Other");
    // A refused template must leave the target without children. The single error counted below
    // also shows that the good build above logged none.
    EXPECT_FALSE(ScreenTemplateBuilder::BuildInto(json::object(), *other, "Empty"));
    EXPECT_EQ(other->ChildCount(), 0u);
    EXPECT_EQ(Errors(), 1);

    Engine::GameObject* spatial = t.World().CreateObject("Spatial");
    // The template is valid here, so the exception is about the target, which was not made as a UI
    // object. A bad template returns false instead.
    EXPECT_THROW(ScreenTemplateBuilder::BuildInto(Badge, *spatial, "Badge"), std::logic_error);
}

// A chain of `depth` nodes, each the only child of the one above, made without recursion.
json Chain(int depth) {
    // The leaf already counts as one level, so the loop adds depth - 1 parents: Chain(3) is n, n,
    // leaf.
    json node = {{"name", "leaf"}};
    for (int i = 1; i < depth; ++i) {
        json parent = json::object();
        parent["name"] = "n";
        parent["children"] = json::array();
        // Moving the subtree keeps each step cheap and avoids copying the json, which would itself
        // recurse through the whole depth.
        parent["children"].push_back(std::move(node));
        node = std::move(parent);
    }
    return node;
}

// Makes count + 1 nodes, because the root counts too. That is why the cases below pass MaxNodes -
// 1 for the largest allowed tree.
json Siblings(int count) {
    json node = {{"name", "root"}, {"children", json::array()}};
    for (int i = 0; i < count; ++i) node["children"].push_back({{"name", "child"}});
    return node;
}

// The template check walks the tree recursively: a template nested 20 000 deep ran it off the
// stack (SIGSEGV). Past the depth and size limits a template is malformed, whichever way it came.
TEST_F(ScreenTemplateBuilderTest, TemplatesPastTheDepthAndSizeLimitsAreMalformed) {
    struct Case {
        const char* name;
        json tmpl;
        const char* reason;  // empty: well-formed
    };
    // Each limit is tried on both sides. With 2000 nodes allowed, 1999 children and the root just
    // fit, while 2000 children make 2001 nodes.
    const Case cases[] = {
        {"as deep as allowed", Chain(ScreenTemplateBuilder::MaxDepth), ""},
        {"one deeper", Chain(ScreenTemplateBuilder::MaxDepth + 1), "nested deeper than 24 levels"},
        {"20 000 deep", Chain(20000), "nested deeper than 24 levels"},
        {"as many nodes as allowed", Siblings(ScreenTemplateBuilder::MaxNodes - 1), ""},
        {"one node more", Siblings(ScreenTemplateBuilder::MaxNodes), "more than 2000 nodes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        const bool valid = ScreenTemplateBuilder::Validate(c.tmpl, error);
        // An empty reason stands for a valid template, so the one field gives both the expected
        // verdict and the expected text.
        EXPECT_EQ(valid, *c.reason == '\0') << error;
        if (!valid) EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        // Drops anything logged so far, so the count below is MakePrefab's alone. It must agree
        // with Validate and log exactly one error on refusal.
        Engine::Log::ClearCaptured();
        EXPECT_EQ(ScreenTemplateBuilder::MakePrefab(c.tmpl, c.name).IsValid(), valid);
        EXPECT_EQ(Errors(), valid ? 0 : 1);
    }
}

TEST_F(ScreenTemplateBuilderTest, LoadingByAddressMakesThePrefabAndReleasesTheLoad) {
    const Engine::Prefab prefab = Load("PanelAddScore", [](Engine::GameObject& root) { root.AddComponent<PanelAddScore>(); });
    ASSERT_TRUE(prefab.IsValid());
    // The prefab is still alive here, so it must not depend on the handle its load had taken.
    EXPECT_EQ(t.Rt().Assets().HandleCount(), 0u);
    Engine::GameObject* copy = prefab.Instantiate(t.World().CreateUiObject("Parent"));
    // The panel component comes from the setup passed to Load, the label below from the loaded
    // template.
    EXPECT_NE(copy->GetComponent<PanelAddScore>(), nullptr);
    EXPECT_NE(copy->GetComponentInChildren<Engine::Label>(), nullptr);

    EXPECT_FALSE(Load("NoSuchTemplate").IsValid());
    EXPECT_FALSE(Load("TestScreenNotJson").IsValid());
    // Failed loads must give their handles back as well.
    EXPECT_EQ(t.Rt().Assets().HandleCount(), 0u);
}

// The floating score label and the time effect come from the game's own copy when the content
// folder's is broken or gone.
TEST_F(ScreenTemplateBuilderTest, ABrokenOrMissingTemplateIsMadeFromTheBuiltInCopy) {
    // The empty string stands for the missing case: the screens folder is made, but no file is
    // written into it.
    for (const char* text : {"{ broken", ""}) {
        SCOPED_TRACE(*text ? "broken" : "missing");
        Tests::ScratchFolder content("content-prefab");
        std::filesystem::create_directories(content.Path() + "/screens");
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before the load starts.
        if (*text) std::ofstream(content.File("screens/PanelAddScore.json")) << text;
        // A separate asset source rooted in the scratch folder, so that the runtime's own content
        // cannot satisfy the load.
        Engine::AddressableAssets assets(content.Path());
        auto& runner = t.World().CreateObject("Runner")->AddComponent<Runner>();
        Engine::Prefab prefab;
        bool done = false;
        // No setup is passed; the type argument alone must bring both the fallback template and
        // the PanelAddScore component on each copy.
        runner.StartRoutine(Capture(ScreenTemplateBuilder::LoadPrefab<PanelAddScore>(assets, "PanelAddScore"), &prefab, &done));
        for (int i = 0; i < 10 && !done; ++i) t.Step();
        ASSERT_TRUE(prefab.IsValid());
        Engine::GameObject* copy = prefab.Instantiate(t.World().CreateUiObject("Parent"));
        EXPECT_NE(copy->GetComponent<PanelAddScore>(), nullptr);
        EXPECT_NE(copy->GetComponentInChildren<Engine::Label>(), nullptr);
    }
}

}  // namespace

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "tests/support/TestRuntime.h"

// The tween step trusts an owner it found usable until GameObject::HierarchyVersion() moves, so
// every change that can make an object unusable (inactive, queued for destruction, gone) must
// move it, also when the change happens to an ancestor of the tween's owner.

using namespace Engine;

namespace {

struct Tree {
    GameObject* root;
    GameObject* middle;
    GameObject* leaf;
};

Tree MakeTree(Tests::TestRuntime& t) {
    GameObject* root = t.World().CreateObject("root");
    GameObject* middle = root->CreateChild("middle");
    return {root, middle, middle->CreateChild("leaf")};
}

struct Change {
    std::string name;
    std::function<void(Tests::TestRuntime&, Tree&)> apply;
};

const Change Changes[] = {
    {"grandparent deactivated", [](Tests::TestRuntime&, Tree& tree) { tree.root->SetActive(false); }},
    {"parent deactivated", [](Tests::TestRuntime&, Tree& tree) { tree.middle->SetActive(false); }},
    {"grandparent queued for destruction", [](Tests::TestRuntime& t, Tree& tree) { t.World().Destroy(tree.root); }},
    {"parent queued for destruction", [](Tests::TestRuntime& t, Tree& tree) { t.World().Destroy(tree.middle); }},
    {"owner moved under an inactive object", [](Tests::TestRuntime& t, Tree& tree) {
         GameObject* hidden = t.World().CreateObject("hidden");
         hidden->SetActive(false);
         tree.leaf->SetParent(hidden);
     }},
};

}  // namespace

TEST(HierarchyVersion, EveryChangeThatCanStopAnOwnersTweensMovesTheVersion) {
    for (const Change& change : Changes) {
        SCOPED_TRACE(change.name);
        Tests::TestRuntime t;
        Tree tree = MakeTree(t);
        const uint64_t before = GameObject::HierarchyVersion();
        change.apply(t, tree);
        EXPECT_NE(GameObject::HierarchyVersion(), before);
    }
}

TEST(HierarchyVersion, ATweenWhoseOwnerWasCheckedStopsWhenAnAncestorChangesLater) {
    for (const Change& change : Changes) {
        SCOPED_TRACE(change.name);
        Tests::TestRuntime t;
        Tree tree = MakeTree(t);
        float value = 0.0f;
        Tweens::To(*tree.leaf, [&value] { return value; }, [&value](float v) { value = v; }, 1.0f, 1.0f).SetLoops(-1, LoopType::Yoyo);
        t.Step();
        t.Step();  // the owner has been found usable on earlier steps
        ASSERT_GT(value, 0.0f);
        change.apply(t, tree);
        const float frozen = value;
        t.Step();
        t.Step();
        EXPECT_EQ(value, frozen) << "the tween ran on after its owner left the active hierarchy";
        EXPECT_EQ(t.Rt().Tweens().ActiveCount(), 0u);
    }
}

/*
 * Checks how a level object collects the bubbles under it: Test fills the list from the whole
 * subtree, and a bubble destroyed later drops out without another gathering.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/modes/classic/BubbleItem.h"
#include "game/ui/framework/BubbleLevel.h"
#include "tests/support/TestRuntime.h"

namespace {

using Common::BaseLogic::UISystem::GameScreen::GUIElements::BubbleLevel;
using Common::GameLogic::DefaultMode::ObjectSystem::BubbleItem;

TEST(BubbleLevelTest, TestGathersEveryBubbleBelowIncludingHiddenOnes) {
    Tests::TestRuntime t;
    Engine::GameObject* level = t.World().CreateObject("Level");
    auto& holder = level->AddComponent<BubbleLevel>();
    Engine::GameObject* row = level->CreateChild("Row");
    BubbleItem& first = row->CreateChild("B0")->AddComponent<BubbleItem>();
    Engine::GameObject* hidden = row->CreateChild("B1");
    // Switched off before the component is added, so the search has to include inactive objects to
    // find this bubble.
    hidden->SetActive(false);
    BubbleItem& second = hidden->AddComponent<BubbleItem>();
    // Outside the level's subtree, so it must not turn up in the list.
    t.World().CreateObject("Elsewhere")->AddComponent<BubbleItem>();

    EXPECT_TRUE(holder.BubblesItem().empty());
    holder.Test();
    // Compared as a list, so the order of the children counts too.
    EXPECT_EQ(holder.BubblesItem(), (std::vector<BubbleItem*>{&first, &second}));
    holder.Test();  // gathering again replaces the list
    EXPECT_EQ(holder.BubblesItem().size(), 2u);

    t.World().Destroy(hidden);
    // The destroyed bubble leaves the list after this step, with no further call to Test.
    t.Step();
    EXPECT_EQ(holder.BubblesItem(), (std::vector<BubbleItem*>{&first}));
}

}  // namespace

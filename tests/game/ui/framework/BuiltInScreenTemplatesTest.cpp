#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/storage/AtomicFile.h"
#include "game/ui/framework/BuiltInScreenTemplates.h"
#include "game/ui/framework/ScreenTemplateBuilder.h"

namespace {

using Common::BaseLogic::UISystem::BuiltInScreenTemplates;
using Common::BaseLogic::UISystem::ScreenTemplateBuilder;

// The built-in copies are the shipped templates as they are, each one well-formed: they are what
// the player gets when the content folder's copy is broken.
TEST(BuiltInScreenTemplatesTest, EveryShippedScreenTemplateIsBuiltInAsItIs) {
    std::set<std::string> shipped;
    // The templates sit in one subfolder per mode.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(std::string(POPBOARD_CONTENT_DIR) + "/screens")) {
        if (!entry.is_regular_file()) continue;
        const std::string address = entry.path().stem().string();
        if (entry.path().extension() != ".json" || address.rfind("Test", 0) == 0) continue;
        shipped.insert(address);
        SCOPED_TRACE(address);
        const auto builtIn = BuiltInScreenTemplates::Find(address);
        ASSERT_TRUE(builtIn);
        std::string error;
        EXPECT_TRUE(ScreenTemplateBuilder::Validate(*builtIn, error)) << error;
        bool sameText = false;
        for (const auto& source : BuiltInScreenTemplates::Sources())
            if (source.address == address) sameText = source.text == Engine::AtomicFile::Read(entry.path().string()).value_or("");
        EXPECT_TRUE(sameText);
    }
    EXPECT_EQ(BuiltInScreenTemplates::Sources().size(), shipped.size());
    EXPECT_TRUE(shipped.count("ScreenMenu") && shipped.count("PolicyView"));
    EXPECT_FALSE(BuiltInScreenTemplates::Find("TestScreenMain")) << "test templates stay out of the game";
    EXPECT_FALSE(BuiltInScreenTemplates::Find("NoSuchScreen"));
}

}  // namespace

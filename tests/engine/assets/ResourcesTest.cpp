/*
 * Loads resources by name from a temporary content folder and checks which file answers. Names
 * that are missing or malformed, or that point outside the folder, must give no text and log one
 * problem.
 */
#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "tests/engine/storage/TempFolder.h"

using Engine::Resources;

namespace {

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        content.Put("content/Localization.xml", "<xml/>");
        content.Put("content/RuntimeConsoleConfig.json", "{\"log\": true}");
        // Both.json and Both.xml exist side by side, so the name Both shows which extension is
        // tried first.
        content.Put("content/Both.json", "json wins");
        content.Put("content/Both.xml", "xml loses");
        content.Put("content/Notes.txt", "notes");
        content.Put("content/README", "exact name");
        content.Put("content/config/LevelConfig.json", "[]");
        // Lies beside the content folder, so "../secret" would reach a real file if such a name
        // were let through.
        content.Put("secret.json", "outside the content folder");
        problems.Reset();
    }
    Tests::TempFolder content;
    Tests::LogProblems problems;
    // Built from the path of `content`, so it must be declared after it.
    Resources resources{content.File("content/")};
};

// A name may leave out the extension, as Notes does, or match a file exactly, as README and
// Notes.txt do.
TEST_F(ResourcesTest, NamesFindTheirFileByExtensionOrder) {
    const std::pair<const char*, const char*> cases[] = {
        {"Localization", "<xml/>"},
        {"RuntimeConsoleConfig", "{\"log\": true}"},
        {"Both", "json wins"},
        {"Notes", "notes"},
        {"README", "exact name"},
        {"Notes.txt", "notes"},
        {"config/LevelConfig", "[]"},
    };
    for (const auto& [name, text] : cases) EXPECT_EQ(resources.LoadText(name), text) << name;
    EXPECT_EQ(problems.Count(), 0u);
}

TEST_F(ResourcesTest, AMissingResourceLogsOneLine) {
    EXPECT_FALSE(resources.LoadText("NoSuchThing").has_value());
    EXPECT_EQ(problems.Count(), 1u);
    EXPECT_FALSE(resources.FindPath("config").has_value()) << "a folder is not a resource";
}

TEST_F(ResourcesTest, NamesCannotLeaveTheContentFolder) {
    // "./Notes" and "config//LevelConfig" would lead to existing files and are refused for their
    // form alone. The last name is given its length of 10 so that the NUL stays inside; without it
    // the string would end as the valid name Notes.
    const std::string unsafe[] = {"", "../secret", "/etc/passwd", "config/../../secret", "./Notes", "config//LevelConfig",
                                  "config\\LevelConfig", std::string("Notes\0.txt", 10)};
    for (const auto& name : unsafe) {
        problems.Reset();
        EXPECT_FALSE(resources.LoadText(name).has_value()) << name;
        EXPECT_EQ(problems.Count(), 1u) << name;
    }
}

}  // namespace

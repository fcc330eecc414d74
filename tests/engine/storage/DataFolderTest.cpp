/*
 * Checks which file names a DataFolder accepts, when its folder appears on disk and how the
 * default location is derived from the environment. Disk tests work inside a TempFolder that
 * removes itself, while the default-path tests change XDG_DATA_HOME and HOME through ScopedEnv,
 * which undoes its changes on destruction. LogProblems clears the captured log when constructed,
 * so it has to exist before the call whose warnings are counted.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <stdexcept>

#include "engine/storage/DataFolder.h"
#include "tests/engine/storage/TempFolder.h"

using Engine::DataFolder;

namespace {

// Sets or clears environment variables for one scope, restoring what was there.
class ScopedEnv {
public:
    // Passing nullopt unsets the variable. The old value is copied into a string first, because
    // the pointer from getenv may stop being valid once the environment changes.
    void Set(const char* name, std::optional<std::string> value) {
        const char* old = std::getenv(name);
        _saved.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        if (value) ::setenv(name, value->c_str(), 1);
        else ::unsetenv(name);
    }
    ~ScopedEnv() {
        // Undoing in reverse lets the oldest value win when one name was set twice: with HOME=/a,
        // setting /b then /c saves /a and /b, and the undo writes /b, then /a.
        for (auto it = _saved.rbegin(); it != _saved.rend(); ++it) {
            if (it->second) ::setenv(it->first.c_str(), it->second->c_str(), 1);
            else ::unsetenv(it->first.c_str());
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> _saved;
};

TEST(DataFolderTest, FilePathAcceptsOnlyPlainFileNames) {
    Tests::TempFolder temp;
    DataFolder folder(temp.File("data"));
    // The explicit length 8 keeps the bytes after the NUL, which a plain literal would cut off.
    // "x..y" is refused although it has no separator.
    const std::string rejected[] = {"", ".", "..", "../escape.json", "a/b.json", "/etc/passwd", "a\\b.json", "x..y",
                                    std::string("nul\0byte", 8)};
    for (const auto& name : rejected) EXPECT_THROW(folder.FilePath(name), std::invalid_argument) << name;
    const std::string accepted[] = {"settings.json", "MainProfile.json", "settings.json.corrupt-2", ".hidden"};
    for (const auto& name : accepted) EXPECT_EQ(folder.FilePath(name), temp.File("data/" + name));
}

TEST(DataFolderTest, TheFolderIsCreatedOnFirstUseOnly) {
    Tests::TempFolder temp;
    DataFolder folder(temp.File("deep/nested/data/"));
    EXPECT_EQ(folder.Path(), temp.File("deep/nested/data"));
    // Neither the constructor nor Path() touches the disk; the FilePath call below creates the
    // whole chain of folders.
    EXPECT_FALSE(temp.Has("deep"));
    folder.FilePath("settings.json");
    EXPECT_TRUE(std::filesystem::is_directory(temp.File("deep/nested/data")));
}

TEST(DataFolderTest, AFolderThatCannotBeCreatedIsReportedOnce) {
    Tests::TempFolder temp;
    // A regular file in the parent's place makes creating the folder fail whatever the user's
    // permissions.
    temp.Put("blocker", "a file where the folder should go");
    Tests::LogProblems problems;
    DataFolder folder(temp.File("blocker/data"));
    EXPECT_FALSE(folder.EnsureExists());
    EXPECT_EQ(problems.Count(), 1u);
}

TEST(DataFolderTest, DefaultPathFollowsTheXdgRules) {
    struct Case {
        const char* name;
        // nullopt means unset and "" means set but empty; both must lead to the HOME fallback.
        std::optional<std::string> xdg;
        std::optional<std::string> home;
        std::string expected;
    };
    const Case cases[] = {
        {"XDG_DATA_HOME wins", "/xdg/data", "/home/p", "/xdg/data/PopBoard"},
        {"HOME fallback", std::nullopt, "/home/p", "/home/p/.local/share/PopBoard"},
        {"empty XDG ignored", "", "/home/p", "/home/p/.local/share/PopBoard"},
        {"relative XDG ignored", "relative/dir", "/home/p", "/home/p/.local/share/PopBoard"},
    };
    for (const auto& c : cases) {
        // Declared inside the loop so that each case is undone before the next one starts.
        ScopedEnv env;
        env.Set("XDG_DATA_HOME", c.xdg);
        env.Set("HOME", c.home);
        EXPECT_EQ(DataFolder::DefaultPath("PopBoard"), c.expected) << c.name;
    }
}

TEST(DataFolderTest, DefaultPathWithoutHomeStillGivesAnAbsoluteFolder) {
    ScopedEnv env;
    env.Set("XDG_DATA_HOME", std::nullopt);
    env.Set("HOME", std::nullopt);
    Tests::LogProblems problems;
    const std::string path = DataFolder::DefaultPath("PopBoard");
    EXPECT_EQ(path.front(), '/');
    EXPECT_EQ(std::filesystem::path(path).filename(), "PopBoard");
    EXPECT_EQ(problems.Count(), 1u);
}

TEST(DataFolderTest, MisuseFailsLoudly) {
    EXPECT_THROW(DataFolder(""), std::logic_error);
    EXPECT_THROW(DataFolder::DefaultPath("../PopBoard"), std::invalid_argument);
}

}  // namespace

#include <gtest/gtest.h>

#include <string>

#include "tests/support/PopboardProcess.h"
#include "tests/support/ScratchFolder.h"

// A normal run writes nothing to standard error: what shows up there is a fault someone must
// look at, so it must not be buried under lines every run writes (the ads controller that is not
// built yet used to log an error on every level).

namespace {

TEST(QuietRun, ANormalRunLeavesStandardErrorEmpty) {
    ASSERT_TRUE(Tests::PopboardExists()) << "build the popboard executable first: " << Tests::PopboardPath();
    Tests::ScratchFolder folder{"quiet-run"};
    struct Case {
        const char* name;
        const char* arguments;
    };
    // The same data folder throughout: a fresh install, then a player coming back to the menu.
    const Case cases[] = {
        {"a fresh install's first levels", "--headless --bot 4 --seed 3"},
        {"a returning player's next levels", "--headless --bot 3 --seed 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto run = Tests::RunPopboard(std::string(c.arguments) + " --data-dir '" + folder.Path() + "'");
        EXPECT_EQ(run.exitCode, 0);
        ASSERT_EQ(run.stdoutLines.size(), 1u) << "one line of figures";
        EXPECT_EQ(run.stderrText, "");
    }
}

}  // namespace

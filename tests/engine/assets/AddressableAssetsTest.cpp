/*
 * Exercises the asset catalogue on a temporary content folder: finding addresses, loading them
 * through coroutines, and counting handles until an asset is dropped. A load finishes only as
 * frames pass, so the fixture runs each awaited task as a routine on a component and steps the
 * test runtime until a result appears. Logged problems are counted beside the results, so the
 * counter is reset before the action a test measures.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

#include "engine/assets/AddressableAssets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "tests/engine/storage/TempFolder.h"
#include "tests/support/TestRuntime.h"

using namespace Engine;

namespace {

// Adds nothing to Component; the tests need some component to start routines on and an owner
// object to deactivate.
struct Loader : Component {};

// Members are built before the constructor body runs, so `assets` receives its folder while it is
// still empty and the files arrive afterwards. The tests therefore rely on the catalogue not being
// fixed at construction.
class AddressableAssetsTest : public ::testing::Test {
protected:
    AddressableAssetsTest() {
        content.Put("screens/ScreenMenu.json", R"({"name": "ScreenMenu", "children": []})");
        content.Put("screens/popups/PopupNewSkin.json", R"({"name": "PopupNewSkin"})");
        // Cut off after the colon: the file gets an address like its neighbours, but loading it
        // must fail at parsing.
        content.Put("screens/ScreenBroken.json", R"({"name": )");
        content.Put("screens/Banner.txt", "plain text asset");
        content.Put("config/LevelConfig.json", R"({"levels": [1, 2, 3]})");
        // This file, the one in config/deeper and the one at the content root must stay without an
        // address; the failure test asks for all three by base name.
        content.Put("config/notes.txt", "not addressable");
        content.Put("config/deeper/Hidden.json", "{}");
        content.Put("Localization.xml", "<xml/>");
        problems.Reset();
    }

    // Runs `task` in a routine and steps frames until it finishes (at most `maxFrames`).
    template <class T>
    std::optional<T> Await(Task<T> task, int* framesTaken = nullptr, int maxFrames = 5) {
        std::optional<T> result;
        // The task comes in as a parameter, so the coroutine's own frame keeps it alive across
        // suspensions; only `result` is reached by reference.
        auto routine = [&](Task<T> inner) -> Task<> { result = co_await inner; };
        owner.StartRoutine(routine(std::move(task)));
        int frames = 0;
        // A task that completes during the first Step counts as one frame, and one that completes
        // inside StartRoutine as zero. At the limit the loop gives up and the caller gets an empty
        // optional.
        while (!result && frames < maxFrames) {
            t.Step();
            ++frames;
        }
        if (framesTaken) *framesTaken = frames;
        return result;
    }

    // Throws only if the task never completes. A load that fails still completes, and its handle
    // comes back carrying the error for the test to inspect.
    AssetHandle Load(const std::string& address) {
        auto handle = Await(assets.LoadAsync(address));
        if (!handle) throw std::runtime_error("load of " + address + " never finished");
        return *handle;
    }

    Tests::TempFolder content;
    Tests::TestRuntime t;
    // Needs `t` to be built already, so it has to stay declared after it.
    Loader& owner = t.World().CreateObject("loader")->AddComponent<Loader>();
    AddressableAssets assets{content.Path()};
    Tests::LogProblems problems;
};

// Names come back sorted and without folder or extension. Under screens a text file and a
// subfolder both count, while under config neither does; ScreenBroken is listed because only
// loading looks at its content.
TEST_F(AddressableAssetsTest, TheCatalogueHoldsScreensAndConfigsByBaseName) {
    EXPECT_EQ(assets.Addresses(),
              (std::vector<std::string>{"Banner", "LevelConfig", "PopupNewSkin", "ScreenBroken", "ScreenMenu"}));
}

TEST_F(AddressableAssetsTest, LocatingTakesOneFrame) {
    int frames = 0;
    const auto known = Await(assets.LocateAsync("ScreenMenu"), &frames);
    ASSERT_TRUE(known.has_value());
    EXPECT_EQ(frames, 1);
    EXPECT_TRUE(known->IsValid());
    EXPECT_EQ(known->path, content.File("screens/ScreenMenu.json"));

    // An unknown address is an answer, not a hang: the task completes with an invalid location
    // that has an error and no path.
    const auto unknown = Await(assets.LocateAsync("ScreenNowhere"));
    ASSERT_TRUE(unknown.has_value());
    EXPECT_FALSE(unknown->IsValid());
    EXPECT_FALSE(unknown->error.empty());
    EXPECT_TRUE(unknown->path.empty());
}

TEST_F(AddressableAssetsTest, LoadingGivesTheTextAndParsedJsonAfterOneFrame) {
    int frames = 0;
    const auto handle = Await(assets.LoadAsync("LevelConfig"), &frames);
    ASSERT_TRUE(handle.has_value());
    EXPECT_EQ(frames, 1);
    ASSERT_TRUE(handle->Succeeded()) << handle->error;
    EXPECT_TRUE(assets.IsValid(*handle));
    EXPECT_EQ(handle->Text(), R"({"levels": [1, 2, 3]})");
    ASSERT_TRUE(handle->IsJson());
    EXPECT_EQ(handle->Json()["levels"].size(), 3u);
    EXPECT_EQ(assets.LoadedCount(), 1u);

    // Plain text loads successfully too; Json() then gives a null value instead of failing.
    const AssetHandle text = Load("Banner");
    ASSERT_TRUE(text.Succeeded());
    EXPECT_FALSE(text.IsJson());
    EXPECT_TRUE(text.Json().is_null());
    EXPECT_EQ(text.Text(), "plain text asset");

    const AssetHandle nested = Load("PopupNewSkin");
    EXPECT_EQ(nested.Json()["name"], "PopupNewSkin");
    // No handle has been released, so all three assets loaded so far are still held.
    EXPECT_EQ(assets.LoadedCount(), 3u);
    EXPECT_EQ(problems.Count(), 0u);
}

// Covers an unknown address, unparsable JSON, three files outside the catalogue and the empty
// address. Each must log exactly one problem and leave no asset or handle behind.
TEST_F(AddressableAssetsTest, FailedLoadsAreErrorsTheCallerSees) {
    const char* addresses[] = {"ScreenNowhere", "ScreenBroken", "notes", "Hidden", "Localization", ""};
    for (const char* address : addresses) {
        problems.Reset();
        const AssetHandle handle = Load(address);
        EXPECT_FALSE(handle.Succeeded()) << address;
        EXPECT_FALSE(handle.error.empty()) << address;
        EXPECT_FALSE(assets.IsValid(handle)) << address;
        EXPECT_EQ(handle.Text(), "");
        EXPECT_EQ(problems.Count(), 1u) << address;
        // Releasing a failed handle is allowed, so callers can release without checking first; a
        // stale handle, by contrast, throws.
        EXPECT_NO_THROW(assets.Release(handle));
    }
    EXPECT_EQ(assets.LoadedCount(), 0u);
    EXPECT_EQ(assets.HandleCount(), 0u);
}

// Two loads of one address share a single asset but hold separate handles, so the counts read 1
// and 2. The first release ends only its own handle; the second drops the asset.
TEST_F(AddressableAssetsTest, AnAssetLivesUntilItsLastHandleIsReleased) {
    const AssetHandle first = Load("ScreenMenu");
    const AssetHandle second = Load("ScreenMenu");
    EXPECT_EQ(first.asset, second.asset);
    EXPECT_EQ(assets.LoadedCount(), 1u);
    EXPECT_EQ(assets.HandleCount(), 2u);

    assets.Release(first);
    EXPECT_FALSE(assets.IsValid(first));
    EXPECT_TRUE(assets.IsValid(second));
    EXPECT_EQ(assets.LoadedCount(), 1u);

    assets.Release(second);
    EXPECT_EQ(assets.LoadedCount(), 0u);
    EXPECT_EQ(assets.HandleCount(), 0u);
    EXPECT_EQ(second.Json()["name"], "ScreenMenu") << "a released handle's data stays readable, never dangles";
}

TEST_F(AddressableAssetsTest, StaleHandlesStayInvalidWhenTheirSlotIsReused) {
    const AssetHandle old = Load("ScreenMenu");
    assets.Release(old);
    const AssetHandle reused = Load("LevelConfig");
    // The new handle gets the old one's id, so the id alone cannot tell them apart and validity
    // has to rest on something more.
    EXPECT_EQ(reused.id, old.id);
    EXPECT_FALSE(assets.IsValid(old));
    EXPECT_TRUE(assets.IsValid(reused));
    EXPECT_THROW(assets.Release(old), std::logic_error);
    // The refused release must not have freed the slot's new holder, although both handles carry
    // the same id.
    EXPECT_TRUE(assets.IsValid(reused));
    EXPECT_EQ(assets.LoadedCount(), 1u);
}

// Deactivating the owner before any frame has passed stops the routine, so the pending load must
// neither deliver a result nor leave a count behind.
TEST_F(AddressableAssetsTest, ALoadWhoseOwnerIsDeactivatedBeforeItFinishesHoldsNothing) {
    std::optional<AssetHandle> result;
    auto routine = [&]() -> Task<> { result = co_await assets.LoadAsync("ScreenMenu"); };
    owner.StartRoutine(routine());
    owner.Owner().SetActive(false);
    // Three frames are more than the single frame a load needs, so a routine that was still
    // running would have finished by now.
    t.Step(3);
    EXPECT_FALSE(result.has_value());
    EXPECT_EQ(assets.LoadedCount(), 0u);
    EXPECT_EQ(assets.HandleCount(), 0u);
}

TEST_F(AddressableAssetsTest, AwaitingOutsideARoutineFailsLoudly) {
    auto outer = [&]() -> Task<AssetHandle> { co_return co_await assets.LoadAsync("ScreenMenu"); };
    // Driving the task by hand, with no routine running it, is a programming error.
    auto task = outer();
    // Release() hands over the raw coroutine, so from here on the test has to destroy it.
    auto handle = task.Release();
    handle.resume();
    // The promise can only be read through a handle of the exact promise type, so the handle is
    // rebuilt from its address.
    auto typed = std::coroutine_handle<Task<AssetHandle>::promise_type>::from_address(handle.address());
    // The error is stored in the promise and does not escape from resume(), which is why the test
    // looks for it here.
    EXPECT_TRUE(typed.promise().error != nullptr);
    typed.destroy();
    EXPECT_EQ(assets.HandleCount(), 0u);
}

// Both files would get the address Twin. The one under a/ is kept, and the clash logs one problem
// when the catalogue is read again.
TEST_F(AddressableAssetsTest, DuplicateBaseNamesWarnAndKeepTheFirst) {
    content.Put("screens/a/Twin.json", R"({"which": "a"})");
    content.Put("screens/b/Twin.json", R"({"which": "b"})");
    problems.Reset();
    assets.RefreshCatalogue();
    EXPECT_EQ(problems.Count(), 1u);
    EXPECT_EQ(Load("Twin").Json()["which"], "a");
}

TEST(AddressableAssetsRuntimeTest, AMissingContentFolderMeansEveryAddressIsUnknown) {
    Tests::TestRuntime t;
    AddressableAssets assets("/nonexistent/popboard-content");
    Tests::LogProblems problems;
    EXPECT_TRUE(assets.Addresses().empty());
    EXPECT_FALSE(assets.Locate("ScreenMenu").IsValid());
    // Listing and locating together log one problem, not one each.
    EXPECT_EQ(problems.Count(), 1u);
}

}  // namespace

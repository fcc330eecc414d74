/*
 * Exercises the settings store from typed values in memory to the JSON file and back. Tests
 * usually change one Settings object, flush it, then open a second one on the same path, so what
 * they read comes from disk and not from memory. The fixture supplies a private folder and a log
 * counter, which also shows whether failures are reported once, repeatedly or not at all. The last
 * two tests leave the fixture aside: one calls the parser directly, the other lets the runtime's
 * frame loop and pause do the flushing.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/storage/Settings.h"
#include "tests/engine/storage/TempFolder.h"
#include "tests/support/TestRuntime.h"

using Engine::Settings;

namespace {

class SettingsTest : public ::testing::Test {
protected:
    Tests::TempFolder folder;
    Tests::LogProblems problems;
    // Declared after folder because its initializer calls folder.File, and members are initialized
    // in declaration order. The file itself does not exist yet.
    std::string path = folder.File("settings.json");
};

TEST_F(SettingsTest, ValuesSurviveANewStoreWithTheirTypes) {
    {
        // The inner scope destroys this store before the second one opens the file.
        Settings s(path);
        s.SetInt("IsFirstSession", 1);
        s.SetInt("max", INT_MAX);
        s.SetInt("min", INT_MIN);
        // Compared with == after reloading, so the file must carry enough digits to give back the
        // very same float.
        s.SetFloat("volume", 0.1f);
        s.SetFloat("whole", 2.0f);
        s.SetFloat("tiny", 1e-30f);
        s.SetString("nick", "PLAYER #0042 \xD0\x98\xD0\xB3\xD1\x80\xD0\xBE\xD0\xBA \"quoted\"\n");
        s.SetString("empty", "");
        s.SetString("key with \xE2\x9C\x93 and \"quotes\"", "v");
        ASSERT_TRUE(s.Flush());
    }
    Settings s(path);
    EXPECT_EQ(s.GetInt("IsFirstSession"), 1);
    EXPECT_EQ(s.GetInt("max"), INT_MAX);
    EXPECT_EQ(s.GetInt("min"), INT_MIN);
    EXPECT_EQ(s.GetFloat("volume"), 0.1f);
    EXPECT_EQ(s.GetFloat("whole"), 2.0f);
    // 2.0f must be written so that it still reads as a float. Stored as a bare 2 it would come
    // back as an int, and this call would return 2 instead of the default -7.
    EXPECT_EQ(s.GetInt("whole", -7), -7) << "a float stays a float after reloading";
    EXPECT_EQ(s.GetFloat("tiny"), 1e-30f);
    EXPECT_EQ(s.GetString("nick"), "PLAYER #0042 \xD0\x98\xD0\xB3\xD1\x80\xD0\xBE\xD0\xBA \"quoted\"\n");
    // An empty string is a stored value, not a missing one, so the default is not used.
    EXPECT_TRUE(s.HasKey("empty"));
    EXPECT_EQ(s.GetString("empty", "default"), "");
    EXPECT_EQ(s.GetString("key with \xE2\x9C\x93 and \"quotes\""), "v");
    // Loading values from the file does not count as a change.
    EXPECT_FALSE(s.IsDirty());
    EXPECT_EQ(problems.Count(), 0u);
}

TEST_F(SettingsTest, ReadingAKeyAsAnotherType) {
    Settings s(path);
    s.SetInt("count", 7);
    s.SetFloat("ratio", 2.75f);
    s.SetString("name", "12");
    // Only int to float converts. The other mismatches return the caller's default: 2.75 is not
    // truncated to 2, and the text "12" is not parsed as a number.
    EXPECT_EQ(s.GetFloat("count"), 7.0f);
    EXPECT_EQ(s.GetInt("ratio", -1), -1);
    EXPECT_EQ(s.GetString("count", "none"), "none");
    EXPECT_EQ(s.GetInt("name", -1), -1);
    EXPECT_EQ(s.GetFloat("name", -1), -1);
    EXPECT_EQ(s.GetInt("absent", 5), 5);
    EXPECT_EQ(s.GetFloat("absent", 0.5f), 0.5f);
    EXPECT_EQ(s.GetString("absent", "d"), "d");

    // Setting an existing key replaces its type along with its value, so the old 7 is gone.
    s.SetString("count", "now text");
    EXPECT_EQ(s.GetInt("count", -1), -1);
    EXPECT_EQ(s.GetString("count"), "now text");
}

TEST_F(SettingsTest, ChangesMarkDirtyUntilFlushed) {
    Settings s(path);
    EXPECT_FALSE(s.IsDirty());
    // With nothing pending, Flush succeeds without creating a file.
    EXPECT_TRUE(s.Flush());
    EXPECT_FALSE(folder.Has("settings.json")) << "nothing to write yet";

    s.SetInt("a", 1);
    EXPECT_TRUE(s.IsDirty());
    ASSERT_TRUE(s.Flush());
    EXPECT_FALSE(s.IsDirty());
    EXPECT_TRUE(folder.Has("settings.json"));

    // Deleting a key that is not there changes nothing, so the store stays clean; deleting a real
    // key needs a flush.
    s.DeleteKey("absent");
    EXPECT_FALSE(s.IsDirty());
    s.DeleteKey("a");
    EXPECT_TRUE(s.IsDirty());
    ASSERT_TRUE(s.Flush());
    EXPECT_FALSE(Settings(path).HasKey("a"));
}

TEST_F(SettingsTest, DeleteAllIsStored) {
    {
        Settings s(path);
        s.SetInt("a", 1);
        s.SetString("b", "x");
        ASSERT_TRUE(s.Flush());
        // An emptied store must still be written, or the earlier file would bring a and b back on
        // the next load.
        s.DeleteAll();
        EXPECT_TRUE(s.Keys().empty());
        ASSERT_TRUE(s.Flush());
    }
    EXPECT_TRUE(Settings(path).Keys().empty());
}

TEST_F(SettingsTest, AFailedFlushKeepsTheChangesPendingAndRetriesQuietly) {
    // The parent folder "later" does not exist and the store does not create it, so every flush in
    // the loop fails.
    Settings s(folder.File("later/settings.json"));
    s.SetInt("a", 1);
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_FALSE(s.Flush());
        EXPECT_TRUE(s.IsDirty());
    }
    EXPECT_EQ(s.GetInt("a"), 1);
    EXPECT_EQ(problems.Count(), 1u) << "the same failure is reported once, not at every retry";

    // The pending change is written as soon as the folder exists, without another Set call.
    std::filesystem::create_directories(folder.File("later"));
    EXPECT_TRUE(s.Flush());
    EXPECT_FALSE(s.IsDirty());
    EXPECT_EQ(Settings(folder.File("later/settings.json")).GetInt("a"), 1);

    std::filesystem::remove_all(folder.File("later"));
    s.SetInt("a", 2);
    // Clears the first report, so the count below covers only the new failure.
    problems.Reset();
    EXPECT_FALSE(s.Flush());
    EXPECT_EQ(problems.Count(), 1u) << "a failure after a success is news again";
}

TEST_F(SettingsTest, UnusableFilesAreKeptAsideAndTheStoreStartsEmpty) {
    // Covers empty and malformed text, roots that are not objects, value types other than number
    // or string, integers outside int, and 1e40, which is beyond the float range. In the last case
    // one bad value discards the good one too.
    const std::string cases[] = {
        "",
        "not json at all",
        "{\"IsFirstSession\": 1",  // truncated
        "{\"a\": 1,}",
        "[1, 2, 3]",
        "\"just a string\"",
        "{\"a\": true}",
        "{\"a\": null}",
        "{\"a\": [1]}",
        "{\"a\": {\"b\": 1}}",
        "{\"a\": 3000000000}",
        "{\"a\": -3000000000}",
        "{\"a\": 1e40}",
        "{\"good\": 1, \"bad\": false}",
    };
    for (const std::string& bytes : cases) {
        SCOPED_TRACE(bytes);
        // Overwrites the valid file that the previous case flushed.
        folder.Put("settings.json", bytes);
        problems.Reset();
        {
            Settings s(path);
            EXPECT_TRUE(s.Keys().empty());
            EXPECT_EQ(problems.Count(), 1u);
            // The bad file is moved rather than copied, with its bytes unchanged, which leaves the
            // path free for a new file.
            EXPECT_FALSE(folder.Has("settings.json"));
            EXPECT_EQ(folder.Get("settings.json.corrupt-1"), bytes);

            s.SetInt("fresh", 3);
            ASSERT_TRUE(s.Flush());
        }
        EXPECT_EQ(Settings(path).GetInt("fresh"), 3);
        // Frees the number 1, so the next case finds its copy under the same name.
        std::filesystem::remove(folder.File("settings.json.corrupt-1"));
    }
}

TEST_F(SettingsTest, EachUnusableFileGetsItsOwnCopy) {
    folder.Put("settings.json", "first bad");
    Settings first(path);
    // The first store has already moved its file away, so this Put creates a new one. The second
    // copy takes number 2 instead of overwriting the first.
    folder.Put("settings.json", "second bad");
    Settings second(path);
    EXPECT_EQ(folder.Get("settings.json.corrupt-1"), "first bad");
    EXPECT_EQ(folder.Get("settings.json.corrupt-2"), "second bad");
}

TEST_F(SettingsTest, NonFiniteFloatsAreRejected) {
    Settings s(path);
    // JSON has no notation for NaN or infinity, so they are refused when set, and the key stays
    // absent.
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                      -std::numeric_limits<float>::infinity()})
        EXPECT_THROW(s.SetFloat("volume", bad), std::logic_error);
    EXPECT_FALSE(s.HasKey("volume"));
}

TEST_F(SettingsTest, InvalidUtf8IsStoredWithoutSpoilingTheFile) {
    {
        Settings s(path);
        s.SetInt("kept", 9);
        // The literal is split because c and d are hex digits and would otherwise be read as part
        // of the \xfe escape. Each of the two invalid bytes comes back as one U+FFFD, the bytes EF
        // BF BD.
        s.SetString("broken", "ab\xff\xfe" "cd");
        ASSERT_TRUE(s.Flush());
    }
    Settings s(path);
    EXPECT_EQ(s.GetInt("kept"), 9);
    EXPECT_EQ(s.GetString("broken"), "ab\xEF\xBF\xBD\xEF\xBF\xBD" "cd");
    EXPECT_EQ(problems.Count(), 0u);
}

TEST_F(SettingsTest, KeysAreSortedAndToJsonShowsTheStore) {
    Settings s(path);
    s.SetInt("zeta", 1);
    s.SetFloat("alpha", 0.5f);
    s.SetString("Mid", "m");
    // Order goes by byte value, so upper-case "Mid" precedes "alpha".
    EXPECT_EQ(s.Keys(), (std::vector<std::string>{"Mid", "alpha", "zeta"}));
    // Nothing has been flushed, so this shows the values in memory. 0.5 is exact in binary, which
    // allows the equality check after widening to double.
    const nlohmann::json json = s.ToJson();
    EXPECT_EQ(json.size(), 3u);
    EXPECT_TRUE(json["zeta"].is_number_integer());
    EXPECT_EQ(json["zeta"], 1);
    EXPECT_TRUE(json["alpha"].is_number_float());
    EXPECT_EQ(json["alpha"], 0.5);
    EXPECT_EQ(json["Mid"], "m");
}

TEST(SettingsParseTest, NumbersTakeTheTypeTheirTextShows) {
    Settings::Values values;
    std::string error;
    // A fraction or an exponent makes a float even when the value is whole, so 3.0 and 1e3 are
    // floats. For a repeated key the last value wins.
    ASSERT_TRUE(Settings::Parse(R"({"i": 3, "neg": -4, "f": 3.0, "e": 1e3, "s": "3", "dup": 1, "dup": 2})", values, error));
    EXPECT_EQ(std::get<int>(values.at("i")), 3);
    EXPECT_EQ(std::get<int>(values.at("neg")), -4);
    EXPECT_EQ(std::get<float>(values.at("f")), 3.0f);
    EXPECT_EQ(std::get<float>(values.at("e")), 1000.0f);
    EXPECT_EQ(std::get<std::string>(values.at("s")), "3");
    EXPECT_EQ(std::get<int>(values.at("dup")), 2);
    // Parsing replaces the previous contents of values instead of adding to them.
    EXPECT_TRUE(Settings::Parse("{}", values, error));
    EXPECT_TRUE(values.empty());
}

TEST(SettingsRuntimeTest, TheFrameLoopFlushesAtItsSafePointAndOnPause) {
    Tests::TestRuntime t;
    // A reference, so the test changes the same store that the runtime flushes.
    Settings& s = t.Rt().GetSettings();
    const std::string file = s.FilePath();

    s.SetInt("PrivacyPolicyAccepted", 1);
    t.Step();
    EXPECT_FALSE(s.IsDirty());
    EXPECT_EQ(Settings(file).GetInt("PrivacyPolicyAccepted"), 1);

    s.SetInt("IS_FIRST_MENU", 1);
    // Pausing flushes at once, without waiting for another Step.
    t.Rt().SetPaused(true);
    EXPECT_FALSE(s.IsDirty());
    EXPECT_EQ(Settings(file).GetInt("IS_FIRST_MENU"), 1);
}

}  // namespace

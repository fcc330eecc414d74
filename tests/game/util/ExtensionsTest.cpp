/*
 * Checks the sequence, shuffle and text helpers in Extensions and the two-level lookup of
 * MultiKeyDictionary. The tests share no state, but two need their surroundings fixed first:
 * shuffling draws from a seeded runtime generator, and the text cases set a culture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <string>
#include <vector>

#include "engine/time/Culture.h"
#include "game/util/Extensions.h"
#include "game/util/MultiKeyDictionary.h"
#include "tests/support/TestRuntime.h"

namespace {

TEST(ExtensionsTest, IndexesAndEnumeratedFollowTheSequence) {
    // A list has no random access, so the helpers have to manage with plain iteration.
    std::list<std::string> words{"a", "b", "c"};
    std::vector<int> indexes;
    for (int i : Extensions::GetIndexes(words)) indexes.push_back(i);
    EXPECT_EQ(indexes, (std::vector<int>{0, 1, 2}));
    std::string joined;
    for (IndexerPair<std::string> pair : Extensions::Enumerated(words)) joined += pair.item + std::to_string(pair.index);
    EXPECT_EQ(joined, "a0b1c2");
    std::vector<int> empty;
    EXPECT_FALSE(Extensions::GetIndexes(empty).begin() != Extensions::GetIndexes(empty).end());
}

TEST(ExtensionsTest, EachVisitsInOrderAndToleratesNoAction) {
    std::vector<int> values{3, 1, 2};
    std::vector<int> seen;
    Extensions::Each(values, [&](int v) { seen.push_back(v); });
    EXPECT_EQ(seen, values);
    // Calling an empty std::function would throw bad_function_call, so Each must notice that there
    // is nothing to call.
    std::function<void(int)> none;
    Extensions::Each(values, none);
}

TEST(ExtensionsTest, ShuffleReturnsAPermutedCopyAndRepeatsWithTheSeed) {
    Tests::TestRuntime runtime(7);
    std::vector<int> list(20);
    for (int i = 0; i < 20; ++i) list[i] = i;
    const std::vector<int> original = list;
    std::vector<int> first = Extensions::Shuffle(list);
    EXPECT_EQ(list, original);
    EXPECT_NE(first, original);
    EXPECT_TRUE(std::is_permutation(first.begin(), first.end(), original.begin()));
    // Seeding again rewinds the generator to where the first shuffle began; otherwise the second
    // would draw later numbers and give another order.
    runtime.Rt().Rng().Seed(7);
    EXPECT_EQ(Extensions::Shuffle(list), first);
    EXPECT_TRUE(Extensions::Shuffle(std::vector<int>{}).empty());
    EXPECT_EQ(Extensions::Shuffle(std::vector<int>{4}), std::vector<int>{4});
}

TEST(ExtensionsTest, TextHelpers) {
    struct Case {
        const char* input;
        const char* newLines;
        const char* lowerFirstUp;
    };
    // Letter case can depend on the culture, so it is fixed before the conversions.
    ASSERT_TRUE(Engine::Culture::Set("en-US"));
    // Inputs hold a backslash and an n as two characters, which only ParceOnNewLine turns into a
    // line break. After a double backslash the first one stays and the second joins the n. The
    // Cyrillic row needs case changes on whole characters, not bytes.
    const Case cases[] = {
        {"", "", ""},
        {"hELLO", "hELLO", "Hello"},
        {"a", "a", "A"},
        {"one\\ntwo\\n", "one\ntwo\n", "One\\ntwo\\n"},
        {"\\\\n \\x", "\\\n \\x", "\\\\n \\x"},
        {"пРИВЕТ", "пРИВЕТ", "Привет"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Extensions::ParceOnNewLine(c.input), c.newLines) << c.input;
        EXPECT_EQ(Extensions::ToLowerFirstUp(c.input), c.lowerFirstUp) << c.input;
    }
}

TEST(MultiKeyDictionaryTest, IndexerCreatesButContainsKeyDoesNot) {
    MultiKeyDictionary<int, std::string, float> dictionary;
    EXPECT_FALSE(dictionary.ContainsKey(1, "a"));
    EXPECT_EQ(dictionary.size(), 0u);
    // Merely reading through the indexer adds an empty inner dictionary under key 1, and size
    // counts these outer keys.
    EXPECT_TRUE(dictionary[1].empty());
    EXPECT_EQ(dictionary.size(), 1u);
    dictionary[1]["a"] = 2.5f;
    dictionary[2]["b"] = 1.0f;
    EXPECT_TRUE(dictionary.ContainsKey(1, "a"));
    EXPECT_FALSE(dictionary.ContainsKey(1, "b"));
    EXPECT_FALSE(dictionary.ContainsKey(3, "a"));
    // Still 2: asking for key 3 did not create it.
    EXPECT_EQ(dictionary.size(), 2u);
    EXPECT_FLOAT_EQ(dictionary[1]["a"], 2.5f);
}

}  // namespace

/*
 * Pins down how a lookup key, an entry name with optional extra parts, prints, compares, hashes
 * and takes new content. Equality and hash have to agree, because one comparer type serves a hash
 * set in both roles.
 */
#include <gtest/gtest.h>

#include <string>
#include <unordered_set>
#include <vector>

#include "game/localization/QTextSource.h"

namespace {

using Key = QTools::QTextSource::Key;

TEST(QTextSourceKeyTest, TextForm) {
    struct Case {
        std::vector<std::string> parts;
        const char* text;
    };
    // The first part stands in brackets and later ones follow after ", ". Empty parts still count,
    // so two of them print as "[], ".
    const Case cases[] = {
        {{}, ""}, {{"a"}, "[a]"}, {{"a", "b"}, "[a], b"}, {{"a", "b", "c"}, "[a], b, c"}, {{"", ""}, "[], "},
    };
    for (const Case& c : cases) EXPECT_EQ(Key(c.parts).ToString(), c.text);
    EXPECT_EQ(Key(std::string("a")).ToString(), "[a]");
}

TEST(QTextSourceKeyTest, EqualityIsPartWiseOrdinalAndCountsParts) {
    struct Case {
        std::vector<std::string> a, b;
        bool equal;
    };
    // Parts are neither joined nor trimmed: {"ab"} differs from {"a", "b"}, and {"a"} differs from
    // {"a", ""}.
    const Case cases[] = {
        {{"a"}, {"a"}, true},           {{"a", "b"}, {"a", "b"}, true}, {{"a"}, {"A"}, false},
        {{"a", "b"}, {"b", "a"}, false}, {{"a"}, {"a", ""}, false},     {{"ab"}, {"a", "b"}, false},
        {{}, {}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Key(c.a) == Key(c.b), c.equal) << Key(c.a).ToString() << " vs " << Key(c.b).ToString();
        EXPECT_EQ(Key::EqualityComparer{}(Key(c.a), Key(c.b)), c.equal);
        // Hashes are compared just for equal keys, since unequal keys may collide.
        if (c.equal) EXPECT_EQ(Key(c.a).Hash(), Key(c.b).Hash());
    }
}

TEST(QTextSourceKeyTest, HashFoldsPartsFromNineteenTimesThirtyOne) {
    std::hash<std::string> h;
    EXPECT_EQ(Key(std::vector<std::string>{}).Hash(), 19u);
    // The fold starts at 19 and for each part multiplies by 31 and adds the part's hash, so a key
    // without parts hashes to 19.
    EXPECT_EQ(Key(std::vector<std::string>{"a", "b"}).Hash(), (size_t{19} * 31 + h("a")) * 31 + h("b"));
    // Order matters, so swapped parts land in different buckets.
    EXPECT_NE(Key(std::vector<std::string>{"a", "b"}).Hash(), Key(std::vector<std::string>{"b", "a"}).Hash());
}

TEST(QTextSourceKeyTest, ConvertsBackToItsListAndReusesStorage) {
    Key key(std::vector<std::string>{"entry", "extra"});
    EXPECT_EQ(key.ToList(), (std::vector<std::string>{"entry", "extra"}));
    // The old second part "extra" has to go, or the key would still have two parts and differ from
    // a single-part key.
    key.AssignSingle("other");
    EXPECT_EQ(key, Key(std::string("other")));
    key.Assign("x", {"y", "z"});
    EXPECT_EQ(key, Key(std::vector<std::string>{"x", "y", "z"}));
}

TEST(QTextSourceKeyTest, WorksAsHashSetKey) {
    // The comparer is named twice, first as the hasher and then as the equality test.
    std::unordered_set<Key, Key::EqualityComparer, Key::EqualityComparer> set;
    set.insert(Key(std::string("a")));
    set.insert(Key(std::vector<std::string>{"a", "b"}));
    set.insert(Key(std::string("a")));
    EXPECT_EQ(set.size(), 2u);
    EXPECT_TRUE(set.count(Key(std::vector<std::string>{"a", "b"})));
    EXPECT_FALSE(set.count(Key(std::vector<std::string>{"a", "c"})));
}

}  // namespace

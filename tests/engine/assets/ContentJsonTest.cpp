/*
 * Runs documents at and past the size, depth, length and count limits, and some malformed ones,
 * through the content JSON check and both parsers. All three must agree on refusal, and the error
 * must name the limit that was broken.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/ContentJson.h"
#include "engine/assets/Resources.h"

namespace {

using Engine::ContentJson;

// Depth 2 gives "[[]]", valid JSON whose nesting equals the argument.
std::string Nested(size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// The comma goes before each element except the first, so a count of 3 gives "[0,0,0]".
std::string ManyValues(size_t count) {
    std::string text = "[";
    for (size_t i = 0; i < count; ++i) text += i ? ",0" : "0";
    return text + "]";
}

// Content JSON is refused as a whole past a limit, before any reader walks its tree: a template
// nested 20 000 deep used to overflow the stack of the recursive template check.
TEST(ContentJsonTest, RefusesDocumentsPastTheLimits) {
    struct Case {
        const char* name;
        std::string text;
        // Matched as a part of the error message, so the wording around it may change.
        const char* reason;  // empty: accepted
    };
    // The depth limit is inclusive: MaxDepth passes and one more level fails. The oversized
    // document is MaxFileBytes characters plus two quotes, so it is two bytes over.
    const Case cases[] = {
        {"a plain object", R"({"name": "ScreenMenu", "children": [{"name": "a"}]})", ""},
        {"nested to the limit", Nested(ContentJson::MaxDepth), ""},
        {"nested one deeper", Nested(ContentJson::MaxDepth + 1), "nested deeper than 64 levels"},
        {"nested 20 000 deep", Nested(20000), "nested deeper than 64 levels"},
        {"objects nested deep", [] {
             // All 30000 objects are closed again around the value 1, so the text is well formed
             // and depth is the only ground for refusal.
             std::string text;
             for (int i = 0; i < 30000; ++i) text += "{\"a\":";
             return text + "1" + std::string(30000, '}');
         }(),
         "nested deeper than 64 levels"},
        {"a long string", "\"" + std::string(ContentJson::MaxStringBytes + 1, 'x') + "\"", "a text longer than"},
        {"a long key", "{\"" + std::string(ContentJson::MaxStringBytes + 1, 'k') + "\": 1}", "a text longer than"},
        {"too many values", ManyValues(ContentJson::MaxValues + 1), "more than 250000 values"},
        {"larger than a content file", "\"" + std::string(Engine::Resources::MaxFileBytes, 'x') + "\"", "larger than"},
        {"trailing garbage", "{} x", "not valid JSON"},
        {"not JSON", "{ not json", "not valid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        const bool accepted = ContentJson::Check(c.text, error);
        // Parse reports refusal through a discarded value and the error text, so callers must test
        // is_discarded() before reading the result.
        const nlohmann::json parsed = ContentJson::Parse(c.text, error);
        if (*c.reason == '\0') {
            EXPECT_TRUE(accepted) << error;
            EXPECT_FALSE(parsed.is_discarded());
        } else {
            EXPECT_FALSE(accepted);
            EXPECT_TRUE(parsed.is_discarded());
            EXPECT_NE(error.find(c.reason), std::string::npos) << error;
            EXPECT_TRUE(ContentJson::ParseOrdered(c.text, error).is_discarded());
        }
    }
}

}  // namespace

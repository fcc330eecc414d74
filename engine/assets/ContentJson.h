#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Engine {

// Reading JSON from the content folder, which a modder or a damaged install may have changed.
// Every content file the game reads is far inside these limits (the largest is ~40 KB, 17 levels
// deep, with strings of a few dozen characters); a file past one is refused as a whole, before
// anything walks its tree (and, like every content file, it is at most Resources::MaxFileBytes), so no reader recurses without end or sizes memory from it.
class ContentJson {
public:
    static constexpr size_t MaxDepth = 64;             // nested objects and arrays
    static constexpr size_t MaxStringBytes = 16384;    // one string or key
    static constexpr size_t MaxValues = 250000;        // every value, key and container

    // True when `text` is JSON within the limits; otherwise false and the reason in `error`, worded
    // to follow "the file is" ("not valid JSON (at byte 12)", "nested deeper than 64 levels").
    static bool Check(std::string_view text, std::string& error);
    // The document, or a discarded value (is_discarded()) with the reason in `error`.
    static nlohmann::json Parse(std::string_view text, std::string& error);
    static nlohmann::ordered_json ParseOrdered(std::string_view text, std::string& error);
};

}  // namespace Engine

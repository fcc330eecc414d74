/*
 * Implements the text helpers and the random draw behind Shuffle. The text helpers return new
 * strings, while RandomIndex advances a generator that is shared between calls.
 */
#include "game/util/Extensions.h"

#include <chrono>
#include <random>
#include <stdexcept>

#include "engine/core/Runtime.h"
#include "engine/time/Culture.h"

std::string Extensions::ParceOnNewLine(const std::string& str) {
    std::string out;
    out.reserve(str.size());
    for (size_t i = 0; i < str.size(); ++i) {
        // The length check comes before the look ahead, so a lone backslash at the end of the text
        // is kept as it is.
        if (str[i] == '\\' && i + 1 < str.size() && str[i + 1] == 'n') {
            out.push_back('\n');
            ++i;
        } else {
            out.push_back(str[i]);
        }
    }
    return out;
}

std::string Extensions::ToLowerFirstUp(const std::string& str) {
    if (str.empty()) return str;
    const Engine::Culture& culture = Engine::Culture::Current();
    std::string lower = culture.ToLower(str);
    // The first character is one UTF-8 sequence (a lead byte and its continuation bytes).
    size_t firstLength = 1;
    while (firstLength < lower.size() && (static_cast<unsigned char>(lower[firstLength]) & 0xC0) == 0x80) ++firstLength;
    // Upper-cases the whole first sequence, since changing only its first byte would break a
    // multi-byte letter.
    return culture.ToUpper(std::string_view(lower).substr(0, firstLength)) + lower.substr(firstLength);
}

size_t Extensions::RandomIndex(size_t count) {
    if (count == 0) throw std::logic_error("Extensions::RandomIndex: count must be positive");
    if (Engine::Runtime::HasCurrent()) {
        // The distribution includes both ends, hence count - 1; a count of zero would wrap around,
        // which the check above rules out.
        std::uniform_int_distribution<size_t> pick(0, count - 1);
        return pick(Engine::Runtime::Current().Rng().Engine());
    }
    // Without a running engine, a generator seeded from the clock on first use serves all later
    // calls.
    static std::mt19937_64 fallback(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::uniform_int_distribution<size_t> pick(0, count - 1);
    return pick(fallback);
}

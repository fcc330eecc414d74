/*
 * Shortens a number by cutting its decimal digits as text, so no floating-point rounding can creep
 * in.
 */
#include "game/util/ShortNumberText.h"

std::string ShortNumberText::Format(int64_t value) {
    static constexpr char kSuffixes[] = "KMBTQX";
    // Negated as unsigned, because the smallest int64_t has no positive counterpart.
    uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    std::string digits = std::to_string(magnitude);
    std::string text = value < 0 ? "-" : "";
    size_t d = digits.size();
    if (d < 4) return text + digits;
    // For 12345, d is 5, k is 1 and whole is 2, giving 12.3K.
    size_t k = (d - 1) / 3;  // 1..6 for 4..19 digits
    size_t whole = d - 3 * k;
    text.append(digits, 0, whole);
    if (whole < 3) {
        text.push_back('.');
        text.append(digits, whole, 3 - whole);
    }
    text.push_back(kSuffixes[k - 1]);
    return text;
}

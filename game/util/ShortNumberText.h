#pragma once
#include <cstdint>
#include <string>

// The short notation of coin amounts: 999, 1.00K, 1.23K, 12.3K, 123K, 1.99M ... Three significant
// digits at most, cut (never rounded), the point always ".", whatever the culture.
class ShortNumberText {
public:
    ShortNumberText() = default;
    explicit ShortNumberText(int64_t value) : _value(value) {}

    int64_t Value() const { return _value; }
    void SetValue(int64_t value) { _value = value; }
    std::string ToString() const { return Format(_value); }

    // Below 1000: the plain number. From four digits: the suffixes K, M, B, T, then Q and X for
    // the 16- to 19-digit values that fit a signed 64-bit number. Negative values get a "-".
    static std::string Format(int64_t value);

private:
    int64_t _value = 0;
};

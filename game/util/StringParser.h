#pragma once
#include <chrono>
#include <cstdint>
#include <string>

#include "engine/time/DateTime.h"

// The text formats of times, money, counters and fractions shown on screens. Durations given in
// seconds are first rounded to the nearest millisecond; whole days are dropped from hours.
class StringParser {
public:
    // "mm'm' ss's'" (with isNeedMilli "mm'm' ss's' cc'ms'", cc the hundredths), or "h'h' mm'm' ss's'".
    static std::string GetTimeString(float t, bool isNeedMilli);
    // "mm:ss", or "hh:mm:ss" from one hour on.
    static std::string GetTimeString(double t);
    // Always "hh:mm:ss".
    static std::string GetTimeString(std::chrono::milliseconds timeSpan);
    static void GetTime(float t, int& hours, int& minutes, int& seconds);
    // Groups of three digits separated by single spaces; 0 gives "0".
    static std::string GetMoneyStringFormat(int64_t money);
    // At least six digits, zero-padded.
    static std::string GetOdometerStringFormat(int64_t curValue);
    // One decimal, in the device culture, halves rounded away from zero.
    static std::string GetFloatFormat(float value);
    // The float's shortest text cut to maxLenght characters, without a trailing decimal separator.
    static std::string GetPercentString(int maxLenght, float f);
    static std::string GetPercentString(float f) { return GetPercentString(3, f); }
    // The date in the device culture's short date pattern.
    static std::string GetDate(const Engine::DateTime& newDate);
    // A localized format with every "{0}" replaced by the number ("Level {0}" -> "Level 3").
    static std::string FormatFirstArgument(const std::string& format, int64_t number);
};

#pragma once
#include <string>
#include <string_view>

#include "engine/core/Math.h"

// Developer log lines, optionally wrapped in a colour tag for consoles that render rich text.
class DebugLogger {
public:
    static void Log(std::string_view message);
    // "<color=#RRGGBB>message</color>", the channels as upper-case hex, alpha ignored.
    static void Log(std::string_view message, const Engine::Color& messageColor);
    static std::string ColorTag(std::string_view message, const Engine::Color& messageColor);
    // "RRGGBB" of a colour with 0..1 channels (clamped, rounded).
    static std::string HexRgb(const Engine::Color& color);
};

/*
 * Sends developer messages to the engine log, building the colour tag from the channels' hex form
 * when a colour is given.
 */
#include "game/util/DebugLogger.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace {
int Channel(float value) {
    // NaN is unequal to itself; it would pass through the clamp and has no defined integer value.
    if (!(value == value)) return 0;
    // For example 0.5 becomes 127.5, rounds to 128 and prints as 80.
    return static_cast<int>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

void DebugLogger::Log(std::string_view message) { Engine::Log::Info(message); }

void DebugLogger::Log(std::string_view message, const Engine::Color& messageColor) {
    Engine::Log::Info(ColorTag(message, messageColor));
}

std::string DebugLogger::ColorTag(std::string_view message, const Engine::Color& messageColor) {
    return fmt::format("<color=#{}>{}</color>", HexRgb(messageColor), message);
}

std::string DebugLogger::HexRgb(const Engine::Color& color) {
    return fmt::format("{:02X}{:02X}{:02X}", Channel(color.r), Channel(color.g), Channel(color.b));
}

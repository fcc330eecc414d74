/*
 * Keeps log lines in one process-wide state, created on first use, and echoes them to standard
 * error. Info, Warning and Error go through Write, which drops muted lines, then captures, then
 * echoes, so the echo settings don't affect what Drain returns.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace Engine {

namespace {
struct LogState {
    bool enabled = true;
    bool echo = true;
    LogLevel minimumEcho = LogLevel::Info;
    std::vector<LogLine> captured;
};
LogState& State() {
    static LogState state;
    return state;
}
const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}
}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    if (!s.enabled && level != LogLevel::Error) return;
    // At 2000 lines the oldest 1000 go at once, so the buffer holds 1001 after the push and the
    // costly shift doesn't happen on every line.
    if (s.captured.size() >= kMaxCaptured) s.captured.erase(s.captured.begin(), s.captured.begin() + kMaxCaptured / 2);
    s.captured.push_back({level, std::string(text)});
    if (s.echo && level >= s.minimumEcho) {
        // A string_view need not end in a null character, so its length is passed too.
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
    }
}

void Log::SetEnabled(bool enabled) { State().enabled = enabled; }
bool Log::IsEnabled() { return State().enabled; }
void Log::SetEcho(bool echoToStderr) { State().echo = echoToStderr; }
void Log::SetMinimumEchoLevel(LogLevel level) { State().minimumEcho = level; }

std::vector<LogLine> Log::Drain() {
    std::vector<LogLine> out;
    out.swap(State().captured);
    return out;
}

const std::vector<LogLine>& Log::Captured() { return State().captured; }
void Log::ClearCaptured() { State().captured.clear(); }

}  // namespace Engine

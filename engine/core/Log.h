#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

struct LogLine {
    LogLevel level;
    std::string text;
};

// The engine log. Lines go to standard error (unless quiet) and to a bounded capture buffer that
// the automation console drains. Disabling the log (a developer switch) mutes Info and Warning;
// errors always get through, since they are the one line that explains a safe path taken.
class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    static void SetEnabled(bool enabled);
    static bool IsEnabled();
    static void SetEcho(bool echoToStderr);
    static void SetMinimumEchoLevel(LogLevel level);

    // Lines written since the last call, oldest first.
    static std::vector<LogLine> Drain();
    static const std::vector<LogLine>& Captured();
    static void ClearCaptured();

private:
    static constexpr size_t kMaxCaptured = 2000;
};

}  // namespace Engine

#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "engine/time/DateTime.h"
#include "platform/analytics/IAnalyticsService.h"
#include "platform/common/PendingAnswers.h"

namespace Platform {

// Analytics of desktop, web, headless runs and tests: each event is appended to a file in the
// data folder as one JSON line {"time": local ISO time, "event": name}. The file stays under
// MaxFileBytes: when an append would pass it, the oldest lines are dropped so that the file keeps
// about half of that (the newest events). The events since the last TakeRecent are also kept in
// memory (at most RecentCapacity, the oldest dropped) for the console. An empty path keeps events
// in memory only. A switch makes the dependency check fail, as a device without the service does.
class FileAnalyticsService final : public IAnalyticsService {
public:
    static constexpr size_t DefaultMaxFileBytes = 64 * 1024;
    static constexpr size_t RecentCapacity = 256;
    static constexpr double AnswerDelaySec = 0.05;

    explicit FileAnalyticsService(std::string filePath = {}, size_t maxFileBytes = DefaultMaxFileBytes,
                                  std::function<Engine::DateTime()> now = {});

    void CheckDependencies(std::function<void(bool, std::string)> onDone) override;
    bool LogEvent(const std::string& name) override;
    void Update(double realNowSec) override { _answers.Deliver(realNowSec); }

    void SetDependenciesMissing(bool missing) { _dependenciesMissing = missing; }
    // The events logged since the last call, oldest first; the list starts again empty.
    std::deque<std::string> TakeRecent();
    const std::deque<std::string>& Recent() const { return _recent; }
    uint64_t EventCount() const { return _eventCount; }
    const std::string& FilePath() const { return _filePath; }
    size_t MaxFileBytes() const { return _maxFileBytes; }
    // Bytes in the file now (0 without one).
    size_t FileBytes() const { return _fileBytes; }

private:
    void Append(const std::string& line);

    std::string _filePath;
    size_t _maxFileBytes;
    std::function<Engine::DateTime()> _now;
    PendingAnswers _answers;
    bool _dependenciesMissing = false;
    bool _checked = false;
    std::deque<std::string> _recent;
    uint64_t _eventCount = 0;
    size_t _fileBytes = 0;
    bool _writeFailed = false;
};

}  // namespace Platform

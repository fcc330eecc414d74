/*
 * Logs named events as JSON lines to a capped file and to a short list in memory, and holds the
 * process-wide analytics service with a memory-only fallback. LogEvent refuses events until
 * CheckDependencies has succeeded once; then it updates the list and hands the line to Append,
 * which adds it to the file or rewrites the file with its newest part. _fileBytes tracks the
 * file's size, so the cap is tested without reading the disk.
 */
#include "platform/analytics/FileAnalyticsService.h"

#include <cstdio>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/storage/AtomicFile.h"
#include "engine/time/WallClock.h"

namespace Platform {

namespace {
FileAnalyticsService& Fallback() {
    static FileAnalyticsService service;
    return service;
}
IAnalyticsService*& Installed() {
    static IAnalyticsService* service = nullptr;
    return service;
}
Engine::DateTime RuntimeNow() {
    return Engine::Runtime::HasCurrent() ? Engine::Runtime::Current().Wall().LocalNow() : Engine::DateTime::FromParts(2026, 1, 1);
}
}  // namespace

IAnalyticsService& IAnalyticsService::Current() {
    IAnalyticsService* service = Installed();
    return service ? *service : Fallback();
}

void IAnalyticsService::Install(IAnalyticsService* service) { Installed() = service; }

// A cap below 1024 bytes is raised to 1024, and the size of a file that already exists counts
// towards it.
FileAnalyticsService::FileAnalyticsService(std::string filePath, size_t maxFileBytes, std::function<Engine::DateTime()> now)
    : _filePath(std::move(filePath)),
      _maxFileBytes(std::max<size_t>(maxFileBytes, 1024)),
      _now(now ? std::move(now) : std::function<Engine::DateTime()>(RuntimeNow)) {
    if (!_filePath.empty())
        if (const std::optional<std::string> text = Engine::AtomicFile::Read(_filePath)) _fileBytes = text->size();
}

void FileAnalyticsService::CheckDependencies(std::function<void(bool, std::string)> onDone) {
    const bool ok = !_dependenciesMissing;
    // Events are accepted from here on, before the posted answer arrives, and a later failed check
    // does not take that back.
    _checked = _checked || ok;
    _answers.Post(AnswerDelaySec, [onDone = std::move(onDone), ok] {
        if (onDone) onDone(ok, ok ? "Available" : "UnavailableMissing");
    });
}

bool FileAnalyticsService::LogEvent(const std::string& name) {
    if (!_checked || name.empty()) return false;
    ++_eventCount;
    if (_recent.size() == RecentCapacity) _recent.pop_front();
    _recent.push_back(name);
    Append(nlohmann::json{{"time", _now().ToIso()}, {"event", name}}.dump() + "\n");
    return true;
}

std::deque<std::string> FileAnalyticsService::TakeRecent() {
    std::deque<std::string> taken;
    taken.swap(_recent);
    return taken;
}

void FileAnalyticsService::Append(const std::string& line) {
    if (_filePath.empty()) return;
    if (_fileBytes + line.size() > _maxFileBytes) {
        // Keep the newest lines that fill half the cap, then append: the file never passes the
        // cap and is rewritten only once every half-cap of events.
        std::string text = Engine::AtomicFile::Read(_filePath).value_or(std::string());
        size_t from = text.size() > _maxFileBytes / 2 ? text.size() - _maxFileBytes / 2 : 0;
        if (from > 0) {
            // Starting one byte early keeps a line that begins exactly at the cut. With a cap of
            // 1024 and 1000 bytes of text, from is 488 and the search starts at 487; a newline
            // there keeps the line at 488 whole, otherwise the partial line is dropped.
            const size_t lineStart = text.find('\n', from - 1);
            from = lineStart == std::string::npos ? text.size() : lineStart + 1;
        }
        text = text.substr(from) + line;
        if (Engine::AtomicFile::Write(_filePath, text)) {
            _fileBytes = text.size();
            _writeFailed = false;
        } else if (!_writeFailed) {
            _writeFailed = true;
            Engine::Log::Warning("Analytics: " + _filePath + " could not be written; events are kept in memory only");
        }
        return;
    }
    std::ofstream out(_filePath, std::ios::binary | std::ios::app);
    out << line;
    out.flush();
    if (out) {
        _fileBytes += line.size();
        _writeFailed = false;
    } else if (!_writeFailed) {
        // Warns once per run of failures, since the next successful write clears the flag.
        _writeFailed = true;
        Engine::Log::Warning("Analytics: " + _filePath + " could not be written; events are kept in memory only");
    }
}

}  // namespace Platform

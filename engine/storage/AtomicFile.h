#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// Whole-file reads and crash-safe writes: a write goes to "<path>.tmp" beside the target, is
// flushed to disk, then renamed over the target, so a reader sees the old file or the new one,
// never a torn mix. Failures return false with one log line and leave the old file untouched.
class AtomicFile {
public:
    // Where a test can make the next Write fail as if the disk or the process gave out.
    enum class FailPoint {
        None,
        WriteTemporary,  // writing the temporary file fails part way (disk full)
        BeforeRename,    // the process dies after the temporary file is complete, before the rename
    };

    static bool Write(const std::string& path, std::string_view bytes);
    // The whole file; nullopt when it is missing (silently) or unreadable (one log line).
    static std::optional<std::string> Read(const std::string& path);
    // A regular file exists at `path`.
    static bool Exists(const std::string& path);
    // True when the file was there and is gone now; a missing file is not an error.
    static bool Remove(const std::string& path);
    // Moves `from` over `to` atomically; false with one log line on failure.
    static bool Rename(const std::string& from, const std::string& to);

    static std::string TemporaryPath(const std::string& path) { return path + ".tmp"; }

    // Arms a failure for the next Write only (then it disarms itself). For tests.
    static void SetFailPointForTests(FailPoint point);
};

}  // namespace Engine

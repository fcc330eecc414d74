#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// Whole-file reads and crash-safe writes: a write goes to "<path>.tmp" beside the target, is
// flushed to disk and read back, and only when it reads back as written is it renamed over the
// target, so a reader sees the old file or the new one, never a torn mix. Failures return false
// and leave the old file untouched; each file that keeps failing is logged once, until a write
// of it succeeds again (the frame loop retries failed flushes at every safe point).
//
// For durability tests only, the environment variable POPBOARD_FAULT_IN_PLACE_WRITES=1 turns
// every Write into the unsafe kind that overwrites the target in place, piece by piece, as a
// slow card would take it; a process killed meanwhile leaves a torn file.
class AtomicFile {
public:
    // Where a test can make the next Write fail as if the disk or the process gave out.
    enum class FailPoint {
        None,
        WriteTemporary,   // writing the temporary file fails part way (disk full)
        ReadBackDiffers,  // the storage gives back other bytes than were written
        BeforeRename,     // the process dies after the temporary file is complete, before the rename
    };

    // Replaces the file at `path` with `bytes`. With `keepPreviousAs`, the file being replaced is
    // moved there in the same step (right before the new one takes its place), so it survives
    // as a backup; without a file to replace, nothing is moved.
    static bool Write(const std::string& path, std::string_view bytes, const std::string& keepPreviousAs = {});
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
    // Whether POPBOARD_FAULT_IN_PLACE_WRITES is in force (read once per process).
    static bool WritesInPlace();
};

}  // namespace Engine

#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// Whole-file reads and crash-safe writes: a write goes to a temporary file beside the target,
// is flushed to disk, then renamed over the target, so a reader sees the old file or the new
// one, never a torn mix.
class AtomicFile {
public:
    static bool Write(const std::string& path, std::string_view bytes);
    static std::optional<std::string> Read(const std::string& path);
    static bool Exists(const std::string& path);
    static bool Remove(const std::string& path);
    static bool Rename(const std::string& from, const std::string& to);
};

}  // namespace Engine

#pragma once
#include <cstddef>
#include <optional>
#include <string>

namespace Engine {

// Content files loaded by name, the way the game asks for "Localization" or "RuntimeConsoleConfig":
// "<contentDir>/<name>.json", then ".xml", then ".txt", then the exact name. Names may name
// subfolders ("config/LevelConfig") but never leave the content folder.
class Resources {
public:
    // No content file comes near this (the largest is under 100 KB); a larger one is refused
    // unread, so a damaged or hostile file cannot make the game allocate without bound.
    static constexpr size_t MaxFileBytes = 4u << 20;

    explicit Resources(std::string contentDir);

    const std::string& ContentDir() const { return _contentDir; }
    // The file a name resolves to, or nullopt (silently) when there is none or the name is unsafe.
    std::optional<std::string> FindPath(const std::string& name) const;
    // The file's text; nullopt with one log line when it is absent, unreadable, larger than
    // MaxFileBytes or the name unsafe.
    std::optional<std::string> LoadText(const std::string& name) const;

    // A relative path with no "..", "." or empty segments, no backslashes and no NUL bytes.
    static bool IsSafeName(const std::string& name);
    // AtomicFile::Read for a content file, refusing one larger than MaxFileBytes: nullopt with one
    // log line, or, given `error`, silently with the reason there ("unreadable", "4194305 bytes,
    // more than ...").
    static std::optional<std::string> ReadContentFile(const std::string& path, std::string* error = nullptr);

private:
    std::string _contentDir;
};

}  // namespace Engine

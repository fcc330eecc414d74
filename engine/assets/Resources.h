#pragma once
#include <optional>
#include <string>

namespace Engine {

// Content files loaded by name, the way the game asks for "Localization" or "RuntimeConsoleConfig":
// "<contentDir>/<name>.json", then ".xml", then ".txt", then the exact name. Names may name
// subfolders ("config/LevelConfig") but never leave the content folder.
class Resources {
public:
    explicit Resources(std::string contentDir);

    const std::string& ContentDir() const { return _contentDir; }
    // The file a name resolves to, or nullopt (silently) when there is none or the name is unsafe.
    std::optional<std::string> FindPath(const std::string& name) const;
    // The file's text; nullopt with one log line when it is absent, unreadable or the name unsafe.
    std::optional<std::string> LoadText(const std::string& name) const;

    // A relative path with no "..", "." or empty segments, no backslashes and no NUL bytes.
    static bool IsSafeName(const std::string& name);

private:
    std::string _contentDir;
};

}  // namespace Engine

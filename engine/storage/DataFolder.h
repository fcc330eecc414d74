#pragma once
#include <string>

namespace Engine {

// The per-app persistent data folder: XDG data dir on Linux ($XDG_DATA_HOME or
// ~/.local/share, then the app name), "/persistent/<app>" on the web (an IndexedDB-backed
// folder that the web entry mounts), or a folder given on the command line for tests. The folder
// is created on first use, so constructing one touches nothing on disk.
class DataFolder {
public:
    explicit DataFolder(std::string path);
    static std::string DefaultPath(const std::string& appName);

    const std::string& Path() const { return _path; }
    // Path of a file inside the folder, creating the folder when it is missing. `name` must be a
    // plain file name: empty names, separators, "." / ".." and NUL bytes throw
    // std::invalid_argument, so no name can reach outside the folder.
    std::string FilePath(const std::string& name) const;
    // Creates the folder (and its parents) if needed; false, with one log line, when it cannot.
    bool EnsureExists() const;

    // Makes the latest writes durable: on the web it pushes the in-memory file system to
    // IndexedDB (coalescing overlapping requests); natively the writes already are, so it does
    // nothing.
    static void SyncToDisk();

private:
    std::string _path;
    mutable bool _ensured = false;
};

}  // namespace Engine

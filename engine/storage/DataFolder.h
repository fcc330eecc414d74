#pragma once
#include <string>

namespace Engine {

// The per-app persistent data folder: XDG data dir on Linux ($XDG_DATA_HOME or
// ~/.local/share, then "PopBoard"), an IndexedDB-backed folder on the web, or a folder given
// on the command line for tests. Created on first use.
class DataFolder {
public:
    explicit DataFolder(std::string path);
    static std::string DefaultPath(const std::string& appName);
    const std::string& Path() const { return _path; }
    // Path of a file inside the folder; `name` must be a plain file name (no separators, no "..").
    std::string FilePath(const std::string& name) const;

private:
    std::string _path;
};

}  // namespace Engine

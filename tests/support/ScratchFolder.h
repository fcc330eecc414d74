#pragma once
#include <string>

namespace Tests {

// An empty folder of its own under the system's temp dir, removed with the object.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& tag = "scratch");
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& Path() const { return _path; }
    std::string File(const std::string& name) const { return _path + "/" + name; }

private:
    std::string _path;
};

}  // namespace Tests

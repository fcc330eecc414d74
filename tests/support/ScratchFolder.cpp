/*
 * Makes a temp folder named from tag, process id and a running counter, such as
 * popboard-game-4711-0, so objects and parallel test processes do not share one.
 */
#include "tests/support/ScratchFolder.h"

#include <atomic>
#include <filesystem>
#include <unistd.h>

namespace Tests {

ScratchFolder::ScratchFolder(const std::string& tag) {
    static std::atomic<int> counter{0};
    const auto dir = std::filesystem::temp_directory_path() /
                     ("popboard-" + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    _path = dir.string();
}

ScratchFolder::~ScratchFolder() {
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
}

}  // namespace Tests

#pragma once
#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/core/Log.h"

namespace Tests {

// A fresh empty folder under the system temp dir, removed with the object.
class TempFolder {
public:
    TempFolder() {
        static std::atomic<int> counter{0};
        _path = (std::filesystem::temp_directory_path() /
                 ("popboard-storage-" + std::to_string(::getpid()) + "-" + std::to_string(counter++)))
                    .string();
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return _path; }
    std::string File(const std::string& relative) const { return _path + "/" + relative; }

    // Writes a file directly (not through the code under test), creating its folders.
    void Put(const std::string& relative, const std::string& bytes) const {
        const std::filesystem::path file(File(relative));
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }
    std::string Get(const std::string& relative) const {
        std::ifstream in(File(relative), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    bool Has(const std::string& relative) const { return std::filesystem::exists(File(relative)); }

private:
    std::string _path;
};

// Warning and error lines logged since the last Reset.
class LogProblems {
public:
    LogProblems() { Engine::Log::ClearCaptured(); }
    size_t Count() const {
        size_t n = 0;
        for (const auto& line : Engine::Log::Captured()) n += line.level != Engine::LogLevel::Info;
        return n;
    }
    void Reset() { Engine::Log::ClearCaptured(); }
};

}  // namespace Tests

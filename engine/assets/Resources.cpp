/*
 * Resolves resource names to files in the content folder and reads them under a size limit.
 * LoadText checks the name, lets FindPath try the extensions in turn and passes the hit to
 * ReadContentFile, which is static so that callers with a path of their own get the same limit.
 */
#include "engine/assets/Resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"

namespace Engine {

// Trailing slashes go because FindPath adds its own; the size test keeps a lone "/" intact.
Resources::Resources(std::string contentDir) : _contentDir(std::move(contentDir)) {
    while (_contentDir.size() > 1 && _contentDir.back() == '/') _contentDir.pop_back();
}

bool Resources::IsSafeName(const std::string& name) {
    if (name.empty() || name.front() == '/') return false;
    size_t begin = 0;
    // The <= gives a trailing slash one more, empty segment: for "a/" begin reaches 2, the size,
    // and the name is refused.
    while (begin <= name.size()) {
        const size_t end = std::min(name.find('/', begin), name.size());
        const std::string_view segment(name.data() + begin, end - begin);
        if (segment.empty() || segment == "." || segment == "..") return false;
        begin = end + 1;
    }
    return name.find('\\') == std::string::npos && name.find('\0') == std::string::npos;
}

std::optional<std::string> Resources::FindPath(const std::string& name) const {
    if (!IsSafeName(name)) return std::nullopt;
    const std::string base = _contentDir + "/" + name;
    // Extensions are added, not replaced: "a.json" is tried as "a.json.json" first and matches
    // through the final empty one.
    for (const char* extension : {".json", ".xml", ".txt", ""}) {
        std::string path = base + extension;
        if (AtomicFile::Exists(path)) return path;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(const std::string& name) const {
    // Tested here as well because FindPath gives the same nullopt for an unsafe name and a missing
    // file, and the log should tell them apart.
    if (!IsSafeName(name)) {
        Log::Error("Resource name '" + name + "' is not a plain path inside the content folder");
        return std::nullopt;
    }
    const auto path = FindPath(name);
    if (!path) {
        Log::Warning("Resource '" + name + "' not found in " + _contentDir + " (tried .json, .xml, .txt and the bare name)");
        return std::nullopt;
    }
    return ReadContentFile(*path);
}

std::optional<std::string> Resources::ReadContentFile(const std::string& path, std::string* error) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    // A file of exactly MaxFileBytes passes. When the size cannot be had, the read below decides.
    if (!ec && size > MaxFileBytes) {
        const std::string why = std::to_string(size) + " bytes, more than any content file may be (" + std::to_string(MaxFileBytes) + ")";
        if (error) *error = why;
        else Log::Error("Content file " + path + " is " + why + "; it is not read");
        return std::nullopt;
    }
    if (!error) return AtomicFile::Read(path);
    // AtomicFile::Read would log; this caller reports the reason itself.
    std::ifstream in(path, std::ios::binary);
    std::string text;
    if (in) text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // An empty file is a success with empty text, not a failure.
    if (!in.is_open() || in.bad()) {
        *error = "unreadable";
        return std::nullopt;
    }
    return text;
}

}  // namespace Engine

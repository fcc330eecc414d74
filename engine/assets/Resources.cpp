#include "engine/assets/Resources.h"

#include <algorithm>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"

namespace Engine {

Resources::Resources(std::string contentDir) : _contentDir(std::move(contentDir)) {
    while (_contentDir.size() > 1 && _contentDir.back() == '/') _contentDir.pop_back();
}

bool Resources::IsSafeName(const std::string& name) {
    if (name.empty() || name.front() == '/') return false;
    size_t begin = 0;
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
    for (const char* extension : {".json", ".xml", ".txt", ""}) {
        std::string path = base + extension;
        if (AtomicFile::Exists(path)) return path;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(const std::string& name) const {
    if (!IsSafeName(name)) {
        Log::Error("Resource name '" + name + "' is not a plain path inside the content folder");
        return std::nullopt;
    }
    const auto path = FindPath(name);
    if (!path) {
        Log::Warning("Resource '" + name + "' not found in " + _contentDir + " (tried .json, .xml, .txt and the bare name)");
        return std::nullopt;
    }
    return AtomicFile::Read(*path);
}

}  // namespace Engine

#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

// Screenshots and previews as PNG files.
class PngFile {
public:
    // RGBA8 rows top to bottom. False, with one logged error, when the file cannot be written.
    static bool Write(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);
};

}  // namespace Engine

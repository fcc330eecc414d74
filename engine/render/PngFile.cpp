/*
 * Checks the pixel buffer against the image size and hands it to stb_image_write; misuse throws,
 * while a failed write is logged and returned.
 */
#include "engine/render/PngFile.h"

#include <stdexcept>

#include "engine/core/Log.h"

// Private copy of the encoder: static functions, so no other user of stb_image_write clashes.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace Engine {

bool PngFile::Write(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    // Widened to size_t before multiplying, so a large image does not overflow int; 2 x 3 pixels
    // need 24 bytes.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4u)
        throw std::logic_error("PngFile::Write needs width * height RGBA8 pixels");
    // The last argument is the row stride in bytes: four per pixel, no padding.
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        Log::Error("Could not write the PNG file '" + path + "'");
        return false;
    }
    return true;
}

}  // namespace Engine

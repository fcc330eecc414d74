/*
 * Builds textures from raw RGBA8 bytes, from an image file or from a single colour. Load and Solid
 * each fill a byte vector and pass it to the constructor through make_shared, so both go through
 * its size checks and both results have the shared owner that weak_from_this needs.
 */
#include "engine/render/Texture.h"

#include <stdexcept>

#include "engine/core/Log.h"

// Private copy of the decoder: static functions, so no other user of stb_image clashes with it.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#endif
#include <stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace Engine {

Texture::Texture(int width, int height, std::vector<uint8_t> rgba) : _width(width), _height(height), _pixels(std::move(rgba)) {
    if (width <= 0 || height <= 0) throw std::logic_error("Texture: width and height must be positive");
    // Widening before the multiplication keeps a large image from overflowing int; a 2 x 3 texture
    // needs 24 bytes. The test reads _pixels because `rgba` has already been moved from.
    if (_pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4u)
        throw std::logic_error("Texture: the pixel buffer must hold width * height RGBA8 pixels");
}

std::shared_ptr<Texture> Texture::Load(const std::string& path) {
    int width = 0, height = 0, channels = 0;
    // The final 4 makes the decoder deliver RGBA whatever the file holds; `channels` only receives
    // the file's own count.
    stbi_uc* data = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (!data) {
        Log::Warning("Texture '" + path + "' could not be read (" + stbi_failure_reason() + "); it is drawn blank");
        return nullptr;
    }
    // The decoder's buffer must go back through stbi_image_free, so the vector takes a copy
    // instead of adopting it.
    std::vector<uint8_t> pixels(data, data + static_cast<size_t>(width) * static_cast<size_t>(height) * 4u);
    stbi_image_free(data);
    return std::make_shared<Texture>(width, height, std::move(pixels));
}

std::shared_ptr<Texture> Texture::Solid(int width, int height, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    // A zero width or height gives an empty buffer here, and the constructor then throws.
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4u);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = r;
        pixels[i + 1] = g;
        pixels[i + 2] = b;
        pixels[i + 3] = a;
    }
    return std::make_shared<Texture>(width, height, std::move(pixels));
}

}  // namespace Engine

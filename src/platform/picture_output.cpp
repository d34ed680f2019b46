#include "platform/picture_output.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/platform.h"

namespace kesto {

namespace {

// Writes the bytes and closes; on failure error names the file and says why.
bool writeFile(const std::string& path, const void* bytes, size_t n, std::string& error) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    errno = 0;
    bool ok = std::fwrite(bytes, 1, n, f) == n;
    ok = std::fflush(f) == 0 && ok;
    int err = errno;
    if (std::fclose(f) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok) error = "cannot write " + path + ": " + (err ? std::strerror(err) : "the data did not all go");
    return ok;
}

}  // namespace

bool writeDisplayDump(const std::string& path, const uint8_t* display, std::string& error) {
    return writeFile(path, display, displayBytes, error);
}

bool encodeDisplayPng(const uint8_t* display, int color, std::vector<uint8_t>& png,
                      std::string& error) {
    const uint32_t rgb = cgaPalette[color & 15];
    std::vector<uint8_t> pixels(screenWidth * screenHeight * 3);
    for (int y = 0; y < screenHeight; ++y) {
        uint8_t* row = pixels.data() + y * screenWidth * 3;
        for (int x = 0; x < screenWidth; ++x) {
            const uint32_t c = displayPixel(display, x, y) ? rgb : 0;
            row[3 * x] = uint8_t(c >> 16);
            row[3 * x + 1] = uint8_t(c >> 8);
            row[3 * x + 2] = uint8_t(c);
        }
    }
    // libpng's simplified interface keeps its error jumps inside the library.
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = screenWidth;
    image.height = screenHeight;
    image.format = PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    bool ok = png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr);
    if (ok) {
        png.resize(size);
        ok = png_image_write_to_memory(&image, png.data(), &size, 0, pixels.data(), 0, nullptr);
    }
    if (!ok) {
        error = image.message[0] ? image.message : "the PNG encoder failed";
        png_image_free(&image);
        return false;
    }
    png.resize(size);
    return true;
}

bool writeDisplayPng(const std::string& path, const uint8_t* display, int color, std::string& error) {
    std::vector<uint8_t> png;
    std::string why;
    if (!encodeDisplayPng(display, color, png, why)) {
        error = "cannot write " + path + ": " + why;
        return false;
    }
    return writeFile(path, png.data(), png.size(), error);
}

}  // namespace kesto

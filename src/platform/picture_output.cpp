#include "platform/picture_output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/platform.h"
#include "platform/png_codec.h"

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
    std::vector<uint8_t> pixels(screenWidth * screenHeight);
    for (int y = 0; y < screenHeight; ++y)
        for (int x = 0; x < screenWidth; ++x) pixels[y * screenWidth + x] = displayPixel(display, x, y);
    const uint32_t palette[2] = {0x000000, cgaPalette[color & 15]};
    if (encodeOneBitPng(screenWidth, screenHeight, pixels.data(), palette, png, error)) return true;
    if (error.empty()) error = "the PNG encoder failed";
    return false;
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

#include "platform/picture_output.h"

#include <vector>

#include "platform/dosfile.h"
#include "platform/platform.h"
#include "platform/png_codec.h"

namespace kesto {

namespace {

// Writes the bytes through a temporary file, as every save is: a failure leaves the old
// file as it was. On failure error names the file and says why.
bool writeFile(const std::string& path, const uint8_t* bytes, size_t n, std::string& error) {
    DosFile file;
    int code = dosCreateHost(file, path);
    file.durable = false;  // made again by running again: no waiting for the disk
    if (code == dosOk) code = dosWrite(file, bytes, n);
    if (code == dosOk) {
        code = dosClose(file);
    } else {
        dosDiscard(file);
    }
    if (code == dosOk) return true;
    error = "cannot write " + path + ": " + dosCodeReason(code, path);
    return false;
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

#include "platform/png_codec.h"

#include <png.h>

#include <cstring>

namespace kesto {

namespace {

// libpng's simplified interface keeps its error jumps inside the library.
struct SimpleImage {
    png_image image;
    SimpleImage() {
        std::memset(&image, 0, sizeof image);
        image.version = PNG_IMAGE_VERSION;
    }
    ~SimpleImage() { png_image_free(&image); }
    std::string message(const char* fallback) const {
        return image.message[0] ? std::string(image.message) : std::string(fallback);
    }
};

uint32_t chunkCrc(const uint8_t* p, size_t n) {
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; ++i) {
        crc ^= p[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xFFFFFFFFu;
}

uint32_t bigEndian(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

void putBigEndian(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}

constexpr size_t signatureBytes = 8, ihdrChunkBytes = 25;

}  // namespace

std::string pngNote(const uint8_t* data, size_t size) {
    const std::string keyword = pngNoteKeyword;
    size_t at = signatureBytes;
    while (at + 12 <= size) {
        const uint32_t length = bigEndian(data + at);
        if (length > size - at - 12) break;
        const uint8_t* type = data + at + 4;
        const uint8_t* body = data + at + 8;
        if (std::memcmp(type, "tEXt", 4) == 0 && length > keyword.size() &&
            std::memcmp(body, keyword.data(), keyword.size()) == 0 && body[keyword.size()] == 0)
            return std::string(reinterpret_cast<const char*>(body) + keyword.size() + 1,
                               length - keyword.size() - 1);
        if (std::memcmp(type, "IDAT", 4) == 0 || std::memcmp(type, "IEND", 4) == 0) break;
        at += 12 + length;
    }
    return {};
}

bool encodeOneBitPng(int width, int height, const uint8_t* pixels, const uint32_t palette[2],
                     std::vector<uint8_t>& png, std::string& error, const std::string& note) {
    SimpleImage s;
    s.image.width = png_uint_32(width);
    s.image.height = png_uint_32(height);
    s.image.format = PNG_FORMAT_RGB_COLORMAP;
    s.image.colormap_entries = 2;  // two entries: libpng writes one bit a pixel
    uint8_t colormap[6];
    for (int i = 0; i < 2; ++i) {
        colormap[3 * i] = uint8_t(palette[i] >> 16);
        colormap[3 * i + 1] = uint8_t(palette[i] >> 8);
        colormap[3 * i + 2] = uint8_t(palette[i]);
    }
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&s.image, nullptr, &size, 0, pixels, 0, colormap)) {
        error = s.message("the PNG encoder failed");
        return false;
    }
    png.resize(size);
    if (!png_image_write_to_memory(&s.image, png.data(), &size, 0, pixels, 0, colormap)) {
        error = s.message("the PNG encoder failed");
        return false;
    }
    png.resize(size);
    if (!note.empty() && png.size() > signatureBytes + ihdrChunkBytes) {
        // The note goes right after the header chunk, before the image data.
        std::vector<uint8_t> chunk;
        putBigEndian(chunk, uint32_t(std::strlen(pngNoteKeyword) + 1 + note.size()));
        chunk.insert(chunk.end(), {'t', 'E', 'X', 't'});
        chunk.insert(chunk.end(), pngNoteKeyword, pngNoteKeyword + std::strlen(pngNoteKeyword));
        chunk.push_back(0);
        chunk.insert(chunk.end(), note.begin(), note.end());
        putBigEndian(chunk, chunkCrc(chunk.data() + 4, chunk.size() - 4));
        png.insert(png.begin() + signatureBytes + ihdrChunkBytes, chunk.begin(), chunk.end());
    }
    return true;
}

bool decodePngGrey(const uint8_t* data, size_t size, int& width, int& height,
                   std::vector<uint8_t>& grey, std::string& error, bool* twoColours) {
    SimpleImage s;
    if (!png_image_begin_read_from_memory(&s.image, data, size)) {
        error = "not a PNG image (" + s.message("unreadable") + ")";
        return false;
    }
    if (s.image.width == 0 || s.image.height == 0 ||
        size_t(s.image.width) * s.image.height > pngMaxPixels) {
        error = "the image is too large";
        return false;
    }
    if (twoColours)
        *twoColours = (s.image.format & PNG_FORMAT_FLAG_COLORMAP) != 0 && s.image.colormap_entries <= 2;
    s.image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(s.image));
    if (!png_image_finish_read(&s.image, nullptr, rgba.data(), 0, nullptr)) {
        error = "damaged PNG image (" + s.message("unreadable") + ")";
        return false;
    }
    width = int(s.image.width);
    height = int(s.image.height);
    grey.resize(size_t(width) * size_t(height));
    for (size_t i = 0; i < grey.size(); ++i) {
        const uint8_t* p = &rgba[4 * i];
        // Rec. 601 luminance in 1/1024ths, then over a white background.
        unsigned y = (306u * p[0] + 601u * p[1] + 117u * p[2] + 512u) >> 10;
        grey[i] = uint8_t((y * p[3] + 255u * (255u - p[3]) + 127u) / 255u);
    }
    return true;
}

}  // namespace kesto

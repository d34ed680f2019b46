#include "platform/png_codec.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <cstdio>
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

uint32_t bigEndian(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

constexpr size_t signatureBytes = 8;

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

namespace {

void appendToVector(png_structp writer, png_bytep data, size_t n) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(writer));
    out->insert(out->end(), data, data + n);
}

void flushNothing(png_structp) {}

// The libpng calls, apart from any C++ object, for its errors jump out of them.
bool writePacked(int width, int height, const uint8_t* packed, int rowRepeat, const png_color colours[2],
                 const char* note, std::vector<uint8_t>* png, char* message, size_t messageSize) {
    png_structp writer = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!writer) return false;
    png_infop info = png_create_info_struct(writer);
    if (!info || setjmp(png_jmpbuf(writer))) {
        std::snprintf(message, messageSize, "the PNG encoder failed");
        png_destroy_write_struct(&writer, &info);
        return false;
    }
    png_set_write_fn(writer, png, appendToVector, flushNothing);
    png_set_IHDR(writer, info, png_uint_32(width), png_uint_32(height) * png_uint_32(rowRepeat), 1,
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(writer, info, colours, 2);
    png_text text{};
    if (note && *note) {
        text.compression = PNG_TEXT_COMPRESSION_NONE;
        text.key = const_cast<char*>(pngNoteKeyword);
        text.text = const_cast<char*>(note);
        text.text_length = std::strlen(note);
        png_set_text(writer, info, &text, 1);
    }
    // One-bit rows gain nothing from filters.
    png_set_filter(writer, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(writer, 6);
    png_write_info(writer, info);
    const size_t stride = (size_t(width) + 7) / 8;
    for (int y = 0; y < height; ++y)
        for (int k = 0; k < rowRepeat; ++k)
            png_write_row(writer, const_cast<png_bytep>(packed + size_t(y) * stride));
    png_write_end(writer, info);
    png_destroy_write_struct(&writer, &info);
    return true;
}

}  // namespace

bool encodePackedOneBitPng(int width, int height, const uint8_t* packed, int rowRepeat,
                           const uint32_t palette[2], std::vector<uint8_t>& png, std::string& error,
                           const std::string& note) {
    png_color colours[2];
    for (int i = 0; i < 2; ++i)
        colours[i] = {uint8_t(palette[i] >> 16), uint8_t(palette[i] >> 8), uint8_t(palette[i])};
    png.clear();
    char message[80] = "";
    if (width <= 0 || height <= 0 || rowRepeat < 1 ||
        !writePacked(width, height, packed, rowRepeat, colours, note.c_str(), &png, message, sizeof message)) {
        error = message[0] ? message : "the PNG encoder failed";
        return false;
    }
    return true;
}

void packOneBitRows(int width, int height, const uint8_t* pixels, std::vector<uint8_t>& packed) {
    const size_t stride = (size_t(width) + 7) / 8;
    packed.assign(stride * size_t(height), 0);
    for (int y = 0; y < height; ++y) {
        const uint8_t* from = pixels + size_t(y) * size_t(width);
        uint8_t* to = packed.data() + size_t(y) * stride;
        int x = 0;
        for (; x + 8 <= width; x += 8) {
            // Eight pixels in one word (little-endian): each byte made 0 or 1 (1 for any
            // set value), then the multiplication gathers the first into the top bit of the
            // last byte and the eighth into its lowest.
            uint64_t eight;
            std::memcpy(&eight, from + x, 8);
            constexpr uint64_t low7 = 0x7F7F7F7F7F7F7F7Full;
            eight = ((((eight & low7) + low7) | eight) >> 7) & 0x0101010101010101ull;
            to[x / 8] = uint8_t((eight * 0x8040201008040201ull) >> 56);
        }
        for (; x < width; ++x)
            if (from[x]) to[x / 8] |= uint8_t(0x80 >> (x % 8));
    }
}

bool encodeOneBitPng(int width, int height, const uint8_t* pixels, const uint32_t palette[2],
                     std::vector<uint8_t>& png, std::string& error, const std::string& note) {
    std::vector<uint8_t> packed;
    packOneBitRows(width, height, pixels, packed);
    return encodePackedOneBitPng(width, height, packed.data(), 1, palette, png, error, note);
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

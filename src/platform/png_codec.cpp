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

}  // namespace

bool encodeOneBitPng(int width, int height, const uint8_t* pixels, const uint32_t palette[2],
                     std::vector<uint8_t>& png, std::string& error) {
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
    return true;
}

bool decodePngGrey(const uint8_t* data, size_t size, int& width, int& height,
                   std::vector<uint8_t>& grey, std::string& error) {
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

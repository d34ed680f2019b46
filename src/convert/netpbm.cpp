/*
 * Converts one-bit images to packed PBM bytes and reads packed or plain-text PBM back. decodePbm
 * checks the signature, takes the size through Reader, which keeps the read position, and goes on
 * from there by whole rows or digit by digit. Both directions invert the pixels.
 */
#include "convert/netpbm.h"

#include <cctype>
#include <string>

#include "platform/png_codec.h"

namespace kesto {

std::vector<uint8_t> encodePbm(const OneBitImage& image) {
    std::string header = "P4\n" + std::to_string(image.width) + " " + std::to_string(image.height) + "\n";
    std::vector<uint8_t> out(header.begin(), header.end());
    // Rows start on a byte boundary: a width of 10 takes 2 bytes, whose last 6 bits stay zero.
    const size_t rowBytes = (size_t(image.width) + 7) / 8;
    out.resize(header.size() + rowBytes * size_t(image.height), 0);
    uint8_t* p = out.data() + header.size();
    for (int y = 0; y < image.height; ++y, p += rowBytes)
        for (int x = 0; x < image.width; ++x)
            if (!image.at(x, y)) p[x / 8] |= uint8_t(0x80 >> (x % 8));  // black bit
    return out;
}

namespace {

struct Reader {
    const uint8_t* data;
    size_t size, at = 0;

    void skipSpaceAndComments() {
        while (at < size) {
            if (data[at] == '#') {
                while (at < size && data[at] != '\n' && data[at] != '\r') ++at;
            } else if (std::isspace(data[at])) {
                ++at;
            } else {
                break;
            }
        }
    }
    bool number(long& value) {
        skipSpaceAndComments();
        if (at >= size || !std::isdigit(data[at])) return false;
        value = 0;
        while (at < size && std::isdigit(data[at])) {
            value = value * 10 + (data[at++] - '0');
            // Checking after each digit keeps the value below 10000010, so a long run of digits
            // can't overflow.
            if (value > 1000000) return false;
        }
        return true;
    }
};

}  // namespace

ImageRead decodePbm(const uint8_t* data, size_t size, OneBitImage& image, std::string& error) {
    if (size < 2 || data[0] != 'P' || (data[1] != '4' && data[1] != '1')) {
        error = "not a PBM bitmap (P1 or P4)";
        return ImageFault::damaged;
    }
    const bool packed = data[1] == '4';
    Reader r{data, size, 2};
    long w, h;
    if (!r.number(w) || !r.number(h) || w < 1 || h < 1) {
        error = "damaged PBM header";
        return ImageFault::damaged;
    }
    // Tested before the image is allocated, so a huge size in the header costs no memory.
    if (size_t(w) * size_t(h) > pngMaxPixels) {
        error = "the image is too large";
        return ImageFault::tooLarge;
    }
    image = OneBitImage(int(w), int(h));
    if (packed) {
        // Only one character may be skipped, since bitmap bytes can themselves look like white
        // space or '#'.
        ++r.at;  // the one white-space character after the height
        const size_t rowBytes = (size_t(w) + 7) / 8;
        // The first test guards the unsigned subtraction, which would wrap if the file ended right
        // after the height. On this failure the image has already been replaced.
        if (r.at > size || size - r.at < rowBytes * size_t(h)) {
            error = "damaged PBM bitmap: the file ends early";
            return ImageFault::damaged;
        }
        const uint8_t* p = data + r.at;
        for (long y = 0; y < h; ++y, p += rowBytes)
            for (long x = 0; x < w; ++x)
                image.at(int(x), int(y)) = (p[x / 8] & (0x80 >> (x % 8))) ? 0 : 1;
        return ImageFault::none;
    }
    for (long y = 0; y < h; ++y)
        for (long x = 0; x < w; ++x) {
            // Digits may stand without spaces between them, so "0110" is four pixels and number()
            // can't be used here.
            r.skipSpaceAndComments();
            if (r.at >= size || (data[r.at] != '0' && data[r.at] != '1')) {
                error = "damaged PBM bitmap: the file ends early";
                return ImageFault::damaged;
            }
            image.at(int(x), int(y)) = data[r.at++] == '0' ? 1 : 0;
        }
    return ImageFault::none;
}

}  // namespace kesto

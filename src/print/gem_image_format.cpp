/*
 * Writes and reads one-plane GEM images. Writing appends a header, then literal records for each
 * scan line; the line count can be patched in afterwards. Reading checks the header, unpacks the
 * records into packed lines, and only then spreads the bits to one byte per pixel. It also accepts
 * patterns, solid runs and repeated lines, which the writer does not produce.
 */
#include "print/gem_image_format.h"

#include <algorithm>

#include "print/page_limits.h"
#include "print/printer_codes.h"

namespace kesto {

namespace {

// High byte first: 640 is stored as 02 80. Only the low 16 bits survive, which is why
// encodeGemImage caps width and height at 65535.
void putWord(std::vector<uint8_t>& out, size_t at, int value) {
    out[at] = uint8_t(value >> 8);
    out[at + 1] = uint8_t(value);
}

int word(const uint8_t* p) { return p[0] << 8 | p[1]; }

}  // namespace

void appendGemHeader(std::vector<uint8_t>& out, const uint8_t pixelSize[4], int width, int lines) {
    const size_t at = out.size();
    out.resize(at + gemHeaderBytes, 0);
    putWord(out, at, 1);
    // The decoder reads these three words back as the header length in words (8 is 16 bytes), the
    // number of planes and the bytes in a pattern.
    putWord(out, at + 2, 8);
    putWord(out, at + 4, 1);
    putWord(out, at + 6, 2);
    std::copy(pixelSize, pixelSize + 4, out.begin() + long(at + 8));
    putWord(out, at + 12, width);
    putWord(out, at + 14, lines);
}

// The offset counts from the start of the vector, so the header must be the first thing in it.
void setGemLineCount(std::vector<uint8_t>& file, int lines) { putWord(file, 14, lines); }

// The count is one byte, so 300 bytes become 80 FF with 255 bytes, then 80 2D with 45. With n of 0
// the loop still writes one empty record.
void appendGemLine(std::vector<uint8_t>& out, const uint8_t* bytes, int n) {
    int at = 0;
    do {
        const int part = std::min(n - at, 255);
        out.push_back(0x80);
        out.push_back(uint8_t(part));
        out.insert(out.end(), bytes + at, bytes + at + part);
        at += part;
    } while (at < n);
}

std::vector<uint8_t> encodeGemImage(const OneBitImage& image, int dotSize) {
    const std::string size = graphicsCommandFor(gemImage, std::clamp(dotSize, 1, 4));
    uint8_t pixelSize[4] = {};
    for (size_t i = 0; i < 4 && i < size.size(); ++i) pixelSize[i] = uint8_t(size[i]);
    const int width = std::min(image.width, 65535);
    const int lines = std::min(image.height, 65535);
    const int n = (width + 7) / 8;
    std::vector<uint8_t> out;
    out.reserve(gemHeaderBytes + size_t(lines) * size_t(n + 2 + n / 255 * 2));
    appendGemHeader(out, pixelSize, width, lines);
    std::vector<uint8_t> row(static_cast<size_t>(n));
    for (int y = 0; y < lines; ++y) {
        std::fill(row.begin(), row.end(), 0);
        const uint8_t* pixels = image.pixels.data() + size_t(y) * size_t(image.width);
        // The leftmost pixel goes to the top bit; at a width of 10 the second byte's low six bits
        // stay clear.
        for (int x = 0; x < width; ++x)
            if (pixels[x]) row[size_t(x / 8)] |= uint8_t(0x80 >> (x % 8));
        appendGemLine(out, row.data(), n);
    }
    return out;
}

ImageRead decodeGemImage(const uint8_t* data, size_t size, OneBitImage& image, std::string& error) {
    // Emptied first, so a failed read does not leave the caller with the previous picture.
    image = OneBitImage{};
    if (size < gemHeaderBytes) {
        error = "not a GEM image: shorter than its header";
        return ImageFault::damaged;
    }
    const size_t headerBytes = size_t(word(data + 2)) * 2;
    const int planes = word(data + 4);
    const size_t patternBytes = size_t(word(data + 6));
    const int width = word(data + 12);
    const int lines = word(data + 14);
    if (headerBytes < gemHeaderBytes) {
        error = "not a GEM image: a header of " + std::to_string(headerBytes / 2) + " words";
        return ImageFault::damaged;
    }
    if (planes != 1) {
        error = "a GEM image of " + std::to_string(planes) + " planes (only one-plane images read)";
        return ImageFault::damaged;
    }
    if (width == 0 || lines == 0) {
        error = "an empty GEM image (" + std::to_string(width) + " x " + std::to_string(lines) + ")";
        return ImageFault::damaged;
    }
    // The size comes from the file, so it is checked before memory is reserved for it.
    if (!pageSizeAllowed(width, lines)) {
        error = "a GEM image " + pageTooLarge(width, lines);
        return ImageFault::tooLarge;
    }
    if (headerBytes >= size) {
        error = "a GEM image with no scan lines";
        return ImageFault::damaged;
    }
    const size_t n = size_t(width + 7) / 8;
    std::vector<uint8_t> line(n);
    std::vector<uint8_t> bits;  // the lines read, packed, n bytes each
    bits.reserve(size_t(lines) * n);
    size_t at = headerBytes, filled = 0;
    int repeat = 1;
    int done = 0;
    // Bytes past the line's end are dropped: a run never carries over into the next line.
    auto put = [&](uint8_t b) {
        if (filled < n) line[filled++] = b;
    };
    // A repeat count holds for one line and is cut off at the header's line count, so bits never
    // outgrows what was reserved.
    auto endLine = [&] {
        for (int i = 0; i < repeat && done < lines; ++i, ++done)
            bits.insert(bits.end(), line.begin(), line.end());
        repeat = 1;
        filled = 0;
        std::fill(line.begin(), line.end(), 0);
    };
    while (at < size && done < lines) {
        const uint8_t b = data[at++];
        if (b == 0x00) {
            if (at >= size) break;
            const uint8_t count = data[at++];
            if (count == 0) {  // 00 00 FF n: the line being read appears n times
                if (size - at < 2) break;
                // A repeat count of 0 is taken as 1, so the line is not lost.
                if (data[at] == 0xFF) repeat = std::max<int>(1, data[at + 1]);
                at += 2;
                continue;
            }
            if (size - at < patternBytes) break;
            for (int i = 0; i < count && filled < n; ++i)
                for (size_t k = 0; k < patternBytes; ++k) put(data[at + k]);
            at += patternBytes;
        } else if (b == 0x80) {
            if (at >= size) break;
            const size_t count = data[at++];
            const size_t present = std::min(count, size - at);
            for (size_t k = 0; k < present; ++k) put(data[at + k]);
            at += present;
            if (present < count) break;
        } else {  // a solid run: bit 7 the colour, the rest the count of bytes
            // 83 gives three FF bytes and 03 three 00 bytes; 00 and 80 themselves were taken by
            // the branches above.
            const uint8_t fill = (b & 0x80) ? 0xFF : 0x00;
            for (int i = 0; i < (b & 0x7F); ++i) put(fill);
        }
        if (filled == n) endLine();
    }
    // A file that ends inside a line keeps what the line got.
    if (filled > 0 && done < lines) endLine();
    if (done == 0) {
        error = "a GEM image whose scan lines are missing or damaged";
        return ImageFault::damaged;
    }
    // The height is the number of lines read, which can be less than the header says.
    image = OneBitImage(width, done);
    for (int y = 0; y < done; ++y) {
        const uint8_t* row = bits.data() + size_t(y) * n;
        uint8_t* out = image.pixels.data() + size_t(y) * size_t(width);
        for (int x = 0; x < width; ++x) out[x] = (row[x / 8] >> (7 - x % 8)) & 1;
    }
    error.clear();
    return ImageFault::none;
}

}  // namespace kesto

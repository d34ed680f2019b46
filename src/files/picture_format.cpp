/*
 * Writes display memory as a plain or a compressed picture and reads either back. The reader
 * decides the layout first, since a compressed file is unpacked straight into the display while a
 * plain one is copied only when complete.
 */
#include "files/picture_format.h"

#include <algorithm>
#include <cstring>

#include "files/run_pairs.h"

namespace kesto {

std::vector<uint8_t> encodePictureNormal(const uint8_t display[displayBytes]) {
    return std::vector<uint8_t>(display, display + pictureBytes);
}

std::vector<uint8_t> encodePictureCompressed(const uint8_t display[displayBytes]) {
    std::vector<uint8_t> out(pictureMark, pictureMark + sizeof pictureMark);
    // The longest result is 3 + 2 * 16384 = 32771 bytes, when no neighbouring bytes are equal, so
    // the vector does not have to grow again.
    out.reserve(64 * 1024);
    appendRunPairs(out, display, pictureBytes);
    return out;
}

bool isCompressedPicture(const uint8_t* bytes, size_t n) {
    if (n < sizeof pictureMark || std::memcmp(bytes, pictureMark, sizeof pictureMark) != 0) return false;
    if (n != pictureBytes) return true;
    size_t total = 0;  // a lone count byte at the end counts for nothing
    for (size_t i = sizeof pictureMark; i + 1 < n; i += 2) total += bytes[i];
    return total == pictureBytes;
}

PictureReadResult decodePicture(const uint8_t* bytes, size_t n, uint8_t display[displayBytes]) {
    PictureReadResult r;
    r.compressed = isCompressedPicture(bytes, n);
    if (r.compressed) {
        const size_t mark = sizeof pictureMark;
        r.bytesFilled = decodeRunPairs(bytes + mark, n - mark, display, pictureBytes).filled;
        r.complete = r.bytesFilled == pictureBytes;
        return r;
    }
    // A short plain file still reports how many bytes it had, though none are copied.
    r.bytesFilled = std::min(n, pictureBytes);
    r.complete = r.bytesFilled == pictureBytes;
    if (r.complete) std::memcpy(display, bytes, pictureBytes);
    return r;
}

PictureReadResult readPicture(ByteSource& source, uint8_t display[displayBytes]) {
    // Starts at the longest useful size and is then cut to the bytes the source gave.
    std::vector<uint8_t> file(pictureFileLimit);
    file.resize(takeBytes(source, file.data(), file.size()));
    return decodePicture(file.data(), file.size(), display);
}

}  // namespace kesto

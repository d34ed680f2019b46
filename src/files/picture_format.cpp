#include "files/picture_format.h"

#include <cstring>

#include "files/run_pairs.h"

namespace kesto {

std::vector<uint8_t> encodePictureNormal(const uint8_t display[displayBytes]) {
    return std::vector<uint8_t>(display, display + pictureBytes);
}

std::vector<uint8_t> encodePictureCompressed(const uint8_t display[displayBytes]) {
    std::vector<uint8_t> out(pictureMark, pictureMark + sizeof pictureMark);
    out.reserve(64 * 1024);
    appendRunPairs(out, display, pictureBytes);
    return out;
}

bool isCompressedPicture(const uint8_t* bytes, size_t n) {
    return n >= sizeof pictureMark && std::memcmp(bytes, pictureMark, sizeof pictureMark) == 0;
}

PictureReadResult decodePicture(const uint8_t* bytes, size_t n, uint8_t display[displayBytes]) {
    PictureReadResult r;
    r.compressed = isCompressedPicture(bytes, n);
    if (r.compressed) {
        size_t mark = sizeof pictureMark;
        r.bytesFilled = decodeRunPairs(bytes + mark, n - mark, display, pictureBytes).filled;
    } else {
        r.bytesFilled = n < pictureBytes ? n : pictureBytes;
        if (r.bytesFilled > 0) std::memcpy(display, bytes, r.bytesFilled);
    }
    r.complete = r.bytesFilled == pictureBytes;
    return r;
}

}  // namespace kesto

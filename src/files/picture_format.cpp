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

PictureReadResult readPicture(ByteSource& source, uint8_t display[displayBytes]) {
    PictureReadResult r;
    const uint8_t* first = peekBytes(source, sizeof pictureMark);
    r.compressed = first && std::memcmp(first, pictureMark, sizeof pictureMark) == 0;
    if (r.compressed) {
        skipBytes(source, sizeof pictureMark);
        r.bytesFilled = takeRunPairs(source, display, pictureBytes).filled;
    } else {
        r.bytesFilled = takeBytes(source, display, pictureBytes);
    }
    r.complete = r.bytesFilled == pictureBytes;
    return r;
}

PictureReadResult decodePicture(const uint8_t* bytes, size_t n, uint8_t display[displayBytes]) {
    ByteSource source = memorySource(bytes, n);
    return readPicture(source, display);
}

}  // namespace kesto

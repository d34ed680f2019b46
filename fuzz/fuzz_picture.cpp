// Any file read as a picture: a compressed one fills a prefix of display memory and leaves
// the rest alone, a normal one fills all of it or (cut short) none; what it gave survives
// being written in both layouts and read again.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "files/picture_format.h"

using namespace kesto;

static void check(bool ok) {
    if (!ok) std::abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static uint8_t display[displayBytes], before[displayBytes], again[displayBytes];
    for (int i = 0; i < displayBytes; ++i) before[i] = uint8_t((i / 64) * 37);  // runs of 64
    std::memcpy(display, before, displayBytes);

    PictureReadResult r = decodePicture(data, size, display);
    check(r.bytesFilled <= pictureBytes);
    check(r.complete == (r.bytesFilled == pictureBytes));
    const bool marked = size >= 3 && data[0] == 0xAA && data[1] == 0x55 && data[2] == 0xAA;
    // A marked file of a normal picture's length is compressed only when all its pairs
    // make exactly one screen.
    size_t counts = 0;
    for (size_t i = 3; marked && i + 1 < size; i += 2) counts += data[i];
    check(r.compressed == (marked && (size != pictureBytes || counts == pictureBytes)));
    if (r.compressed) {
        check(std::memcmp(display + r.bytesFilled, before + r.bytesFilled,
                          pictureBytes - r.bytesFilled) == 0);
    } else {
        check(r.bytesFilled == std::min(size, pictureBytes));
        check(std::memcmp(display, r.complete ? data : before, pictureBytes) == 0);
    }

    for (bool compressed : {false, true}) {
        auto file = compressed ? encodePictureCompressed(display) : encodePictureNormal(display);
        std::memset(again, 0, displayBytes);
        PictureReadResult back = decodePicture(file.data(), file.size(), again);
        // A normal picture whose bytes make one screen as pairs reads as compressed.
        if (!compressed && back.compressed) continue;
        check(back.complete);
        check(std::memcmp(again, display, displayBytes) == 0);
    }
    return 0;
}

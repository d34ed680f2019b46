// Any file read as a picture fills a prefix of display memory and leaves the rest alone;
// what it gave survives being written in both layouts and read again.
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
    check(r.compressed == (size >= 3 && data[0] == 0xAA && data[1] == 0x55 && data[2] == 0xAA));
    check(std::memcmp(display + r.bytesFilled, before + r.bytesFilled,
                      pictureBytes - r.bytesFilled) == 0);
    if (!r.compressed && r.bytesFilled > 0) check(std::memcmp(display, data, r.bytesFilled) == 0);

    for (bool compressed : {false, true}) {
        auto file = compressed ? encodePictureCompressed(display) : encodePictureNormal(display);
        std::memset(again, 0, displayBytes);
        PictureReadResult back = decodePicture(file.data(), file.size(), again);
        // A normal picture that starts with the mark reads as compressed: not a round trip.
        if (!compressed && back.compressed) continue;
        check(back.complete);
        check(std::memcmp(again, display, displayBytes) == 0);
    }
    return 0;
}

// Any bytes read as a netpbm bitmap are refused with a reason or give an image of the size
// the header says; any usable object file made into its image and back into a file gives
// that image again.
#include <cstdlib>
#include <string>
#include <vector>

#include "convert/file_images.h"
#include "convert/netpbm.h"
#include "files/object_format.h"

using namespace kesto;

static void check(bool ok) {
    if (!ok) std::abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    OneBitImage image;
    std::string error;
    if (decodePbm(data, size, image, error)) {
        check(image.width >= 1 && image.height >= 1);
        check(image.pixels.size() == size_t(image.width) * size_t(image.height));
        OneBitImage back;
        std::vector<uint8_t> pbm = encodePbm(image);
        check(decodePbm(pbm.data(), pbm.size(), back, error) && back.pixels == image.pixels);
    } else {
        check(!error.empty());
    }

    if (checkObjectFile(data, size) != ObjectFileStatus::usable) return 0;
    const ObjectHeader h = objectHeaderOf(data, size);
    int w, rows;
    if (!objectRegion(h, w, rows) || size_t(w) * size_t(rows) > (size_t(1) << 22)) return 0;
    std::vector<uint8_t> block(objectBlockLength(size));
    decodeObject(data, size, block.data());
    const OneBitImage region = objectImage(block.data(), block.size(), h);
    check(region.width == w && region.height == rows);
    std::vector<uint8_t> file = objectFileOfImage(region, h);
    check(file.size() % objectRecordBytes == 0 && file.size() >= h.records * objectRecordBytes);
    std::vector<uint8_t> again(objectBlockLength(file.size()));
    decodeObject(file.data(), file.size(), again.data());
    check(objectImage(again.data(), again.size(), h).pixels == region.pixels);
    return 0;
}

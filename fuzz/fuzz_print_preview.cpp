// Any stream previewed as any printer type gives an image of its stated size with dots of
// 0 and 1 inside the limits, or a reason and no image; any file read as a GEM image and
// written again reads back the same.
#include <cstdlib>

#include "print/gem_image_format.h"
#include "print/page_limits.h"
#include "print/print_preview.h"

using namespace kesto;

static void check(bool ok) {
    if (!ok) std::abort();
}

static void checkImage(bool ok, const OneBitImage& image, const std::string& error) {
    if (!ok) {
        check(!error.empty());
        check(image.pixels.empty());
        return;
    }
    check(error.empty());
    check(image.width > 0 && image.height > 0 && pageSizeAllowed(image.width, image.height));
    check(image.pixels.size() == size_t(image.width) * size_t(image.height));
    for (uint8_t p : image.pixels) check(p <= 1);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    // The first byte chooses the printer type and the resolution.
    const int type = data[0] % 9 + 1;
    const int resolution = data[0] / 9 % 5;
    PrintPreview preview;
    std::string error;
    const bool ok = previewPrinterPages(type, resolution, data + 1, size - 1, preview, error);
    if (resolution <= 2 || type != 6) {  // MicroPrism has 2 resolutions
        check(ok != preview.pages.empty());
        if (!ok) checkImage(false, OneBitImage{}, error);
        for (const OneBitImage& page : preview.pages) {
            checkImage(true, page, "");
            const OneBitImage square = withSquarePixels(page, preview.dotsPerInchX, preview.dotsPerInchY);
            checkImage(true, square, "");
        }
        check(ok || preview.undrawn == 0);
    }
    if (type == 6 && resolution > 2) check(!ok);

    OneBitImage image;
    if (decodeGemImage(data + 1, size - 1, image, error)) {
        checkImage(true, image, error);
        const std::vector<uint8_t> file = encodeGemImage(image);
        OneBitImage again;
        check(decodeGemImage(file.data(), file.size(), again, error));
        check(again.width == image.width && again.height == image.height);
        check(again.pixels == image.pixels);
    }
    return 0;
}

#include "print/print_preview.h"

#include "print/gem_image_format.h"
#include "print/preview_languages.h"
#include "print/printer_codes.h"

namespace kesto {

namespace {

// The menu text without its hot-key brackets: "IBM graphic", "generic Epson".
std::string printerTypeName(int type) {
    std::string name;
    for (const char* c = printerKind(type).menuText; *c; ++c)
        if (*c != '[' && *c != ']') name += *c;
    return name;
}

}  // namespace

bool previewPrinterStream(int printerType, int resolution, const uint8_t* data, size_t size,
                          OneBitImage& page, std::string& error) {
    page = OneBitImage{};
    error.clear();
    if (printerType < 1 || printerType > printerTypeCount) {
        error = "printer type " + std::to_string(printerType) + " is not one of 1 to 9";
        return false;
    }
    const PrinterKind& kind = printerKind(printerType);
    if (resolution < 0 || resolution > kind.resolutions) {
        error = "resolution " + std::to_string(resolution) + " is not one of 1 to " +
                std::to_string(kind.resolutions) + " for " + printerTypeName(printerType);
        return false;
    }
    if (!data) size = 0;
    if (printerType == gemImage) return decodeGemImage(data, size, page, error);
    StreamReader in{data, size};
    PreviewPage paper;
    switch (printerType) {
        case laserJet: previewPcl(resolution, in, paper); break;
        case microPrism: previewMicroPrism(in, paper); break;
        case cItoh: previewCItoh(resolution, in, paper); break;
        case dmp400: previewDmp400(in, paper); break;
        default: previewEpsonFamily(printerType, resolution, in, paper); break;
    }
    if (paper.failed()) {
        error = paper.error;
        return false;
    }
    if (paper.empty()) {
        error = "nothing in the stream prints on the " + printerTypeName(printerType);
        return false;
    }
    page = paper.image();
    return true;
}

}  // namespace kesto

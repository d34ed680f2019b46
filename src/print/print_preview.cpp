/*
 * Turns the bytes meant for a printer back into page images by running them through the decoder
 * for that printer type. A GEM image becomes its one page directly; the other types print onto a
 * PreviewPage. LaserJet streams are decoded once, but column printers are first decoded in a
 * measuring pass that finds the dot grid, and only then drawn with it. The finished pages and
 * their densities end up in a PrintPreview, which withSquarePixels can use to correct a page's
 * proportions.
 */
#include "print/print_preview.h"

#include <algorithm>

#include "print/gem_image_format.h"
#include "print/page_limits.h"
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

// Each call makes a new StreamReader at the first byte, which is what lets the same stream be
// measured and then drawn. GEM images must be dealt with before this: the default case would take
// them for Epson data.
void decode(int printerType, int resolution, const uint8_t* data, size_t size, PreviewPage& paper) {
    StreamReader in{data, size};
    switch (printerType) {
        case laserJet: previewPcl(resolution, in, paper); break;
        case microPrism: previewMicroPrism(in, paper); break;
        case cItoh: previewCItoh(resolution, in, paper); break;
        case dmp400: previewDmp400(in, paper); break;
        default: previewEpsonFamily(printerType, resolution, in, paper); break;
    }
}

bool isColumnPrinter(int printerType) { return printerType != laserJet && printerType != gemImage; }

// The pixel size of a GEM image from its header, in micrometres.
void gemPixelSize(const uint8_t* data, size_t size, PrintPreview& preview) {
    // The size fields end at byte 11. With a shorter header both densities stay 0, which means not
    // known.
    if (size < 12) return;
    // The words are stored high byte first: 0x00 0x55 is 85 micrometres, and 25400 / 85 gives
    // about 299 dots per inch.
    const int w = data[8] << 8 | data[9], h = data[10] << 8 | data[11];
    if (w > 0 && h > 0) {
        preview.dotsPerInchX = 25400.0 / w;
        preview.dotsPerInchY = 25400.0 / h;
    }
}

}  // namespace

bool previewPrinterPages(int printerType, int resolution, const uint8_t* data, size_t size,
                         PrintPreview& preview, std::string& error) {
    // Cleared before the checks, so that a refused call leaves no pages or message from an earlier
    // one.
    preview = PrintPreview{};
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
    // A null pointer counts as an empty stream, whatever size came with it.
    if (!data) size = 0;
    if (printerType == gemImage) {
        OneBitImage page;
        if (!decodeGemImage(data, size, page, error)) return false;
        preview.pages.push_back(std::move(page));
        gemPixelSize(data, size, preview);
        return true;
    }
    PreviewPage paper;
    if (isColumnPrinter(printerType)) {
        // Where the dots fall first, so that rows and columns are the stream's finest
        // steps; a stream found to be for a 24-pin printer is measured again as one.
        PreviewPage measure;
        measure.grid.measuring = true;
        decode(printerType, resolution, data, size, measure);
        if (measure.grid.wideColumns) {
            // The new page also clears wideColumns, so the flag has to be carried over by hand
            // before the second measuring pass.
            measure = PreviewPage{};
            measure.grid.measuring = measure.grid.wideColumns = true;
            decode(printerType, resolution, data, size, measure);
        }
        // Only the grid passes from the measuring page to the drawing page. The densities below
        // use its pitches as settle leaves them.
        paper.grid = measure.grid;
        paper.grid.settle(PrintHead::dotRow, 12);
        paper.dotsPerInchX = double(PrintHead::xInch) / double(paper.grid.columnPitch);
        paper.dotsPerInchY = double(PrintHead::inch) / double(paper.grid.rowPitch);
        // The other column printers' densities are their own: one pixel a column.
        if (printerType == microPrism || printerType == cItoh || printerType == dmp400)
            paper.dotsPerInchX = paper.dotsPerInchY = 0;
    }
    decode(printerType, resolution, data, size, paper);
    if (paper.failed()) {
        error = paper.error;
        return false;
    }
    preview.pages = paper.pages();
    if (preview.pages.empty()) {
        error = "nothing in the stream prints on the " + printerTypeName(printerType);
        return false;
    }
    preview.undrawn = paper.undrawn;
    preview.firstUndrawn = paper.firstUndrawn;
    if (paper.dotsPerInchX > 0) {
        preview.dotsPerInchX = paper.dotsPerInchX;
        preview.dotsPerInchY = paper.dotsPerInchY;
    }
    return true;
}

OneBitImage withSquarePixels(const OneBitImage& page, double dotsPerInchX, double dotsPerInchY) {
    // A density of 0 would be divided by below.
    if (dotsPerInchX <= 0 || dotsPerInchY <= 0) return page;
    const double finest = std::max(dotsPerInchX, dotsPerInchY);
    // At 120 by 72 dots per inch sx is 1 and sy is 5/3, so a page of 100 by 72 pixels becomes 100
    // by 120.
    const double sx = finest / dotsPerInchX, sy = finest / dotsPerInchY;
    const int width = std::max(1, int(page.width * sx + 0.5));
    const int height = std::max(1, int(page.height * sy + 0.5));
    if (!pageSizeAllowed(width, height) || (width == page.width && height == page.height)) return page;
    OneBitImage square(width, height);
    for (int y = 0; y < height; ++y) {
        // The centre of each new pixel picks the old one: with sy 5/3, new rows 0 to 4 read old
        // rows 0, 0, 1, 2, 2. The min keeps a rounded-up size from reading past the last row.
        const int from = std::min(page.height - 1, int((y + 0.5) / sy));
        for (int x = 0; x < width; ++x)
            square.at(x, y) = page.at(std::min(page.width - 1, int((x + 0.5) / sx)), from);
    }
    return square;
}

bool previewPrinterStream(int printerType, int resolution, const uint8_t* data, size_t size,
                          OneBitImage& page, std::string& error) {
    PrintPreview preview;
    page = OneBitImage{};
    if (!previewPrinterPages(printerType, resolution, data, size, preview, error)) return false;
    // There is a first page here, since previewPrinterPages returns true only with at least one.
    page = std::move(preview.pages.front());
    return true;
}

}  // namespace kesto

// Print preview: a printer stream turned back into the image its dots make on paper, one
// pixel per dot position (a column per the finest step the head advances, a row per the
// finest step the paper advances), from the first row printed on down to the last, from
// the left margin to the rightmost column; one image per page.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "screen/images.h"

namespace kesto {

struct PrintPreview {
    std::vector<OneBitImage> pages;  // each page with something printed on it
    // Commands the preview could not draw: how many, and the first one.
    int undrawn = 0;
    std::string firstUndrawn;
    // The size of an image pixel on paper in dots per inch (0: not known).
    double dotsPerInchX = 0, dotsPerInchY = 0;
};

// printerType 1..9 as in the Print menu (PrinterType). resolution 1..4 stands for the
// set-up that resolution sends (line spacing, raster dots); 0 starts from the printer's
// own power-on settings and takes what the stream sets. A stream that ends early gives
// what was read; false with a reason when nothing prints, a page grows too large or the
// type or resolution is not one of ours.
bool previewPrinterPages(int printerType, int resolution, const uint8_t* data, size_t size,
                         PrintPreview& preview, std::string& error);
// The page with its pixels made square at the finer of the two densities (nearest pixel);
// as it is when either is not known.
OneBitImage withSquarePixels(const OneBitImage& page, double dotsPerInchX, double dotsPerInchY);

// The first page only.
bool previewPrinterStream(int printerType, int resolution, const uint8_t* data, size_t size,
                          OneBitImage& page, std::string& error);

}  // namespace kesto

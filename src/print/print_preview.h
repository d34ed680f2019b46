// Print preview: a printer stream turned back into the image its dots make on paper, one
// pixel per dot position (a column per column the head advances, a row per dot row the
// paper advances), from the first row printed on down to the last, from the left margin
// to the rightmost column.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "screen/images.h"

namespace kesto {

// printerType 1..9 as in the Print menu (PrinterType). resolution 1..4 stands for the
// set-up that resolution sends (line spacing, raster dots); 0 starts from the printer's
// own power-on settings and takes what the stream sets. A stream that ends early or holds
// commands the preview does not know gives what was read; false with a reason when
// nothing prints, the page grows too large or the type or resolution is not one of ours.
bool previewPrinterStream(int printerType, int resolution, const uint8_t* data, size_t size,
                          OneBitImage& page, std::string& error);

}  // namespace kesto

// Conversion from the command line between the program's files and other programs'
// images: the format of each side comes from its extension, in any case.
//
// What an image does not carry travels in a note (a PNG text chunk with the keyword
// "Kesto2"), so that a file made into a PNG and back gives the same bytes:
//   picture                                   (nothing beyond the pixels)
//   drawing tiles=1,2,5,6                     the tiles present
//   object left=L rowA=A right=R rowB=B size=S records=N
//   font width=W height=H first=F last=L spacing=S32,...,S127
//   patterns
// An image without a note (or whose size does not fit its note) is taken as: a drawing's
// tiles present where they hold a set pixel; an object at left 0, row 0; a font of the
// --glyph and --range given, each advance the glyph width. A picture's unshown bank
// tails, the pixels of an object's end bytes outside its columns, the bits beyond a
// glyph's width and whatever a font file holds after its last glyph come back as zero.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "convert/fit_image.h"

namespace kesto {

enum class FileFormat { picture, drawing, object, font, patterns, png, pbm, gemImage, unknown };

FileFormat formatOfName(const std::string& name);
const char* formatExtension(FileFormat format);  // "PIC"; nullptr for unknown

struct ConvertOptions {
    std::string input, output;
    bool compressed = false;       // pictures and drawings in the compressed layout
    int aspect = 2;                // image rows per pixel row
    int color = 15;                // the colour of set pixels in a PNG
    OneBitReduction reduction;     // grey and colour down to one bit
    bool reductionGiven = false;   // --threshold or --dither
    bool thresholdGiven = false;   // --threshold
    int glyphWidth = 0, glyphHeight = 0;  // --glyph; 0 when not given
    int firstChar = 0, lastChar = 0;      // --range; 0 when not given
    int size = 0;                  // fit the image into size x size; 0: as it is
    int printerType = 0;           // --printer-type: a printer stream to preview, type 1..9
    int printerResolution = 0;     // 1..4, or 0: as the stream's own commands say
    bool colorGiven = false;       // --color
    bool paper = false;            // an image of the paper: black dots on white
    bool squarePixels = false;     // --paper: a preview's pixels as square as the paper's
};

// Converts the bytes of a file of one format into those of another; false with the
// reason (the damage, "too large", or a pair that cannot be converted).
bool convertBytes(FileFormat from, const std::vector<uint8_t>& in, FileFormat to,
                  const ConvertOptions& options, std::vector<uint8_t>& out, std::string& reason);

// The largest input read of each format: what its layout can use, and a cap for images.
// A file longer than that is refused as too large where the layout says so (fonts,
// objects, images, printer streams); the program's other files are read as far as their
// layout goes.
constexpr size_t maxImageFileBytes = size_t(64) << 20;
size_t inputLimit(FileFormat format);

// The whole conversion of options.input into options.output, the output written through
// a temporary file, so a failed conversion leaves no output behind. False with a message
// of one line naming the file and the reason. A preview of several pages writes OUT for
// the first and OUT-2, OUT-3 ... (the number before the extension) for the others; one
// with commands it could not draw sets partial to a line saying how many and the first.
bool convertFile(const ConvertOptions& options, std::string& message, std::string* partial = nullptr);

// The File menu's pictures as PNG images, made and read as the conversion does: a PNG into
// the 16384 bytes of display memory, and display memory into a PNG.
bool pictureOfPng(const std::vector<uint8_t>& png, std::vector<uint8_t>& display);
bool pngOfPicture(const uint8_t* display, std::vector<uint8_t>& png);

// The image a printer stream's dots make on paper (options.printerType, printerResolution),
// written in the format of `to`: PNG, PBM or GEM image, or a picture or drawing.
bool previewBytes(const std::vector<uint8_t>& stream, FileFormat to, const ConvertOptions& options,
                  std::vector<uint8_t>& out, std::string& reason);  // the first page
struct PreviewOutput {
    std::vector<std::vector<uint8_t>> pages;  // the bytes of each page's file
    std::string partial;  // what the preview could not draw, if anything
};
bool previewPages(const std::vector<uint8_t>& stream, FileFormat to, const ConvertOptions& options,
                  PreviewOutput& out, std::string& reason);
// The name of page n's file: the name itself for page 1, else "-n" before the extension.
std::string pageFileName(const std::string& name, int page);

}  // namespace kesto

#include "convert/conversion.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <iterator>
#include <map>
#include <sstream>

#include "convert/file_images.h"
#include "convert/netpbm.h"
#include "files/byte_source.h"
#include "files/drawing_format.h"
#include "files/font_format.h"
#include "files/object_format.h"
#include "files/pattern_format.h"
#include "files/picture_format.h"
#include "objects/object_blocks.h"
#include "platform/dosfile.h"
#include "platform/heap.h"
#include "platform/png_codec.h"
#include "print/gem_image_format.h"
#include "print/print_preview.h"

namespace kesto {

namespace {

using Note = std::map<std::string, std::string>;

// "kind key=value ...": the kind under the key "".
Note parseNote(const std::string& text) {
    Note note;
    std::istringstream in(text);
    std::string word;
    if (in >> word) note[""] = word;
    while (in >> word) {
        const size_t eq = word.find('=');
        if (eq != std::string::npos) note[word.substr(0, eq)] = word.substr(eq + 1);
    }
    return note;
}

bool noteNumber(const Note& note, const char* key, long& value) {
    auto it = note.find(key);
    if (it == note.end()) return false;
    const std::string& s = it->second;
    auto [end, err] = std::from_chars(s.data(), s.data() + s.size(), value);
    return err == std::errc() && end == s.data() + s.size();
}

// The numbers of a comma list, false when any is not one.
bool noteList(const Note& note, const char* key, std::vector<long>& values) {
    auto it = note.find(key);
    if (it == note.end()) return false;
    std::istringstream in(it->second);
    std::string item;
    values.clear();
    while (std::getline(in, item, ',')) {
        long v;
        auto [end, err] = std::from_chars(item.data(), item.data() + item.size(), v);
        if (err != std::errc() || end != item.data() + item.size()) return false;
        values.push_back(v);
    }
    return true;
}

// From the table of codecs below: a format's name in messages, and whether it is another
// program's image.
const char* formatName(FileFormat f);
bool isImage(FileFormat f);

// What was read, in the form each writer takes.
struct Source {
    FileFormat format = FileFormat::unknown;
    std::vector<uint8_t> display;  // a picture's display memory, tails included
    DrawingPixels drawing{OneBitImage{}, {}};  // sized only when a drawing is read
    OneBitImage image;             // the program's files: one row per pixel row
    std::string note;              // what the image does not carry
    std::vector<uint8_t> bytes;    // an object's or a pattern file's bytes as read
    FontRecord font;
    // Other programs' images: the grey levels held (a PBM, a GEM image), or only the size of
    // a PNG, which is read again row by row at each fit, so that its size costs no memory.
    GreyImage grey;
    const std::vector<uint8_t>* png = nullptr;
    bool twoColours = false;
    uint8_t lowest = 0, highest = 255;  // its darkest and brightest level
};

void setLevelRange(Source& s) {
    const auto [low, high] = std::minmax_element(s.grey.grey.begin(), s.grey.grey.end());
    if (low != s.grey.grey.end()) s.lowest = *low, s.highest = *high;
}

bool sourceOfPicture(const std::vector<uint8_t>& in, Source& s, std::string& reason) {
    s.display.assign(pictureBytes, 0);
    ByteSource source = memorySource(in.data(), in.size());
    PictureReadResult r = readPicture(source, s.display.data());
    if (!r.compressed && !r.complete) {
        reason = "damaged (it ends before the picture is complete)";
        return false;
    }
    s.image = pictureImage(s.display.data());
    s.note = "picture";
    return true;
}

bool sourceOfDrawing(const std::vector<uint8_t>& in, Source& s, std::string& reason) {
    ByteSource source = memorySource(in.data(), in.size());
    uint8_t header[drawingHeaderBytes];
    if (!readDrawingHeader(source, header)) {
        reason = "damaged (shorter than a drawing's header)";
        return false;
    }
    TileSlots slots = {};
    DrawingReadResult r = readDrawingTiles(source, header, slots);
    s.drawing = drawingPixels(slots);
    releaseTileSlots(slots);
    if (r.status == DrawingReadStatus::OutOfMemory) {
        reason = "too large for the memory of the conversion";
        return false;
    }
    if (r.status == DrawingReadStatus::DataEnded && !r.compressed) {
        reason = "damaged (it ends within tile " + std::to_string(r.stoppedAt) + ")";
        return false;
    }
    s.image = s.drawing.image;
    s.note = "drawing tiles=";
    bool first = true;
    for (int t = 1; t <= tileCount; ++t)
        if (s.drawing.present[size_t(t)]) {
            if (!first) s.note += ',';
            s.note += std::to_string(t);
            first = false;
        }
    return true;
}

bool sourceOfObject(const std::vector<uint8_t>& in, Source& s, std::string& reason) {
    switch (checkObjectFile(in.data(), in.size())) {
        case ObjectFileStatus::damaged:
            reason = "damaged (not an object's header)";
            return false;
        case ObjectFileStatus::tooLarge: reason = "too large"; return false;
        case ObjectFileStatus::usable: break;
    }
    ObjectHeader p = objectHeaderOf(in.data(), in.size());
    int w, h;
    if (!objectRegion(p, w, h)) {
        reason = "too large (the object's region is " + std::to_string(p.right - p.left + 1) +
                 " x " + std::to_string(std::abs(p.rowB - p.rowA) + 1) + " pixels)";
        return false;
    }
    std::vector<uint8_t> block(objectBlockLength(in.size()));
    decodeObject(in.data(), in.size(), block.data());
    s.image = objectImage(block.data(), block.size(), p);
    s.bytes = in;
    s.bytes.resize(block.size(), 0);
    s.note = "object left=" + std::to_string(p.left) + " rowA=" + std::to_string(p.rowA) +
             " right=" + std::to_string(p.right) + " rowB=" + std::to_string(p.rowB) +
             " size=" + std::to_string(p.size) + " records=" + std::to_string(p.records);
    return true;
}

bool sourceOfFont(const std::vector<uint8_t>& in, Source& s, std::string& reason) {
    s.font = FontRecord{};
    FontReadResult r = decodeFontFile(in.data(), in.size(), s.font);
    if (r == FontReadResult::tooLong) {
        reason = "too large (more than " + std::to_string(maxFontFileRecords) + " records)";
        return false;
    }
    if (r == FontReadResult::unusable) {
        reason = "damaged (the glyph size or the range is out of bounds)";
        return false;
    }
    const size_t needed = fontRecordBytes - fontGlyphAreaBytes +
                          size_t(glyphBytes(s.font)) * size_t(fontCharCount(s.font));
    if (in.size() < needed) {
        reason = "damaged (it ends before its last glyph)";
        return false;
    }
    s.image = fontSheet(s.font);
    s.note = "font width=" + std::to_string(s.font.glyphWidth) +
             " height=" + std::to_string(s.font.glyphHeight) +
             " first=" + std::to_string(s.font.firstChar) + " last=" + std::to_string(s.font.lastChar) +
             " spacing=";
    for (size_t i = 0; i < s.font.spacing.size(); ++i) {
        if (i) s.note += ',';
        s.note += std::to_string(s.font.spacing[i]);
    }
    return true;
}

bool sourceOfPatterns(const std::vector<uint8_t>& in, Source& s, std::string& reason) {
    if (in.size() < patternFileBytes) {
        reason = "damaged (shorter than 80 bytes)";
        return false;
    }
    uint8_t table[patternCount][8];
    decodePatterns(in.data(), in.size(), table);
    s.bytes.assign(in.begin(), in.begin() + patternFileBytes);
    s.image = patternSheet(table);
    s.note = "patterns";
    return true;
}

// Why another program's image did not read: refused for its size (tooLarge words how), or
// the decoder's finding.
std::string imageReason(ImageRead r, const std::string& error, const std::string& tooLarge = "too large") {
    return r.fault == ImageFault::tooLarge ? tooLarge : "damaged (" + error + ")";
}

bool sourceOfPng(const std::vector<uint8_t>& in, Source& s, std::string& reason) {
    // Read through once to know it whole and its range of levels; it is read again
    // into whatever it is fitted to.
    std::string error;
    PngHeader header;
    uint8_t low = 255, high = 0;
    const PngGreyRuns range = [&](int, int, int, const uint8_t* grey, int n) {
        const auto [l, h] = std::minmax_element(grey, grey + n);
        low = std::min(low, *l), high = std::max(high, *h);
    };
    ImageRead r = readPngHeader(in.data(), in.size(), header, error);
    if (r) r = readPngGreyRuns(in.data(), in.size(), range, error);
    if (!r) {
        reason = imageReason(r, error, "too large (more than " + std::to_string(pngMaxPixels) + " pixels)");
        return false;
    }
    s.png = &in;
    s.grey.width = header.width;
    s.grey.height = header.height;
    s.twoColours = header.twoColours;
    s.lowest = low, s.highest = high;
    s.note = pngNote(in.data(), in.size());
    return true;
}

// A one-bit image (PBM, GEM) decoded whole: its set pixels are the brighter colour.
using OneBitDecoder = ImageRead (*)(const uint8_t*, size_t, OneBitImage&, std::string&);
template <OneBitDecoder decode>
bool sourceOfOneBit(const std::vector<uint8_t>& in, Source& s, std::string& reason) {
    std::string error;
    OneBitImage image;
    if (const ImageRead r = decode(in.data(), in.size(), image, error); !r) {
        reason = imageReason(r, error);
        return false;
    }
    s.grey = greyOf(image);
    s.twoColours = true;
    setLevelRange(s);
    return true;
}

// Another program's image fitted into a one-bit image, read into it a row at a time. A
// two-colour image has its brighter colour set, as the screen shows set pixels on black,
// unless a threshold or dithering was asked for.
OneBitImage fitted(const Source& s, const ConvertOptions& o, ImageFit fit, const OneBitReduction& reduction) {
    const bool brighterSet = s.twoColours && !o.reductionGiven && s.lowest != s.highest;
    std::vector<uint8_t> mapped;
    const PngGreyRuns take = [&](int y, int x0, int dx, const uint8_t* grey, int n) {
        if (brighterSet) {
            mapped.assign(grey, grey + n);
            for (uint8_t& v : mapped) v = v == s.highest ? 255 : 0;
            grey = mapped.data();
        }
        addGreyRun(fit, y, x0, dx, grey, n);
    };
    std::string error;
    if (s.png) {
        readPngGreyRuns(s.png->data(), s.png->size(), take, error);  // read whole once already
    } else {
        for (int y = 0; y < s.grey.height; ++y)
            take(y, 0, 1, &s.grey.grey[size_t(y) * size_t(s.grey.width)], s.grey.width);
    }
    return finishFit(fit, reduction);
}

// Another program's image at its own size, one bit a pixel.
OneBitImage foreignOneBit(const Source& s, const ConvertOptions& o) {
    return fitted(s, o, startFit(s.grey.width, s.grey.height, s.grey.width, s.grey.height), o.reduction);
}

// An image of a fixed size read pixel for pixel, or with its rows doubled.
bool takeRows(const OneBitImage& image, int width, int height, OneBitImage& rows) {
    if (image.width != width) return false;
    if (image.height == height) {
        rows = image;
        return true;
    }
    if (image.height == 2 * height) {
        rows = firstOfRowPairs(image);
        return true;
    }
    return false;
}

std::string sizeText(int w, int h) { return std::to_string(w) + " x " + std::to_string(h); }

bool toImage(const Source& s, FileFormat to, const ConvertOptions& o, std::vector<uint8_t>& out,
             std::string& reason) {
    OneBitImage image;
    bool shrunk = false;
    OneBitReduction smaller = o.reduction;
    if (!o.reductionGiven) smaller.dither = true;  // thin lines stay visible when made smaller
    if (isImage(s.format)) {
        // A thumbnail of a larger image is made as the image is read: it is never held whole.
        shrunk = o.size > 0 && (s.grey.width > o.size || s.grey.height > o.size);
        image = shrunk ? fitted(s, o, startShrink(s.grey.width, s.grey.height, o.size), smaller)
                       : foreignOneBit(s, o);
    } else {
        image = s.format == FileFormat::drawing ? s.drawing.image : s.image;
        if (image.width == 0 || image.height == 0) {
            reason = "it holds nothing to show";
            return false;
        }
    }
    // Rows doubled as the screen shows them; the PNG writer repeats them itself.
    int rowRepeat = isImage(s.format) ? 1 : o.aspect;
    if (rowRepeat == 2 && (o.size > 0 || to == FileFormat::pbm)) {
        image = doubledRows(image);
        rowRepeat = 1;
    }
    if (o.size > 0 && !shrunk) image = shrinkImage(image, o.size, smaller);
    if (to == FileFormat::pbm) {
        if (o.paper)  // the dots black: the bitmap's 1 bits
            for (uint8_t& p : image.pixels) p = !p;
        out = encodePbm(image);
        return true;
    }
    const uint32_t palette[2] = {o.paper ? 0xFFFFFFu : cgaPalette[0],
                                 o.paper ? 0x000000u : cgaPalette[o.color & 15]};
    std::string error;
    std::vector<uint8_t> packed;
    packOneBitRows(image.width, image.height, image.pixels.data(), packed);
    if (!encodePackedOneBitPng(image.width, image.height, packed.data(), rowRepeat, palette, out, error, s.note)) {
        reason = error;
        return false;
    }
    return true;
}

bool toPicture(const Source& s, FileFormat, const ConvertOptions& o, std::vector<uint8_t>& out, std::string& reason) {
    std::vector<uint8_t> display(pictureBytes, 0);
    if (s.format == FileFormat::picture) {
        display = s.display;
    } else if (s.format == FileFormat::drawing) {
        pictureFromImage(topLeftWindow(s.drawing.image), display.data());
    } else if (isImage(s.format)) {
        pictureFromImage(fitted(s, o, startFit(s.grey.width, s.grey.height, screenWidth, screenHeight), o.reduction),
                         display.data());
    } else {
        reason = std::string(formatName(s.format)) + " cannot be made into a picture (go through a PNG)";
        return false;
    }
    out = o.compressed ? encodePictureCompressed(display.data()) : encodePictureNormal(display.data());
    return true;
}

bool toDrawing(const Source& s, FileFormat, const ConvertOptions& o, std::vector<uint8_t>& out, std::string& reason) {
    DrawingPixels d;
    if (s.format == FileFormat::drawing) {
        d = s.drawing;
    } else if (s.format == FileFormat::picture) {
        d = drawingOfPicture(s.image);
    } else if (isImage(s.format)) {
        d.image = fitted(s, o, startFit(s.grey.width, s.grey.height, drawingWidth, drawingHeight), o.reduction);
        const Note note = parseNote(s.note);
        std::vector<long> tiles;
        const bool whole = s.grey.width == drawingWidth &&
                           (s.grey.height == drawingHeight || s.grey.height == 2 * drawingHeight);
        if (whole && note.count("") && note.at("") == "drawing" && noteList(note, "tiles", tiles)) {
            for (long t : tiles)
                if (t >= 1 && t <= tileCount) d.present[size_t(t)] = true;
        } else {
            for (int t = 1; t <= tileCount; ++t) {
                const auto [x0, y0] = tileOrigin(t);
                for (int y = 0; y < tileHeight && !d.present[size_t(t)]; ++y)
                    for (int x = 0; x < tileWidth; ++x)
                        if (d.image.at(x0 + x, y0 + y)) {
                            d.present[size_t(t)] = true;
                            break;
                        }
            }
        }
    } else {
        reason = std::string(formatName(s.format)) + " cannot be made into a drawing (go through a PNG)";
        return false;
    }
    out = encodeDrawingPixels(d, o.compressed);
    return true;
}

bool toObject(const Source& s, FileFormat, const ConvertOptions& o, std::vector<uint8_t>& out, std::string& reason) {
    if (s.format == FileFormat::object) {
        out = s.bytes;
        return true;
    }
    if (!isImage(s.format)) {
        reason = std::string(formatName(s.format)) + " cannot be made into an object (go through a PNG)";
        return false;
    }
    const OneBitImage image = foreignOneBit(s, o);
    const Note note = parseNote(s.note);
    ObjectHeader p;
    long left, rowA, right, rowB, size, records;
    int w = 0, h = 0;
    OneBitImage region;
    if (note.count("") && note.at("") == "object" && noteNumber(note, "left", left) &&
        noteNumber(note, "rowA", rowA) && noteNumber(note, "right", right) && noteNumber(note, "rowB", rowB) &&
        noteNumber(note, "size", size) && noteNumber(note, "records", records) && left >= 0 &&
        right >= left && right < 32768 && rowA >= 0 && rowA < 32768 && rowB >= 0 && rowB < 32768 &&
        size >= 0 && size <= objectMaxBlockBytes && records >= 1 && records <= 512) {
        p = {int(left), int(rowA), int(right), int(rowB), size, size_t(records)};
        if (objectRegion(p, w, h) && takeRows(image, w, h, region)) {
            out = objectFileOfImage(region, p);
            return true;
        }
    }
    // No placement of its own: the image at the top left of the screen, one row per row
    // or doubled rows as --aspect says.
    region = o.aspect == 2 ? firstOfRowPairs(image) : image;
    const long rowBytes = (region.width - 1) / 8 + 1;
    const long held = objectHeaderBytes + rowBytes * region.height;
    if (region.width > 32768 || region.height > 32768 || held > objectMaxBlockBytes) {
        reason = "too large for an object (" + sizeText(region.width, region.height) + " pixels)";
        return false;
    }
    p = {0, 0, region.width - 1, region.height - 1, held, 1};
    out = objectFileOfImage(region, p);
    return true;
}

bool toFont(const Source& s, FileFormat, const ConvertOptions& o, std::vector<uint8_t>& out, std::string& reason) {
    FontRecord font;
    if (s.format == FileFormat::font) {
        font = s.font;
    } else if (isImage(s.format)) {
        const Note note = parseNote(s.note);
        const bool noted = note.count("") && note.at("") == "font";
        long w = o.glyphWidth, h = o.glyphHeight, first = o.firstChar, last = o.lastChar;
        if (noted && w == 0) noteNumber(note, "width", w), noteNumber(note, "height", h);
        if (noted && first == 0) noteNumber(note, "first", first), noteNumber(note, "last", last);
        if (w == 0 || h == 0 || first == 0 || last == 0) {
            reason = "a glyph sheet needs --glyph=WxH and --range=FIRST-LAST";
            return false;
        }
        if (w < 1 || w > maxGlyphWidth || h < 1 || h > maxGlyphHeight || first < lowestFontChar ||
            last > highestFontChar || first > last) {
            reason = "the glyph size or the range is out of bounds (1.." + std::to_string(maxGlyphWidth) + " x 1.." +
                     std::to_string(maxGlyphHeight) + ", " + std::to_string(lowestFontChar) + ".." +
                     std::to_string(highestFontChar) + ")";
            return false;
        }
        std::array<uint8_t, 96> spacing = evenSpacing(uint8_t(w));
        std::vector<long> noted96;
        if (noted && noteList(note, "spacing", noted96) && noted96.size() == spacing.size())
            for (size_t i = 0; i < spacing.size(); ++i) spacing[i] = uint8_t(noted96[i]);
        const SheetSize size = glyphSheetSize(int(w), int(h), int(last - first + 1));
        OneBitImage sheet;
        if (!takeRows(foreignOneBit(s, o), size.width, size.height, sheet)) {
            reason = "the image is " + sizeText(s.grey.width, s.grey.height) + "; a sheet of " +
                     std::to_string(last - first + 1) + " glyphs of " + sizeText(int(w), int(h)) + " is " +
                     sizeText(size.width, size.height) + " (or " + sizeText(size.width, 2 * size.height) +
                     " with doubled rows)";
            return false;
        }
        font = fontOfSheet(sheet, int(w), int(h), int(first), int(last), spacing);
    } else {
        reason = std::string(formatName(s.format)) + " cannot be made into a font";
        return false;
    }
    FontImage image = encodeFontRecord(font);
    out.assign(image.begin(), image.begin() + ptrdiff_t(fontFileRecords(font) * fontFileRecordBytes));
    return true;
}

bool toPatterns(const Source& s, FileFormat, const ConvertOptions& o, std::vector<uint8_t>& out, std::string& reason) {
    if (s.format == FileFormat::patterns) {
        out = s.bytes;
        return true;
    }
    if (!isImage(s.format)) {
        reason = std::string(formatName(s.format)) + " cannot be made into a pattern file";
        return false;
    }
    OneBitImage sheet;
    if (!takeRows(foreignOneBit(s, o), patternCount * swatchSide, swatchSide, sheet)) {
        reason = "the image is " + sizeText(s.grey.width, s.grey.height) + "; ten swatches are " +
                 sizeText(patternCount * swatchSide, swatchSide) + " (or " +
                 sizeText(patternCount * swatchSide, 2 * swatchSide) + " with doubled rows)";
        return false;
    }
    uint8_t table[patternCount][8];
    patternsOfSheet(sheet, table);
    auto bytes = encodePatterns(table);
    out.assign(bytes.begin(), bytes.end());
    return true;
}

// A GEM image holds one row per pixel row, as the GEM print of the screen writes it.
bool toGemImage(const Source& s, FileFormat, const ConvertOptions& o, std::vector<uint8_t>& out, std::string& reason) {
    OneBitImage image = isImage(s.format) ? foreignOneBit(s, o)
                        : s.format == FileFormat::drawing ? s.drawing.image
                                                          : s.image;
    if (image.width == 0 || image.height == 0) {
        reason = "it holds nothing to show";
        return false;
    }
    out = encodeGemImage(image);
    return true;
}


// Each format: its extension, its name in messages, how much of a file is read (and
// whether a longer one is refused rather than cut), how it is read into a Source and how
// a Source is written in it. In the order of FileFormat.
struct FileCodec {
    FileFormat format;
    const char* extension;
    const char* name;
    size_t inputLimit;
    bool longerIsTooLarge;
    bool foreignImage;     // another program's image, fitted into what it becomes
    bool takesPreview;     // a print preview can be written in it
    bool (*read)(const std::vector<uint8_t>& in, Source& s, std::string& reason);
    bool (*write)(const Source& s, FileFormat to, const ConvertOptions& o, std::vector<uint8_t>& out,
                  std::string& reason);
};

const FileCodec codecs[] = {
    {FileFormat::picture, "PIC", "a picture", pictureFileLimit, false, false, true, sourceOfPicture, toPicture},
    {FileFormat::drawing, "DWG", "a drawing", drawingHeaderBytes + tileCount * 2 * tileDataBytes, false, false,
     true, sourceOfDrawing, toDrawing},
    {FileFormat::object, "OBJ", "an object", size_t(objectMaxBlockBytes) + 1, true, false, false, sourceOfObject,
     toObject},
    {FileFormat::font, "FON", "a font", maxFontFileBytes, true, false, false, sourceOfFont, toFont},
    {FileFormat::patterns, "PAT", "a pattern file", patternFileBytes, false, false, false, sourceOfPatterns,
     toPatterns},
    {FileFormat::png, "PNG", "a PNG image", maxImageFileBytes, true, true, true, sourceOfPng, toImage},
    {FileFormat::pbm, "PBM", "a PBM bitmap", maxImageFileBytes, true, true, true, sourceOfOneBit<decodePbm>, toImage},
    {FileFormat::gemImage, "IMG", "a GEM image", maxImageFileBytes, true, true, true, sourceOfOneBit<decodeGemImage>,
     toGemImage},
};

const FileCodec* codecOf(FileFormat f) {
    for (const FileCodec& c : codecs)
        if (c.format == f) return &c;
    return nullptr;
}

const char* formatName(FileFormat f) {
    const FileCodec* c = codecOf(f);
    return c ? c->name : "a file of unknown kind";
}

// Other programs' images: a GEM image is one too, its dots the set pixels.
bool isImage(FileFormat f) {
    const FileCodec* c = codecOf(f);
    return c && c->foreignImage;
}
}  // namespace

bool convertBytes(FileFormat from, const std::vector<uint8_t>& in, FileFormat to,
                  const ConvertOptions& options, std::vector<uint8_t>& out, std::string& reason) {
    const FileCodec* reader = codecOf(from);
    const FileCodec* writer = codecOf(to);
    if (!reader || !writer) {
        reason = "unknown extension";
        return false;
    }
    Source s;
    s.format = from;
    return reader->read(in, s, reason) && writer->write(s, to, options, out, reason);
}

FileFormat formatOfName(const std::string& name) {
    const std::string ext = upperExtension(name);
    for (const FileCodec& c : codecs)
        if (ext == c.extension) return c.format;
    return FileFormat::unknown;
}

const char* formatExtension(FileFormat format) {
    const FileCodec* c = codecOf(format);
    return c ? c->extension : nullptr;
}

size_t inputLimit(FileFormat format) {
    const FileCodec* c = codecOf(format);
    return c ? c->inputLimit : maxImageFileBytes;
}

namespace {

// "use .PIC, .DWG, ... or .IMG"
std::string knownExtensions() {
    std::string text = "use";
    const size_t n = std::size(codecs);
    for (size_t i = 0; i < n; ++i)
        text += std::string(i == 0 ? " ." : i + 1 < n ? ", ." : " or .") + codecs[i].extension;
    return text;
}

bool readInput(const std::string& name, FileFormat format, std::vector<uint8_t>& bytes, std::string& reason) {
    DosFile file;
    int code = dosOpenRead(file, name);
    if (code != dosOk) {
        reason = dosCodeReason(code, hostPath(name));
        return false;
    }
    // Read in pieces up to one byte past the limit: a small file costs only its size.
    const size_t limit = inputLimit(format);
    constexpr size_t piece = size_t(1) << 16;
    size_t have = 0;
    bytes.clear();
    while (have <= limit) {
        bytes.resize(std::min(have + piece, limit + 1));
        size_t got = 0;
        code = dosRead(file, bytes.data() + have, bytes.size() - have, got);
        if (code != dosOk) {
            dosClose(file);
            reason = dosCodeReason(code);
            return false;
        }
        have += got;
        if (got == 0 || have < bytes.size()) break;
    }
    dosClose(file);
    bytes.resize(have);
    if (have > limit) {
        // A printer stream (no format of ours) is refused as images are: cut, it would
        // print a page that is not the stream's.
        const FileCodec* codec = codecOf(format);
        if (!codec || codec->longerIsTooLarge) {
            reason = "too large";
            return false;
        }
        bytes.resize(limit);  // what the layout cannot use is not read
    }
    return true;
}

}  // namespace

bool pictureOfPng(const std::vector<uint8_t>& png, std::vector<uint8_t>& display) {
    std::string reason;
    return convertBytes(FileFormat::png, png, FileFormat::picture, ConvertOptions{}, display, reason) &&
           display.size() == pictureBytes;
}

bool pngOfPicture(const uint8_t* display, std::vector<uint8_t>& png) {
    std::string reason;
    return convertBytes(FileFormat::picture, std::vector<uint8_t>(display, display + pictureBytes),
                        FileFormat::png, ConvertOptions{}, png, reason);
}

static bool previewPage(const OneBitImage& page, FileFormat to, const ConvertOptions& options,
                 std::vector<uint8_t>& out, std::string& reason) {
    // The dots as another program's image; on paper they are black on white.
    Source s;
    s.format = FileFormat::pbm;
    s.grey = greyOf(page);
    s.twoColours = true;
    setLevelRange(s);
    ConvertOptions o = options;
    o.paper = (to == FileFormat::png && !options.colorGiven) || to == FileFormat::pbm;
    const FileCodec* codec = codecOf(to);
    if (!codec || !codec->takesPreview) {
        reason = "a print preview becomes an image, a picture or a drawing";
        return false;
    }
    return codec->write(s, to, o, out, reason);
}

bool previewBytes(const std::vector<uint8_t>& stream, FileFormat to, const ConvertOptions& options,
                  std::vector<uint8_t>& out, std::string& reason) {
    PreviewOutput preview;
    if (!previewPages(stream, to, options, preview, reason)) return false;
    out = std::move(preview.pages.front());
    return true;
}

bool previewPages(const std::vector<uint8_t>& stream, FileFormat to, const ConvertOptions& options,
                  PreviewOutput& out, std::string& reason) {
    out = PreviewOutput{};
    PrintPreview preview;
    if (!previewPrinterPages(options.printerType, options.printerResolution, stream.data(),
                             stream.size(), preview, reason))
        return false;
    for (OneBitImage& page : preview.pages) {
        if (options.squarePixels) page = withSquarePixels(page, preview.dotsPerInchX, preview.dotsPerInchY);
        std::vector<uint8_t> bytes;
        if (!previewPage(page, to, options, bytes, reason)) return false;
        out.pages.push_back(std::move(bytes));
    }
    if (preview.undrawn > 0)
        out.partial = "the preview is partial: " + std::to_string(preview.undrawn) +
                      (preview.undrawn == 1 ? " command" : " commands") + " not drawn, the first " +
                      preview.firstUndrawn;
    return true;
}

std::string pageFileName(const std::string& name, int page) {
    if (page <= 1) return name;
    const size_t slash = name.find_last_of('/');
    const size_t dot = name.find_last_of('.');
    const size_t at = dot != std::string::npos && (slash == std::string::npos || dot > slash) ? dot : name.size();
    return name.substr(0, at) + "-" + std::to_string(page) + name.substr(at);
}

bool convertFile(const ConvertOptions& o, std::string& message, std::string* partial) {
    // The host's names as they are: a conversion keeps no name, so one that the code page
    // cannot spell (\u56FE.PIC) is as good as any.
    const std::string in = hostNameAsIs(o.input), out = hostNameAsIs(o.output);
    const FileFormat from = formatOfName(o.input);
    FileFormat to = formatOfName(o.output);
    // A thumbnail is an image whatever name it is given.
    if (o.size > 0 && to != FileFormat::pbm) to = FileFormat::png;
    // A printer stream has whatever name its program gave it.
    const bool preview = o.printerType != 0;
    for (auto [name, format] : {std::pair{o.input, from}, std::pair{o.output, to}}) {
        if (format == FileFormat::unknown && !(preview && name == o.input)) {
            message = name + ": unknown extension (" + knownExtensions() + ")";
            return false;
        }
    }
    std::vector<uint8_t> bytes;
    PreviewOutput made;  // the conversion's output: one file, or a preview's pages
    std::string reason;
    if (!readInput(in, preview ? FileFormat::unknown : from, bytes, reason)) {
        message = o.input + ": " + reason;
        return false;
    }
    // A drawing's tiles are read into heap blocks: a fresh heap for each drawing.
    if (from == FileFormat::drawing || to == FileFormat::drawing) heapInit(defaultHeapKB * 1024);
    made.pages.resize(1);
    const bool converted = preview ? previewPages(bytes, to, o, made, reason)
                                   : convertBytes(from, bytes, to, o, made.pages[0], reason);
    if (!converted) {
        message = o.input + ": " + reason;
        return false;
    }
    // A preview of several pages: OUT, then OUT-2, OUT-3 ... before the extension.
    for (size_t p = 0; p < made.pages.size(); ++p) {
        const std::vector<uint8_t>& result = made.pages[p];
        DosFile file;
        int code = dosCreate(file, pageFileName(out, int(p + 1)));
        file.durable = false;  // made again from its input at will: no waiting for the disk
        if (code == dosOk) code = dosWrite(file, result.data(), result.size());
        if (code == dosOk) {
            code = dosClose(file);
        } else {
            dosDiscard(file);
        }
        if (code != dosOk) {
            message = pageFileName(o.output, int(p + 1)) + ": cannot be written (" +
                      dosCodeReason(code, hostPath(pageFileName(out, int(p + 1)))) + ")";
            return false;
        }
    }
    if (partial && !made.partial.empty()) *partial = o.input + ": " + made.partial;
    return true;
}

}  // namespace kesto

// The IBM graphics printer, Epson and Okidata languages: ESC bit-image commands of one
// byte a column (top pin in bit 7), of two bytes (nine pins) and of three or six bytes
// (the 24-pin printers), the newer Epsons' raster rows (ESC .), the line spacing and
// vertical moves, text in the 8 x 8 font at the pitch the stream selects, and the line
// and page ends.
#include "platform/font8x8.h"
#include "print/preview_languages.h"
#include "print/printer_codes.h"

namespace kesto {

namespace {

// One pass of the head over n columns; pin p of column k prints when isSet(k, p). Column
// k starts at head.x + k * stepNum / stepDen.
template <class Pin>
bool pass(PreviewPage& page, PrintHead& head, size_t n, int pins, int64_t pinPitch, int64_t stepNum,
          int64_t stepDen, bool image, Pin isSet) {
    if (n == 0) return true;  // no pass of the head
    const int64_t x0 = head.x;
    auto start = [&](size_t k) { return x0 + int64_t(k) * stepNum / stepDen; };
    head.x = start(n);
    PreviewGrid& g = page.grid;
    if (g.measuring) {
        g.notePass(head.y, pinPitch, std::max<int64_t>(1, stepNum / stepDen), image);
        return true;
    }
    const int64_t rp = g.rowPitch, cp = g.columnPitch;
    int lowest = -1;
    for (size_t k = 0; k < n; ++k)
        for (int p = pins - 1; p > lowest; --p)
            if (isSet(k, p)) lowest = p;
    const int64_t row = head.y / rp;
    const int64_t pinRows = std::max<int64_t>(1, int64_t(pins) * pinPitch / rp);
    const int64_t lineRows = std::clamp<int64_t>(head.lineSpacing / rp, 1, pinRows);
    const int64_t lowestRows = lowest < 0 ? 0 : (head.y + lowest * pinPitch) / rp - row + 1;
    auto firstColumn = [&](size_t k) { return start(k) / cp; };
    auto endColumn = [&](size_t k) { return std::max(firstColumn(k) + 1, start(k + 1) / cp); };
    if (!page.cover(row, std::max(lineRows, lowestRows), endColumn(n - 1))) return false;
    for (size_t k = 0; k < n; ++k)
        for (int p = 0; p <= lowest; ++p) {
            if (!isSet(k, p)) continue;
            const int64_t r = (head.y + p * pinPitch) / rp;
            for (int64_t c = firstColumn(k); c < endColumn(k); ++c) page.dot(r, c);
        }
    return true;
}

}  // namespace

bool printColumns(PreviewPage& page, PrintHead& head, const uint8_t* columns, size_t n, int pins,
                  bool topPinHigh, int64_t pinPitch, int64_t columnStep) {
    return pass(page, head, n, pins, pinPitch, columnStep, 1, true, [&](size_t k, int p) {
        return (columns[k] & (topPinHigh ? 0x80 >> p : 1 << p)) != 0;
    });
}

bool printWideColumns(PreviewPage& page, PrintHead& head, const uint8_t* columns, size_t n,
                      int bytesPerColumn, int64_t pinPitch, int64_t columnStep) {
    if (bytesPerColumn > 2) page.grid.wideColumns = true;
    return pass(page, head, n, 8 * bytesPerColumn, pinPitch, columnStep, 1, true, [&](size_t k, int p) {
        return (columns[k * size_t(bytesPerColumn) + size_t(p / 8)] & (0x80 >> (p % 8))) != 0;
    });
}

bool printCharacter(PreviewPage& page, PrintHead& head, uint8_t c, int64_t cellWidth) {
    const uint8_t* glyph = font8x8[c];
    return pass(page, head, 8, 8, PrintHead::dotRow, cellWidth, 8, false,
                [&](size_t k, int p) { return (glyph[p] & (0x80 >> k)) != 0; });
}

namespace {

// Bytes to skip after ESC and a command letter, for the commands that carry no bit image
// and change nothing the preview shows; -1 for those whose data ends with a NUL, -2 for
// the ones the preview does not know.
int plainArguments(int c) {
    switch (c) {
        case '-': case 'N': case 'Q': case 'R': case 'S': case 'U':
        case 'a': case 'k': case 'l': case 'p': case 'q': case 'r': case 's':
        case 't': case 'x': case 'I': case 'i': case 'm': case '/': case 'w':
        case 0x19: case 'h': case 'u': case '_': case ' ': case 'c': case 'n':
            return 1;
        case 'e': case 'f': case '?':
            return 2;
        case ':': case 'X': return 3;
        case 'D': case 'B': case 'b': return -1;
        case '4': case '5': case '6': case '7': case '8': case '9': case '<': case '=': case '>':
        case 'E': case 'F': case 'G': case 'H': case 'O': case 'T': case 0x0F: case 0x0E:
            return 0;
        default: return -2;
    }
}

// The dots an inch of the ESC * modes, 0 for a mode the preview does not know.
int starModeDensity(int mode) {
    switch (mode) {
        case 0: case 32: case 64: return 60;
        case 1: case 2: case 33: case 65: return 120;
        case 3: case 35: return 240;
        case 4: return 80;
        case 5: return 72;
        case 6: case 38: case 70: return 90;
        case 7: return 144;
        case 39: case 71: return 180;
        case 40: case 72: case 73: return 360;
        default: return 0;
    }
}

std::string escName(int c) {
    if (c >= 0x21 && c < 0x7F) return std::string("ESC ") + char(c);
    static const char* hex = "0123456789ABCDEF";
    return std::string("ESC ") + hex[(c >> 4) & 15] + hex[c & 15] + "h";
}

}  // namespace

void previewEpsonFamily(int printerType, int resolution, StreamReader& in, PreviewPage& page) {
    const bool ibm = printerType == ibmGraphic;
    // The 24-pin printers measure ESC 3 and ESC J in 1/180 inch, ESC A in 1/60; the
    // nine-pin ones in 1/216 and 1/72. A stream with 24-pin images is for a 24-pin one.
    const bool lq = page.grid.wideColumns;
    const int64_t fine = PrintHead::inch / (lq ? 180 : 216);
    const int64_t lineUnit = PrintHead::inch / (lq ? 60 : 72);
    PrintHead head;
    // A resolution chosen as the Print menu does stands for the set-up it sends.
    if (resolution >= 1 && resolution <= 4) head.lineSpacing = (resolution == 4 ? 4 : 8) * PrintHead::dotRow;
    // The IBM printer keeps ESC A's spacing until ESC 2 takes it into use.
    int64_t ibmStoredSpacing = resolution ? head.lineSpacing : 12 * PrintHead::dotRow;
    // The text pitch: 10, 12 or 15 characters an inch, condensed, double width.
    int cpi = 10;
    bool condensed = false, doubleWide = false, lineDoubleWide = false;
    auto cellWidth = [&] {
        int64_t w = PrintHead::xInch / cpi;
        if (condensed) w = cpi == 10 ? 42 : cpi == 12 ? 36 : w;
        return doubleWide || lineDoubleWide ? 2 * w : w;
    };
    auto bitImage = [&](size_t count, int bytesPerColumn, int density) {
        const size_t present = std::min(count * size_t(bytesPerColumn), in.left()) / size_t(bytesPerColumn);
        const uint8_t* columns = in.data + in.at;
        in.at += std::min(count * size_t(bytesPerColumn), in.left());
        const int64_t step = PrintHead::xInch / density;
        if (bytesPerColumn == 1) return printColumns(page, head, columns, present, 8, true, PrintHead::dotRow, step);
        if (bytesPerColumn == 2) {  // nine pins: the second byte holds only the ninth
            std::vector<uint8_t> nine(columns, columns + 2 * present);
            for (size_t k = 1; k < nine.size(); k += 2) nine[k] &= 0x80;
            return printWideColumns(page, head, nine.data(), present, 2, PrintHead::dotRow, step);
        }
        return printWideColumns(page, head, columns, present, bytesPerColumn,
                                PrintHead::inch / (bytesPerColumn == 3 ? 180 : 360), step);
    };
    auto count16 = [&] { return size_t(in.next()) | size_t(in.next()) << 8; };
    int64_t unit = PrintHead::inch / 360;  // of the vertical moves by ESC ( v and ESC ( V
    int64_t pageTop = 0;                   // where the page began
    while (in.more() && !page.failed()) {
        const int b = in.next();
        switch (b) {
            case '\r': head.x = 0; continue;
            case '\n': case 0x0B:
                lineDoubleWide = false;
                head.lineFeed();
                continue;
            case '\f':
                lineDoubleWide = false;
                head.formFeed(page);
                pageTop = head.y;
                continue;
            case 0x08: head.x = std::max<int64_t>(0, head.x - cellWidth()); continue;
            case 0x09: {  // to the next stop, every eight characters
                const int64_t stop = 8 * cellWidth();
                head.x = (head.x / stop + 1) * stop;
                continue;
            }
            case 0x0E: lineDoubleWide = true; continue;
            case 0x0F: condensed = true; continue;
            case 0x12: condensed = false; continue;
            case 0x14: lineDoubleWide = false; continue;
            case 0x1B: break;
            default:
                // Text in the 8 x 8 font; the IBM printer prints its whole chart, the Epson
                // takes the upper controls as controls.
                if (b >= 0x20 && b != 0x7F && (ibm || b < 0x80 || b >= 0xA0)) {
                    // Text past the right margin (eight inches) goes on at the next line.
                    if (head.x + cellWidth() > 8 * PrintHead::xInch) head.lineFeed();
                    if (!printCharacter(page, head, uint8_t(b), cellWidth())) return;
                } else if (b != 0 && b != 0x7F && b != 0x11 && b != 0x13 && b != 0x18 && b != 0x07) {
                    page.notDrawn(escName(b).substr(4));
                }
                continue;
        }
        const int c = in.next();
        if (c < 0) break;
        switch (c) {
            case 'K': case 'L': case 'Y': case 'Z': {
                if (in.left() < 2) return;
                const size_t n = count16();
                if (!bitImage(n, 1, c == 'K' ? 60 : c == 'Z' ? 240 : 120)) return;
                break;
            }
            case '*': {
                if (in.left() < 3) return;
                const int mode = in.next();
                const size_t n = count16();
                const int bytesPerColumn = mode < 32 ? 1 : mode < 64 ? 3 : 6;
                int density = starModeDensity(mode);
                if (!density) {
                    page.notDrawn("ESC * " + std::to_string(mode));
                    density = 60;
                }
                if (!bitImage(n, bytesPerColumn, density)) return;
                break;
            }
            case '^': {
                if (ibm) {
                    in.next();
                    break;
                }
                if (in.left() < 3) return;
                const int mode = in.next();
                const size_t n = count16();
                if (!bitImage(n, 2, mode == 1 ? 120 : 60)) return;
                break;
            }
            case 'A': {
                const int n = in.next();
                if (n < 0) return;
                if (ibm) ibmStoredSpacing = n * lineUnit;
                else head.lineSpacing = n * lineUnit;
                break;
            }
            case '2': head.lineSpacing = ibm ? ibmStoredSpacing : PrintHead::inch / 6; break;
            case '0': head.lineSpacing = PrintHead::inch / 8; break;
            case '1': head.lineSpacing = 7 * PrintHead::dotRow; break;
            case '3': {
                const int n = in.next();
                if (n < 0) return;
                head.lineSpacing = n * fine;
                break;
            }
            case '+': {  // n/360 inch (24-pin)
                const int n = in.next();
                if (n < 0) return;
                head.lineSpacing = n * (PrintHead::inch / 360);
                break;
            }
            case 'J': case 'j': {
                const int n = in.next();
                if (n < 0) return;
                head.feed(c == 'J' ? n * fine : -n * fine);
                break;
            }
            case 'C': {
                const int n = in.next();
                if (n < 0) return;
                if (n == 0) {
                    const int inches = in.next();
                    if (inches < 0) return;
                    if (inches > 0) head.pageLength = inches * PrintHead::inch;
                } else {
                    head.pageLength = n * head.lineSpacing;
                }
                break;
            }
            case '@':
                head.lineSpacing = PrintHead::inch / 6;
                head.pageLength = 11 * PrintHead::inch;
                cpi = 10;
                condensed = doubleWide = lineDoubleWide = false;
                break;
            case 'P': cpi = 10; break;
            case 'M': cpi = 12; break;
            case 'g': cpi = 15; break;
            case 'W': {
                const int n = in.next();
                if (n < 0) return;
                doubleWide = n == 1 || n == '1';
                break;
            }
            case '!': {  // master select: elite, condensed, double width
                const int n = in.next();
                if (n < 0) return;
                cpi = n & 1 ? 12 : 10;
                condensed = (n & 4) != 0;
                doubleWide = (n & 0x20) != 0;
                break;
            }
            case '$': {  // to an absolute position in 1/60 inch
                if (in.left() < 2) return;
                head.x = int64_t(count16()) * (PrintHead::xInch / 60);
                break;
            }
            case '\\': {
                if (in.left() < 2) return;
                if (ibm) {  // characters from the whole chart: count-low count-high bytes
                    const size_t n = count16();
                    for (size_t i = 0; i < n && in.more(); ++i)
                        if (!printCharacter(page, head, uint8_t(in.next()), cellWidth())) return;
                } else {  // a move in 1/120 inch (1/180 on the 24-pin printers)
                    const int16_t n = int16_t(count16());
                    head.x = std::max<int64_t>(0, head.x + n * (PrintHead::xInch / (lq ? 180 : 120)));
                }
                break;
            }
            case '#':
                if (printerType == okidata) in.next();  // the Okidata's ESC # A
                break;
            case '%':
                if (printerType == okidata) {
                    // ESC % 8 n: a line spacing of n/288 inch.
                    const int kind = in.next();
                    const int n = in.next();
                    if (n < 0) return;
                    if (kind == '8') head.lineSpacing = n * (PrintHead::inch / 288);
                } else {
                    in.next();
                }
                break;
            case '(': {  // ESC ( c count-low count-high data
                if (in.left() < 3) return;
                const int kind = in.next();
                const size_t n = count16();
                const uint8_t* data = in.data + in.at;
                const size_t present = std::min(n, in.left());
                in.at += present;
                // The unit of the moves below, and moves down the page in it.
                if (kind == 'U' && present >= 1 && data[0]) {
                    unit = data[0] * PrintHead::inch / 3600;
                } else if ((kind == 'v' || kind == 'V') && present >= 2) {
                    const int64_t m = present >= 4 ? int64_t(int32_t(uint32_t(data[0]) | uint32_t(data[1]) << 8 |
                                                                     uint32_t(data[2]) << 16 | uint32_t(data[3]) << 24))
                                                   : int64_t(int16_t(uint16_t(data[0] | data[1] << 8)));
                    if (kind == 'v') head.feed(m * unit);
                    else head.y = std::max<int64_t>(0, pageTop + m * unit);
                } else if (kind == '^') {
                    page.notDrawn("ESC ( ^");
                }
                break;
            }
            case '.': {  // raster graphics of the newer printers: dot rows of bits
                if (in.left() < 6) return;
                page.grid.wideColumns = true;  // a printer of the 24-pin measures
                const int compression = in.next();
                const int v = in.next(), h = in.next(), dotRows = in.next();
                const size_t width = count16();
                const size_t rowBytes = (width + 7) / 8;
                const size_t bytes = size_t(dotRows) * rowBytes;
                std::vector<uint8_t> raster;
                raster.reserve(bytes);
                if (compression == 0) {
                    const size_t n = std::min(bytes, in.left());
                    raster.assign(in.data + in.at, in.data + in.at + n);
                    in.at += n;
                } else if (compression == 1) {  // run lengths: a literal count, or a repeat
                    while (raster.size() < bytes && in.more()) {
                        const int counter = in.next();
                        if (counter < 128) {
                            const size_t n = std::min(size_t(counter) + 1, in.left());
                            raster.insert(raster.end(), in.data + in.at, in.data + in.at + n);
                            in.at += n;
                        } else if (in.more()) {
                            raster.insert(raster.end(), size_t(257 - counter), uint8_t(in.next()));
                        }
                    }
                } else {
                    page.notDrawn("ESC . " + std::to_string(compression));
                    return;  // no way to find where the data ends
                }
                raster.resize(bytes, 0);
                if (dotRows == 0) break;
                // Rows v/3600 inch apart, columns h/3600 inch wide.
                const int64_t pinPitch = std::max<int64_t>(1, (v ? v : 10) * PrintHead::inch / 3600);
                const int64_t step = std::max<int64_t>(1, (h ? h : 10) * PrintHead::xInch / 3600);
                if (!pass(page, head, width, dotRows, pinPitch, step, 1, true, [&](size_t k, int p) {
                        return (raster[size_t(p) * rowBytes + k / 8] & (0x80 >> (k % 8))) != 0;
                    }))
                    return;
                break;
            }
            case '&': {  // user characters: ESC & 0 first last, then 12 bytes a character
                if (in.left() < 3) return;
                in.next();
                const int first = in.next(), last = in.next();
                const size_t n = last >= first ? size_t(last - first + 1) * 12 : 0;
                in.at += std::min(n, in.left());
                break;
            }
            default: {
                const int skip = plainArguments(c);
                if (skip == -1) {
                    while (in.more() && in.next() != 0) {}
                } else if (skip == -2) {
                    page.notDrawn(escName(c));
                } else {
                    in.at += std::min<size_t>(size_t(skip), in.left());
                }
            }
        }
    }
}

}  // namespace kesto

// The IBM graphics printer, Epson and Okidata languages: ESC bit-image commands of one
// byte a column (top pin in bit 7), the line spacing commands and the line ends.
#include "print/preview_languages.h"
#include "print/printer_codes.h"

namespace kesto {

bool printColumns(PreviewPage& page, PrintHead& head, const uint8_t* columns, size_t n, int pins,
                  bool topPinHigh) {
    if (n == 0) return true;  // no pass of the head
    uint8_t all = 0;
    for (size_t k = 0; k < n; ++k) all |= columns[k];
    auto bit = [&](int p) { return uint8_t(topPinHigh ? 0x80 >> p : 1 << p); };
    int lowest = -1;
    for (int p = 0; p < pins; ++p)
        if (all & bit(p)) lowest = p;
    const int64_t lineRows = std::clamp<int64_t>(head.lineSpacing / PrintHead::unitsPerRow, 1, pins);
    const int64_t row = head.row();
    if (!page.cover(row, std::max<int64_t>(lineRows, lowest + 1), head.x + int64_t(n))) return false;
    for (size_t k = 0; k < n; ++k) {
        const uint8_t c = columns[k];
        if (!c) continue;
        for (int p = 0; p < pins; ++p)
            if (c & bit(p)) page.dot(row + p, head.x + int64_t(k));
    }
    head.x += int64_t(n);
    return true;
}

namespace {

// Bytes to skip after ESC and a command letter, for the commands that carry no bit image
// and change nothing the preview shows; -1 for those whose data ends with a NUL.
int plainArguments(int c) {
    switch (c) {
        case '!': case '-': case 'N': case 'Q': case 'R': case 'S': case 'U':
        case 'W': case 'a': case 'k': case 'l': case 'p': case 'q': case 'r': case 's':
        case 't': case 'w': case 'x': case 'I': case 'i': case 'm': case '+': case '/':
        case 0x19: case 'h': case 'u': case '_':
            return 1;
        case '$': case 'e': case 'f': case '?': case 'X':
            return 2;
        case ':': return 3;
        case 'D': case 'B': case 'b': return -1;
        default: return 0;
    }
}

}  // namespace

void previewEpsonFamily(int printerType, int resolution, StreamReader& in, PreviewPage& page) {
    const bool ibm = printerType == ibmGraphic;
    PrintHead head;
    // A resolution chosen as the Print menu does stands for the set-up it sends.
    if (resolution >= 1 && resolution <= 4)
        head.lineSpacing = resolution == 4 ? 4 * PrintHead::unitsPerRow : 8 * PrintHead::unitsPerRow;
    // The IBM printer keeps ESC A's spacing until ESC 2 takes it into use.
    int64_t ibmStoredSpacing = resolution ? head.lineSpacing : 12 * PrintHead::unitsPerRow;
    auto bitImage = [&](size_t count, size_t bytesPerColumn) {
        const size_t present = std::min(count * bytesPerColumn, in.left());
        const uint8_t* columns = in.data + in.at;
        in.at += present;
        if (bytesPerColumn == 1) return printColumns(page, head, columns, present, 8, true);
        return true;  // nine- and 24-pin images are passed over
    };
    while (in.more() && !page.failed()) {
        const int b = in.next();
        switch (b) {
            case '\r': head.x = 0; continue;
            case '\n': case 0x0B: head.lineFeed(); continue;
            case '\f': head.formFeed(); continue;
            case 0x1B: break;
            default: continue;  // text and other controls print no dots here
        }
        const int c = in.next();
        if (c < 0) break;
        switch (c) {
            case 'K': case 'L': case 'Y': case 'Z': {
                if (in.left() < 2) return;
                const size_t n = size_t(in.next()) | size_t(in.next()) << 8;
                if (!bitImage(n, 1)) return;
                break;
            }
            case '*': {
                if (in.left() < 3) return;
                const int mode = in.next();
                const size_t n = size_t(in.next()) | size_t(in.next()) << 8;
                if (!bitImage(n, mode < 32 ? 1 : mode < 64 ? 3 : 6)) return;
                break;
            }
            case '^': {
                if (ibm) {
                    in.next();
                    break;
                }
                if (in.left() < 3) return;
                in.next();
                const size_t n = size_t(in.next()) | size_t(in.next()) << 8;
                bitImage(n, 2);
                break;
            }
            case 'A': {
                const int n = in.next();
                if (n < 0) return;
                if (ibm) ibmStoredSpacing = n * PrintHead::unitsPerRow;
                else head.lineSpacing = n * PrintHead::unitsPerRow;
                break;
            }
            case '2': head.lineSpacing = ibm ? ibmStoredSpacing : 12 * PrintHead::unitsPerRow; break;
            case '0': head.lineSpacing = 108; break;  // 1/8 inch
            case '1': head.lineSpacing = 84; break;   // 7/72 inch
            case '3': {
                const int n = in.next();
                if (n < 0) return;
                head.lineSpacing = n * 4;  // n/216 inch
                break;
            }
            case 'J': case 'j': {
                const int n = in.next();
                if (n < 0) return;
                head.feed(c == 'J' ? n * 4 : -n * 4);
                break;
            }
            case 'C': {
                const int n = in.next();
                if (n < 0) return;
                if (n == 0) {
                    const int inches = in.next();
                    if (inches < 0) return;
                    if (inches > 0) head.pageLength = inches * 864;
                } else {
                    head.pageLength = n * head.lineSpacing;
                }
                break;
            }
            case '@':
                head.lineSpacing = 12 * PrintHead::unitsPerRow;
                head.pageLength = 9504;
                break;
            case '#':
                if (printerType == okidata) in.next();  // the Okidata's ESC # A
                break;
            case '%':
                if (printerType == okidata) {
                    // ESC % 8 n: a line spacing of n/288 inch.
                    const int kind = in.next();
                    const int n = in.next();
                    if (n < 0) return;
                    if (kind == '8') head.lineSpacing = n * 3;
                } else {
                    in.next();
                }
                break;
            case '(': {  // ESC ( c count-low count-high data
                if (in.left() < 3) return;
                in.next();
                const size_t n = size_t(in.next()) | size_t(in.next()) << 8;
                in.at += std::min(n, in.left());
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
            case '\\':
                if (ibm) {  // characters from the whole chart: count-low count-high bytes
                    if (in.left() < 2) return;
                    const size_t n = size_t(in.next()) | size_t(in.next()) << 8;
                    in.at += std::min(n, in.left());
                } else {
                    in.at += std::min<size_t>(2, in.left());
                }
                break;
            default: {
                const int skip = plainArguments(c);
                if (skip < 0) {
                    while (in.more() && in.next() != 0) {}
                } else {
                    in.at += std::min<size_t>(size_t(skip), in.left());
                }
            }
        }
    }
}

}  // namespace kesto

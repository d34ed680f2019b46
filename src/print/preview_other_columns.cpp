// The C.Itoh, MicroPrism and DMP-400 languages: column bytes with the top pin in bit 0.
#include "print/preview_languages.h"

namespace kesto {

// C.Itoh: ESC S and four digits, then the columns; ESC T and two digits set the line
// spacing in 1/144 inch. A CR that no LF follows feeds a line too (the printer's
// automatic line feed, which its screen prints rely on).
void previewCItoh(int resolution, StreamReader& in, PreviewPage& page) {
    PrintHead head;
    constexpr int64_t unit = PrintHead::inch / 144;
    head.lineSpacing = 24 * unit;
    if (resolution >= 1 && resolution <= 4) head.lineSpacing = 16 * unit;  // ESC T16
    while (in.more() && !page.failed()) {
        const int b = in.next();
        if (b == '\r') {
            if (in.peek() == '\n') ++in.at;
            head.lineFeed();
            continue;
        }
        if (b == '\n') {
            head.lineFeed();
            continue;
        }
        if (b == '\f') {
            head.formFeed(page);
            continue;
        }
        if (b != 0x1B) continue;
        const int c = in.next();
        int n = 0;
        switch (c) {
            case 'S':
                if (!in.digits(4, n)) break;
                {
                    const size_t present = std::min(size_t(n), in.left());
                    if (!printColumns(page, head, in.data + in.at, present, 8, false)) return;
                    in.at += present;
                }
                break;
            case 'V': {  // ESC V, four digits and a column byte: the column that many times
                if (!in.digits(4, n)) break;
                const int column = in.next();
                if (column < 0) return;
                const std::vector<uint8_t> columns(static_cast<size_t>(n), uint8_t(column));
                if (!printColumns(page, head, columns.data(), columns.size(), 8, false)) return;
                break;
            }
            case 'T':
                if (in.digits(2, n)) head.lineSpacing = n * unit;
                break;
            case 'A': head.lineSpacing = 24 * unit; break;
            case 'B': head.lineSpacing = 18 * unit; break;
            case 'L': in.digits(3, n); break;
            case '(': case ')':  // tab stops up to a full stop
                while (in.more() && in.next() != '.') {}
                break;
            default: break;  // one letter: pitch, direction and the like
        }
    }
}

// MicroPrism: 03h starts graphics; there every byte is a column of eight pins, 03h 03h a
// column of 03h, 03h 0Eh ends the band and moves seven rows down, 03h 02h ends graphics.
void previewMicroPrism(StreamReader& in, PreviewPage& page) {
    PrintHead head;
    bool graphics = false;
    std::vector<uint8_t> band;
    auto flush = [&] {
        const bool ok = printColumns(page, head, band.data(), band.size(), 8, false);
        band.clear();
        return ok;
    };
    head.lineSpacing = 7 * PrintHead::dotRow;  // a band; text lines are 1/6 inch
    while (in.more() && !page.failed()) {
        const int b = in.next();
        if (!graphics) {
            if (b == 0x03) graphics = true;
            else if (b == '\r') head.x = 0;
            else if (b == '\n') head.x = 0, head.feed(12 * PrintHead::dotRow);
            else if (b == '\f') head.formFeed(page);
            else if (b == 0x1B) in.next();
            continue;
        }
        if (b != 0x03) {
            band.push_back(uint8_t(b));
            continue;
        }
        const int c = in.next();
        if (c == 0x03) {
            band.push_back(0x03);
        } else if (c == 0x0E) {
            if (!flush()) return;
            head.lineFeed();
        } else if (c == 0x02 || c < 0) {
            if (!flush()) return;
            graphics = false;
        }
        // Any other byte after 03h is a command of the printer's own, passed over.
    }
    if (!band.empty()) flush();
}

// DMP-400: 12h starts graphics, 1Eh ends it; in graphics a byte with bit 7 set is a
// column of seven pins (bit 7 only marks it) and a line feed moves seven rows down.
void previewDmp400(StreamReader& in, PreviewPage& page) {
    PrintHead head;
    bool graphics = false;
    std::vector<uint8_t> band;
    auto flush = [&] {
        const bool ok = printColumns(page, head, band.data(), band.size(), 7, false);
        band.clear();
        return ok;
    };
    while (in.more() && !page.failed()) {
        const int b = in.next();
        if (graphics && (b & 0x80)) {
            band.push_back(uint8_t(b & 0x7F));
            continue;
        }
        if (!band.empty() && !flush()) return;
        switch (b) {
            case 0x12: graphics = true; break;
            case 0x1E: graphics = false; break;
            case 0x1B: in.next(); break;  // ESC and the density byte
            case '\r': head.x = 0; break;
            case '\n':
                head.lineSpacing = (graphics ? 7 : 12) * PrintHead::dotRow;
                head.lineFeed();
                break;
            case '\f': head.formFeed(page); break;
            default: break;
        }
    }
    if (!band.empty()) flush();
}

}  // namespace kesto

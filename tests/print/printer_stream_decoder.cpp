/*
 * Checks that a printer stream is framed as its engine requires and returns the dots it prints,
 * row by row. One routine for each kind of engine walks the bytes through a shared Reader, which
 * keeps the position and the error. The dots do not come from that walk: the print preview decodes
 * the same bytes again, and its rows are mapped back to source rows. A framing error takes
 * precedence over a preview error.
 */
#include "print/printer_stream_decoder.h"

#include <cstdio>

#include "print/print_preview.h"

namespace kesto::test {

namespace {

// Refers to the caller's bytes without copying them. The position moves only over bytes that were
// checked to exist, so it never passes the end and the size differences below cannot wrap. Once an
// error is set, next and take refuse to move, which lets callers chain steps and test the error
// once; peek ignores it.
struct Reader {
    const std::vector<uint8_t>& bytes;
    size_t at = 0;
    std::string error;

    bool atEnd() const { return at >= bytes.size(); }
    bool next(const std::string& expected, const char* what) {
        if (!error.empty()) return false;
        if (bytes.size() - at < expected.size() ||
            std::string(bytes.begin() + long(at), bytes.begin() + long(at + expected.size())) !=
                expected) {
            error = std::string("expected ") + what + " at byte " + std::to_string(at);
            return false;
        }
        at += expected.size();
        return true;
    }
    bool peek(const std::string& expected) const {
        return bytes.size() - at >= expected.size() &&
               std::string(bytes.begin() + long(at),
                           bytes.begin() + long(at + expected.size())) == expected;
    }
    bool take(size_t n, std::vector<uint8_t>& out, const char* what) {
        if (!error.empty()) return false;
        if (bytes.size() - at < n) {
            error = std::string("stream ends inside ") + what + " at byte " + std::to_string(at);
            return false;
        }
        out.assign(bytes.begin() + long(at), bytes.begin() + long(at + n));
        at += n;
        return true;
    }
};

const std::string crlf = "\r\n";

// A stop is allowed in one place only: after a band's columns, before the line end. A stream that
// ends within the count or the columns is an error.
void decodeColumnEngine(const StreamFraming& f, Reader& in, DecodedStream& out) {
    const int res = f.resolution;
    in.next(f.printerInit + crlf, "the set-up and a line end");
    while (in.error.empty() && !in.atEnd()) {
        in.next(f.graphicsCommand, "the bit-image command");
        std::vector<uint8_t> count, columns;
        if (!in.take(2, count, "the column count")) break;
        // Low byte first: 80h 02h is 640. The first band sets the width that later bands must
        // match.
        const int n = count[0] | count[1] << 8;
        if (out.width == 0) out.width = n;
        if (n != out.width) in.error = "column count changes";
        if (!in.take(size_t(n), columns, "the columns")) break;
        // Row pairs go on the top four pins; the lower four stay clear.
        if (res == 4)
            for (uint8_t c : columns)
                if (c & 0x0F) in.error = "lower pins used at the half-height resolution";
        if (in.atEnd()) return;  // stopped before the line end
        in.next(crlf, "the band's line end");
    }
}

void decodeCItoh(const StreamFraming& f, Reader& in, DecodedStream& out) {
    // Screen bands end with a carriage return alone, other prints with a full line end.
    const std::string lineEnd = f.screen ? "\r" : "\r\n";
    in.next(f.printerInit + crlf, "the set-up and a line end");
    while (in.error.empty() && !in.atEnd()) {
        in.next("\x1bS", "ESC S");
        std::vector<uint8_t> digits, columns;
        if (!in.take(4, digits, "the four digits")) break;
        int n = 0;
        for (uint8_t d : digits) {
            if (d < '0' || d > '9') in.error = "a column count digit is no digit";
            // A wrong digit spoils n, but the error set here makes the take below refuse, so the
            // bad count is never used.
            n = n * 10 + (d - '0');
        }
        if (out.width == 0) out.width = n;
        if (!in.take(size_t(n), columns, "the columns")) break;
        if (in.atEnd()) return;
        in.next(lineEnd, "the band's line end");
        // The next band starts with ESC, so a line feed here means that a full line end was sent.
        if (f.screen && in.peek("\n")) in.error = "a screen band ends with a line feed";
    }
}

// A lone 03h is a control prefix, so the width is known only after the columns are undoubled. The
// stream must close with 03h 02h even after a stop.
void decodeMicroPrism(Reader& in, DecodedStream& out) {
    in.next("\x03", "the start byte 03h");
    while (in.error.empty()) {
        // The end, 03h 02h, follows the last band's 03h 0Eh or, after a stop, its columns.
        if (in.peek("\x03\x02")) break;
        std::vector<uint8_t> columns;
        // Columns up to the next unpaired 03h: 03h 03h is one column of 03h.
        for (;;) {
            if (in.atEnd()) {
                in.error = "stream ends inside a band";
                return;
            }
            uint8_t b = in.bytes[in.at];
            if (b == 0x03) {
                // Pairs are taken from the left: 41h 03h 03h 03h 0Eh is the columns 41h and 03h,
                // then the band end 03h 0Eh.
                if (in.at + 1 < in.bytes.size() && in.bytes[in.at + 1] == 0x03) {
                    columns.push_back(0x03);
                    in.at += 2;
                    continue;
                }
                break;
            }
            columns.push_back(b);
            ++in.at;
        }
        if (out.width == 0) out.width = int(columns.size());
        if (int(columns.size()) != out.width) in.error = "band width changes";
        if (in.peek("\x03\x02")) break;
        in.next("\x03\x0e", "the band end 03h 0Eh");
    }
    in.next("\x03\x02", "the end 03h 02h");
    if (!in.atEnd() && in.error.empty()) in.error = "bytes after the end";
}

void decodeDmp(const StreamFraming& f, Reader& in, DecodedStream& out) {
    const std::string end = "\x1e\r\n";
    in.next(f.printerInit + crlf, "the set-up and a line end");
    // 0 means no fixed width: only a screen print is held to 640 columns.
    const int n = f.screen ? 640 : 0;
    while (in.error.empty()) {
        // The closing bytes count as the end only when exactly they remain; anywhere else they are
        // a framing error.
        if (in.bytes.size() - in.at == end.size() && in.peek(end)) break;
        if (f.box) in.next(f.graphicsCommand, "the three blanks");
        // Column bytes always have bit 7 set; the band ends at the first byte without it.
        std::vector<uint8_t> columns;
        while (!in.atEnd() && (in.bytes[in.at] & 0x80)) columns.push_back(in.bytes[in.at++]);
        if (n && int(columns.size()) != n) in.error = "a screen band of other than 640 columns";
        if (out.width == 0) out.width = int(columns.size());
        if (in.peek(end) && in.bytes.size() - in.at == end.size()) break;  // stopped
        in.next(crlf, "the band's line end");
    }
    in.next(end, "1Eh and a line end");
    if (!in.atEnd() && in.error.empty()) in.error = "bytes after the end";
}

// Each row must come as two identical transfers. The stream may stop between the two, and the
// raster end is required only when the print went to the printer.
void decodeLaserJet(const StreamFraming& f, Reader& in, DecodedStream& out) {
    in.next(f.graphicsCommand + "\x1b*r1A", "the resolution and raster start");
    const std::string end = "\x1b*rB";
    while (in.error.empty()) {
        if (in.atEnd() || (in.peek(end) && in.bytes.size() - in.at == end.size())) break;
        std::vector<uint8_t> first;
        for (int twice = 0; twice < 2 && in.error.empty(); ++twice) {
            if (in.atEnd() || in.peek(end)) {
                if (twice == 1) return;  // stopped between the two transfers
                break;
            }
            in.next("\x1b*b", "a raster transfer");
            int n = 0;
            size_t digits = 0;
            while (!in.atEnd() && in.bytes[in.at] >= '0' && in.bytes[in.at] <= '9') {
                n = n * 10 + (in.bytes[in.at++] - '0');
                ++digits;
            }
            // The count must be plain decimal: 80 passes, 080 does not, and a single 0 is allowed.
            if (digits == 0 || (digits > 1 && in.bytes[in.at - digits] == '0'))
                in.error = "a raster count without digits or with a leading zero";
            in.next("W", "W");
            std::vector<uint8_t> data;
            if (!in.take(size_t(n), data, "a raster row")) return;
            // A transfer holds eight dots a byte, so 80 bytes make a width of 640.
            if (out.width == 0) out.width = n * 8;
            if (twice == 0) {
                first = data;
            } else if (data != first) {
                in.error = "the second transfer of a row differs";
            }
        }
    }
    if (f.toPrinter) in.next(end, "the raster end ESC *rB");
    if (!in.atEnd() && in.error.empty()) in.error = "bytes after the end";
}

void decodeGem(const StreamFraming& f, Reader& in, DecodedStream& out) {
    std::vector<uint8_t> header;
    if (!in.take(16, header, "the header")) return;
    // Header words are high byte first: 02h 80h is 640.
    auto word = [&](int i) { return header[size_t(2 * i)] << 8 | header[size_t(2 * i + 1)]; };
    if (word(0) != 1 || word(1) != 8 || word(2) != 1 || word(3) != 2)
        in.error = "header version, length, planes or pattern length";
    // For this type the graphics command is the four header bytes of the pixel size. They may
    // include zero bytes, so the string is built from iterators and compared at full length.
    if (std::string(header.begin() + 8, header.begin() + 12) != f.graphicsCommand)
        in.error = "header pixel size";
    out.width = word(6);
    const int lines = word(7);
    for (int line = 0; line < lines && in.error.empty(); ++line) {
        std::vector<uint8_t> data;
        // The explicit length keeps 80h as one byte, and the byte count follows in one byte: 640
        // dots give 50h.
        in.next(std::string("\x80", 1) + char(out.width / 8), "a bit-string record");
        if (!in.take(size_t(out.width / 8), data, "a scan line")) return;
    }
    if (!in.atEnd() && in.error.empty()) in.error = "bytes after the last line";
}

}  // namespace

DecodedStream decodePrinterStream(const StreamFraming& f, const std::vector<uint8_t>& bytes) {
    DecodedStream out;
    Reader in{bytes, 0, {}};
    switch (f.type) {
        case 1:
        case 2:
        case 3:
        case 5: decodeColumnEngine(f, in, out); break;
        case 4: decodeLaserJet(f, in, out); break;
        case 6: decodeMicroPrism(in, out); break;
        case 7: decodeCItoh(f, in, out); break;
        case 8: decodeGem(f, in, out); break;
        case 9: decodeDmp(f, in, out); break;
        default: in.error = "unknown printer type";
    }
    // Copied before the preview runs, so that a preview failure is reported only when the framing
    // was right.
    out.error = in.error;
    // The dots come from the print preview; each of its rows is put back on the source
    // rows it printed.
    OneBitImage page;
    std::string error;
    if (!previewPrinterStream(f.type, f.resolution, bytes.data(), bytes.size(), page, error)) {
        // On this path rows stays empty and the width is the one the framing gave.
        if (out.error.empty()) out.error = "preview: " + error;
        return out;
    }
    const bool columnEngine = f.type == 1 || f.type == 2 || f.type == 3 || f.type == 5;
    const bool doubled = f.type == 4 || (f.resolution == 1 && (columnEngine || f.type == 7));
    const bool paired = columnEngine && f.resolution == 4;
    out.width = page.width;
    for (int y = 0; y < page.height; ++y) {
        DotRow r;
        // Page rows are mapped back by how the engine spreads them. From first row 0, page row 3
        // is source row 1 when doubled, rows 6 and 7 when paired, and row 3 otherwise.
        r.sourceRow = f.firstRow + (doubled ? y / 2 : paired ? 2 * y : y);
        r.rowSpan = paired ? 2 : 1;
        // At resolution 2 the MicroPrism prints two source columns as one dot, so a dot is
        // compared with both.
        r.columnSpan = f.type == 6 && f.resolution == 2 ? 2 : 1;
        r.dots.assign(page.pixels.begin() + long(size_t(y) * size_t(page.width)),
                      page.pixels.begin() + long(size_t(y + 1) * size_t(page.width)));
        out.rows.push_back(std::move(r));
    }
    return out;
}

}  // namespace kesto::test

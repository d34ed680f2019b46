#include "print/printer_stream_decoder.h"

#include <cstdio>

namespace kesto::test {

namespace {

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

// Dot rows of a band of column bytes: pins[p] is the bit of pin p, rows[p] its source row
// offset from the band's top; pins with the same row must agree.
void bandRows(DecodedStream& out, const std::vector<uint8_t>& columns, int top,
              const std::vector<uint8_t>& pinBits, const std::vector<int>& pinRow, int rowSpan,
              int columnSpan, std::string& error) {
    int rowCount = 0;
    for (int r : pinRow) rowCount = std::max(rowCount, r + 1);
    std::vector<DotRow> rows(static_cast<size_t>(rowCount));
    for (int r = 0; r < rowCount; ++r) {
        rows[size_t(r)].sourceRow = top + r * rowSpan;
        rows[size_t(r)].rowSpan = rowSpan;
        rows[size_t(r)].columnSpan = columnSpan;
        rows[size_t(r)].dots.assign(columns.size(), 2);
    }
    for (size_t k = 0; k < columns.size(); ++k)
        for (size_t p = 0; p < pinBits.size(); ++p) {
            uint8_t dot = (columns[k] & pinBits[p]) ? 1 : 0;
            uint8_t& d = rows[size_t(pinRow[p])].dots[k];
            if (d != 2 && d != dot && error.empty())
                error = "pins of one row disagree at column " + std::to_string(k);
            d = dot;
        }
    for (auto& r : rows) out.rows.push_back(std::move(r));
}

const std::string crlf = "\r\n";

void decodeColumnEngine(const StreamFraming& f, Reader& in, DecodedStream& out) {
    const int res = f.resolution;
    std::vector<uint8_t> bits;
    std::vector<int> rowOf;
    int advance = 8, span = 1;
    if (res == 1) {  // each row on two pins, top pin bit 7
        advance = 4;
        for (int p = 0; p < 8; ++p) bits.push_back(uint8_t(0x80 >> p)), rowOf.push_back(p / 2);
    } else if (res == 4) {  // row pairs on the top four pins; the lower four stay clear
        span = 2;
        for (int p = 0; p < 4; ++p) bits.push_back(uint8_t(0x80 >> p)), rowOf.push_back(p);
    } else {
        for (int p = 0; p < 8; ++p) bits.push_back(uint8_t(0x80 >> p)), rowOf.push_back(p);
    }
    in.next(f.printerInit + crlf, "the set-up and a line end");
    for (int band = 0; in.error.empty() && !in.atEnd(); ++band) {
        in.next(f.graphicsCommand, "the bit-image command");
        std::vector<uint8_t> count, columns;
        if (!in.take(2, count, "the column count")) break;
        const int n = count[0] | count[1] << 8;
        if (out.width == 0) out.width = n;
        if (n != out.width) in.error = "column count changes";
        if (!in.take(size_t(n), columns, "the columns")) break;
        if (res == 4)
            for (uint8_t c : columns)
                if (c & 0x0F) in.error = "lower pins used at the half-height resolution";
        bandRows(out, columns, f.firstRow + band * advance, bits, rowOf, span, 1, in.error);
        if (in.atEnd()) return;  // stopped before the line end
        in.next(crlf, "the band's line end");
    }
}

void decodeCItoh(const StreamFraming& f, Reader& in, DecodedStream& out) {
    std::vector<uint8_t> bits;
    std::vector<int> rowOf;
    int advance = 8;
    if (f.resolution == 1) {
        advance = 4;
        for (int p = 0; p < 8; ++p) bits.push_back(uint8_t(1 << p)), rowOf.push_back(p / 2);
    } else {
        for (int p = 0; p < 8; ++p) bits.push_back(uint8_t(1 << p)), rowOf.push_back(p);
    }
    const std::string lineEnd = f.screen ? "\r" : "\r\n";
    in.next(f.printerInit + crlf, "the set-up and a line end");
    for (int band = 0; in.error.empty() && !in.atEnd(); ++band) {
        in.next("\x1bS", "ESC S");
        std::vector<uint8_t> digits, columns;
        if (!in.take(4, digits, "the four digits")) break;
        int n = 0;
        for (uint8_t d : digits) {
            if (d < '0' || d > '9') in.error = "a column count digit is no digit";
            n = n * 10 + (d - '0');
        }
        if (out.width == 0) out.width = n;
        if (!in.take(size_t(n), columns, "the columns")) break;
        bandRows(out, columns, f.firstRow + band * advance, bits, rowOf, 1, 1, in.error);
        if (in.atEnd()) return;
        in.next(lineEnd, "the band's line end");
        if (f.screen && in.peek("\n")) in.error = "a screen band ends with a line feed";
    }
}

void decodeMicroPrism(const StreamFraming& f, Reader& in, DecodedStream& out) {
    std::vector<uint8_t> bits;
    std::vector<int> rowOf;
    for (int p = 0; p < 8; ++p) bits.push_back(uint8_t(1 << p)), rowOf.push_back(p);
    in.next("\x03", "the start byte 03h");
    for (int band = 0; in.error.empty(); ++band) {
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
        bandRows(out, columns, f.firstRow + band * 7, bits, rowOf, 1, f.resolution == 2 ? 2 : 1,
                 in.error);
        if (in.peek("\x03\x02")) break;
        in.next("\x03\x0e", "the band end 03h 0Eh");
    }
    in.next("\x03\x02", "the end 03h 02h");
    if (!in.atEnd() && in.error.empty()) in.error = "bytes after the end";
}

void decodeDmp(const StreamFraming& f, Reader& in, DecodedStream& out) {
    std::vector<uint8_t> bits;
    std::vector<int> rowOf;
    for (int p = 0; p < 7; ++p) bits.push_back(uint8_t(1 << p)), rowOf.push_back(p);
    const std::string end = "\x1e\r\n";
    in.next(f.printerInit + crlf, "the set-up and a line end");
    const int n = f.screen ? 640 : 0;
    for (int band = 0; in.error.empty(); ++band) {
        if (in.bytes.size() - in.at == end.size() && in.peek(end)) break;
        if (f.box) in.next(f.graphicsCommand, "the three blanks");
        // Column bytes always have bit 7 set; the band ends at the first byte without it.
        std::vector<uint8_t> columns;
        while (!in.atEnd() && (in.bytes[in.at] & 0x80)) columns.push_back(in.bytes[in.at++]);
        if (n && int(columns.size()) != n) in.error = "a screen band of other than 640 columns";
        if (out.width == 0) out.width = int(columns.size());
        bandRows(out, columns, f.firstRow + band * 7, bits, rowOf, 1, 1, in.error);
        if (in.peek(end) && in.bytes.size() - in.at == end.size()) break;  // stopped
        in.next(crlf, "the band's line end");
    }
    in.next(end, "1Eh and a line end");
    if (!in.atEnd() && in.error.empty()) in.error = "bytes after the end";
}

void decodeLaserJet(const StreamFraming& f, Reader& in, DecodedStream& out) {
    in.next(f.graphicsCommand + "\x1b*r1A", "the resolution and raster start");
    const std::string end = "\x1b*rB";
    for (int row = 0; in.error.empty(); ++row) {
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
            if (digits == 0 || (digits > 1 && in.bytes[in.at - digits] == '0'))
                in.error = "a raster count without digits or with a leading zero";
            in.next("W", "W");
            std::vector<uint8_t> data;
            if (!in.take(size_t(n), data, "a raster row")) return;
            if (out.width == 0) out.width = n * 8;
            if (twice == 0) {
                first = data;
                DotRow r;
                r.sourceRow = f.firstRow + row;
                for (int x = 0; x < n * 8; ++x) r.dots.push_back((data[x / 8] >> (7 - x % 8)) & 1);
                out.rows.push_back(r);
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
    auto word = [&](int i) { return header[size_t(2 * i)] << 8 | header[size_t(2 * i + 1)]; };
    if (word(0) != 1 || word(1) != 8 || word(2) != 1 || word(3) != 2)
        in.error = "header version, length, planes or pattern length";
    if (std::string(header.begin() + 8, header.begin() + 12) != f.graphicsCommand)
        in.error = "header pixel size";
    out.width = word(6);
    const int lines = word(7);
    for (int line = 0; line < lines && in.error.empty(); ++line) {
        std::vector<uint8_t> data;
        in.next(std::string("\x80", 1) + char(out.width / 8), "a bit-string record");
        if (!in.take(size_t(out.width / 8), data, "a scan line")) return;
        DotRow r;
        r.sourceRow = f.firstRow + line;
        for (int x = 0; x < out.width; ++x) r.dots.push_back((data[x / 8] >> (7 - x % 8)) & 1);
        out.rows.push_back(r);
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
        case 6: decodeMicroPrism(f, in, out); break;
        case 7: decodeCItoh(f, in, out); break;
        case 8: decodeGem(f, in, out); break;
        case 9: decodeDmp(f, in, out); break;
        default: in.error = "unknown printer type";
    }
    out.error = in.error;
    return out;
}

}  // namespace kesto::test

// The LaserJet's printer command language: raster graphics (resolution, start, rows in
// compression modes 0, 1 and 2, blank rows, end), cursor positioning, page ends and
// resets; every other command is passed over by its syntax, data included.
#include <string>
#include <vector>

#include "print/page_limits.h"
#include "print/preview_languages.h"

namespace kesto {

namespace {

// Positions in 1/600 inch from the top left of the first page.
constexpr int64_t unitsPerInch = 600;
constexpr int64_t columnWidth = 60;  // ten characters an inch
constexpr int64_t lineHeight = 100;  // six lines an inch

int validResolution(int64_t dpi) {
    for (int r : {75, 100, 150, 200, 300, 600})
        if (dpi == r) return r;
    return 0;
}

// The offset or count of a delta row command: a field at its greatest value goes on in
// the bytes that follow, each added, as long as they are 255.
size_t extended(size_t value, size_t fieldMax, const uint8_t* data, size_t n, size_t& i) {
    if (value != fieldMax) return value;
    while (i < n) {
        const uint8_t b = data[i++];
        value += b;
        if (b != 255) break;
    }
    return value;
}

// A raster row's bytes as the compression mode gives them, at most limit bytes; the delta
// row modes change the seed row (the row before) where they say. False for a mode the
// preview does not know.
bool decodeRow(int mode, const uint8_t* data, size_t n, const std::vector<uint8_t>& seed,
               std::vector<uint8_t>& row, size_t limit) {
    row.clear();
    auto put = [&](size_t at, uint8_t b) {
        if (at >= limit) return;
        if (row.size() <= at) row.resize(at + 1, 0);
        row[at] = b;
    };
    if (mode == 0) {
        row.assign(data, data + std::min(n, limit));
    } else if (mode == 1) {  // pairs: a repeat count less one, then the byte
        for (size_t i = 0; i + 1 < n && row.size() < limit; i += 2)
            row.insert(row.end(), size_t(data[i]) + 1, data[i + 1]);
    } else if (mode == 2) {  // 0..127: that many and one bytes follow; -1..-127: a repeat
        for (size_t i = 0; i < n && row.size() < limit;) {
            const int8_t c = int8_t(data[i++]);
            if (c >= 0) {
                const size_t k = std::min(size_t(c) + 1, n - i);
                row.insert(row.end(), data + i, data + i + k);
                i += k;
            } else if (c != -128 && i < n) {
                row.insert(row.end(), size_t(1 - c), data[i++]);
            }
        }
    } else if (mode == 3) {  // delta row: bytes of the seed row replaced
        row.assign(seed.begin(), seed.begin() + long(std::min(seed.size(), limit)));
        size_t at = 0;
        for (size_t i = 0; i < n;) {
            const uint8_t command = data[i++];
            const size_t count = size_t(command >> 5) + 1;
            at += extended(command & 31u, 31, data, n, i);
            for (size_t k = 0; k < count && i < n; ++k) put(at++, data[i++]);
        }
    } else if (mode == 9) {  // replacement delta row: literal bytes or a run replace
        row.assign(seed.begin(), seed.begin() + long(std::min(seed.size(), limit)));
        size_t at = 0;
        for (size_t i = 0; i < n;) {
            const uint8_t command = data[i++];
            if (!(command & 0x80)) {
                at += extended((command >> 3) & 15u, 15, data, n, i);
                const size_t count = extended(command & 7u, 7, data, n, i) + 1;
                for (size_t k = 0; k < count && i < n; ++k) put(at++, data[i++]);
            } else {
                at += extended((command >> 5) & 3u, 3, data, n, i);
                const size_t count = extended(command & 31u, 31, data, n, i) + 2;
                if (i >= n) break;
                const uint8_t b = data[i++];
                for (size_t k = 0; k < count && at < limit; ++k) put(at++, b);
            }
        }
    } else {
        return false;
    }
    if (row.size() > limit) row.resize(limit);
    return true;
}

struct Pcl {
    Pcl(PreviewPage& p, int dpi) : page(p), resolution(dpi) {}
    PreviewPage& page;
    int resolution;
    int imageResolution = 0;  // the dots of the page image: the first raster's
    int compression = 0;
    bool graphics = false;
    int64_t pageTop = 0;
    int64_t x = 0, y = 0;  // the cursor on the page
    int64_t rasterLeft = 0, rasterY = 0;
    int64_t rasterWidth = 0;  // ESC *r#S: the dots of a row (0: as the rows come)
    std::vector<uint8_t> row, seed;

    void newPage() {
        page.endPage();
        graphics = false;
        x = y = 0;
    }
    void reset() {
        newPage();
        resolution = 75;
        compression = 0;
        rasterWidth = 0;
    }
    void startGraphics(bool atCursor) {
        graphics = true;
        rasterLeft = atCursor ? x : 0;
        rasterY = y;
        seed.clear();
        if (!imageResolution) {
            imageResolution = resolution;
            page.dotsPerInchX = page.dotsPerInchY = resolution;
        }
    }
    void blankRows(int64_t n) {
        if (!graphics) startGraphics(false);
        rasterY = std::clamp<int64_t>(rasterY + std::max<int64_t>(n, 0) * (unitsPerInch / resolution), 0, int64_t(1) << 40);
        seed.clear();
    }
    // The data of one ESC *b#W: one row, or in the adaptive mode a block of rows each
    // with its own mode, empty rows and repeats.
    bool rasterData(const uint8_t* data, size_t n) {
        if (!graphics) startGraphics(false);
        const size_t limit = size_t(pageMaxWidth / 8 + 8);
        const size_t width = rasterWidth > 0 ? size_t((rasterWidth + 7) / 8) : 0;
        if (compression != 5) {
            if (!decodeRow(compression, data, n, seed, row, limit)) {
                page.notDrawn("ESC *b" + std::to_string(compression) + "M");
                return true;
            }
            if (n == 0 && compression == 3) row = seed;  // no change: the seed row again
            seed = row;
            return rasterRow();
        }
        for (size_t i = 0; i + 3 <= n;) {
            const int mode = data[i];
            const size_t count = size_t(data[i + 1]) << 8 | data[i + 2];
            i += 3;
            if (mode == 4 || mode == 5) {
                for (size_t k = 0; k < count && k < size_t(pageMaxHeight); ++k) {
                    if (mode == 4) {
                        row.clear();
                        seed.clear();
                    } else {
                        row = seed;
                    }
                    if (!rasterRow()) return false;
                }
                continue;
            }
            const size_t take = std::min(count, n - i);
            if (!decodeRow(mode, data + i, take, seed, row, limit)) {
                page.notDrawn("ESC *b5M row mode " + std::to_string(mode));
                return true;
            }
            i += take;
            if (width) row.resize(std::min(width, limit), 0);
            seed = row;
            if (!rasterRow()) return false;
        }
        return true;
    }
    // One raster row at the current resolution onto the page image's dots.
    bool rasterRow() {
        const int64_t dot = unitsPerInch / resolution;
        const int64_t pixel = unitsPerInch / imageResolution;
        const int64_t top = (pageTop + rasterY) / pixel;
        const int64_t rows = std::max<int64_t>(1, (pageTop + rasterY + dot) / pixel - top);
        const int64_t left = rasterLeft / pixel;
        const int64_t dots = int64_t(row.size()) * 8;
        // Each dot takes at least one pixel: the last may reach a pixel past the row's end.
        const int64_t right = dots ? std::max((rasterLeft + dots * dot) / pixel,
                                              (rasterLeft + (dots - 1) * dot) / pixel + 1)
                                   : left;
        rasterY += dot;
        if (!page.cover(top, rows, right)) return false;
        if (dot == pixel) {  // the page's own dots: one pixel each
            for (size_t m = 0; m < row.size(); ++m)
                if (const uint8_t b = row[m])
                    for (int k = 0; k < 8; ++k)
                        if (b & (0x80 >> k)) page.dot(top, left + int64_t(m) * 8 + k);
            return true;
        }
        for (int64_t i = 0; i < dots; ++i) {
            if (!(row[size_t(i / 8)] & (0x80 >> (i % 8)))) continue;
            const int64_t c0 = (rasterLeft + i * dot) / pixel;
            const int64_t c1 = std::max(c0 + 1, (rasterLeft + (i + 1) * dot) / pixel);
            for (int64_t r = top; r < top + rows; ++r)
                for (int64_t c = c0; c < c1; ++c) page.dot(r, c);
        }
        return true;
    }
    void moveTo(int64_t& at, int64_t value, bool relative, int64_t unit) {
        at = std::clamp<int64_t>(relative ? at + value * unit : value * unit, 0, int64_t(1) << 40);
    }
};

}  // namespace

void previewPcl(int resolution, StreamReader& in, PreviewPage& page) {
    static const int resolutions[5] = {75, 75, 100, 150, 300};
    Pcl pcl(page, resolutions[std::clamp(resolution, 0, 4)]);
    // After the universal exit come the job language's text lines; in HP-GL/2 its own
    // commands: neither prints here, up to the next escape.
    bool jobLanguage = false, hpgl = false;
    while (in.more() && !page.failed()) {
        const int b = in.next();
        if (b != 0x1B && (jobLanguage || hpgl)) continue;
        if (b == 0x1B) jobLanguage = false;
        if (b != 0x1B) {
            if (b > 0x20 && b != 0x7F) page.notDrawn("text");
            switch (b) {
                case '\r': pcl.x = 0; break;
                case '\n': pcl.moveTo(pcl.y, lineHeight, true, 1); break;
                case '\f': pcl.newPage(); break;
                case '\b': pcl.moveTo(pcl.x, -columnWidth, true, 1); break;
                default:
                    if (b >= 0x20) pcl.moveTo(pcl.x, columnWidth, true, 1);
            }
            continue;
        }
        const int c = in.next();
        if (c < 0) break;
        if (c < 0x21 || c > 0x2F) {  // a two-byte command
            if (c == 'E') pcl.reset();
            continue;
        }
        // A parameterized command: a group letter (not all have one), then values each
        // ending in a letter, lower case when another value of the same command follows.
        int group = 0;
        if (in.peek() >= 0x60 && in.peek() <= 0x7E) group = in.next();
        for (;;) {
            bool relative = false, negative = false;
            if (in.peek() == '+' || in.peek() == '-') {
                relative = true;
                negative = in.next() == '-';
            }
            int64_t value = 0;
            while (in.peek() >= '0' && in.peek() <= '9') value = std::min<int64_t>(value * 10 + (in.next() - '0'), 1000000000);
            if (in.peek() == '.') {
                in.next();
                while (in.peek() >= '0' && in.peek() <= '9') in.next();
            }
            if (negative) value = -value;
            const int p = in.next();
            if (p < 0) return;
            const bool last = p >= 0x40 && p <= 0x5E;
            if (!last && !(p >= 0x60 && p <= 0x7E)) {  // not a command: resynchronise on it
                --in.at;
                break;
            }
            const int letter = last ? p : p - 0x20;
            const bool raster = c == '*' && group == 'b';
            if (letter == 'W' || (raster && letter == 'V') || (c == '&' && group == 'p' && letter == 'X')) {
                const size_t n = value > 0 ? std::min(size_t(value), in.left()) : 0;
                if (raster && letter == 'W' && !pcl.rasterData(in.data + in.at, n)) return;
                if (raster && letter == 'V') page.notDrawn("ESC *bV");
                in.at += n;
            } else if (raster && letter == 'M') {
                pcl.compression = int(value);
            } else if (raster && letter == 'Y') {  // blank rows
                pcl.blankRows(value);
            } else if (c == '&' && group == 'l' && letter == 'H' && value == 0) {
                pcl.newPage();  // page eject
            } else if (c == '%' && group == 0 && letter == 'X' && value == -12345) {
                jobLanguage = true;
            } else if (c == '%' && group == 0 && letter == 'B') {
                hpgl = true;
                page.notDrawn("HP-GL/2");
            } else if (c == '%' && group == 0 && letter == 'A') {
                hpgl = false;
            } else if (c == '*' && group == 'r' && letter == 'S') {
                pcl.rasterWidth = std::max<int64_t>(0, value);
            } else if (c == '*' && group == 't' && letter == 'R') {
                if (!pcl.graphics && validResolution(value)) pcl.resolution = int(value);
            } else if (c == '*' && group == 'r' && letter == 'A') {
                pcl.startGraphics(value == 1);
            } else if (c == '*' && group == 'r' && (letter == 'B' || letter == 'C')) {
                if (pcl.graphics) pcl.y = pcl.rasterY;
                pcl.graphics = false;
                if (letter == 'C') pcl.compression = 0;
            } else if (c == '*' && group == 'p' && (letter == 'X' || letter == 'Y')) {
                pcl.moveTo(letter == 'X' ? pcl.x : pcl.y, value, relative, 2);  // 1/300 inch
            } else if (c == '&' && group == 'a' && (letter == 'H' || letter == 'V')) {
                // Decipoints, 1/720 inch: five sixths of a unit.
                int64_t& at = letter == 'H' ? pcl.x : pcl.y;
                at = std::clamp<int64_t>((relative ? at : 0) + value * 5 / 6, 0, int64_t(1) << 40);
            } else if (c == '&' && group == 'a' && (letter == 'C' || letter == 'R')) {
                pcl.moveTo(letter == 'C' ? pcl.x : pcl.y, value, relative,
                           letter == 'C' ? columnWidth : lineHeight);
            }
            if (last) break;
        }
    }
}

}  // namespace kesto

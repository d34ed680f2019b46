/*
 * Moves rectangles of bits between memory and the screen under the current draw mode. transferBits
 * orders the corners and picks one of three routes: a repeating pattern to the screen, a buffer to
 * the screen, or the screen to a buffer. Patterns go through patternToScreen, whole bytes at a
 * time where possible; the other two go bit by bit through combine. All routes use the clip
 * rectangle and draw mode in bitmap, so those must be set before the call.
 */
#include "screen/bit_transfer.h"

#include <cstdlib>
#include <cstring>

#include "screen/bitmap.h"

namespace kesto {

// With toggle or Overlay a clear source bit leaves the destination alone; only plain copying
// writes clear bits.
static inline void combine(uint8_t& byte, uint8_t mask, bool v) {
    if (bitmap.plotMode == plotToggle) {
        if (v) byte ^= mask;
    } else if (bitmap.overlayOn) {
        if (v) byte |= mask;
    } else {
        byte = v ? uint8_t(byte | mask) : uint8_t(byte & ~mask);
    }
}

// Bits count from the top of each byte: address 10 is byte 1, mask 0x20.
static inline bool bitAt(const uint8_t* bytes, long bitAddress) {
    return bytes[bitAddress >> 3] & (0x80 >> (bitAddress & 7));
}

// Whatever goes onto the screen is cut to the clip rectangle (which lies on the screen);
// the overlays that draw outside the drawing area set a clip of their own.
static bool insideClip(int x, int y) {
    const ClipRect& c = bitmap.clipRect;
    return x >= c.xMin && x <= c.xMax && y >= c.yMin && y <= c.yMax;
}

static void patternToScreen(int left, int top, int w, int h, const uint8_t* pattern) {
    const ClipRect& clip = bitmap.clipRect;
    int right = left + w, bottom = top + h;  // exclusive
    if (left < clip.xMin) left = clip.xMin;
    // The clip maximum is inclusive while right is exclusive, hence the + 1.
    if (right > clip.xMax + 1) right = clip.xMax + 1;
    if (top < clip.yMin) top = clip.yMin;
    if (bottom > clip.yMax + 1) bottom = clip.yMax + 1;
    if (left >= right || top >= bottom) return;
    h = bottom - top;
    int firstByte = left >> 3, lastByte = (right - 1) >> 3;
    // For pixels 10 to 21 the bytes are 1 and 2, with firstMask 0x3F and lastMask 0xFC.
    uint8_t firstMask = uint8_t(0xFF >> (left & 7));
    uint8_t lastMask = uint8_t(0xFF << (7 - ((right - 1) & 7)));
    // When both edges fall in one byte only the common bits count: pixels 10 to 12 give 0x3F &
    // 0xF8 = 0x38.
    if (firstByte == lastByte) firstMask = lastMask = uint8_t(firstMask & lastMask);
    // Partly covered bytes follow the per-pixel rule, in which exclusive-or comes first;
    // whole bytes are written at once, in which Overlay comes first.
    enum { invert, add, copy } partial = bitmap.plotMode == plotToggle ? invert : bitmap.overlayOn ? add : copy;
    enum { orWhole, xorWhole, setWhole } whole = bitmap.overlayOn ? orWhole : bitmap.plotMode == plotToggle ? xorWhole : setWhole;
    uint8_t* mem = screenBytes();
    auto combinePart = [&](uint8_t& b, uint8_t m, uint8_t p) {
        switch (partial) {
            case invert: b ^= uint8_t(p & m); break;
            case add: b |= uint8_t(p & m); break;
            case copy: b = uint8_t((b & ~m) | (p & m)); break;
        }
    };
    for (int y = top; y < top + h; ++y) {
        // The pattern row follows the screen row, not the top of the rectangle, so neighbouring
        // fills join without a seam.
        uint8_t p = pattern[y & 7];
        uint8_t* row = mem + rowOffset(int16_t(y));
        int from = firstByte, to = lastByte;
        // Each partial edge byte is taken off the range once written. If the rectangle lies in a
        // single partial byte, from passes to here and the next line skips it; a second
        // exclusive-or would undo the first.
        if (firstMask != 0xFF) combinePart(row[from++], firstMask, p);
        if (to >= from && lastMask != 0xFF) combinePart(row[to--], lastMask, p);
        if (from > to) continue;
        uint8_t* b = row + from;
        int n = to - from + 1;
        switch (whole) {
            case orWhole:
                for (int c = 0; c < n; ++c) b[c] |= p;
                break;
            case xorWhole:
                for (int c = 0; c < n; ++c) b[c] ^= p;
                break;
            case setWhole: std::memset(b, p, n); break;
        }
    }
}

void transferBits(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t sourceBitOffset,
                  const uint8_t* source, uint8_t* destination, bool toScreen, bool patternSource,
                  bool advanceEachRow) {
    int left = x1 < x2 ? x1 : x2, top = y1 < y2 ? y1 : y2;
    int w = std::abs(x2 - x1), h = std::abs(y2 - y1);
    if (w == 0 || h == 0) return;
    // Brings negative offsets into 0 to 7 as well: -3 becomes 5.
    int s = ((sourceBitOffset % 8) + 8) % 8;
    if (patternSource) {
        patternToScreen(left, top, w, h, source);
        return;
    }
    uint8_t* mem = screenBytes();
    if (toScreen) {
        // The source must be packed to match: with s 3 and w 13 a row takes 3 bytes when
        // advanceEachRow is set, otherwise 2.
        long stride = advanceEachRow ? (s + w) / 8 + 1 : (w + 7) / 8;
        for (int r = 0; r < h; ++r) {
            int y = top + r;
            // Counted from the unclipped top, so rows cut off above do not shift the picture.
            const uint8_t* rowStart = source + r * stride;
            if (y < bitmap.clipRect.yMin || y > bitmap.clipRect.yMax) continue;
            uint8_t* row = mem + rowOffset(int16_t(y));
            for (int k = 0; k < w; ++k) {
                int x = left + k;
                if (!insideClip(x, y)) continue;
                combine(row[x >> 3], pixelMask[x & 7], bitAt(rowStart, s + k));
            }
        }
        return;
    }
    // Screen to buffer: each buffer row keeps the screen's bit alignment. Only the drawing
    // area is taken: pixels outside the clip rectangle read as clear.
    long bytesPerRow = (w + 7) / 8;
    if (bytesPerRow < 1) bytesPerRow = 1;
    // The size of the buffer in bits; bits addressed at or past it are dropped. The destination
    // must hold bytesPerRow * h bytes.
    long limit = 8 * bytesPerRow * h;
    // The low bits come from the offset, not from left: with left 13, offset 5 starts at column 13
    // and offset 0 at column 8.
    int startColumn = 8 * (left / 8) + s;
    for (int r = 0; r < h; ++r) {
        int y = top + r;
        for (int k = 0; k < w; ++k) {
            long a = 8 * bytesPerRow * r + (left % 8) + k;
            if (a >= limit) continue;
            int x = startColumn + k;
            // insideClip is tested first, so display memory is not read for a pixel outside the
            // clip.
            bool v = insideClip(x, y) && (mem[rowOffset(int16_t(y)) + x / 8] & pixelMask[x & 7]);
            // The draw mode applies to the buffer too: under toggle or Overlay its earlier
            // contents show in the result.
            combine(destination[a >> 3], uint8_t(0x80 >> (a & 7)), v);
        }
    }
}

void fillWithPattern(int16_t x1, int16_t y1, int16_t x2, int16_t y2, const uint8_t pattern[8]) {
    // The null destination is fine, as the pattern route returns before any use of it.
    transferBits(x1, y1, x2, y2, 0, pattern, nullptr, true, true, false);
}

}  // namespace kesto

/*
 * Turns the emulated screen, in graphics or text mode, into 32-bit pixels and tells a sink which
 * rectangles changed. The frame keeps a copy of what it last showed; comparing the live screen
 * with that copy gives one horizontal span per row, and only those spans are drawn again.
 * presentFrame collects the spans, refreshes the copy, draws from it, lays the pointer on top and
 * then calls the sink. The order matters, because the comparison needs the old copy and the
 * drawing needs the new one. frameChanged makes a similar comparison without drawing or updating
 * anything.
 */
#include "platform/frame.h"

#include <algorithm>
#include <cstring>

#include "platform/font8x8.h"
#include "platform/pointer_image.h"

namespace kesto {

namespace {

constexpr int pointerSize = 16;

// A colour 0xRRGGBB as the frame keeps its pixels.
uint32_t opaque(const Frame& frame, uint32_t rgb) {
    if (frame.order == PixelOrder::ArgbWords) return 0xFF000000u | rgb;
    // The bytes lie in memory as red, green, blue, 0xFF whatever the host's byte order, so
    // 0xAA5500 is stored as AA 55 00 FF.
    const uint8_t bytes[4] = {uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), 0xFF};
    uint32_t pixel;
    std::memcpy(&pixel, bytes, sizeof pixel);
    return pixel;
}

// The part of each screen row to draw again, in pixels: none where begin >= end.
struct RowSpans {
    int16_t begin[screenHeight];
    int16_t end[screenHeight];
    bool any = false;

    // Each row starts empty with begin at the right edge and end at 0, so the first widen takes
    // its own bounds unchanged.
    RowSpans() {
        std::fill(std::begin(begin), std::end(begin), int16_t(screenWidth));
        std::fill(std::begin(end), std::end(end), int16_t(0));
    }
    // A row holds a single span, so two separate changes merge with the gap between them: 0..8 and
    // 80..96 become 0..96. Callers pass x0 < x1 inside the screen, on multiples of 8.
    void widen(int y, int x0, int x1) {
        begin[y] = int16_t(std::min<int>(begin[y], x0));
        end[y] = int16_t(std::max<int>(end[y], x1));
        any = true;
    }
    void all() {
        for (int y = 0; y < screenHeight; ++y) widen(y, 0, screenWidth);
    }
};

// The pixel colour counts in graphics mode only, since text cells carry their own colours. A
// change made during text mode is still picked up, because the return to graphics is itself a mode
// change.
bool wholeFrameNeeded(const Frame& frame, const Platform& screen) {
    return frame.redrawNeeded || screen.videoMode != frame.shownMode ||
           (screen.videoMode == VideoMode::Graphics && screen.pixelColor != frame.shownColor);
}

// While the pointer stays hidden, its moves and shape changes cause no drawing.
bool pointerChanged(const Frame& frame, const Platform& screen) {
    const bool shown = pointerShown(screen);
    if (shown != frame.shownPointer) return true;
    const Platform::MouseDriver& m = screen.mouseDriver;
    return shown && (m.x != frame.pointerX || m.y != frame.pointerY || m.hotX != frame.hotX ||
                     m.hotY != frame.hotY || m.shapeVersion != frame.shapeVersion);
}

void changedGraphicsRows(const Frame& frame, const Platform& screen, RowSpans& spans) {
    for (int y = 0; y < screenHeight; ++y) {
        const uint8_t* now = screen.display + rowOffset(y);
        const uint8_t* shown = frame.shownDisplay + rowOffset(y);
        if (std::memcmp(now, shown, bytesPerRow) == 0) continue;
        // The two scans need no bounds check, since memcmp has just found a difference. If bytes 3
        // to 5 differ, the span is pixels 24 to 48, the end being exclusive.
        int first = 0, last = bytesPerRow - 1;
        while (now[first] == shown[first]) ++first;
        while (now[last] == shown[last]) --last;
        spans.widen(y, first * 8, (last + 1) * 8);
    }
}

void changedTextRows(const Frame& frame, const Platform& screen, RowSpans& spans) {
    for (int row = 0; row < textRows; ++row) {
        const uint16_t* now = screen.textCells + row * textColumns;
        const uint16_t* shown = frame.shownText + row * textColumns;
        if (std::memcmp(now, shown, textColumns * sizeof *now) == 0) continue;
        int first = 0, last = textColumns - 1;
        while (now[first] == shown[first]) ++first;
        while (now[last] == shown[last]) --last;
        // A changed cell touches all eight pixel rows of its text row: row 2 covers y 16 to 23.
        for (int y = row * 8; y < row * 8 + 8; ++y) spans.widen(y, first * 8, (last + 1) * 8);
    }
}

// The pointer's 16x16 box with its hot spot at (x, y), widened to whole bytes.
void addPointerBox(RowSpans& spans, int x, int y, int hotX, int hotY) {
    const int left = x - hotX, top = y - hotY;
    // With left = 13 the box covers pixels 13 to 28 and the span becomes 8 to 32. A box wholly off
    // either side leaves x0 >= x1 and adds nothing.
    const int x0 = std::max(0, left) / 8 * 8;
    const int x1 = std::min(screenWidth, (std::max(0, left + pointerSize) + 7) / 8 * 8);
    if (x0 >= x1) return;
    for (int row = std::max(0, top); row < std::min(screenHeight, top + pointerSize); ++row)
        spans.widen(row, x0, x1);
}

void drawGraphicsRow(Frame& frame, int y, int x0, int x1) {
    const uint32_t on = opaque(frame, cgaPalette[frame.shownColor & 15]), off = opaque(frame, 0);
    uint32_t* out = frame.pixels.data() + y * screenWidth;
    const uint8_t* bytes = frame.shownDisplay + rowOffset(y);
    for (int x = x0; x < x1; ++x) out[x] = (bytes[x / 8] & pixelMask[x & 7]) ? on : off;
}

// Works in whole cells, so x0 and x1 must be multiples of 8. Cell 0x1F41 is character 0x41 with
// foreground 15 and background 1; the attribute's top bit is ignored.
void drawTextRow(Frame& frame, int y, int x0, int x1) {
    uint32_t* out = frame.pixels.data() + y * screenWidth;
    const uint16_t* cells = frame.shownText + (y / 8) * textColumns;
    for (int column = x0 / 8; column < x1 / 8; ++column) {
        const uint8_t ch = uint8_t(cells[column]);
        const uint8_t attribute = uint8_t(cells[column] >> 8);
        const uint32_t fg = opaque(frame, cgaPalette[attribute & 15]);
        const uint32_t bg = opaque(frame, cgaPalette[(attribute >> 4) & 7]);  // no blink
        const uint8_t bits = font8x8[ch][y % 8];
        for (int i = 0; i < 8; ++i) out[column * 8 + i] = (bits & (0x80 >> i)) ? fg : bg;
    }
}

// Rows after each other with the same span make one rectangle.
std::vector<FrameRect> rectsOf(const RowSpans& spans) {
    std::vector<FrameRect> rects;
    for (int y = 0; y < screenHeight; ++y) {
        if (spans.begin[y] >= spans.end[y]) continue;
        const int x = spans.begin[y], width = spans.end[y] - spans.begin[y];
        if (!rects.empty()) {
            FrameRect& last = rects.back();
            // A span that differs in position or width, or follows a skipped row, starts a new
            // rectangle, so the rectangles never overlap and run from top to bottom.
            if (last.y + last.height == y && last.x == x && last.width == width) {
                ++last.height;
                continue;
            }
        }
        rects.push_back({x, y, width, 1});
    }
    return rects;
}

}  // namespace

bool pointerShown(const Platform& screen) {
    return screen.mouseDriver.active && screen.mouseDriver.showLevel == 0 &&
           screen.videoMode == VideoMode::Graphics;
}

bool frameChanged(const Frame& frame, const Platform& screen) {
    if (wholeFrameNeeded(frame, screen) || pointerChanged(frame, screen)) return true;
    if (screen.videoMode == VideoMode::Graphics)
        return std::memcmp(screen.display, frame.shownDisplay, sizeof frame.shownDisplay) != 0;
    return std::memcmp(screen.textCells, frame.shownText, sizeof frame.shownText) != 0;
}

bool presentFrame(Frame& frame, const Platform& screen, const FrameSink& sink) {
    RowSpans spans;
    const bool whole = wholeFrameNeeded(frame, screen);
    if (whole)
        spans.all();
    else if (screen.videoMode == VideoMode::Graphics)
        changedGraphicsRows(frame, screen, spans);
    else
        changedTextRows(frame, screen, spans);

    const Platform::MouseDriver& m = screen.mouseDriver;
    const bool pointer = pointerShown(screen);
    if (!spans.any && !pointerChanged(frame, screen)) return false;
    // The pointer is laid over freshly drawn pixels only: where it was and where it goes
    // are drawn again whenever anything changes.
    if (frame.shownPointer) addPointerBox(spans, frame.pointerX, frame.pointerY, frame.hotX, frame.hotY);
    if (pointer) addPointerBox(spans, m.x, m.y, m.hotX, m.hotY);

    // Both copies are refreshed whichever mode is shown; the row drawing below reads them, not the
    // live screen.
    std::memcpy(frame.shownDisplay, screen.display, sizeof frame.shownDisplay);
    std::memcpy(frame.shownText, screen.textCells, sizeof frame.shownText);
    frame.shownMode = screen.videoMode;
    frame.shownColor = screen.pixelColor;
    frame.redrawNeeded = false;
    frame.shownPointer = pointer;
    frame.pointerX = m.x, frame.pointerY = m.y, frame.hotX = m.hotX, frame.hotY = m.hotY;
    frame.shapeVersion = m.shapeVersion;

    for (int y = 0; y < screenHeight; ++y) {
        if (spans.begin[y] >= spans.end[y]) continue;
        if (frame.shownMode == VideoMode::Graphics)
            drawGraphicsRow(frame, y, spans.begin[y], spans.end[y]);
        else
            drawTextRow(frame, y, spans.begin[y], spans.end[y]);
    }
    // The pointer goes into the pixels only, never into the copies, so redrawing its old box from
    // them erases it.
    if (pointer)
        overlayPointer(frame.pixels.data(), screenWidth, screenWidth, screenHeight,
                       opaque(frame, cgaPalette[frame.shownColor & 15]), opaque(frame, 0), m.x, m.y, m.hotX,
                       m.hotY, m.masks);
    const std::vector<FrameRect> rects = rectsOf(spans);
    // The list can be empty here, when the pointer changed but its boxes lie wholly off the
    // screen.
    sink(frame, rects, whole);
    return true;
}

}  // namespace kesto

// The picture a platform shows, and what changed in it since it was last shown.
//
// A platform keeps one Frame and, at every wait for a key or the mouse, calls
// presentFrame(frame, *this, sink). When the screen changed since the last call (display
// memory in graphics mode, the text cells in text mode, the colour, the mode, or the
// mouse pointer, which is drawn into the frame and never into display memory), the
// frame's 640x200 pixels are brought up to date and the sink is called once with them
// and the rectangles that differ from what the sink was given before. When nothing
// changed the sink is not called, so a platform that presents at every wait costs
// nothing while the program idles.
//
//   - pixels: 640x200, row after row, each a word 0xAARRGGBB, or with frame.order set to
//     RgbaBytes before the first present the bytes R, G, B, A as a canvas takes them;
//     alpha always 0xFF.
//   - rects: in screen pixels, whole bytes of display memory wide (x and width multiples
//     of 8), one row tall or more, not overlapping, top to bottom.
//   - whole: every pixel is to be presented again (the first frame, a new mode or colour,
//     or frame.redrawNeeded set by the platform when the host lost its copy, as after a
//     resize); rects then holds the one rectangle of the whole screen.
//
// The sink only copies (and scales as it likes) the rectangles to the host; rows are
// shown twice by the window, not here. frameChanged tells without drawing whether a
// present is due (a poll loop sleeps only when none is). In a platform:
//
//   Frame frame;  // a member; frame.redrawNeeded = true when the host loses its copy
//   presentFrame(frame, *this, [&](const Frame& f, std::span<const FrameRect> rects, bool whole) {
//       for (const FrameRect& r : rects) copy r's pixels from f.pixels to the host;
//   });
#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "platform/platform.h"

namespace kesto {

struct FrameRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const FrameRect&) const = default;
};

enum class PixelOrder { ArgbWords, RgbaBytes };

struct Frame {
    PixelOrder order = PixelOrder::ArgbWords;
    std::vector<uint32_t> pixels = std::vector<uint32_t>(screenWidth * screenHeight);
    // Set by the platform when the host must be given every pixel again.
    bool redrawNeeded = true;

    // What the pixels show.
    uint8_t shownDisplay[displayBytes] = {};
    uint16_t shownText[textColumns * textRows] = {};
    VideoMode shownMode = VideoMode::Text;
    int shownColor = -1;
    bool shownPointer = false;
    int16_t pointerX = 0, pointerY = 0, hotX = 0, hotY = 0;
    unsigned shapeVersion = 0;
};

using FrameSink = std::function<void(const Frame& frame, std::span<const FrameRect> rects, bool whole)>;

// Whether the mouse pointer belongs in the picture now.
bool pointerShown(const Platform& screen);

// Whether presentFrame would call its sink.
bool frameChanged(const Frame& frame, const Platform& screen);

// Brings the frame up to date with the screen and gives the sink what changed. Returns
// whether anything did.
bool presentFrame(Frame& frame, const Platform& screen, const FrameSink& sink);

}  // namespace kesto

#include "screen/circle.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "screen/bitmap.h"

namespace kesto {

void drawCircle(int16_t cx, int16_t cy, int16_t px, int16_t py) {
    int32_t X = std::abs(int32_t(cx) - px) / 2, Y = std::abs(int32_t(cy) - py);
    int32_t R = int32_t(std::sqrt(double(X) * X + double(Y) * Y));
    circleEngine.lastCircleRadius = R;
    int32_t x = R, y = 0, d = -R;
    auto plot = [](int32_t px2, int32_t py2) {
        // Points beyond the 16-bit range are outside every clip rectangle.
        if (px2 < -32768 || px2 > 32767 || py2 < -32768 || py2 > 32767) return;
        plotPixel(int16_t(px2), int16_t(py2));
    };
    while (y <= x) {
        for (int extra = 0; extra <= 1; ++extra) {
            plot(cx + 2 * x + extra, cy + y);
            plot(cx - 2 * x + extra, cy + y);
            plot(cx - 2 * x + extra, cy - y);
            plot(cx + 2 * x + extra, cy - y);
            plot(cx + 2 * y + extra, cy + x);
            plot(cx - 2 * y + extra, cy + x);
            plot(cx - 2 * y + extra, cy - x);
            plot(cx + 2 * y + extra, cy - x);
        }
        d += 2 * y + 1;
        ++y;
        if (d >= 0) {
            d += 2 - 2 * x;
            --x;
        }
    }
}

static int32_t roundHalfUp(double v) { return int32_t(std::floor(v + 0.5)); }

// Chords may reach far outside the screen; plotPixel clips them, but the line end
// points must stay within 16 bits.
static void chord(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    auto fits = [](int32_t v) { return v >= -32768 && v <= 32767; };
    if (!fits(x1) || !fits(y1) || !fits(x2) || !fits(y2)) return;
    if (x1 == x2 && y1 != y2) {
        // A vertical line skips the row test, so the chord is cut to the clip rows
        // here; near the ends of the long axis it would otherwise reach the menu bar.
        int32_t top = std::max<int32_t>(std::min(y1, y2), bitmap.clipRect.yMin);
        int32_t bottom = std::min<int32_t>(std::max(y1, y2), bitmap.clipRect.yMax);
        if (top > bottom) return;
        if (top == bottom)
            plotPixel(int16_t(x1), int16_t(top));
        else
            drawLine(int16_t(x1), int16_t(top), int16_t(x1), int16_t(bottom));
        return;
    }
    drawLine(int16_t(x1), int16_t(y1), int16_t(x2), int16_t(y2));
}

void drawEllipse(int16_t cx, int16_t cy, int16_t px, int16_t py) {
    int32_t a = std::abs(int32_t(cx) - px), b = std::abs(int32_t(cy) - py);
    if (a < 1) a = 1;
    if (b < 1) b = 1;
    auto fourChords = [&](int32_t x, int32_t y, int32_t prevX, int32_t prevY) {
        chord(cx + x, cy + y, cx + prevX, cy + prevY);
        chord(cx - x, cy + y, cx - prevX, cy + prevY);
        chord(cx + x, cy - y, cx + prevX, cy - prevY);
        chord(cx - x, cy - y, cx - prevX, cy - prevY);
    };
    // Step along the shorter axis one pixel at a time; the point on the longer one comes
    // from the ellipse's equation, rounded halves up.
    auto along = [](int32_t t, int32_t shortAxis, int32_t longAxis) {
        double tt = double(t) * t, ss = double(shortAxis) * shortAxis, ll = double(longAxis) * longAxis;
        return roundHalfUp(std::sqrt((1 - tt / ss) * ll));
    };
    bool wide = a > b;
    int32_t prevX = wide ? a : 0, prevY = wide ? 0 : b;
    for (int32_t t = 0; t <= (wide ? b : a); ++t) {
        int32_t x = wide ? along(t, b, a) : t;
        int32_t y = wide ? t : along(t, a, b);
        fourChords(x, y, prevX, prevY);
        prevX = x;
        prevY = y;
    }
}

}  // namespace kesto

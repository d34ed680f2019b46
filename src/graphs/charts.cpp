#include "graphs/charts.h"

#include <cmath>

#include "drawing/saved_flags.h"
#include "input/command_key.h"
#include "input/keys.h"
#include "input/mouse.h"
#include "screen/patterns.h"
#include "screen/bit_transfer.h"
#include "screen/bitmap.h"
#include "screen/circle.h"
#include "tools/shape_tools.h"

namespace kesto {

namespace {

// Sums and products are worked out in 64 bits; only a coordinate handed to the screen
// primitives is brought into their 16-bit range.
int16_t onScreenRange(int64_t v) { return int16_t(v < -32768 ? -32768 : v > 32767 ? 32767 : v); }

// The turn is 6.283, a little short of 2 pi, so the last radius (at angle 0) ends a hair
// above the horizontal.
constexpr double fullTurn = 6.283;

// The finest divisor whose products with a box size (at most 639) and a value (at most
// 32767 in size) stay well inside 64 bits; the scale over it is exact to a few
// thousandths of a pixel.
constexpr int64_t fineDivisor = 10'000'000, fineSlack = fineDivisor / 100;

// Points 1 on while X > 0, at most 20: how many, their X sum, Y total and largest Y.
struct PointSums {
    int16_t count = 0;
    int32_t sumX = 0, maxY = 0;
    double totalY = 0;
};

PointSums sumPoints(const PointsTable& table) {
    PointSums s;
    for (const GraphPoint& p : table.points) {
        if (p.x <= 0) break;
        ++s.count;
        s.sumX += p.x;
        s.totalY += p.y;
        if (p.y > s.maxY) s.maxY = p.y;
    }
    return s;
}

// The scaling step for a box w wide and h high. A pie needs only the count and the total
// and leaves the scale as it is.
void scaleChart(int64_t w, int64_t h, bool forPie) {
    // Kept only when there is something to keep: a divisor of 0 would divide by zero.
    bool keep = charts.keepScale && (forPie ? charts.counted : charts.yDivisor != 0);
    if (keep) return;
    PointSums s = sumPoints(pointsTable);
    if (s.sumX == 0) s.sumX = 1;
    if (s.maxY == 0) s.maxY = 1;
    charts.counted = true;
    charts.count = s.count;
    charts.maxY = s.maxY;
    charts.sumX = s.sumX;
    charts.totalY = s.totalY;
    if (forPie) return;
    charts.xScale = w * 10 / s.sumX;
    charts.fineX = charts.xScale == 0;
    if (charts.fineX) charts.xScale = w * fineDivisor / s.sumX;
    charts.yScale = h * 10 / s.maxY;
    charts.yDivisor = 10;
    if (charts.yScale == 0) {
        charts.yScale = h * 100 / s.maxY;
        charts.yDivisor = 100;
    }
    charts.fineY = charts.yScale == 0;
    if (charts.fineY) charts.yScale = h * fineDivisor / s.maxY;
}

// A point's width and height in pixels with the scale of the last scaling. Over the fine
// divisor a hundredth of a pixel is added, which the scale's own rounding down may have
// taken off, so that values ten thousand times larger give the pixels of the smaller ones.
int64_t scaledWidth(int16_t x) {
    if (charts.fineX) return (x * charts.xScale + fineSlack) / fineDivisor;
    return x * charts.xScale / 10;
}
int64_t scaledHeight(int16_t y) {
    if (charts.fineY) return (y * charts.yScale - fineDivisor / 2 + fineSlack) / fineDivisor;
    return (y * charts.yScale - 5) / charts.yDivisor;
}

void drawPoints(int16_t left, int16_t top, int16_t right, int16_t bottom) {
    int64_t w = right - left, h = bottom - top;
    if (w <= 0 || h <= 0) return;
    scaleChart(w, h, false);
    int64_t px0 = left, py0 = bottom;
    for (int i = 0; i < charts.count; ++i) {
        const GraphPoint& p = pointsTable.points[i];
        // X values are widths: each bar starts where the one before ended.
        int64_t px = px0 + scaledWidth(p.x);
        int64_t py = bottom - scaledHeight(p.y);
        switch (charts.chartType) {
            case barChart:
                drawBox(onScreenRange(px0), onScreenRange(py0), onScreenRange(px), onScreenRange(py));
                break;
            case lineChart:
                if (i > 0)
                    drawLine(onScreenRange(px0), onScreenRange(py0), onScreenRange(px), onScreenRange(py));
                py0 = py;
                break;
            default: plotPixel(onScreenRange(px), onScreenRange(py)); break;
        }
        px0 = px;
    }
}

void drawPieRadii(int16_t cx, int16_t cy, int32_t r) {
    scaleChart(0, 0, true);
    if (!(charts.totalY > 0)) return;
    double k = fullTurn / charts.totalY, a = 0;
    for (int i = 0; i < charts.count; ++i) {
        a += pointsTable.points[i].y * k;
        // Horizontal offsets are doubled, as in the circle.
        int32_t x = cx + 1 + int32_t(std::trunc(std::cos(a) * 2 * r));
        int32_t y = cy + int32_t(std::trunc(std::sin(a) * r));
        drawLine(cx, cy, onScreenRange(x), onScreenRange(y));
    }
}

}  // namespace

void pieInCircle(int16_t cx, int16_t cy, int16_t px, int16_t py) {
    drawCircle(cx, cy, px, py);
    drawPieRadii(cx, cy, circleEngine.lastCircleRadius);
    reader.cursorX = cx;
    reader.cursorY = cy;
    setPointer(reader.cursorX, reader.cursorY);
}

void chartInBox(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    // In Replace mode the box is cleared to pattern entry 2 (empty unless edited); in the
    // other modes the picture inside stays.
    fillWithPattern(x1, y1, x2, y2, pattern(2));
    drawBox(x1, y1, x2, y2);
    int16_t left = x1 < x2 ? x1 : x2, right = x1 < x2 ? x2 : x1;
    int16_t top = y1 < y2 ? y1 : y2, bottom = y1 < y2 ? y2 : y1;
    reader.cursorX = right;
    reader.cursorY = bottom;
    setPointer(reader.cursorX, reader.cursorY);
    drawPoints(left, top, right, bottom);
}

void chartCommand() {
    startDrawingCommand();
    bool pie = charts.chartType == pieChart;
    if (!readSecondPoint(pie ? circleFromAnchor : boxFromAnchor)) return;
    if (pie)
        pieInCircle(reader.anchorX, reader.anchorY, reader.cursorX, reader.cursorY);
    else
        chartInBox(reader.anchorX, reader.anchorY, reader.cursorX, reader.cursorY);
}

}  // namespace kesto

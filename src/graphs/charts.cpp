#include "graphs/charts.h"

#include <cmath>

#include "files/saved_flags.h"
#include "input/command_key.h"
#include "input/keys.h"
#include "input/mouse.h"
#include "patterns/patterns.h"
#include "screen/bit_transfer.h"
#include "screen/bitmap.h"
#include "tools/circle.h"
#include "tools/shape_tools.h"

namespace kesto {

namespace {

// Sums and products are worked out in 32 bits; only a coordinate handed to the screen
// primitives is brought into their 16-bit range.
int16_t onScreenRange(int32_t v) { return int16_t(v < -32768 ? -32768 : v > 32767 ? 32767 : v); }

// The radius at angle 0 is drawn last; this is the turn the program has always used.
constexpr double fullTurn = 6.283;

}  // namespace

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

void scaleChart(int32_t w, int32_t h, bool forPie) {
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
    charts.yScale = h * 10 / s.maxY;
    charts.yDivisor = 10;
    if (charts.yScale == 0) {
        charts.yScale = h * 100 / s.maxY;
        charts.yDivisor = 100;
    }
}

void drawPointsChart(int16_t left, int16_t top, int16_t right, int16_t bottom) {
    int32_t w = right - left, h = bottom - top;
    if (w <= 0 || h <= 0) return;
    scaleChart(w, h, false);
    int32_t px0 = left, py0 = bottom;
    for (int i = 0; i < charts.count; ++i) {
        const GraphPoint& p = pointsTable.points[i];
        // X values are widths: each bar starts where the one before ended.
        int32_t px = px0 + int32_t(p.x) * charts.xScale / 10;
        int32_t py = bottom - (int32_t(p.y) * charts.yScale - 5) / charts.yDivisor;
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

static void chartInCircle() {
    rubberKind = rubberCircle;
    anchorX = cursorX;
    anchorY = cursorY;
    readCommandKey();
    if (isPlainKey(key::esc)) return;
    int16_t cx = anchorX, cy = anchorY;
    drawCircle(cx, cy, cursorX, cursorY);
    drawPieRadii(cx, cy, lastCircleRadius);
    cursorX = cx;
    cursorY = cy;
    setPointer(cursorX, cursorY);
}

static void chartInBox() {
    rubberKind = rubberBox;
    anchorX = cursorX;
    anchorY = cursorY;
    readCommandKey();
    if (isPlainKey(key::esc)) return;
    // In Replace mode the box is cleared to pattern entry 2 first; in the other modes the
    // picture inside stays.
    fillWithPattern(anchorX, anchorY, cursorX, cursorY, pattern(2));
    drawBox(anchorX, anchorY, cursorX, cursorY);
    int16_t left = anchorX < cursorX ? anchorX : cursorX, right = anchorX < cursorX ? cursorX : anchorX;
    int16_t top = anchorY < cursorY ? anchorY : cursorY, bottom = anchorY < cursorY ? cursorY : anchorY;
    cursorX = right;
    cursorY = bottom;
    setPointer(cursorX, cursorY);
    drawPointsChart(left, top, right, bottom);
}

void chartCommand() {
    startDrawingCommand();
    if (charts.chartType == pieChart)
        chartInCircle();
    else
        chartInBox();
}

}  // namespace kesto

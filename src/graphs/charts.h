// Charts of the graph points: bars, a line, dots or a pie drawn into a box (or a circle)
// that the user marks, scaled to fit it or with the scale of the chart before.
#pragma once
#include <cstdint>

#include "files/points_format.h"

namespace kesto {

enum ChartType : int16_t { barChart = 0, lineChart = 1, dotChart = 2, pieChart = 3 };

struct ChartSettings {
    int16_t chartType = barChart;
    bool keepScale = false;
    // The scale of the last bar, line or dot chart that scaled afresh; a divisor of 0 says
    // that none has yet, and then a chart scales afresh even when the scale is kept.
    int64_t xScale = 0, yScale = 0;
    int16_t yDivisor = 0;
    // For sums and values too large for the divisors 10 and 100 (whose scales come out 0)
    // the scales are taken over fineDivisor instead, and a bar height is rounded by half
    // a pixel as with the divisor 10.
    bool fineX = false, fineY = false;
    // What the last scaling found, kept with the scale: the number of points, the largest
    // Y, the sum of the X values and the total of the Y values (the pie's share).
    bool counted = false;
    int16_t count = 0;
    int32_t maxY = 0, sumX = 0;
    double totalY = 0;
};
inline ChartSettings charts;

// What the G command does once the box or the circle is marked. In a box (either pair of
// opposite corners): fill it with pattern entry 2 and frame it in the draw mode, put the
// cursor on its bottom-right corner and draw the points as chartType says. In a circle
// about (cx, cy) through (px, py): the circle, the pie's radii, the cursor back on the centre.
void chartInBox(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void pieInCircle(int16_t cx, int16_t cy, int16_t px, int16_t py);

// The G command: the box or circle with the rubber band, then the chart in it.
void chartCommand();

}  // namespace kesto

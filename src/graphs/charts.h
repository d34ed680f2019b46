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
    int32_t xScale = 0, yScale = 0;
    int16_t yDivisor = 0;
    // What the last scaling found, kept with the scale: the number of points, the largest
    // Y, the sum of the X values and the total of the Y values (the pie's share).
    bool counted = false;
    int16_t count = 0;
    int32_t maxY = 0, sumX = 0;
    double totalY = 0;
};
inline ChartSettings charts;

// Points 1 on while X > 0, at most 20: how many, their X sum, Y total and largest Y.
struct PointSums {
    int16_t count = 0;
    int32_t sumX = 0, maxY = 0;
    double totalY = 0;
};
PointSums sumPoints(const PointsTable& table);

// The scaling step for a box w wide and h high. A pie (forPie) needs only the count and
// the total and leaves the scale as it is.
void scaleChart(int32_t w, int32_t h, bool forPie);

// The drawing, after the box or circle is known: the points of chartType other than a pie
// in the box, the radii of a pie round a circle of radius r.
void drawPointsChart(int16_t left, int16_t top, int16_t right, int16_t bottom);
void drawPieRadii(int16_t cx, int16_t cy, int32_t r);

// The G command: the box or circle with the rubber band, then the chart in it.
void chartCommand();

}  // namespace kesto

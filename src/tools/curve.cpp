#include "tools/curve.h"

#include <cmath>

#include "input/command_key.h"
#include "input/keys.h"
#include "screen/bitmap.h"
#include "screen/scoped_restore.h"
#include "tools/shape_tools.h"
#include "tools/spline.h"

namespace kesto {

namespace {

struct PlacedPoints {
    int n = 0;
    double x[curveMaxPoints] = {}, y[curveMaxPoints] = {}, t[curveMaxPoints] = {};
    bool previewsShown = false;

    // The straight segments between the points, by exclusive-or: drawn once to show them,
    // once more to take them off.
    void preview(int j) const {
        ScopedRestore keepMode(bitmap.plotMode, plotToggle);
        drawLine(int16_t(x[j - 1]), int16_t(y[j - 1]), int16_t(x[j]), int16_t(y[j]));
    }
    void add(int16_t px, int16_t py) {
        x[n] = px;
        y[n] = py;
        t[n] = n == 0 ? 0 : t[n - 1] + std::hypot(x[n] - x[n - 1], y[n] - y[n - 1]);
        ++n;
        if (n > 1) preview(n - 1);
        previewsShown = true;
    }
    void removePreviews() {
        for (int j = 1; j < n; ++j) preview(j);
        previewsShown = false;
    }
    // An ended key script leaves the picture without the previews too.
    ~PlacedPoints() {
        if (previewsShown) removePreviews();
    }
};

bool insideClip(double px, double py) {
    return bitmap.clipRect.xMin <= px && px <= bitmap.clipRect.xMax && bitmap.clipRect.yMin <= py && py <= bitmap.clipRect.yMax;
}

}  // namespace

void curveTool() {
    startDrawingCommand();
    PlacedPoints p;
    for (;;) {
        if (p.n >= 4 && isPlainKey(key::esc)) break;
        bool moved = p.n == 0 || reader.cursorX != p.x[p.n - 1] || reader.cursorY != p.y[p.n - 1];
        if (moved && p.n < curveMaxPoints) p.add(reader.cursorX, reader.cursorY);
        keys.currentKey = {key::grave, false};  // no key: a menu key must not end the read at once
        readPoint(noFigure);
    }
    CurveSamples sx = splineSamples(p.x, p.t, p.n), sy = splineSamples(p.y, p.t, p.n);
    p.removePreviews();
    // Samples can land far off the screen: rounded and tested as doubles, and only a
    // segment with both ends inside is converted and drawn.
    double px = toPixel(sx[0]), py = toPixel(sy[0]);
    for (int j = 1; j < curveSampleCount; ++j) {
        double qx = toPixel(sx[j]), qy = toPixel(sy[j]);
        if (insideClip(px, py) && insideClip(qx, qy))
            drawLine(int16_t(px), int16_t(py), int16_t(qx), int16_t(qy));
        px = qx;
        py = qy;
    }
}

}  // namespace kesto

// The curve command: points placed through the command key reader, previews by
// exclusive-or, the spline drawn in segments that lie wholly inside the clip.
#include "tools/curve.h"

#include <cmath>

#include "drawing/saved_flags.h"
#include "input/command_key.h"
#include "tools/hand_tool_test.h"
#include "tools/spline.h"
#include "tools/spline_reference.h"

namespace kesto::test {
namespace {

using Points = std::vector<std::pair<int, int>>;

class CurveTest : public HandToolTest {
protected:
    // Keys that place the points one after another with Enter, the first where the
    // cursor starts, and finish with Esc. Moves go by a typed count of pixels.
    static std::string placing(const Points& p) {
        std::string keys;
        for (size_t i = 1; i < p.size(); ++i) {
            keys += steps(p[i].first - p[i - 1].first, "^M", "^K");
            keys += steps(p[i].second - p[i - 1].second, "^P", "^H");
            keys += "\r";
        }
        return keys + "\x1b";
    }
    static std::string steps(int d, const char* plus, const char* minus) {
        if (d == 0) return "";
        return std::to_string(std::abs(d)) + (d > 0 ? plus : minus);
    }
    void drawCurve(const Points& p) {
        fillScreen(0);
        at(int16_t(p[0].first), int16_t(p[0].second));
        run(curveTool, placing(p));
    }
    // The curve passes a point when a pixel within one of it is set (a sloped segment
    // leaves out its end point).
    bool nearAPixel(int px, int py) const {
        bool near = false;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) near |= pixel(px + dx, py + dy);
        return near;
    }
    // The curve as it must come out: the samples of the spline worked out by the dense
    // solver, joined where both ends of a segment are inside the clip.
    PixelSet expectedCurve(const Points& p) {
        std::vector<double> t = chordParameters(p), x, y;
        for (auto [px, py] : p) x.push_back(px), y.push_back(py);
        ReferenceSpline rx(t, x), ry(t, y);
        std::vector<uint8_t> keep = shot();
        fillScreen(0);
        auto inside = [](double a, double b) {
            return a >= bitmap.clipRect.xMin && a <= bitmap.clipRect.xMax && b >= bitmap.clipRect.yMin && b <= bitmap.clipRect.yMax;
        };
        double px = std::round(rx(0)), py = std::round(ry(0));
        for (int i = 1; i < 80; ++i) {
            double at = t.back() * i / 79;
            double qx = std::round(rx(at)), qy = std::round(ry(at));
            if (inside(px, py) && inside(qx, qy))
                drawLine(int16_t(px), int16_t(py), int16_t(qx), int16_t(qy));
            px = qx, py = qy;
        }
        PixelSet s = lit();
        std::memcpy(screen.display, keep.data(), keep.size());
        return s;
    }
};

TEST_F(CurveTest, DrawsTheSplineAndNothingOfThePreviews) {
    struct Case {
        const char* name;
        Points points;
    } cases[] = {
        {"four-point wave", {{100, 100}, {200, 50}, {300, 100}, {400, 50}}},
        {"loop", {{300, 100}, {400, 60}, {350, 20}, {250, 60}, {300, 110}, {320, 180}}},
        {"bends out of the screen", {{5, 100}, {2, 60}, {5, 20}, {200, 30}}},
        {"overshoots by tens of thousands of pixels", {{0, 11}, {0, 12}, {0, 11}, {559, 199}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bitmap.clipRect = {0, 11, 559, 199};
        drawCurve(c.points);
        EXPECT_EQ(lit(), expectedCurve(c.points));
        EXPECT_EQ(reader.figure, nullptr);
    }
    EXPECT_FALSE(saved.pictureSaved);
}

TEST_F(CurveTest, CollinearPointsStayOnTheLine) {
    struct Case {
        const char* name;
        Points points;
        int (*lineY)(int x);
    } cases[] = {
        {"horizontal", {{100, 100}, {150, 100}, {220, 100}, {300, 100}, {310, 100}},
         [](int) { return 100; }},
        {"diagonal", {{100, 50}, {110, 60}, {170, 120}, {180, 130}}, [](int x) { return x - 50; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        drawCurve(c.points);
        for (auto [x, y] : lit()) ASSERT_EQ(y, c.lineY(x)) << x;
        // A sloped segment leaves out its end point: the last one may be one short.
        Extents e = extents();
        EXPECT_EQ(e.xMin, c.points.front().first);
        EXPECT_GE(e.xMax, c.points.back().first - 1);
        EXPECT_LE(e.xMax, c.points.back().first);
    }
}

TEST_F(CurveTest, PassesThroughEveryPointAndStaysInTheWavesBand) {
    Points wave = {{100, 100}, {200, 50}, {300, 100}, {400, 50}};
    drawCurve(wave);
    EXPECT_TRUE(pixel(100, 100));  // starts at the first point
    for (auto [px, py] : wave) EXPECT_TRUE(nearAPixel(px, py)) << px << "," << py;
    // One cubic through the four: x runs evenly with the chord, y swings at most 4.7
    // pixels beyond the points' band (down to 45.3 and up to 104.7).
    Extents e = extents();
    EXPECT_EQ(e.xMin, 100);
    EXPECT_GE(e.xMax, 399);
    EXPECT_GE(e.yMin, 45);
    EXPECT_LE(e.yMax, 105);
    // The previews joined the points straight; at x = 150 the curve is near y = 50, the
    // first preview was at y = 75.
    for (int y = 60; y <= 90; ++y) EXPECT_FALSE(pixel(150, y)) << y;
}

TEST_F(CurveTest, EscFinishesOnlyOnceFourPointsExist) {
    at(100, 100);
    // Three points; an Esc without a move adds nothing, one after a move adds the fourth;
    // the next Esc finishes.
    type("10^M\r10^P\r\x1b");
    type("30^M\x1b");
    type("\x1b");
    curveTool();
    EXPECT_TRUE(screen.scriptKeys.empty());
    EXPECT_EQ(lit(), expectedCurve({{100, 100}, {110, 100}, {110, 110}, {140, 110}}));
}

TEST_F(CurveTest, KeysWithoutAMoveAddNoPoint) {
    at(100, 100);
    run(curveTool, "x\r50^M\r\r50^P\r50^K^=\r50^P\x1b");  // the last move ends with Esc: not a point
    EXPECT_EQ(lit(), expectedCurve({{100, 100}, {150, 100}, {150, 150}, {100, 150}}));
}

TEST_F(CurveTest, OnlyTheFirstTwentyPlacementsCount) {
    Points all;
    for (int i = 0; i < 23; ++i) all.push_back({20 + 20 * i, i % 2 ? 60 : 120});
    drawCurve(all);
    Points first20(all.begin(), all.begin() + 20);
    EXPECT_EQ(lit(), expectedCurve(first20));
    EXPECT_TRUE(nearAPixel(first20.back().first, first20.back().second));
    EXPECT_FALSE(nearAPixel(all[21].first, all[21].second));
}

}  // namespace
}  // namespace kesto::test

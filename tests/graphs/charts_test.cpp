#include "graphs/charts.h"

#include "files/points_format.h"
#include "drawing/saved_flags.h"
#include "input/command_key.h"
#include "screen/patterns.h"
#include "shell/command_table.h"
#include "test_support.h"
#include "screen/circle.h"

namespace kesto::test {
namespace {

struct Box {
    int x1, y1, x2, y2;
};

// The pixels of an outline from corner to corner, both ends included, as far as they lie
// on the screen.
PixelSet outline(Box b) {
    PixelSet s;
    auto add = [&](int x, int y) {
        if (x >= 0 && x < 640 && y >= 0 && y < 200) s.insert({x, y});
    };
    int left = std::min(b.x1, b.x2), right = std::max(b.x1, b.x2);
    int top = std::min(b.y1, b.y2), bottom = std::max(b.y1, b.y2);
    for (int x = std::max(left, 0); x <= std::min(right, 639); ++x) add(x, top), add(x, bottom);
    for (int y = std::max(top, 0); y <= std::min(bottom, 199); ++y) add(left, y), add(right, y);
    return s;
}

PixelSet join(std::initializer_list<PixelSet> sets) {
    PixelSet all;
    for (const auto& s : sets) all.insert(s.begin(), s.end());
    return all;
}

PixelSet outlines(const std::vector<Box>& boxes) {
    PixelSet all;
    for (const Box& b : boxes) {
        PixelSet s = outline(b);
        all.insert(s.begin(), s.end());
    }
    return all;
}

void setPoints(const std::vector<GraphPoint>& points) {
    pointsTable = {};
    for (size_t i = 0; i < points.size(); ++i) pointsTable.points[i] = points[i];
}

class ChartTest : public ProgramTest {
protected:
    void chart(Box b) { chartInBox(int16_t(b.x1), int16_t(b.y1), int16_t(b.x2), int16_t(b.y2)); }
};

// The two-bar example: points (10, 5), (10, 10) in a box 100 wide and 50 high.
const std::vector<GraphPoint> twoBars = {{10, 5}, {10, 10}};
const Box exampleBox{100, 50, 200, 100};
const std::vector<Box> twoBarsDrawn = {{100, 100, 150, 76}, {150, 100, 200, 51}};

struct BarCase {
    const char* name;
    std::vector<GraphPoint> points;
    Box box;
    std::vector<Box> bars;
    int64_t xScale, yScale;
    int16_t yDivisor, count;
};

void PrintTo(const BarCase& c, std::ostream* os) { *os << c.name; }

class BarChartTest : public ChartTest, public testing::WithParamInterface<BarCase> {};

TEST_P(BarChartTest, BarsAreScaledToTheBox) {
    const BarCase& c = GetParam();
    setPoints(c.points);
    chart(c.box);
    EXPECT_EQ(lit(), join({outline(c.box), outlines(c.bars)}));
    EXPECT_EQ(charts.xScale, c.xScale);
    EXPECT_EQ(charts.yScale, c.yScale);
    EXPECT_EQ(charts.yDivisor, c.yDivisor);
    EXPECT_EQ(charts.count, c.count);
}

INSTANTIATE_TEST_SUITE_P(
    Fresh, BarChartTest,
    testing::Values(
        BarCase{"TwoBars", {{10, 5}, {10, 10}, {0, 7}}, exampleBox, twoBarsDrawn, 50, 50, 10, 2},
        // M becomes 1: every bar lies on the bottom edge.
        BarCase{"AllYZero", {{10, 0}, {30, 0}}, exampleBox, {{100, 100, 125, 100}, {125, 100, 200, 100}}, 25, 500, 10, 2},
        // 100 high, M = 1500: (100 x 10) div 1500 is 0, so the divisor becomes 100.
        BarCase{"DivisorHundred", {{10, 1500}}, {100, 50, 200, 150}, {{100, 150, 200, 61}}, 100, 6, 100, 1},
        BarCase{"NegativeYBelowTheBox", {{10, 10}, {10, -20}}, exampleBox, {{100, 100, 150, 51}, {150, 100, 200, 200}}, 50, 50, 10, 2},
        BarCase{"XZeroHidesTheRest", {{10, 5}, {0, 3}, {10, 10}}, exampleBox, {{100, 100, 200, 51}}, 100, 100, 10, 1},
        BarCase{"NegativeXEndsTheList", {{10, 5}, {-4, 3}, {10, 10}}, exampleBox, {{100, 100, 200, 51}}, 100, 100, 10, 1},
        // 10 x 50 - 5 is below -32768: the bar still goes down, 5000 pixels.
        BarCase{"NegativeProductBeyond16Bits", {{10, 10}, {10, -1000}}, exampleBox, {{100, 100, 150, 51}, {150, 100, 200, 5100}}, 50, 50, 10, 2},
        // The X sum 65534 does not wrap to -2, and (100 x 10) div 65534 = 0 gives way to the
        // fine divisor, (100 x 10^7) div 65534: the two bars halve the box as (1, 10), (1, 10) do.
        BarCase{"XSumBeyond16Bits", {{32767, 10}, {32767, 10}}, exampleBox, {{100, 100, 150, 51}, {150, 100, 200, 51}}, 15259, 50, 10, 2},
        BarCase{"NoPoints", {}, exampleBox, {}, 1000, 500, 10, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Values too large for the divisors 10 and 100 draw as the same values ten thousand
// times smaller, in every kind of chart and box; the charts that drew before are unchanged
// (the cases above).
TEST_F(ChartTest, LargeValuesDrawTheChartOfTheSmallerOnes) {
    struct Case {
        const char* name;
        std::vector<GraphPoint> large, small;
    } cases[] = {
        {"the heights", {{10, 20000}, {10, 30000}}, {{10, 2}, {10, 3}}},
        {"the widths", {{10000, 5}, {20000, 10}}, {{1, 5}, {2, 10}}},
        {"both", {{10000, 20000}, {20000, 30000}, {10000, 10000}}, {{1, 2}, {2, 3}, {1, 1}}},
        {"a negative height", {{10, 30000}, {10, -10000}}, {{10, 3}, {10, -1}}},
    };
    const Box boxes[] = {{100, 50, 200, 150}, {20, 30, 400, 80}, {300, 12, 333, 199}, {7, 100, 12, 103}};
    for (int type : {barChart, lineChart, dotChart})
        for (const Case& c : cases)
            for (const Box& b : boxes) {
                SCOPED_TRACE(std::string(c.name) + ", type " + std::to_string(type) + ", box at " +
                             std::to_string(b.x1) + ", " + std::to_string(b.y1));
                charts = {};
                charts.chartType = int16_t(type);
                fillScreen(0);
                setPoints(c.small);
                chart(b);
                PixelSet expected = lit();
                fillScreen(0);
                setPoints(c.large);
                chart(b);
                EXPECT_EQ(lit(), expected);
            }
}

TEST_F(ChartTest, LineAndDotsChartsPlaceThePointsLikeTheBars) {
    charts.chartType = lineChart;
    setPoints(twoBars);
    chart(exampleBox);
    // One line from the first point (150, 76) towards the second (200, 51), which a line
    // leaves out: 50 pixels over x = 150..199.
    PixelSet line;
    for (auto p : lit())
        if (!outline(exampleBox).count(p)) line.insert(p);
    EXPECT_EQ(line.size(), 50u);
    EXPECT_TRUE(line.count({150, 76}));
    EXPECT_EQ(line.begin()->first, 150);
    EXPECT_EQ(line.rbegin()->first, 199);

    fillScreen(0);
    setPoints({{10, 5}});
    chart(exampleBox);
    EXPECT_EQ(lit(), outline(exampleBox)) << "a line chart of one point draws nothing";

    fillScreen(0);
    charts.chartType = dotChart;
    setPoints({{10, 5}, {10, 10}, {20, 3}});  // x scale 25; the third dot lies on the frame
    chart(exampleBox);
    EXPECT_EQ(lit(), join({outline(exampleBox), {{125, 76}, {150, 51}}}));
}

struct KeptCase {
    const char* name;
    std::vector<GraphPoint> first;  // the chart before, with the scale computed afresh
    Box firstBox;
    bool pieFirst;
    std::vector<GraphPoint> points;  // then, with the scale kept
    Box box;
    PixelSet expected;
};

void PrintTo(const KeptCase& c, std::ostream* os) { *os << c.name; }

class KeptScaleTest : public ChartTest, public testing::WithParamInterface<KeptCase> {};

TEST_P(KeptScaleTest, SecondChartUsesTheFirstScale) {
    const KeptCase& c = GetParam();
    if (!c.first.empty()) {
        setPoints(c.first);
        charts.chartType = c.pieFirst ? pieChart : barChart;
        if (c.pieFirst)
            pieInCircle(320, 100, 360, 100);
        else
            chart(c.firstBox);
        fillScreen(0);
    }
    charts.chartType = barChart;
    charts.keepScale = true;
    setPoints(c.points);
    chart(c.box);
    EXPECT_EQ(lit(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Kept, KeptScaleTest,
    testing::Values(
        // The first chart's scale and its two points; the third point is not drawn.
        KeptCase{"AnotherBoxSize", twoBars, exampleBox, false, {{10, 5}, {10, 10}, {10, 10}}, {300, 20, 350, 180},
                 join({outline({300, 20, 350, 180}), outlines({{300, 180, 350, 156}, {350, 180, 400, 131}})})},
        // No scale yet: computed afresh, switch or no switch.
        KeptCase{"BeforeAnyChart", {}, {}, false, twoBars, exampleBox, join({outline(exampleBox), outlines(twoBarsDrawn)})},
        KeptCase{"AfterOnlyAPie", twoBars, {}, true, twoBars, exampleBox, join({outline(exampleBox), outlines(twoBarsDrawn)})},
        // x scale 50: 1000 x 50 is beyond 16 bits; the bar runs off to the right, not the left.
        KeptCase{"XProductBeyond16Bits", twoBars, exampleBox, false, {{1000, 10}, {10, 10}}, exampleBox,
                 join({outline(exampleBox), outline({100, 51, 5100, 100})})},
        // y scale 1990 from a box 199 high with M = 1: 32767 x 1990 is far beyond 16 bits,
        // and the top is brought to -32768 where it is drawn: the sides reach the screen's top.
        KeptCase{"YProductClampedWhereDrawn", {{10, 1}}, {100, 0, 200, 199}, false, {{10, 32767}}, {100, 100, 300, 199},
                 join({outline({100, 100, 300, 199}), outline({100, -32768, 200, 199})})}),
    [](const auto& info) { return std::string(info.param.name); });

// A circle of radius 20 about (320, 100); the radii are found beside it.
struct PieCase {
    const char* name;
    std::vector<GraphPoint> first;  // a pie before, the scale then kept
    std::vector<GraphPoint> points;
    PixelSet radii;
};

PixelSet row(int y, int x1, int x2) {
    PixelSet s;
    for (int x = x1; x <= x2; ++x) s.insert({x, y});
    return s;
}

void PrintTo(const PieCase& c, std::ostream* os) { *os << c.name; }

class PieChartTest : public ChartTest, public testing::WithParamInterface<PieCase> {};

TEST_P(PieChartTest, RadiiSplitTheCircleByShare) {
    const PieCase& c = GetParam();
    charts.chartType = pieChart;
    drawCircle(320, 100, 360, 100);
    PixelSet circle = lit();
    ASSERT_EQ(circleEngine.lastCircleRadius, 20);
    fillScreen(0);
    if (!c.first.empty()) {
        setPoints(c.first);
        pieInCircle(320, 100, 360, 100);
        fillScreen(0);
        charts.keepScale = true;
    }
    setPoints(c.points);
    reader.cursorX = 360;
    pieInCircle(320, 100, 360, 100);
    EXPECT_EQ(lit(), join({circle, c.radii}));
    EXPECT_EQ(reader.cursorX, 320);
    EXPECT_EQ(reader.cursorY, 100);
    EXPECT_EQ(charts.yDivisor, 0) << "a pie leaves the scale alone";
}

INSTANTIATE_TEST_SUITE_P(
    Pie, PieChartTest,
    testing::Values(
        // Half way round is 3.1415: just short of the left, 39 doubled pixels out; the
        // last radius at 6.283 ends 39 to the right.
        PieCase{"TwoHalves", {}, {{10, 10}, {10, 10}}, row(100, 282, 360)},
        PieCase{"AllYZeroOnlyTheCircle", {}, {{10, 0}, {10, 0}}, {}},
        PieCase{"NegativeTotal", {}, {{10, -5}}, {}},
        PieCase{"OneShareIsAFullTurn", {}, {{10, 10}}, row(100, 320, 360)},
        // With the scale kept the total (20) and count (2) are the first pie's: 10 is half.
        PieCase{"KeptTotal", {{10, 10}, {10, 10}}, {{10, 10}}, row(100, 282, 320)}),
    [](const auto& info) { return std::string(info.param.name); });

class ChartCommandTest : public ChartTest {
protected:
    void SetUp() override {
        ChartTest::SetUp();
        setPoints(twoBars);
    }
    void run(const std::string& script) {
        type(script);
        keys.currentKey = {'G', false};
        runPlainKeyCommand('G');
        EXPECT_TRUE(screen.scriptKeys.empty());
    }
};

// Charts that reach past their box stay inside the clip rectangle: the bars of a kept
// scale in a lower box (through the menu bar), a pie whose first radius points up, a pie by
// the panel (its horizontal radius is doubled), a negative bar in a clip window. From key
// scripts of G; the model is the clip rectangle: what lies outside it stays as it was, and
// something of the chart is drawn inside.
TEST_F(ChartCommandTest, ChartsReachingPastTheirBoxStayInTheClipRectangle) {
    struct Case {
        const char* name;
        ClipRect clip;
        int16_t chartType;
        std::vector<GraphPoint> points;
        int16_t x, y;
        const char* firstChart;  // drawn in a tall box with the scale kept, or nothing
        const char* keys;
    } cases[] = {
        // The tall box's scale makes the second bar 99 high in a box whose bottom is row 60.
        {"kept scale through the menu bar", {0, 11, 559, 199}, barChart, {{10, 50}, {10, 100}}, 100, 60,
         "", "100^M10^H\r"},
        // The first radius ends at x + 1 + trunc(cos(747 x 6.283 / 1000) x 80) = x: straight up.
        {"pie with its first radius up", {0, 11, 559, 199}, pieChart, {{10, 747}, {10, 253}}, 300, 20,
         nullptr, "40^P\r"},
        {"pie by the panel", {0, 11, 559, 199}, pieChart, {{10, 50}, {10, 50}}, 540, 100, nullptr, "30^P\r"},
        {"negative bar in a clip window", {90, 40, 210, 150}, barChart, {{10, 10}, {10, -20}}, 100, 50,
         nullptr, "100^M50^P\r"},
        {"line of negative values in a clip window", {90, 40, 210, 150}, lineChart,
         {{10, 10}, {10, -20}, {10, 5}}, 100, 50, nullptr, "100^M50^P\r"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        resetProgramState();
        screen.setVideoMode(VideoMode::Graphics);
        scribble();
        setPoints(c.points);
        charts.chartType = c.chartType;
        if (c.firstChart) {
            // The scale of a box 100 high, kept for a box 10 high.
            bitmap.clipRect = {0, 0, 639, 199};
            chartInBox(300, 50, 400, 150);
            charts.keepScale = true;
        }
        bitmap.clipRect = c.clip;
        bitmap.userClipOn = c.clip.xMax != 559;
        auto before = shot();
        reader.cursorX = c.x, reader.cursorY = c.y;
        run(c.keys);
        PixelSet changed = changedPixels(before.data(), screen.display);
        EXPECT_FALSE(changed.empty());
        for (auto [x, y] : changed)
            if (x < c.clip.xMin || x > c.clip.xMax || y < c.clip.yMin || y > c.clip.yMax) {
                ADD_FAILURE() << "(" << x << ", " << y << ") changed";
                break;
            }
    }
}

TEST_F(ChartCommandTest, BoxFromTheCursorEitherWay) {
    const PixelSet expected = join({outline({320, 100, 420, 150}), outlines({{320, 150, 370, 126}, {370, 150, 420, 101}})});
    struct Case {
        const char* name;
        int16_t x, y;
        const char* keys;
    } cases[] = {
        {"down and right", 320, 100, "100^M50^P\r"},
        {"up and left", 420, 150, "100^K50^H\r"},
        {"F10 confirms too", 320, 100, "100^M50^P^D"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fillScreen(0);
        reader.cursorX = c.x, reader.cursorY = c.y;
        saved.pictureSaved = true;
        run(c.keys);
        EXPECT_EQ(lit(), expected);
        EXPECT_EQ(reader.cursorX, 420);
        EXPECT_EQ(reader.cursorY, 150);
        EXPECT_FALSE(saved.pictureSaved);
    }
}

TEST_F(ChartCommandTest, DrawModeDecidesWhatStaysInsideTheBox) {
    struct Case {
        const char* name;
        uint16_t mode;
        bool overlay, insideStays;
    } cases[] = {
        {"Replace clears the box", 0, false, false},
        {"Overlay keeps the picture", 0, true, true},
        {"Transparent keeps the picture", 128, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fillScreen(0);
        reader.cursorX = 320, reader.cursorY = 100;
        bitmap.plotMode = 0, bitmap.overlayOn = false;
        for (int y = 90; y < 160; ++y) drawLine(310, int16_t(y), 430, int16_t(y));
        bitmap.plotMode = c.mode, bitmap.overlayOn = c.overlay;
        run("100^M50^P\r");
        EXPECT_EQ(pixel(330, 140), c.insideStays);  // on no line of the chart
        EXPECT_TRUE(pixel(310, 140));               // outside the box
        EXPECT_TRUE(pixel(425, 155));
    }
}

TEST_F(ChartCommandTest, EscOrAFlatBoxDrawsNoBars) {
    run("100^M50^P\x1b");
    EXPECT_EQ(setPixelCount(), 0);
    reader.cursorX = 320, reader.cursorY = 100;
    run("100^M\r");  // no height: the frame is a line, and there is nothing to scale
    EXPECT_EQ(lit(), row(100, 320, 420));
    EXPECT_EQ(charts.yDivisor, 0);
}

TEST_F(ChartCommandTest, PieAroundTheCursor) {
    charts.chartType = pieChart;
    setPoints({{10, 10}, {10, 10}});
    run("40^M\r");
    EXPECT_EQ(reader.cursorX, 320);
    EXPECT_EQ(reader.cursorY, 100);
    EXPECT_EQ(circleEngine.lastCircleRadius, 20);
    for (int x = 282; x <= 360; ++x) EXPECT_TRUE(pixel(x, 100)) << x;
    EXPECT_FALSE(saved.pictureSaved);
}

}  // namespace
}  // namespace kesto::test

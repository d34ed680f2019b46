// The curve's spline samples against the same spline worked out by a dense solver.
#include "tools/spline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tools/spline_reference.h"

namespace kesto::test {
namespace {

// Compares splineSamples with ReferenceSpline on whole polygons, then with closed formulas where
// the answer is known or the reference cannot be used. A polygon becomes two splines, x and y,
// over one shared parameter, the cumulative chord length. Samples are taken at equal steps of that
// parameter from 0 to its last value, ends included. Further tests cover repeated parameters and
// the rounding of samples to pixels.
struct PolygonCase {
    std::string name;
    std::vector<std::pair<int, int>> points;
};

// Without this, GoogleTest would print a failing parameter as raw bytes.
std::ostream& operator<<(std::ostream& os, const PolygonCase& c) { return os << c.name; }

class SplineAgainstReference : public ::testing::TestWithParam<PolygonCase> {};

TEST_P(SplineAgainstReference, SamplesMatchAtEquallySpacedParameters) {
    const auto& points = GetParam().points;
    std::vector<double> t = chordParameters(points), x, y;
    for (auto [px, py] : points) x.push_back(px), y.push_back(py);
    int n = int(points.size());
    ReferenceSpline refX(t, x), refY(t, y);
    CurveSamples sx = splineSamples(x.data(), t.data(), n), sy = splineSamples(y.data(), t.data(), n);
    // The tolerance grows with the largest value on the curve, since a spline can swing far beyond
    // its points. In the overshoot polygon y is 11, 12, 11 at t = 0, 1, 2 and 199 only at about t
    // = 592, so it falls to about -51600 near t = 394. The literal 79 here and below is
    // curveSampleCount - 1 and must change with it.
    double scale = 1;
    for (int i = 0; i < curveSampleCount; ++i) scale = std::max({scale, std::fabs(refX(t.back() * i / 79)),
                                                                 std::fabs(refY(t.back() * i / 79))});
    for (int i = 0; i < curveSampleCount; ++i) {
        double at = t.back() * i / (curveSampleCount - 1);
        ASSERT_NEAR(sx[i], refX(at), 1e-9 * scale) << "sample " << i;
        ASSERT_NEAR(sy[i], refY(at), 1e-9 * scale) << "sample " << i;
    }
    // The first sample is the first point, the last the last.
    EXPECT_NEAR(sx[0], x.front(), 1e-9);
    EXPECT_NEAR(sy[0], y.front(), 1e-9);
    EXPECT_NEAR(sx[79], x.back(), 1e-6 * scale);
    EXPECT_NEAR(sy[79], y.back(), 1e-6 * scale);
}

// Even points run down from y = 170 and odd ones from y = 40 upwards, while x grows by 27 each
// time, so no chord has length 0. Point 19 is (533, 97).
std::vector<std::pair<int, int>> zigzag(int count) {
    std::vector<std::pair<int, int>> p;
    for (int i = 0; i < count; ++i) p.push_back({20 + 27 * i, i % 2 ? 40 + 3 * i : 170 - 5 * i});
    return p;
}

INSTANTIATE_TEST_SUITE_P(
    Polygons, SplineAgainstReference,
    ::testing::Values(PolygonCase{"four_point_wave", {{100, 100}, {200, 50}, {300, 100}, {400, 50}}},
                      PolygonCase{"uneven_chords", {{10, 20}, {11, 20}, {300, 150}, {310, 140}, {500, 30}}},
                      PolygonCase{"loop_back", {{300, 100}, {400, 60}, {350, 20}, {250, 60}, {300, 100}, {320, 180}}},
                      PolygonCase{"overshoot_far_off_the_screen", {{0, 11}, {0, 12}, {0, 11}, {559, 199}}},
                      PolygonCase{"twenty_points", zigzag(20)}),
    [](const auto& info) { return info.param.name; });

// A single cubic has the same third derivative everywhere, so it meets the not-a-knot conditions
// itself.
TEST(SplineSamples, ReproducesACubicExactly) {
    // The spline of values taken from one cubic is that cubic, whatever the spacing.
    auto cubic = [](double t) { return 3 - 0.5 * t + 0.02 * t * t - 0.0003 * t * t * t; };
    std::vector<double> t = {0, 4, 5, 13, 30, 31, 47}, v;
    for (double ti : t) v.push_back(cubic(ti));
    CurveSamples s = splineSamples(v.data(), t.data(), int(t.size()));
    for (int i = 0; i < curveSampleCount; ++i) EXPECT_NEAR(s[i], cubic(47.0 * i / 79), 1e-9) << i;
}

TEST(SplineSamples, RepeatedPointsCountOnce) {
    struct Case {
        const char* name;
        std::vector<double> t, v;        // with a repeated parameter
        std::vector<double> tOnce, vOnce;  // the same points, each once
    } cases[] = {
        {"one repeat among five", {0, 5, 5, 10, 20, 26}, {1, 3, 3, 8, 2, 4}, {0, 5, 10, 20, 26}, {1, 3, 8, 2, 4}},
        {"repeat at the start", {0, 0, 7, 9, 20}, {4, 4, 6, 1, 0}, {0, 7, 9, 20}, {4, 6, 1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CurveSamples s = splineSamples(c.v.data(), c.t.data(), int(c.t.size()));
        // The reference needs the list without repeats: a piece of length 0 would give it two
        // identical rows and a singular system.
        ReferenceSpline ref(c.tOnce, c.vOnce);
        for (int i = 0; i < curveSampleCount; ++i)
            ASSERT_NEAR(s[i], ref(c.tOnce.back() * i / 79), 1e-9) << i;
    }
}

TEST(SplineSamples, FewerThanFourDistinctPointsGiveThePolynomialThroughThem) {
    // The reference cannot serve here. With three points its two third-derivative rows are the
    // same equation, and with two points there is no second piece to compare. In the first case
    // the parameter range is 0 as well, so a division by it would show up as a value that is not
    // finite.
    struct Case {
        const char* name;
        std::vector<double> t, v;
        double (*expected)(double);
    } cases[] = {
        {"all in one place", {0, 0, 0, 0}, {7, 7, 7, 7}, [](double) { return 7.0; }},
        {"two places", {0, 0, 10, 10}, {2, 2, 12, 12}, [](double t) { return 2 + t; }},
        // Through (0, 0), (10, 10), (20, 0): 2t - t^2/10.
        {"three places", {0, 10, 10, 20}, {0, 10, 10, 0}, [](double t) { return 2 * t - t * t / 10; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CurveSamples s = splineSamples(c.v.data(), c.t.data(), int(c.t.size()));
        for (int i = 0; i < curveSampleCount; ++i) {
            ASSERT_TRUE(std::isfinite(s[i])) << i;
            ASSERT_NEAR(s[i], c.expected(c.t.back() * i / 79), 1e-9) << i;
        }
    }
}

// The last two values do not fit in 16 signed bits, so the rounded result must not be narrowed to
// that.
TEST(SplineSamples, ToPixelRoundsHalvesAwayFromZero) {
    struct Case {
        double v, expected;
    } cases[] = {{2.5, 3}, {-2.5, -3}, {2.49, 2}, {-0.4, 0}, {51631.6, 51632}, {-45154.5, -45155}};
    for (const auto& c : cases) EXPECT_EQ(toPixel(c.v), c.expected) << c.v;
}

}  // namespace
}  // namespace kesto::test

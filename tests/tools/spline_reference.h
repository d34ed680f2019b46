// The not-a-knot cubic spline worked out another way for the tests: every piece's four
// coefficients as unknowns of one dense system (values at both ends of each piece, equal
// first and second derivatives at the inner points, equal third derivatives across the
// second and the second-to-last point), solved by Gaussian elimination.
#pragma once
#include <cmath>
#include <utility>
#include <vector>

namespace kesto::test {

class ReferenceSpline {
public:
    ReferenceSpline(std::vector<double> t, std::vector<double> v) : t_(std::move(t)) {
        int n = int(t_.size()), pieces = n - 1, unknowns = 4 * pieces;
        std::vector<std::vector<double>> a(unknowns, std::vector<double>(unknowns + 1, 0.0));
        int row = 0;
        auto put = [&](int piece, double c0, double c1, double c2, double c3, double rhs) {
            a[row][4 * piece] += c0, a[row][4 * piece + 1] += c1;
            a[row][4 * piece + 2] += c2, a[row][4 * piece + 3] += c3;
            a[row][unknowns] = rhs;
        };
        for (int k = 0; k < pieces; ++k) {
            double h = t_[k + 1] - t_[k];
            put(k, 1, 0, 0, 0, v[k]), ++row;
            put(k, 1, h, h * h, h * h * h, v[k + 1]), ++row;
        }
        for (int k = 0; k + 1 < pieces; ++k) {
            double h = t_[k + 1] - t_[k];
            put(k, 0, 1, 2 * h, 3 * h * h, 0), put(k + 1, 0, -1, 0, 0, 0), ++row;
            put(k, 0, 0, 2, 6 * h, 0), put(k + 1, 0, 0, -2, 0, 0), ++row;
        }
        put(0, 0, 0, 0, 1, 0), put(1, 0, 0, 0, -1, 0), ++row;
        put(pieces - 2, 0, 0, 0, 1, 0), put(pieces - 1, 0, 0, 0, -1, 0), ++row;
        for (int c = 0; c < unknowns; ++c) {
            int pivot = c;
            for (int r = c + 1; r < unknowns; ++r)
                if (std::fabs(a[r][c]) > std::fabs(a[pivot][c])) pivot = r;
            std::swap(a[c], a[pivot]);
            for (int r = 0; r < unknowns; ++r) {
                if (r == c || a[r][c] == 0) continue;
                double f = a[r][c] / a[c][c];
                for (int k = c; k <= unknowns; ++k) a[r][k] -= f * a[c][k];
            }
        }
        for (int c = 0; c < unknowns; ++c) coefficients_.push_back(a[c][unknowns] / a[c][c]);
    }

    double operator()(double t) const {
        int k = 0;
        while (k + 2 < int(t_.size()) && t >= t_[k + 1]) ++k;
        double u = t - t_[k];
        const double* c = &coefficients_[4 * k];
        return c[0] + u * (c[1] + u * (c[2] + u * c[3]));
    }

private:
    std::vector<double> t_, coefficients_;
};

// Cumulative chord length of a polygon.
inline std::vector<double> chordParameters(const std::vector<std::pair<int, int>>& points) {
    std::vector<double> t{0.0};
    for (size_t i = 1; i < points.size(); ++i)
        t.push_back(t.back() + std::hypot(points[i].first - points[i - 1].first,
                                          points[i].second - points[i - 1].second));
    return t;
}

}  // namespace kesto::test

#include "tools/spline.h"

#include <cmath>
#include <vector>

namespace kesto {

double toPixel(double v) { return std::round(v); }

namespace {

// Samples of the polynomial through fewer than four points (Newton's form).
CurveSamples polynomialSamples(const std::vector<double>& v, const std::vector<double>& t) {
    size_t n = v.size();
    std::vector<double> c = v;
    for (size_t k = 1; k < n; ++k)
        for (size_t i = n - 1; i >= k; --i) c[i] = (c[i] - c[i - 1]) / (t[i] - t[i - k]);
    CurveSamples s{};
    double end = t[n - 1], step = end / (curveSampleCount - 1), u = 0;
    for (double& out : s) {
        double p = c[n - 1];
        for (size_t i = n - 1; i-- > 0;) p = p * (u - t[i]) + c[i];
        out = p;
        u += step;
    }
    return s;
}

}  // namespace

CurveSamples splineSamples(const double* values, const double* params, int count) {
    // 1-based like the sums below: V[1..n], T[1..n]; equal parameters would divide by zero.
    std::vector<double> V{0.0}, T{0.0};
    for (int i = 0; i < count; ++i) {
        if (i > 0 && !(params[i] > T.back())) continue;
        V.push_back(values[i]);
        T.push_back(params[i] - params[0]);
    }
    const int n = int(V.size()) - 1;
    if (n <= 0) return CurveSamples{};
    if (n < 4) return polynomialSamples({V.begin() + 1, V.end()}, {T.begin() + 1, T.end()});

    std::vector<double> h(n + 1), s(n + 1), c(n + 1);
    for (int m = 2; m <= n; ++m) {
        h[m] = T[m] - T[m - 1];
        s[m] = (V[m] - V[m - 1]) / h[m];
    }
    // Not-a-knot at the left end: the first two pieces are one cubic.
    s[1] = h[3];
    h[1] = h[2] + h[3];
    c[1] = ((h[2] + 2 * h[1]) * s[2] * h[3] + h[2] * h[2] * s[3]) / h[1];
    for (int m = 2; m <= n - 1; ++m) {
        double g = -h[m + 1] / s[m - 1];
        c[m] = g * c[m - 1] + 3 * (h[m] * s[m + 1] + h[m + 1] * s[m]);
        s[m] = g * h[m - 1] + 2 * (h[m] + h[m + 1]);
    }
    // And at the right end: the last two pieces are one cubic.
    double g = h[n - 1] + h[n];
    c[n] = ((h[n] + 2 * g) * s[n] * h[n - 1] + h[n] * h[n] * (V[n - 1] - V[n - 2]) / h[n - 1]) / g;
    g = -g / s[n - 1];
    s[n] = g * h[n - 1] + h[n - 1];
    c[n] = (g * c[n - 1] + c[n]) / s[n];
    // c[j] becomes the slope at T[j].
    for (int j = n - 1; j >= 1; --j) c[j] = (c[j] - h[j] * c[j + 1]) / s[j];
    // Second and third derivatives at the start of each piece into h and s.
    for (int i = 2; i <= n; ++i) {
        double dt = h[i];
        double d1 = (V[i] - V[i - 1]) / dt;
        double d3 = c[i - 1] + c[i] - 2 * d1;
        h[i - 1] = 2 * (d1 - c[i - 1] - d3) / dt;
        s[i - 1] = (d3 / dt) * (6 / dt);
    }

    CurveSamples out{};
    double t = 0, step = T[n] / (curveSampleCount - 1);
    int k = 1;
    for (double& sample : out) {
        // Never past the last piece, so the last sample is the last point even when the
        // summed parameter ends a hair beyond it.
        while (k < n - 1 && T[k + 1] < t) ++k;
        double u = t - T[k];
        sample = ((u * s[k] / 3 + h[k]) * u / 2 + c[k]) * u + V[k];
        t += step;
    }
    return out;
}

}  // namespace kesto

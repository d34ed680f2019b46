// The curve's spline: a not-a-knot cubic through values at increasing parameters, sampled
// at equally spaced parameter values from the first to the last.
#pragma once
#include <array>
#include <cstdint>

namespace kesto {

constexpr int curveSampleCount = 80;
using CurveSamples = std::array<double, curveSampleCount>;

// v[0..n-1] at t[0..n-1] (t never decreasing). Parameters repeated (a zero chord) count
// once; with fewer than four distinct ones the spline is the polynomial through them.
CurveSamples splineSamples(const double* v, const double* t, int n);

// Rounded to the nearest whole number, halves away from zero (still a double, so that a
// value far off the screen can be tested before it is converted).
double toPixel(double v);

}  // namespace kesto

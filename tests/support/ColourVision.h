#pragma once
// How far apart two colours look, to normal eyes and to red-green colour-blind ones: the
// simulation of Machado, Oliveira and Fernandes (2009) at full severity, and the CIE76 distance.

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Color.h"

namespace enginetest::vision {

using Rgb = std::array<double, 3>;
using Matrix = double[3][3];

constexpr Matrix kNormal = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
constexpr Matrix kProtanopia = {{0.152286, 1.052583, -0.204868},
                                {0.114503, 0.786281, 0.099216},
                                {-0.003882, -0.048116, 1.051998}};
constexpr Matrix kDeuteranopia = {{0.367322, 0.860646, -0.227968},
                                  {0.280085, 0.672501, 0.047413},
                                  {-0.011820, 0.042940, 0.968881}};

inline double Linear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The colour as the eye sees it, in linear RGB (the matrices work on linear light).
inline Rgb Simulate(const Matrix& matrix, engine::Color seen) {
    const Rgb in{Linear(seen.r), Linear(seen.g), Linear(seen.b)};
    Rgb out{};
    for (int i = 0; i < 3; ++i) {
        double sum = 0;
        for (int j = 0; j < 3; ++j) sum += matrix[i][j] * in[j];
        out[i] = std::clamp(sum, 0.0, 1.0);
    }
    return out;
}

// CIE76 distance of two linear RGB colours, in CIELAB.
inline double DeltaE(const Rgb& a, const Rgb& b) {
    auto lab = [](const Rgb& l) {
        const double x = (0.4124 * l[0] + 0.3576 * l[1] + 0.1805 * l[2]) / 0.95047;
        const double y = 0.2126 * l[0] + 0.7152 * l[1] + 0.0722 * l[2];
        const double z = (0.0193 * l[0] + 0.1192 * l[1] + 0.9505 * l[2]) / 1.08883;
        auto f = [](double t) {
            return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116;
        };
        return Rgb{116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
    };
    const Rgb la = lab(a);
    const Rgb lb = lab(b);
    return std::sqrt((la[0] - lb[0]) * (la[0] - lb[0]) + (la[1] - lb[1]) * (la[1] - lb[1]) +
                     (la[2] - lb[2]) * (la[2] - lb[2]));
}

// The distance two colours keep for the eye that tells them apart least of the three.
inline double LeastDeltaE(engine::Color a, engine::Color b) {
    double least = 1e9;
    for (const Matrix* eye : {&kNormal, &kProtanopia, &kDeuteranopia})
        least = std::min(least, DeltaE(Simulate(*eye, a), Simulate(*eye, b)));
    return least;
}

}  // namespace enginetest::vision

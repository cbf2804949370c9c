#pragma once
// Small measurements on sampled sound, for tests that check what was heard.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <vector>

namespace testsig {

// Power of one frequency in samples [begin, end) (Goertzel), normalised so that
// a full-scale sine at that frequency gives about 0.25 (amplitude squared / 4).
template <class T>
double tone_power(const std::vector<T>& x, double rate, double hz, size_t begin = 0, size_t end = SIZE_MAX,
                  double scale = 1.0) {
    if (end > x.size()) end = x.size();
    if (begin >= end) return 0;
    double w = 2 * std::numbers::pi * hz / rate;
    double c = 2 * std::cos(w), s1 = 0, s2 = 0;
    for (size_t i = begin; i < end; ++i) {
        double s0 = double(x[i]) * scale + c * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    double n = double(end - begin);
    double p = s1 * s1 + s2 * s2 - c * s1 * s2;
    return p / (n * n);
}

template <class T>
double rms(const std::vector<T>& x, size_t begin = 0, size_t end = SIZE_MAX, double scale = 1.0) {
    if (end > x.size()) end = x.size();
    if (begin >= end) return 0;
    double sum = 0;
    for (size_t i = begin; i < end; ++i) sum += double(x[i]) * scale * double(x[i]) * scale;
    return std::sqrt(sum / double(end - begin));
}

// The frequency with the most power among candidates from lo to hi Hz in steps.
template <class T>
double strongest(const std::vector<T>& x, double rate, double lo, double hi, double step, size_t begin = 0,
                 size_t end = SIZE_MAX) {
    double best = lo, best_p = -1;
    for (double f = lo; f <= hi + 1e-9; f += step) {
        double p = tone_power(x, rate, f, begin, end);
        if (p > best_p) {
            best_p = p;
            best = f;
        }
    }
    return best;
}

} // namespace testsig

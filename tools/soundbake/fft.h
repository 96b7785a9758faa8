// A small in-place radix-2 FFT and an FFT convolution, for the room and for measuring sounds.
#pragma once

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstddef>
#include <numbers>
#include <vector>

namespace soundbake {

inline std::size_t next_pow2(std::size_t n) {
    std::size_t p = 1;
    while (p < n) p <<= 1;
    return p;
}

// In-place FFT of a power-of-two length; inverse = true gives the unscaled inverse transform.
inline void fft(std::vector<std::complex<double>>& a, bool inverse = false) {
    const std::size_t n = a.size();
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (std::size_t len = 2; len <= n; len <<= 1) {
        // Twiddles from a table and plain real arithmetic: std::complex's operator* checks for
        // infinities, which costs a lot in unoptimised (sanitizer) builds.
        const double ang = 2.0 * std::numbers::pi / static_cast<double>(len) * (inverse ? 1.0 : -1.0);
        const std::size_t half = len / 2;
        std::vector<double> wr(half), wi(half);
        for (std::size_t k = 0; k < half; ++k) {
            wr[k] = std::cos(ang * static_cast<double>(k));
            wi[k] = std::sin(ang * static_cast<double>(k));
        }
        for (std::size_t i = 0; i < n; i += len) {
            for (std::size_t k = 0; k < half; ++k) {
                const double ur = a[i + k].real(), ui = a[i + k].imag();
                const double xr = a[i + k + half].real(), xi = a[i + k + half].imag();
                const double vr = xr * wr[k] - xi * wi[k], vi = xr * wi[k] + xi * wr[k];
                a[i + k] = {ur + vr, ui + vi};
                a[i + k + half] = {ur - vr, ui - vi};
            }
        }
    }
}

// x convolved with h, truncated to x.size() samples. Trailing silence of x costs nothing: a dry shot
// is a few tens of milliseconds of sound in a buffer as long as its tail.
inline std::vector<double> convolve(const std::vector<double>& x, const std::vector<double>& h) {
    std::vector<double> y(x.size(), 0.0);
    double peak = 0.0;
    for (double v : x) peak = std::max(peak, std::abs(v));
    std::size_t used = x.size();
    while (used > 0 && std::abs(x[used - 1]) <= peak * 1e-7) --used;
    if (used == 0 || h.empty()) return y;
    const std::size_t n = next_pow2(used + h.size());
    std::vector<std::complex<double>> a(n), b(n);
    for (std::size_t i = 0; i < used; ++i) a[i] = x[i];
    for (std::size_t i = 0; i < h.size(); ++i) b[i] = h[i];
    fft(a);
    fft(b);
    for (std::size_t i = 0; i < n; ++i) {
        const double re = a[i].real() * b[i].real() - a[i].imag() * b[i].imag();
        const double im = a[i].real() * b[i].imag() + a[i].imag() * b[i].real();
        a[i] = {re, im};
    }
    fft(a, true);
    for (std::size_t i = 0; i < std::min(x.size(), n); ++i) y[i] = a[i].real() / static_cast<double>(n);
    return y;
}

}  // namespace soundbake

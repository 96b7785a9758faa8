// Measurements of baked sounds, as a listener would judge them: how fast a shot's front rises, how
// long the blast stays loud, where its energy sits, how alike two sounds are, and how loud each is
// (ITU-R BS.1770 K-weighted loudness). Used by the sound check and its figures table.
#pragma once

#include "tools/soundbake/fft.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <fstream>
#include <numeric>
#include <string>
#include <vector>

namespace sound_measure {

inline constexpr double kRate = 48000.0;

inline double db(double energy_ratio) {
    return 10.0 * std::log10(std::max(energy_ratio, 1e-30));
}

// A 16-bit mono PCM WAV at 48 kHz, as soundbake writes it; empty when the file is not one.
inline std::vector<double> read_wav(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (b.size() < 44 || std::string(b.begin(), b.begin() + 4) != "RIFF") return {};
    std::size_t at = 12;
    while (at + 8 <= b.size()) {
        const std::string tag(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at) + 4);
        const std::uint32_t len =
            b[at + 4] | b[at + 5] << 8 | b[at + 6] << 16 | static_cast<std::uint32_t>(b[at + 7]) << 24;
        if (tag == "data") {
            std::vector<double> s;
            for (std::size_t i = at + 8; i + 1 < std::min<std::size_t>(b.size(), at + 8 + len); i += 2)
                s.push_back(static_cast<std::int16_t>(b[i] | b[i + 1] << 8) / 32768.0);
            return s;
        }
        at += 8 + len + (len & 1);
    }
    return {};
}

inline double peak(const std::vector<double>& s) {
    double p = 0.0;
    for (double x : s) p = std::max(p, std::abs(x));
    return p;
}

inline std::size_t first_at_least(const std::vector<double>& s, double level) {
    for (std::size_t i = 0; i < s.size(); ++i)
        if (std::abs(s[i]) >= level) return i;
    return s.size();
}

// Milliseconds from 10 % to 90 % of the peak at the front.
inline double front_rise_ms(const std::vector<double>& s) {
    const double p = peak(s);
    return static_cast<double>(first_at_least(s, 0.9 * p) - first_at_least(s, 0.1 * p)) / kRate * 1000.0;
}

// Milliseconds during which the 1 ms RMS (0.25 ms steps) stays within `below_db` of its maximum.
inline double loud_span_ms(const std::vector<double>& s, double below_db = 10.0) {
    const std::size_t win = 48, hop = 12;
    std::vector<double> e;
    for (std::size_t i = 0; i + win <= s.size(); i += hop) {
        double acc = 0.0;
        for (std::size_t k = i; k < i + win; ++k) acc += s[k] * s[k];
        e.push_back(acc);
    }
    if (e.empty()) return 0.0;
    const double limit = *std::max_element(e.begin(), e.end()) * std::pow(10.0, -below_db / 10.0);
    std::size_t first = e.size(), last = 0;
    for (std::size_t i = 0; i < e.size(); ++i) {
        if (e[i] >= limit) {
            first = std::min(first, i);
            last = i;
        }
    }
    return static_cast<double>(last - first + 1) * hop / kRate * 1000.0;
}

// Power spectrum (|X|^2 per bin) of s[from, from + len), zero-padded to a power of two.
struct Spectrum {
    std::vector<double> power;
    double bin_hz = 0.0;
    double band(double lo, double hi) const {
        double acc = 0.0;
        for (std::size_t k = 1; k < power.size(); ++k) {
            const double f = static_cast<double>(k) * bin_hz;
            if (f >= lo && f < hi) acc += power[k];
        }
        return acc;
    }
    double total() const { return band(0.0, 1e9); }
    double centroid() const {
        double num = 0.0, den = 0.0;
        for (std::size_t k = 1; k < power.size(); ++k) {
            num += power[k] * static_cast<double>(k) * bin_hz;
            den += power[k];
        }
        return den > 0 ? num / den : 0.0;
    }
};

inline Spectrum spectrum(const std::vector<double>& s, std::size_t from = 0, std::size_t len = 0,
                         std::size_t min_fft = 4096) {
    from = std::min(from, s.size());
    if (len == 0 || from + len > s.size()) len = s.size() - from;
    const std::size_t n = soundbake::next_pow2(std::max(len, min_fft));
    std::vector<std::complex<double>> a(n);
    for (std::size_t i = 0; i < len; ++i) a[i] = s[from + i];
    soundbake::fft(a);
    Spectrum sp;
    sp.bin_hz = kRate / static_cast<double>(n);
    sp.power.resize(n / 2);
    for (std::size_t k = 0; k < n / 2; ++k) sp.power[k] = std::norm(a[k]);
    return sp;
}

// Share of the first 30 ms (from the front) that lies between lo and hi Hz.
inline double early_band_share(const std::vector<double>& s, double lo, double hi) {
    const std::size_t front = first_at_least(s, 0.1 * peak(s));
    const Spectrum sp = spectrum(s, front, static_cast<std::size_t>(0.03 * kRate));
    return sp.band(lo, hi) / std::max(sp.total(), 1e-30);
}

// Third-octave band levels in dB, 50 Hz to 16 kHz.
inline std::vector<double> third_octaves(const std::vector<double>& s) {
    const Spectrum sp = spectrum(s);
    std::vector<double> out;
    for (int k = 0; k <= 25; ++k) {
        const double fc = 50.0 * std::pow(2.0, k / 3.0);
        out.push_back(db(sp.band(fc * std::pow(2.0, -1.0 / 6.0), fc * std::pow(2.0, 1.0 / 6.0))));
    }
    return out;
}

inline double correlation(const std::vector<double>& a, const std::vector<double>& b) {
    const double ma = std::accumulate(a.begin(), a.end(), 0.0) / static_cast<double>(a.size());
    const double mb = std::accumulate(b.begin(), b.end(), 0.0) / static_cast<double>(b.size());
    double sab = 0, saa = 0, sbb = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        sab += (a[i] - ma) * (b[i] - mb);
        saa += (a[i] - ma) * (a[i] - ma);
        sbb += (b[i] - mb) * (b[i] - mb);
    }
    return sab / std::sqrt(std::max(saa * sbb, 1e-30));
}

// Share of the energy that sits within +-bw_hz of the four strongest spectral lines: near 1 for a
// few pure partials, small for a dense ring.
inline double four_line_share(const std::vector<double>& s, double bw_hz = 60.0) {
    const Spectrum sp = spectrum(s, 0, 0, 16384);
    std::vector<double> p = sp.power;
    const double total = std::accumulate(p.begin(), p.end(), 0.0);
    const auto half = static_cast<long>(bw_hz / sp.bin_hz);
    double taken = 0.0;
    for (int line = 0; line < 4; ++line) {
        const auto top = static_cast<long>(std::max_element(p.begin(), p.end()) - p.begin());
        for (long k = std::max(0L, top - half); k <= std::min(static_cast<long>(p.size()) - 1, top + half);
             ++k) {
            taken += p[static_cast<std::size_t>(k)];
            p[static_cast<std::size_t>(k)] = 0.0;
        }
    }
    return taken / std::max(total, 1e-30);
}

// K-weighted signal (BS.1770 pre-filter and RLB high-pass at 48 kHz), times `gain`.
inline std::vector<double> k_weighted(const std::vector<double>& s, double gain) {
    struct Bq {
        double b0, b1, b2, a1, a2, z1 = 0, z2 = 0;
        double run(double x) {
            const double y = b0 * x + z1;
            z1 = b1 * x - a1 * y + z2;
            z2 = b2 * x - a2 * y;
            return y;
        }
    };
    Bq shelf{1.53512485958697, -2.69169618940638, 1.19839281085285, -1.69065929318241, 0.73248077421585};
    Bq rlb{1.0, -2.0, 1.0, -1.99004745483398, 0.99007225036621};
    std::vector<double> out(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) out[i] = rlb.run(shelf.run(s[i] * gain));
    return out;
}

// Mean squares of 400 ms blocks every `hop` samples; a sound shorter than a block is heard in silence.
inline std::vector<double> block_powers(const std::vector<double>& kw, std::size_t hop) {
    const std::size_t block = static_cast<std::size_t>(0.4 * kRate);
    std::vector<double> padded = kw;
    if (padded.size() < block) padded.resize(block, 0.0);
    std::vector<double> csum(padded.size() + 1, 0.0);
    for (std::size_t i = 0; i < padded.size(); ++i) csum[i + 1] = csum[i] + padded[i] * padded[i];
    std::vector<double> out;
    for (std::size_t i = 0; i + block <= padded.size(); i += hop)
        out.push_back((csum[i + block] - csum[i]) / static_cast<double>(block));
    return out;
}

// Loudest momentary loudness (400 ms window), LUFS.
inline double momentary_max_lufs(const std::vector<double>& s, double gain = 1.0) {
    const auto p = block_powers(k_weighted(s, gain), 480);
    return -0.691 + db(*std::max_element(p.begin(), p.end()));
}

// Gated integrated loudness, LUFS (blocks of 400 ms at 75 % overlap, -70 LUFS and relative -10 LU gates).
inline double integrated_lufs(const std::vector<double>& s, double gain = 1.0) {
    const auto p = block_powers(k_weighted(s, gain), static_cast<std::size_t>(0.1 * kRate));
    const auto gated_mean = [&p](double gate_lufs) {
        double acc = 0.0;
        int n = 0;
        for (double x : p) {
            if (-0.691 + db(x) > gate_lufs) {
                acc += x;
                ++n;
            }
        }
        return n ? acc / n : 0.0;
    };
    const double rel = -0.691 + db(gated_mean(-70.0)) - 10.0;
    return -0.691 + db(gated_mean(rel));
}

}  // namespace sound_measure

// The Upscalix transform computed the plain way, in double precision, from its documented
// kernels (bicubic Keys a = -0.5, Lanczos-3), sampling positions, edge clamping and 3x3
// binomial sharpening; the tests compare the library's fixed-point result with it.
#pragma once

#include "platform/upscalix/upscalix.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace UpscalixReference {

// Weight of a source sample at distance d from the sampling point. The sign of d is dropped first,
// as both kernels are symmetric.
inline double kernel(Upscalix::Kernel k, double d)
{
    d = std::fabs(d);
    if (k == Upscalix::Kernel::Lanczos3) {
        if (d >= 3)
            return 0;
        // At d = 0 the formula below would be 0/0; its limit is 1.
        if (d < 1e-12)
            return 1;
        const double a = M_PI * d, b = M_PI * d / 3;
        return std::sin(a) / a * std::sin(b) / b;
    }
    if (d <= 1)
        return 1.5 * d * d * d - 2.5 * d * d + 1;
    if (d < 2)
        return -0.5 * d * d * d + 2.5 * d * d - 4 * d + 2;
    return 0;
}

// One axis: each of the 2n outputs as weights over the n source samples.
inline std::vector<std::vector<double>> axisWeights(Upscalix::Kernel k, int n)
{
    // Half the support: each output draws on 2 * radius taps, 4 for bicubic and 6 for Lanczos3.
    const int radius = k == Upscalix::Kernel::Lanczos3 ? 3 : 2;
    std::vector<std::vector<double>> rows(size_t(2 * n), std::vector<double>(size_t(n), 0.0));
    for (int o = 0; o < 2 * n; ++o) {
        // Pixel centres are aligned, so outputs fall a quarter sample either side of each source
        // centre: o = 0 gives u = -0.25, o = 1 gives 0.25.
        const double u = (o + 0.5) / 2 - 0.5;
        const int base = int(std::floor(u));
        double sum = 0;
        std::vector<std::pair<int, double>> taps;
        for (int j = base - radius + 1; j <= base + radius; ++j) {
            const double w = kernel(k, u - j);
            // Taps beyond the edge reuse the border sample. For o = 0 with bicubic, j runs from -2
            // to 1 and the first three taps all land on index 0, so their weights must be
            // accumulated, not assigned.
            taps.emplace_back(std::clamp(j, 0, n - 1), w);
            sum += w;
        }
        // Dividing by the sum keeps flat areas flat, since Lanczos weights don't add up to exactly
        // 1.
        for (const auto& [index, w] : taps)
            rows[size_t(o)][size_t(index)] += w / sum;
    }
    return rows;
}

// Expects w * h tightly packed single-channel samples, row by row, and returns 2w * 2h in the same
// layout.
inline std::vector<uint8_t> upscale(const std::vector<uint8_t>& in, int w, int h, Upscalix::Kernel k, double s)
{
    const auto wx = axisWeights(k, w), wy = axisWeights(k, h);
    const int w2 = 2 * w, h2 = 2 * h;
    // Both passes stay in double, unrounded and unclamped, so kernel overshoot below 0 or above
    // 255 reaches the sharpening step.
    std::vector<double> horizontal(size_t(w2) * h), u(size_t(w2) * h2);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w2; ++x) {
            double v = 0;
            for (int j = 0; j < w; ++j)
                v += wx[size_t(x)][size_t(j)] * in[size_t(y) * w + j];
            horizontal[size_t(y) * w2 + x] = v;
        }
    for (int y = 0; y < h2; ++y)
        for (int x = 0; x < w2; ++x) {
            double v = 0;
            for (int j = 0; j < h; ++j)
                v += wy[size_t(y)][size_t(j)] * horizontal[size_t(j) * w2 + x];
            u[size_t(y) * w2 + x] = v;
        }
    auto at = [&](int x, int y) { return u[size_t(std::clamp(y, 0, h2 - 1)) * w2 + std::clamp(x, 0, w2 - 1)]; };
    std::vector<uint8_t> out(size_t(w2) * h2);
    for (int y = 0; y < h2; ++y)
        for (int x = 0; x < w2; ++x) {
            double b = 0;
            // Weights are 4 at the centre, 2 at the sides and 1 at the corners, 16 in total.
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    b += (dx == 0 ? 2 : 1) * (dy == 0 ? 2 : 1) * at(x + dx, y + dy);
            b /= 16;
            // Adds s times the difference from the blur; s = 0 leaves the upscaled value
            // unchanged.
            const double v = at(x, y) + s * (at(x, y) - b);
            // The only rounding; clamping must precede the cast, or 256 would wrap to 0.
            out[size_t(y) * w2 + x] = uint8_t(std::clamp(std::lround(v), 0L, 255L));
        }
    return out;
}

} // namespace UpscalixReference

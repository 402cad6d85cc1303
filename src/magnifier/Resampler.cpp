#include "Resampler.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// Destination indices of [from, to) that lie inside [0, limit).
void clipSpan(int origin, int len, int limit, int& from, int& to)
{
    from = std::max(0, -origin);
    to = std::min(len, limit - origin);
}

}  // namespace

void StretchNearest(const QImage& src, QImage& dst, const QRect& dstRect)
{
    const int sw = src.width(), sh = src.height(), dw = dstRect.width(), dh = dstRect.height();
    if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0 || dst.isNull()) return;
    int x0, x1, y0, y1;
    clipSpan(dstRect.left(), dw, dst.width(), x0, x1);
    clipSpan(dstRect.top(), dh, dst.height(), y0, y1);
    if (x0 >= x1 || y0 >= y1) return;
    std::vector<int> sx(std::size_t(x1 - x0));
    for (int x = x0; x < x1; ++x) sx[std::size_t(x - x0)] = int(std::int64_t(x) * sw / dw);
    int lastSy = -1;
    const std::uint32_t* prev = nullptr;
    for (int y = y0; y < y1; ++y) {
        auto* out = reinterpret_cast<std::uint32_t*>(dst.scanLine(dstRect.top() + y)) + dstRect.left();
        const int sy = int(std::int64_t(y) * sh / dh);
        if (sy == lastSy && prev) {
            std::copy(prev + x0, prev + x1, out + x0);
            continue;
        }
        const auto* in = reinterpret_cast<const std::uint32_t*>(src.constScanLine(sy));
        for (int x = x0; x < x1; ++x) out[x] = 0xFF000000u | in[sx[std::size_t(x - x0)]];
        lastSy = sy;
        prev = out;
    }
}

float MitchellKernel(float x)
{
    constexpr float B = 1.f / 3.f, C = 1.f / 3.f;
    x = std::fabs(x);
    if (x < 1.f)
        return ((12 - 9 * B - 6 * C) * x * x * x + (-18 + 12 * B + 6 * C) * x * x + (6 - 2 * B)) / 6;
    if (x < 2.f)
        return ((-B - 6 * C) * x * x * x + (6 * B + 30 * C) * x * x + (-12 * B - 48 * C) * x + (8 * B + 24 * C)) / 6;
    return 0.f;
}

void TMitchellResampler::TAxis::Prepare(int src, int dst)
{
    if (src == srcLen && dst == dstLen) return;
    srcLen = src;
    dstLen = dst;
    first.assign(std::size_t(dst), 0);
    weights.assign(std::size_t(dst) * 4, 0);
    const double scale = double(src) / dst;
    for (int d = 0; d < dst; ++d) {
        const double centre = (d + 0.5) * scale - 0.5;
        const int f = int(std::floor(centre)) - 1;
        first[std::size_t(d)] = f;
        double w[4], sum = 0;
        for (int t = 0; t < 4; ++t) sum += w[t] = MitchellKernel(float(centre - (f + t)));
        std::int32_t* out = &weights[std::size_t(d) * 4];
        int total = 0, largest = 0;
        for (int t = 0; t < 4; ++t) {
            out[t] = std::int32_t(std::lround(w[t] / sum * 4096));
            total += out[t];
            if (out[t] > out[largest]) largest = t;
        }
        out[largest] += 4096 - total;
    }
}

// Every byte lane of the 32-bit pixels is filtered alike, so the result does not depend on the
// lanes' order, and the opaque lane stays 0xFF.
void TMitchellResampler::Stretch(const QImage& src, QImage& dst, const QRect& dstRect)
{
    const int sw = src.width(), sh = src.height(), dw = dstRect.width(), dh = dstRect.height();
    if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0 || dst.isNull()) return;
    int x0, x1, y0, y1;
    clipSpan(dstRect.left(), dw, dst.width(), x0, x1);
    clipSpan(dstRect.top(), dh, dst.height(), y0, y1);
    if (x0 >= x1 || y0 >= y1) return;
    horz.Prepare(sw, dw);
    vert.Prepare(sh, dh);

    // Taps past an edge repeat the edge pixel.
    const std::size_t rowLen = std::size_t(x1 - x0) * 4;
    rows.resize(std::size_t(sh) * rowLen);
    for (int sy = 0; sy < sh; ++sy) {
        const std::uint8_t* in = src.constScanLine(sy);
        std::int16_t* out = rows.data() + std::size_t(sy) * rowLen;
        for (int x = x0; x < x1; ++x, out += 4) {
            const int f = horz.first[std::size_t(x)];
            const std::int32_t* w = &horz.weights[std::size_t(x) * 4];
            const std::uint8_t* p[4];
            for (int t = 0; t < 4; ++t) p[t] = in + 4 * std::clamp(f + t, 0, sw - 1);
            for (int lane = 0; lane < 4; ++lane)
                out[lane] = std::int16_t((w[0] * p[0][lane] + w[1] * p[1][lane] + w[2] * p[2][lane] + w[3] * p[3][lane] + 32) >> 6);
        }
    }
    for (int y = y0; y < y1; ++y) {
        const int f = vert.first[std::size_t(y)];
        const std::int16_t w0 = std::int16_t(vert.weights[std::size_t(y) * 4]), w1 = std::int16_t(vert.weights[std::size_t(y) * 4 + 1]),
                           w2 = std::int16_t(vert.weights[std::size_t(y) * 4 + 2]), w3 = std::int16_t(vert.weights[std::size_t(y) * 4 + 3]);
        const std::int16_t* t0 = rows.data() + std::size_t(std::clamp(f, 0, sh - 1)) * rowLen;
        const std::int16_t* t1 = rows.data() + std::size_t(std::clamp(f + 1, 0, sh - 1)) * rowLen;
        const std::int16_t* t2 = rows.data() + std::size_t(std::clamp(f + 2, 0, sh - 1)) * rowLen;
        const std::int16_t* t3 = rows.data() + std::size_t(std::clamp(f + 3, 0, sh - 1)) * rowLen;
        std::uint8_t* out = dst.scanLine(dstRect.top() + y) + 4 * std::size_t(dstRect.left() + x0);
        std::size_t i = 0;
#ifdef __SSE2__
        // Pairs of taps multiplied and added in one step; the packs clamp to 0..255.
        const __m128i w01 = _mm_set1_epi32(std::int32_t(std::uint16_t(w0)) | std::int32_t(std::uint32_t(std::uint16_t(w1)) << 16));
        const __m128i w23 = _mm_set1_epi32(std::int32_t(std::uint16_t(w2)) | std::int32_t(std::uint32_t(std::uint16_t(w3)) << 16));
        const __m128i half = _mm_set1_epi32(1 << 17);
        auto eight = [&](std::size_t at) {
            const __m128i a0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t0 + at));
            const __m128i a1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t1 + at));
            const __m128i a2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t2 + at));
            const __m128i a3 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t3 + at));
            __m128i lo = _mm_add_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(a0, a1), w01), _mm_madd_epi16(_mm_unpacklo_epi16(a2, a3), w23));
            __m128i hi = _mm_add_epi32(_mm_madd_epi16(_mm_unpackhi_epi16(a0, a1), w01), _mm_madd_epi16(_mm_unpackhi_epi16(a2, a3), w23));
            lo = _mm_srai_epi32(_mm_add_epi32(lo, half), 18);
            hi = _mm_srai_epi32(_mm_add_epi32(hi, half), 18);
            return _mm_packs_epi32(lo, hi);
        };
        for (; i + 16 <= rowLen; i += 16)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(eight(i), eight(i + 8)));
#endif
        for (; i < rowLen; ++i) {
            const std::int32_t v = (std::int32_t(w0) * t0[i] + std::int32_t(w1) * t1[i] + std::int32_t(w2) * t2[i] +
                                    std::int32_t(w3) * t3[i] + (1 << 17)) >> 18;
            out[i] = std::uint8_t(std::min(std::max(v, 0), 255));
        }
    }
}

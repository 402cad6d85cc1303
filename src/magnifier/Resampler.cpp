/*
 * Scales a 32-bit image onto a rectangle of another, either by repeating source pixels or by a
 * four-tap cubic filter run first along rows and then along columns. Both ways clip the rectangle
 * to the target first but compute source positions from the whole rectangle, so clipping does not
 * shift the picture. The cubic path prepares the weights of each axis, filters the source rows
 * into a 16-bit buffer, then blends those rows into the target. The buffer and its row length are
 * members set by the horizontal pass, so the vertical pass must follow it. Vector and plain loops
 * use the same integer arithmetic, so the processor does not change the result.
 */
#include "Resampler.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// Destination indices of [from, to) that lie inside [0, limit).
void clipSpan(int origin, int len, int limit, int& from, int& to)
{
    // Indices count from the rectangle's own edge. With origin -10, len 50 and limit 30 the span
    // is 10 to 40, which lands on pixels 0 to 29. A rectangle wholly outside gives from >= to,
    // which the callers test.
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
    // Each source pixel of a row fills a run of the output row: the runs are worked out once.
    struct TRun {
        int source, length;
    };
    // With 3 source pixels over 8 columns the sources are 0 0 0 1 1 1 2 2, giving runs of 3, 3 and
    // 2. The first and last run are shorter when the rectangle is clipped.
    std::vector<TRun> runs;
    runs.reserve(std::size_t(std::min(sw, x1 - x0)));
    for (int x = x0; x < x1; ++x) {
        // The product is taken in 64 bits because column times source width can exceed an int.
        const int source = int(std::int64_t(x) * sw / dw);
        if (!runs.empty() && runs.back().source == source) ++runs.back().length;
        else runs.push_back({source, 1});
    }
    int lastSy = -1;
    const std::uint32_t* prev = nullptr;
    const std::size_t rowBytes = std::size_t(x1 - x0) * sizeof(std::uint32_t);
    uchar* const bits = dst.bits();  // detaches once, not once a row
    const qsizetype stride = dst.bytesPerLine();
    for (int y = y0; y < y1; ++y) {
        auto* out = reinterpret_cast<std::uint32_t*>(bits + (dstRect.top() + y) * stride) + dstRect.left();
        const int sy = int(std::int64_t(y) * sh / dh);
        // Enlarging maps several output rows to one source row; the repeats are copied from the
        // row just written instead of being filled again.
        if (sy == lastSy && prev) {
            std::memcpy(out + x0, prev + x0, rowBytes);
            continue;
        }
        const auto* in = reinterpret_cast<const std::uint32_t*>(src.constScanLine(sy));
        std::uint32_t* at = out + x0;
        // The top byte is forced to 0xFF, so the output is opaque whatever the source holds there.
        for (const TRun& run : runs) at = std::fill_n(at, run.length, 0xFF000000u | in[run.source]);
        lastSy = sy;
        prev = out;
    }
}

float MitchellKernel(float x)
{
    // The two cubic pieces meet at distance 1 with the value 1/18, and the second reaches 0 at
    // distance 2. It dips below zero on the way, so filtered values can overshoot and the vertical
    // pass has to limit them to 0..255.
    constexpr float B = 1.f / 3.f, C = 1.f / 3.f;
    x = std::fabs(x);
    if (x < 1.f)
        return ((12 - 9 * B - 6 * C) * x * x * x + (-18 + 12 * B + 6 * C) * x * x + (6 - 2 * B)) / 6;
    if (x < 2.f)
        return ((-B - 6 * C) * x * x * x + (6 * B + 30 * C) * x * x + (-12 * B - 48 * C) * x + (8 * B + 24 * C)) / 6;
    return 0.f;
}

void TMitchellResampler::TAxis::Prepare(int src, int dst, int bits)
{
    // The bits are not part of the cache key, so an axis must be prepared with the same bits each
    // time: 12 for horz, 14 for vert.
    if (src == srcLen && dst == dstLen) return;
    srcLen = src;
    dstLen = dst;
    weights.assign(std::size_t(dst) * 4, 0);
    taps.assign(std::size_t(dst) * 4, 0);
    const int one = 1 << bits;
    const double scale = double(src) / dst;
    for (int d = 0; d < dst; ++d) {
        // Pixel centres are aligned, not corners. For 4 source pixels over 8, d = 0 gives centre
        // -0.25 and f = -2, so the taps -2, -1, 0, 1 are clamped to 0, 0, 0, 1. The weights still
        // use the unclamped distances.
        const double centre = (d + 0.5) * scale - 0.5;
        const int f = int(std::floor(centre)) - 1;
        for (int t = 0; t < 4; ++t) taps[std::size_t(d) * 4 + std::size_t(t)] = std::clamp(f + t, 0, src - 1);
        double w[4], sum = 0;
        for (int t = 0; t < 4; ++t) sum += w[t] = MitchellKernel(float(centre - (f + t)));
        std::int16_t* out = &weights[std::size_t(d) * 4];
        int total = 0, largest = 0;
        for (int t = 0; t < 4; ++t) {
            out[t] = std::int16_t(std::lround(w[t] / sum * one));
            total += out[t];
            if (out[t] > out[largest]) largest = t;
        }
        // Rounding four weights can miss the total by a few units; the largest one absorbs the
        // difference, where it shows least.
        out[largest] = std::int16_t(out[largest] + one - total);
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
    horz.Prepare(sw, dw, 12);
    vert.Prepare(sh, dh, 14);
    // All source rows are filtered, but only for the visible columns, so entry 0 of a buffered row
    // belongs to column x0.
    HorizontalPass(src, x0, x1);
    VerticalPass(dst, dstRect, x0, y0, y1);
}

// Rows hold value * 64; taps past an edge repeat the edge pixel.
void TMitchellResampler::HorizontalPass(const QImage& src, int x0, int x1)
{
    const int sh = src.height();
    // VerticalPass steps through the buffer with this length, so it must match the layout written
    // here.
    rowLen = std::size_t(x1 - x0) * 4;
    rows.resize(std::size_t(sh) * rowLen + 8);
    for (int sy = 0; sy < sh; ++sy) {
        const std::uint8_t* in = src.constScanLine(sy);
        std::int16_t* out = rows.data() + std::size_t(sy) * rowLen;
        auto tap = [&](int x, int t) { return in + 4 * horz.taps[std::size_t(x) * 4 + std::size_t(t)]; };
        int x = x0;
#ifdef __SSE2__
        const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi32(32);
        // Puts two weights into each 32-bit lane, so that multiply-add on two interleaved pixels
        // yields a * w[0] + b * w[1] per byte lane.
        auto pair = [](const std::int16_t* w) {
            return _mm_set1_epi32(std::int32_t(std::uint16_t(w[0]) | std::uint32_t(std::uint16_t(w[1])) << 16));
        };
        auto lanes = [&](int x, int t) {
            std::int32_t v;
            std::memcpy(&v, tap(x, t), 4);
            return _mm_unpacklo_epi8(_mm_cvtsi32_si128(v), zero);
        };
        auto pixel = [&](int x) {
            const std::int16_t* w = &horz.weights[std::size_t(x) * 4];
            const __m128i s = _mm_add_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(lanes(x, 0), lanes(x, 1)), pair(w)),
                                            _mm_madd_epi16(_mm_unpacklo_epi16(lanes(x, 2), lanes(x, 3)), pair(w + 2)));
            // Weights carry 12 fraction bits and the buffer keeps 6, hence the rounded shift by 6:
            // 255 * 4096 becomes 16320, or 255 * 64, which leaves room for overshoot in 16 bits.
            return _mm_srai_epi32(_mm_add_epi32(s, half), 6);
        };
        for (; x + 2 <= x1; x += 2, out += 8)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_packs_epi32(pixel(x), pixel(x + 1)));
#endif
        // Finishes an odd last column, or the whole row where SSE2 is absent.
        for (; x < x1; ++x, out += 4) {
            const std::int16_t* w = &horz.weights[std::size_t(x) * 4];
            for (int lane = 0; lane < 4; ++lane)
                out[lane] = std::int16_t((w[0] * tap(x, 0)[lane] + w[1] * tap(x, 1)[lane] + w[2] * tap(x, 2)[lane] +
                                          w[3] * tap(x, 3)[lane] + 32) >> 6);
        }
    }
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define TINTORAL_AVX2 1
#include <immintrin.h>

namespace {

// The same row step 32 bytes at a time, for processors that have it; returns the bytes done.
__attribute__((target("avx2"))) std::size_t verticalRowAvx2(const std::int16_t* const t[4], const std::int16_t* w, std::uint8_t* out,
                                                            std::size_t rowLen)
{
    const __m256i w0 = _mm256_set1_epi16(w[0]), w1 = _mm256_set1_epi16(w[1]), w2 = _mm256_set1_epi16(w[2]),
                  w3 = _mm256_set1_epi16(w[3]), half = _mm256_set1_epi16(8);
    std::size_t i = 0;
    for (; i + 32 <= rowLen; i += 32) {
        __m256i s[2];
        for (std::size_t h = 0; h < 2; ++h) {
            const std::size_t at = i + 16 * h;
            const __m256i a0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(t[0] + at));
            const __m256i a1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(t[1] + at));
            const __m256i a2 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(t[2] + at));
            const __m256i a3 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(t[3] + at));
            const __m256i sum = _mm256_add_epi16(_mm256_add_epi16(_mm256_mulhi_epi16(a0, w0), _mm256_mulhi_epi16(a1, w1)),
                                                 _mm256_add_epi16(_mm256_mulhi_epi16(a2, w2), _mm256_mulhi_epi16(a3, w3)));
            s[h] = _mm256_srai_epi16(_mm256_add_epi16(sum, half), 4);
        }
        const __m256i packed = _mm256_packus_epi16(s[0], s[1]);  // packs within each 128-bit half
        // Packing leaves the quarters in the order s[0] low, s[1] low, s[0] high, s[1] high; 0xD8
        // swaps the middle two to restore pixel order.
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_permute4x64_epi64(packed, 0xD8));
    }
    return i;
}

const bool hasAvx2 = __builtin_cpu_supports("avx2");

}  // namespace
#endif

// Each product keeps its high 16 bits, leaving value * 16; flat areas still come out exact.
void TMitchellResampler::VerticalPass(QImage& dst, const QRect& dstRect, int x0, int y0, int y1)
{
    for (int y = y0; y < y1; ++y) {
        const std::int16_t* w = &vert.weights[std::size_t(y) * 4];
        const std::int16_t* t[4];
        for (int k = 0; k < 4; ++k) t[k] = rows.data() + std::size_t(vert.taps[std::size_t(y) * 4 + std::size_t(k)]) * rowLen;
        std::uint8_t* out = dst.scanLine(dstRect.top() + y) + 4 * std::size_t(dstRect.left() + x0);
        // The loops share i: each wider one stops when too few bytes remain, and the next
        // continues from there.
        std::size_t i = 0;
#ifdef TINTORAL_AVX2
        if (hasAvx2) i = verticalRowAvx2(t, w, out, rowLen);
#endif
#ifdef __SSE2__
        const __m128i w0 = _mm_set1_epi16(w[0]), w1 = _mm_set1_epi16(w[1]), w2 = _mm_set1_epi16(w[2]), w3 = _mm_set1_epi16(w[3]);
        const __m128i half = _mm_set1_epi16(8);
        auto eight = [&](std::size_t at) {
            auto load = [&](int k) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(t[k] + at)); };
            const __m128i s = _mm_add_epi16(_mm_add_epi16(_mm_mulhi_epi16(load(0), w0), _mm_mulhi_epi16(load(1), w1)),
                                            _mm_add_epi16(_mm_mulhi_epi16(load(2), w2), _mm_mulhi_epi16(load(3), w3)));
            return _mm_srai_epi16(_mm_add_epi16(s, half), 4);
        };
        for (; i + 16 <= rowLen; i += 16)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(eight(i), eight(i + 8)));
#endif
        for (; i < rowLen; ++i) {
            int s = 0;
            // Shifting each product before adding matches the vector code. The four shifts lose at
            // most 3 in total, so a flat 255 gives at least 4077, and (4077 + 8) >> 4 is still
            // 255.
            for (int k = 0; k < 4; ++k) s += (std::int32_t(t[k][i]) * w[k]) >> 16;
            out[i] = std::uint8_t(std::clamp((s + 8) >> 4, 0, 255));
        }
    }
}

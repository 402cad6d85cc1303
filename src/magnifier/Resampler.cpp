#include "Resampler.h"
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Destination indices of [from, to) that lie inside [0, limit).
void clipSpan(int origin, int len, int limit, int& from, int& to)
{
    from = std::max(0, -origin);
    to = std::min(len, limit - origin);
}

std::uint8_t clampByte(float v)
{
    if (v <= 0.f) return 0;
    if (v >= 255.f) return 255;
    return std::uint8_t(v + 0.5f);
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
    weights.assign(std::size_t(dst) * 4, 0.f);
    const double scale = double(src) / dst;
    for (int d = 0; d < dst; ++d) {
        const double centre = (d + 0.5) * scale - 0.5;
        const int f = int(std::floor(centre)) - 1;
        first[std::size_t(d)] = f;
        float w[4], sum = 0.f;
        for (int t = 0; t < 4; ++t) sum += w[t] = MitchellKernel(float(centre - (f + t)));
        for (int t = 0; t < 4; ++t) weights[std::size_t(d) * 4 + std::size_t(t)] = w[t] / sum;
    }
}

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
    const std::size_t rowLen = std::size_t(x1 - x0) * 3;
    rows.resize(std::size_t(sh) * rowLen);
    for (int sy = 0; sy < sh; ++sy) {
        const auto* in = reinterpret_cast<const std::uint32_t*>(src.constScanLine(sy));
        float* out = rows.data() + std::size_t(sy) * rowLen;
        for (int x = x0; x < x1; ++x) {
            const int f = horz.first[std::size_t(x)];
            const float* w = &horz.weights[std::size_t(x) * 4];
            float r = 0, g = 0, b = 0;
            for (int t = 0; t < 4; ++t) {
                const std::uint32_t p = in[std::clamp(f + t, 0, sw - 1)];
                r += w[t] * float((p >> 16) & 0xFF);
                g += w[t] * float((p >> 8) & 0xFF);
                b += w[t] * float(p & 0xFF);
            }
            *out++ = r;
            *out++ = g;
            *out++ = b;
        }
    }
    for (int y = y0; y < y1; ++y) {
        const int f = vert.first[std::size_t(y)];
        const float* w = &vert.weights[std::size_t(y) * 4];
        const float* tap[4];
        for (int t = 0; t < 4; ++t) tap[t] = rows.data() + std::size_t(std::clamp(f + t, 0, sh - 1)) * rowLen;
        auto* out = reinterpret_cast<std::uint32_t*>(dst.scanLine(dstRect.top() + y)) + dstRect.left() + x0;
        for (std::size_t i = 0; i < rowLen; i += 3) {
            float c[3];
            for (int k = 0; k < 3; ++k)
                c[k] = w[0] * tap[0][i + std::size_t(k)] + w[1] * tap[1][i + std::size_t(k)] + w[2] * tap[2][i + std::size_t(k)] +
                       w[3] * tap[3][i + std::size_t(k)];
            *out++ = 0xFF000000u | (std::uint32_t(clampByte(c[0])) << 16) | (std::uint32_t(clampByte(c[1])) << 8) | clampByte(c[2]);
        }
    }
}

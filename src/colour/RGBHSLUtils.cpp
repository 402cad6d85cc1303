#include "RGBHSLUtils.h"
#include <type_traits>
#include "HSVSector.h"
#include "Numeric.h"
#include <cfloat>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

int HueRange = 239;
int SaturationRange = 240;
int LuminanceRange = 240;

namespace {
// vs * (60 - f) stays inside 32 bits while vs does not exceed this.
constexpr std::int64_t kNarrowProduct = INT32_MAX / 120;

// Round for the colour channels without a library call: adding and taking away 1.5 * 2^52 leaves x
// rounded to an integer by the current rounding mode, as nearbyint does, whenever |x| < 2^31.
inline int RoundChannel(double x)
{
#if FLT_EVAL_METHOD == 0
    if (x > -2147483648.0 && x < 2147483647.0) return int((x + 0x1.8p52) - 0x1.8p52);
#endif
    return Round(x);
}

inline int HueToChannel(double m1, double m2, double h)
{
    if (h < 0)
        h += 1;
    else if (h > 1)
        h -= 1;
    double v;
    if (6 * h < 1)
        v = m1 + (m2 - m1) * h * 6;
    else if (2 * h < 1)
        v = m2;
    else if (3 * h < 2)
        v = m1 + (m2 - m1) * (2.0 / 3.0 - h) * 6;
    else
        v = m1;
    return RoundChannel(v * 255);
}
}  // namespace

int HueToRGB(double m1, double m2, double h) { return HueToChannel(m1, m2, h); }

TColor HSLToRGB(double H, double S, double L)
{
    if (S == 0) {
        const int v = RoundChannel(L * 255);
        return RGB(v, v, v);
    }
    const double m2 = L <= 0.5 ? L * (1 + S) : L + S - L * S;
    const double m1 = 2 * L - m2;
    return RGB(HueToChannel(m1, m2, H + 1.0 / 3.0), HueToChannel(m1, m2, H), HueToChannel(m1, m2, H - 1.0 / 3.0));
}

TColor HSLRangeToRGB(int H, int S, int L)
{
    return HSLToRGB(double(H) / HueRange, double(S) / SaturationRange, double(L) / LuminanceRange);
}

void RGBToHSLRange(TColor rgb, int& H, int& S, int& L)
{
    const double r = GetRValue(rgb) / 255.0;
    const double g = GetGValue(rgb) / 255.0;
    const double b = GetBValue(rgb) / 255.0;
    double mx = r > g ? r : g;
    if (b > mx) mx = b;
    double mn = r < g ? r : g;
    if (b < mn) mn = b;
    const double l = (mx + mn) / 2;
    double h = 0, s = 0;
    if (mx != mn) {
        const double d = mx - mn;
        s = l < 0.5 ? d / (mx + mn) : d / (2 - mx - mn);
        if (r == mx)
            h = (g - b) / d;
        else if (g == mx)
            h = 2 + (b - r) / d;
        else
            h = 4 + (r - g) / d;
        h = h / 6;
        if (h < 0) h += 1;
    }
    H = Round(HueRange * h);
    S = Round(SaturationRange * s);
    L = Round(LuminanceRange * l);
}

int GetHValue(TColor rgb) { int h, s, l; RGBToHSLRange(rgb, h, s, l); return h; }
int GetSValue(TColor rgb) { int h, s, l; RGBToHSLRange(rgb, h, s, l); return s; }
int GetLValue(TColor rgb) { int h, s, l; RGBToHSLRange(rgb, h, s, l); return l; }

void ClampToRange(int& v, int low, int high)
{
    if (v < low) v = low;
    if (v > high) v = high;
}

TRGBTriple MakeRGBTriple(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    TRGBTriple t;
    t.rgbtBlue = blue;
    t.rgbtGreen = green;
    t.rgbtRed = red;
    return t;
}

std::uint32_t RGBToPixel32(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    return std::uint32_t(blue) | (std::uint32_t(green) << 8) | (std::uint32_t(red) << 16);
}

TColor RGBTripleToColor(const TRGBTriple& t)
{
    return TColor(t.rgbtRed) | (TColor(t.rgbtGreen) << 8) | (TColor(t.rgbtBlue) << 16);
}

std::uint8_t RGBTripleMax(const TRGBTriple& t)
{
    const std::uint8_t m = t.rgbtRed > t.rgbtGreen ? t.rgbtRed : t.rgbtGreen;
    return m > t.rgbtBlue ? m : t.rgbtBlue;
}

std::uint8_t RGBTripleMin(const TRGBTriple& t)
{
    const std::uint8_t m = t.rgbtRed < t.rgbtGreen ? t.rgbtRed : t.rgbtGreen;
    return m < t.rgbtBlue ? m : t.rgbtBlue;
}

void RGBTripleToHSV(const TRGBTriple& t, int& hue, int& saturation, int& value)
{
    value = RGBTripleMax(t);
    const int m = RGBTripleMin(t);
    const int d = value - m;
    const int r = t.rgbtRed, g = t.rgbtGreen, b = t.rgbtBlue;
    if (value == m) {
        hue = 0;
        saturation = 0;
        return;
    }
    saturation = MulDiv(d, 255, value);
    if (r == value)
        hue = MulDiv(60, g - b, d);
    else if (g == value)
        hue = MulDiv(60, b - r, d) + 120;
    else
        hue = MulDiv(60, r - g, d) + 240;
    if (hue < 0) hue += 360;
}

namespace {
// The shared integer hue/saturation/value step of the two range routines.
void HSVRangeComponents(int H, int S, int V, int& red, int& green, int& blue)
{
    ClampToRange(H, 0, HueRange);
    ClampToRange(S, 0, SaturationRange);
    ClampToRange(V, 0, LuminanceRange);
    if (S == 0) {
        red = green = blue = V;
        return;
    }
    const int hh = HueRange != 0 ? H % HueRange : 0;
    const int f = hh % 60;
    const int sector = hh / 60;
    const std::int64_t vs = std::int64_t(V) * S;
    const int p = int(V - (LuminanceRange != 0 ? vs / LuminanceRange : 0));
    const int q = int(V - (vs * f) / 15300);
    const int t = int(V - (vs * (60 - f)) / 15300);
    SectorChannels(sector, V, p, q, t, 0, red, green, blue);
}
}  // namespace

TRGBTriple HSVRangeToRGBTriple(int H, int S, int V)
{
    int r, g, b;
    HSVRangeComponents(H, S, V, r, g, b);
    return MakeRGBTriple(std::uint8_t(r), std::uint8_t(g), std::uint8_t(b));
}

std::uint32_t HSVRangeToPixel32(int H, int S, int V)
{
    int r, g, b;
    HSVRangeComponents(H, S, V, r, g, b);
    return RGBToPixel32(std::uint8_t(r), std::uint8_t(g), std::uint8_t(b));
}

namespace {
#ifdef __SSE2__
// The square's ranges (saturation and value 0..255), four pixels at a time; returns how many pixels
// it wrote, a multiple of four. Each is what HSVRangeComponents gives: the dividends are whole
// numbers below 2^24, which floats hold exactly. A correctly rounded quotient truncates to the
// integer quotient, since a quotient that is not whole lies at least 1/15300 from one, far more
// than half a float step below 256. For p's divisor a reciprocal does, with half a unit added to
// the dividend, which keeps that quotient at least 1/510 from a whole number.
template <typename TQuad>
int HSVQuadsSSE2(int sector, int f, int V, std::uint32_t* line, int count, TQuad quadAt)
{
    const __m128 value = _mm_set1_ps(float(V));
    const __m128i valueInt = _mm_set1_epi32(V);
    const __m128 qFactor = _mm_set1_ps(float(f)), tFactor = _mm_set1_ps(float(60 - f));
    const __m128 divisor = _mm_set1_ps(15300.0f), reciprocal = _mm_set1_ps(1.0f / 255.0f);
    const __m128 half = _mm_set1_ps(0.5f), zero = _mm_setzero_ps(), top = _mm_set1_ps(255.0f);
    const __m128i alpha = _mm_set1_epi32(int(0xFF000000u));
    const int quads = count / 4 * 4;
    for (int i = 0; i < quads; i += 4) {
        const __m128 sat = _mm_min_ps(_mm_max_ps(_mm_cvtepi32_ps(quadAt(i)), zero), top);
        const __m128 vs = _mm_mul_ps(value, sat);
        const __m128i p = _mm_sub_epi32(valueInt, _mm_cvttps_epi32(_mm_mul_ps(_mm_add_ps(vs, half), reciprocal)));
        const __m128i q = _mm_sub_epi32(valueInt, _mm_cvttps_epi32(_mm_div_ps(_mm_mul_ps(vs, qFactor), divisor)));
        const __m128i t = _mm_sub_epi32(valueInt, _mm_cvttps_epi32(_mm_div_ps(_mm_mul_ps(vs, tFactor), divisor)));
        __m128i r, g, b;
        SectorChannels(sector, valueInt, p, q, t, _mm_setzero_si128(), r, g, b);
        const __m128i pixels = _mm_or_si128(_mm_or_si128(alpha, _mm_slli_epi32(r, 16)), _mm_or_si128(_mm_slli_epi32(g, 8), b));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(line + i), pixels);
    }
    return quads;
}
#endif

// One row of the value V at the saturations satAt(0..count-1); quadAt(i) gives satAt(i..i+3) at once.
template <typename TSaturation, typename TQuad>
void HSVRangeLine(int H, int V, std::uint32_t* line, int count, TSaturation satAt, [[maybe_unused]] TQuad quadAt)
{
    const int hueRange = HueRange, satRange = SaturationRange, lumRange = LuminanceRange;
    ClampToRange(H, 0, hueRange);
    ClampToRange(V, 0, lumRange);
    // Only the usual ranges take the short way; it must give what HSVRangeComponents gives.
    if (hueRange <= 0 || satRange < 0 || lumRange <= 0 || std::int64_t(lumRange) * satRange > kNarrowProduct) {
        for (int i = 0; i < count; ++i) line[i] = Pixel32ToRGB32(HSVRangeToPixel32(H, satAt(i), V));
        return;
    }
    const int hh = H % hueRange;
    const int f = hh % 60;
    const int sector = hh / 60;
    // The sector and the range chosen once a row, so the loop is straight arithmetic.
    int first = 0;
#ifdef __SSE2__
    // The square's ranges: four pixels at a time, the rest of the row the scalar way.
    if (lumRange == 255 && satRange == 255 && sector < 6) first = HSVQuadsSSE2(sector, f, V, line, count, quadAt);
#endif
    auto run = [&](auto sectorConstant, auto lumDivisor) {
        constexpr int kSector = decltype(sectorConstant)::value;
        for (int i = first; i < count; ++i) {
            const int S = satAt(i);
            const int sat = S < 0 ? 0 : (S > satRange ? satRange : S);
            int r, g, b;
            if (sat == 0) {
                r = g = b = V;
            } else {
                const int vs = V * sat;
                const int p = V - vs / lumDivisor();
                const int q = V - (vs * f) / 15300;
                const int t = V - (vs * (60 - f)) / 15300;
                SectorChannels(kSector, V, p, q, t, 0, r, g, b);
            }
            line[i] = 0xFF000000u | (std::uint32_t(std::uint8_t(r)) << 16) | (std::uint32_t(std::uint8_t(g)) << 8) |
                      std::uint32_t(std::uint8_t(b));
        }
    };
    auto bySector = [&](auto lumDivisor) {
        switch (sector) {
        case 0: run(std::integral_constant<int, 0>(), lumDivisor); break;
        case 1: run(std::integral_constant<int, 1>(), lumDivisor); break;
        case 2: run(std::integral_constant<int, 2>(), lumDivisor); break;
        case 3: run(std::integral_constant<int, 3>(), lumDivisor); break;
        case 4: run(std::integral_constant<int, 4>(), lumDivisor); break;
        case 5: run(std::integral_constant<int, 5>(), lumDivisor); break;
        default: run(std::integral_constant<int, 6>(), lumDivisor); break;
        }
    };
    // The usual range divides by a constant, which the compiler turns into a multiplication.
    if (lumRange == 255)
        bySector([] { return 255; });
    else
        bySector([lumRange] { return lumRange; });
}
}  // namespace

void HSVRangeRowToRGB32(int H, int V, std::uint32_t* line, int count)
{
    HSVRangeLine(H, V, line, count, [](int i) { return i; }, [](int i) {
#ifdef __SSE2__
        return _mm_add_epi32(_mm_set1_epi32(i), _mm_setr_epi32(0, 1, 2, 3));
#else
        return i;
#endif
    });
}

void HSVRangeSamplesToRGB32(int H, int V, const int* saturations, std::uint32_t* line, int count)
{
    HSVRangeLine(H, V, line, count, [saturations](int i) { return saturations[i]; }, [saturations](int i) {
#ifdef __SSE2__
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(saturations + i));
#else
        return saturations[i];
#endif
    });
}

namespace {
// HueToRGB's wrap and case choice depend on h alone; kind 0 and 2 keep the term its formula multiplies by.
void ClassifyHue(double h, double& a, int& kind)
{
    if (h < 0)
        h += 1;
    else if (h > 1)
        h -= 1;
    if (6 * h < 1) {
        kind = 0;
        a = h;
    } else if (2 * h < 1) {
        kind = 1;
        a = 0;
    } else if (3 * h < 2) {
        kind = 2;
        a = 2.0 / 3.0 - h;
    } else {
        kind = 3;
        a = 0;
    }
}

inline int ChannelOf(double m1, double m2, double a, int kind)
{
    // The same operations in the same order as HueToChannel, so the same doubles come out.
    double v;
    switch (kind) {
    case 0:
    case 2: v = m1 + (m2 - m1) * a * 6; break;
    case 1: v = m2; break;
    default: v = m1; break;
    }
    return RoundChannel(v * 255);
}
}  // namespace

THSLRangeRows::THSLRangeRows(int count) : Columns(std::size_t(count > 0 ? count : 0))
{
    for (int H = 0; H < count; ++H) {
        const double h = double(H) / HueRange;
        auto& c = Columns[std::size_t(H)];
        ClassifyHue(h + 1.0 / 3.0, c[0].a, c[0].kind);
        ClassifyHue(h, c[1].a, c[1].kind);
        ClassifyHue(h - 1.0 / 3.0, c[2].a, c[2].kind);
    }
}

void THSLRangeRows::Row(int S, int L, std::uint32_t* line) const
{
    const double s = double(S) / SaturationRange;
    const double l = double(L) / LuminanceRange;
    const int count = int(Columns.size());
    if (s == 0) {
        const int v = RoundChannel(l * 255);
        for (int H = 0; H < count; ++H) line[H] = ColorToRGB32(RGB(v, v, v));
        return;
    }
    const double m2 = l <= 0.5 ? l * (1 + s) : l + s - l * s;
    const double m1 = 2 * l - m2;
    for (int H = 0; H < count; ++H) {
        const auto& c = Columns[std::size_t(H)];
        line[H] = ColorToRGB32(RGB(ChannelOf(m1, m2, c[0].a, c[0].kind), ChannelOf(m1, m2, c[1].a, c[1].kind),
                                   ChannelOf(m1, m2, c[2].a, c[2].kind)));
    }
}

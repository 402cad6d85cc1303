#include "RGBHSLUtils.h"
#include "Numeric.h"

int HueRange = 239;
int SaturationRange = 240;
int LuminanceRange = 240;

int HueToRGB(double m1, double m2, double h)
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
    return Round(v * 255);
}

TColor HSLToRGB(double H, double S, double L)
{
    if (S == 0) {
        const int v = Round(L * 255);
        return RGB(v, v, v);
    }
    const double m2 = L <= 0.5 ? L * (1 + S) : L + S - L * S;
    const double m1 = 2 * L - m2;
    return RGB(HueToRGB(m1, m2, H + 1.0 / 3.0), HueToRGB(m1, m2, H), HueToRGB(m1, m2, H - 1.0 / 3.0));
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
    switch (sector) {
    case 0: red = V; green = t; blue = p; break;
    case 1: red = q; green = V; blue = p; break;
    case 2: red = p; green = V; blue = t; break;
    case 3: red = p; green = q; blue = V; break;
    case 4: red = t; green = p; blue = V; break;
    case 5: red = V; green = p; blue = q; break;
    default: red = green = blue = 0; break;
    }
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

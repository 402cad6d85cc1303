/*
 * Converts between RGB components and whole-number hue, saturation and value, in doubles one way
 * and truncating integers the other, so a round trip can shift a component.
 */
#include "RGBHSVUtils.h"
#include "HSVSector.h"
#include "Numeric.h"

void RGBToHSV(int red, int green, int blue, int& H, int& S, int& V)
{
    int v = red > green ? red : green;
    if (blue > v) v = blue;
    int m = red < green ? red : green;
    if (blue < m) m = blue;
    const double d = v - m;
    const double s = v == 0 ? 0.0 : d / v;
    double h = 0;
    if (s != 0) {
        if (red == v)
            h = (green - blue) * 60 / d;
        else if (green == v)
            h = (blue - red) * 60 / d + 120;
        else
            h = (red - green) * 60 / d + 240;
        if (h < 0) h += 360;
    }
    V = v;
    // Can round up to 360: red 255, green 0, blue 1 gives 359.76.
    H = Round(h);
    S = Round(s * 255);
}

TRGBTriple HSVToRGBTriple(int H, int S, int V)
{
    int r, g, b;
    if (S == 0) {
        r = g = b = V;
    } else {
        // Otherwise 360 would fall in sector 6, which SectorChannels turns black.
        if (H == 360) H = 0;
        const int f = H % 60;
        const int sector = H / 60;
        const std::int64_t sv = std::int64_t(S) * V;
        const int p = int(V - sv / 255);
        // 15300 is 255 * 60; H 30, S 255, V 255 gives 255 - 127 = 128.
        const int q = int(V - (sv * f) / 15300);
        const int t = int(V - (sv * (60 - f)) / 15300);
        SectorChannels(sector, V, p, q, t, 0, r, g, b);
    }
    return MakeRGBTriple(std::uint8_t(r), std::uint8_t(g), std::uint8_t(b));
}

TColor HSVToColor(int H, int S, int V) { return RGBTripleToColor(HSVToRGBTriple(H, S, V)); }

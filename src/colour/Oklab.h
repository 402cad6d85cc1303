#pragma once
// sRGB to OKLab and OKLCh, with the matrices and transfer function CSS colours use.

struct TOklch {
    double L = 0;  // 0 (black) to 1 (white)
    double C = 0;  // chroma, 0 for a grey
    double H = 0;  // hue in degrees, 0 <= H < 360; 0 for a grey
};

// R, G and B are sRGB components from 0 to 1.
TOklch SRGBToOklch(double R, double G, double B);

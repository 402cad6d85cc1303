/*
 * Converts an sRGB colour to lightness, chroma and hue. The components are linearised, taken
 * through XYZ to LMS, compressed by a cube root and mapped to L, a and b. Chroma and hue are the
 * polar form of a and b.
 */
#include "Oklab.h"
#include <cmath>
#include <numbers>

namespace {

using TMatrix = double[3][3];

// Linear sRGB to CIE XYZ (D65), in the exact rational form.
constexpr TMatrix LinearSRGBToXYZ = {
    {506752.0 / 1228815, 87881.0 / 245763, 12673.0 / 70218},
    {87098.0 / 409605, 175762.0 / 245763, 12673.0 / 175545},
    {7918.0 / 409605, 87881.0 / 737289, 1001167.0 / 1053270},
};
constexpr TMatrix XYZToLMS = {
    {0.8190224379967030, 0.3619062600528904, -0.1288737815209879},
    {0.0329836539323885, 0.9292868615863434, 0.0361446663506424},
    {0.0481771893596242, 0.2642395317527308, 0.6335478284694309},
};
constexpr TMatrix LMSToOklab = {
    {0.2104542683093140, 0.7936177747023054, -0.0040720430116193},
    {1.9779985324311684, -2.4285922420485799, 0.4505937096174110},
    {0.0259040424655478, 0.7827717124575296, -0.8086757549230774},
};

struct TVector {
    double v[3];
};

TVector Apply(const TMatrix& m, const TVector& x)
{
    TVector r{};
    for (int i = 0; i < 3; ++i) r.v[i] = m[i][0] * x.v[0] + m[i][1] * x.v[1] + m[i][2] * x.v[2];
    return r;
}

double Linear(double c)
{
    // The curve runs on the magnitude and the sign is put back, because pow of a negative base to
    // 2.4 is NaN.
    const double a = std::fabs(c);
    return a <= 0.04045 ? c / 12.92 : std::copysign(std::pow((a + 0.055) / 1.055, 2.4), c);
}

// Below this the hue is rounding noise: a grey's a and b come out near 1e-16.
constexpr double GreyChroma = 1e-9;

} // namespace

TOklch SRGBToOklch(double R, double G, double B)
{
    TVector lms = Apply(XYZToLMS, Apply(LinearSRGBToXYZ, TVector{{Linear(R), Linear(G), Linear(B)}}));
    for (double& c : lms.v) c = std::cbrt(c);
    const TVector lab = Apply(LMSToOklab, lms);
    TOklch r;
    r.L = lab.v[0];
    r.C = std::hypot(lab.v[1], lab.v[2]);
    // H keeps its default 0 here, so greys do not get an arbitrary angle.
    if (r.C < GreyChroma) {
        r.C = 0;
        return r;
    }
    r.H = std::atan2(lab.v[2], lab.v[1]) * 180 / std::numbers::pi;
    // atan2 gives -180 to 180 degrees; -90 becomes 270.
    if (r.H < 0) r.H += 360;
    return r;
}

/*
 * Turns a colour into text for copying, and a format into its menu label and storage key.
 * FormatColor masks the colour and picks the notation; the hsl and hwb forms share one hue
 * calculation, while oklch goes through a conversion of its own. A new format needs a case in all
 * three switches and an entry in CopyFormats, or it yields an empty string and its key is not
 * found.
 */
#include "ColorFormats.h"
#include "HTMLColors.h"
#include "Oklab.h"
#include <algorithm>
#include <cmath>

namespace {

struct THueParts {
    long Hue;   // whole degrees, 0..359
    double Max;  // the largest and smallest component, 0..1
    double Min;
};

// The hue that hsl() and hwb() share; 0 for a grey.
THueParts HueOf(TColor c)
{
    const double r = GetRValue(c) / 255.0, g = GetGValue(c) / 255.0, b = GetBValue(c) / 255.0;
    const double max = std::max({r, g, b}), min = std::min({r, g, b}), d = max - min;
    double h = 0;
    if (d > 0) {
        // Adding 6 before the remainder keeps the hue positive when blue exceeds green: 255, 0,
        // 128 gives about 5.5, which is 330 degrees.
        if (max == r) h = std::fmod((g - b) / d + 6, 6);
        else if (max == g) h = (b - r) / d + 2;
        else h = (r - g) / d + 4;
    }
    // Rounding can reach 360, as 359.76 does for 255, 0, 1; the remainder turns that into 0.
    return {std::lround(h * 60) % 360, max, min};
}

QString Percent(double v) { return QString::number(std::lround(v * 100)) + u'%'; }

QString Hsl(TColor c)
{
    const THueParts p = HueOf(c);
    const double l = (p.Max + p.Min) / 2;
    const double d = p.Max - p.Min;
    // Black and white would divide by zero here, so a zero spread gives saturation 0. For 255,
    // 128, 0 the lightness is 0.5 and the result hsl(30 100% 50%).
    const double s = d == 0 ? 0 : d / (1 - std::fabs(2 * l - 1));
    return QStringLiteral("hsl(%1 %2 %3)").arg(p.Hue).arg(Percent(s), Percent(l));
}

QString Hwb(TColor c)
{
    const THueParts p = HueOf(c);
    // Whiteness is the smallest component and blackness what the largest lacks to 1: 255, 128, 0
    // gives hwb(30 0% 0%).
    return QStringLiteral("hwb(%1 %2 %3)").arg(p.Hue).arg(Percent(p.Min), Percent(1 - p.Max));
}

QString Oklch(TColor c)
{
    const TOklch o = SRGBToOklch(GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
    QString hue = QStringLiteral("0");
    if (o.C > 0) {
        // A hue a hair below 360 would print as 360.000, which is the same angle as 0.
        const double h = std::round(o.H * 1000) / 1000;
        // Rounded first, 359.9996 becomes 360 and prints as 0.000.
        hue = QString::number(h >= 360 ? h - 360 : h, 'f', 3);
    }
    return QStringLiteral("oklch(%1% %2 %3)")
        .arg(QString::number(o.L * 100, 'f', 2), QString::number(o.C, 'f', 3), hue);
}

} // namespace

QString FormatColor(TColor Color, TCopyFormat Format)
{
    // Drops the top byte, so it can't reach the decimal forms.
    const TColor c = Color & 0xFFFFFF;
    const int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
    switch (Format) {
    case TCopyFormat::cfHexUpper: return u'#' + ColorToHex(c);
    case TCopyFormat::cfHexLower: return u'#' + ColorToHex(c).toLower();
    case TCopyFormat::cfRgbSpaces: return QStringLiteral("rgb(%1 %2 %3)").arg(r).arg(g).arg(b);
    case TCopyFormat::cfRgbCommas: return QStringLiteral("rgb(%1, %2, %3)").arg(r).arg(g).arg(b);
    case TCopyFormat::cfHsl: return Hsl(c);
    case TCopyFormat::cfHwb: return Hwb(c);
    case TCopyFormat::cfOklch: return Oklch(c);
    case TCopyFormat::cfDecimalBGR: return QString::number(c);
    // Red moves to the high byte: pure red is 16711680 here and 255 in the form above.
    case TCopyFormat::cfDecimalRGB: return QString::number((TColor(r) << 16) | (TColor(g) << 8) | TColor(b));
    }
    return {};
}

QString CopyFormatLabel(TCopyFormat Format)
{
    switch (Format) {
    case TCopyFormat::cfHexUpper: return QStringLiteral("#RRGGBB");
    case TCopyFormat::cfHexLower: return QStringLiteral("#rrggbb");
    case TCopyFormat::cfRgbSpaces: return QStringLiteral("rgb(R G B)");
    case TCopyFormat::cfRgbCommas: return QStringLiteral("rgb(R, G, B)");
    case TCopyFormat::cfHsl: return QStringLiteral("hsl(H S% L%)");
    case TCopyFormat::cfHwb: return QStringLiteral("hwb(H W% B%)");
    case TCopyFormat::cfOklch: return QStringLiteral("oklch(L% C H)");
    case TCopyFormat::cfDecimalBGR: return QStringLiteral("0x00BBGGRR as decimal");
    case TCopyFormat::cfDecimalRGB: return QStringLiteral("0xRRGGBB as decimal");
    }
    return {};
}

QString CopyFormatKey(TCopyFormat Format)
{
    switch (Format) {
    case TCopyFormat::cfHexUpper: return QStringLiteral("hex");
    case TCopyFormat::cfHexLower: return QStringLiteral("hex-lower");
    case TCopyFormat::cfRgbSpaces: return QStringLiteral("rgb");
    case TCopyFormat::cfRgbCommas: return QStringLiteral("rgb-commas");
    case TCopyFormat::cfHsl: return QStringLiteral("hsl");
    case TCopyFormat::cfHwb: return QStringLiteral("hwb");
    case TCopyFormat::cfOklch: return QStringLiteral("oklch");
    case TCopyFormat::cfDecimalBGR: return QStringLiteral("decimal-bgr");
    case TCopyFormat::cfDecimalRGB: return QStringLiteral("decimal-rgb");
    }
    return {};
}

// Compares the key with each listed format's own, ignoring case, so "HSL" finds cfHsl. Format is
// left unchanged when nothing matches, which lets a caller preset a default.
bool CopyFormatFromKey(const QString& Key, TCopyFormat& Format)
{
    for (TCopyFormat f : CopyFormats) {
        if (Key.compare(CopyFormatKey(f), Qt::CaseInsensitive) == 0) {
            Format = f;
            return true;
        }
    }
    return false;
}

#pragma once
// The text forms a colour is copied in: CSS notations and the two decimal byte orders.
#include "ColorTypes.h"
#include <QString>
#include <QStringList>

enum class TCopyFormat {
    cfHexUpper,    // #RRGGBB
    cfHexLower,    // #rrggbb
    cfRgbSpaces,   // rgb(R G B)
    cfRgbCommas,   // rgb(R, G, B)
    cfHsl,         // hsl(H S% L%)
    cfHwb,         // hwb(H W% B%)
    cfOklch,       // oklch(L% C H)
    cfDecimalBGR,  // the colour value 0x00BBGGRR in decimal, as the decimal field shows it
    cfDecimalRGB,  // 0xRRGGBB in decimal
};

// Every format, in the order a menu lists them.
constexpr TCopyFormat CopyFormats[] = {
    TCopyFormat::cfHexUpper, TCopyFormat::cfHexLower, TCopyFormat::cfRgbSpaces,
    TCopyFormat::cfRgbCommas, TCopyFormat::cfHsl, TCopyFormat::cfHwb,
    TCopyFormat::cfOklch, TCopyFormat::cfDecimalBGR, TCopyFormat::cfDecimalRGB,
};

// The colour's low 24 bits in the format. hsl() and hwb() give whole degrees and percent, rounded
// to the nearest with halves away from zero; oklch() gives L in percent to two decimals and C and
// H to three; a grey's hue is 0 in all three.
QString FormatColor(TColor Color, TCopyFormat Format);

// What a menu shows for the format, e.g. "hsl(H S% L%)".
QString CopyFormatLabel(TCopyFormat Format);
// A stable name for storing the choice, e.g. "hsl"; FromKey is false for a key that names none.
QString CopyFormatKey(TCopyFormat Format);
bool CopyFormatFromKey(const QString& Key, TCopyFormat& Format);

#pragma once
// The colour value every control exchanges, its packing, and the one conversion to Qt's 32-bit image pixels.
#include <cstdint>

using TColor = std::uint32_t;  // 0x00BBGGRR, red in the low byte
constexpr TColor clNone = 0x1FFFFFFF;

// Arguments are reduced to their low 8 bits, so a component outside 0..255 wraps.
constexpr TColor RGB(int r, int g, int b)
{
    return TColor(r & 0xFF) | (TColor(g & 0xFF) << 8) | (TColor(b & 0xFF) << 16);
}
constexpr int GetRValue(TColor c) { return int(c & 0xFF); }
constexpr int GetGValue(TColor c) { return int((c >> 8) & 0xFF); }
constexpr int GetBValue(TColor c) { return int((c >> 16) & 0xFF); }

// Bytes in memory order blue, green, red.
struct TRGBTriple {
    std::uint8_t rgbtBlue = 0;
    std::uint8_t rgbtGreen = 0;
    std::uint8_t rgbtRed = 0;
    friend constexpr bool operator==(const TRGBTriple&, const TRGBTriple&) = default;
};

// QImage::Format_RGB32 pixels are 0xffRRGGBB; the 32-bit pixel value of the pickers is 0x00RRGGBB.
constexpr std::uint32_t ColorToRGB32(TColor c)
{
    return 0xFF000000u | (TColor(GetRValue(c)) << 16) | (TColor(GetGValue(c)) << 8) | TColor(GetBValue(c));
}
constexpr TColor RGB32ToColor(std::uint32_t px)
{
    return RGB(int((px >> 16) & 0xFF), int((px >> 8) & 0xFF), int(px & 0xFF));
}
constexpr std::uint32_t Pixel32ToRGB32(std::uint32_t pixel32) { return 0xFF000000u | (pixel32 & 0xFFFFFFu); }

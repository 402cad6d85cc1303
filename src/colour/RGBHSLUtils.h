#pragma once
// Hue/saturation/luminance in floating point, scaled to the program-wide integer ranges,
// plus the integer hue/saturation/value and byte routines the pickers build their images with.
#include "ColorTypes.h"
#include <array>
#include <cstdint>
#include <vector>

// Program-wide; the saturation/luminance square sets 360/255/255 when it is constructed.
extern int HueRange;         // initially 239
extern int SaturationRange;  // initially 240
extern int LuminanceRange;   // initially 240

int HueToRGB(double m1, double m2, double h);
TColor HSLToRGB(double H, double S, double L);
TColor HSLRangeToRGB(int H, int S, int L);
void RGBToHSLRange(TColor rgb, int& H, int& S, int& L);
int GetHValue(TColor rgb);
int GetSValue(TColor rgb);
int GetLValue(TColor rgb);
void ClampToRange(int& v, int low, int high);

TRGBTriple MakeRGBTriple(std::uint8_t red, std::uint8_t green, std::uint8_t blue);
std::uint32_t RGBToPixel32(std::uint8_t red, std::uint8_t green, std::uint8_t blue);  // 0x00RRGGBB
TColor RGBTripleToColor(const TRGBTriple& t);
std::uint8_t RGBTripleMax(const TRGBTriple& t);
std::uint8_t RGBTripleMin(const TRGBTriple& t);
void RGBTripleToHSV(const TRGBTriple& t, int& hue, int& saturation, int& value);
TRGBTriple HSVRangeToRGBTriple(int H, int S, int V);
std::uint32_t HSVRangeToPixel32(int H, int S, int V);  // 0x00RRGGBB

// Image rows in QImage's RGB32 (0xFFRRGGBB), each pixel exactly what the per-pixel routine gives:
// line[S] = HSVRangeToPixel32(H, S, V) for S = 0..count-1.
void HSVRangeRowToRGB32(int H, int V, std::uint32_t* line, int count);
// The same at chosen saturations: line[i] = HSVRangeToPixel32(H, saturations[i], V).
void HSVRangeSamplesToRGB32(int H, int V, const int* saturations, std::uint32_t* line, int count);

// Rows of line[H] = HSLRangeToRGB(H, S, L) for H = 0..count-1, with each column's hue work done once
// for all rows; the hue range is read when the object is made.
class THSLRangeRows {
public:
    explicit THSLRangeRows(int count);
    void Row(int S, int L, std::uint32_t* line) const;

private:
    struct TChannel {
        double a;  // the hue term of the channel's formula
        int kind;  // which of HueToRGB's four cases applies
    };
    std::vector<std::array<TChannel, 3>> Columns;
};

#pragma once
// Hue 0..360 (360 is the same colour as 0), saturation and value 0..255.
#include "ColorTypes.h"
#include "RGBHSLUtils.h"  // MakeRGBTriple and RGBTripleToColor serve both units

void RGBToHSV(int red, int green, int blue, int& H, int& S, int& V);
TRGBTriple HSVToRGBTriple(int H, int S, int V);
TColor HSVToColor(int H, int S, int V);

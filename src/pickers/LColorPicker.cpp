/*
 * Implements a slider over the luminance of an HSL colour while hue and saturation stay fixed. The
 * setters pass through SetComponent with this slider's own upper limits, and the overrides hand
 * the base class the strip image and the colour at a position. The image is a cache, rebuilt on
 * request when the layout, the hue, the saturation or a program-wide range differs from its key.
 */
#include "LColorPicker.h"
#include "RGBHSLUtils.h"

namespace {
constexpr int kMax = 240;
constexpr int kPositions = 240;
constexpr int kHueMax = 239;
constexpr int kSaturationMax = 240;

// The axis runs downwards in luminance: position 0 gives 240 and the last position, 239, gives 1.
TColor ColourAt(int i, int hue, int saturation) { return HSLRangeToRGB(hue, saturation, 240 - i); }
}  // namespace

TLColorPicker::TLColorPicker(QWidget* parent) : TComponentSlider(parent, kMax, true, QStringLiteral("%l"), kPositions)
{
    resize(22, 252);
    SetLayout(TTrackBarLayout::lyVertical);
    ArrowOffset = ValueToArrowOffset(120);
    {
        TNotifyBatch quiet(*this, false);
        SetLuminance(120);
        SetHintFormat("Luminance: %l");
    }
    RebuildGradient();
}

QImage TLColorPicker::BuildGradient(TTrackBarLayout layout, int hue, int saturation)
{
    return SliderGradient(layout, kPositions, [=](int i) { return ColourAt(i, hue, saturation); });
}

void TLColorPicker::RebuildGradient() const
{
    // The ranges belong to the key because other code can change them: creating a TSLColorPicker
    // sets 360, 255 and 255, and the same hue number then means another colour.
    if (!FGradient.isNull() && FGradientKey.layout == Layout() && FGradientKey.hue == FHue &&
        FGradientKey.saturation == FSaturation && FGradientKey.ranges[0] == HueRange &&
        FGradientKey.ranges[1] == SaturationRange && FGradientKey.ranges[2] == LuminanceRange)
        return;
    FGradient = BuildGradient(Layout(), FHue, FSaturation);
    FGradientKey = {Layout(), FHue, FSaturation, {HueRange, SaturationRange, LuminanceRange}};
}

void TLColorPicker::SetHue(int value) { SetComponent(FHue, value, kHueMax); }

void TLColorPicker::SetSaturation(int value) { SetComponent(FSaturation, value, kSaturationMax); }

void TLColorPicker::SetLuminance(int value) { SetComponent(FLuminance, value, kMax); }

TColor TLColorPicker::SelectedColor() const { return HSLRangeToRGB(FHue, FSaturation, FLuminance); }

void TLColorPicker::SetSelectedColor(TColor value)
{
    int h, s, v;
    RGBToHSLRange(value, h, s, v);
    TNotifyBatch batch(*this, true);
    SetHue(h);
    SetSaturation(s);
    SetLuminance(v);
}

TColor TLColorPicker::GradientColour(int position) const { return ColourAt(position, FHue, FSaturation); }

TGradientInputs TLColorPicker::GradientInputs() const { return {FHue, FSaturation, HueRange, SaturationRange, LuminanceRange}; }

/*
 * Implements a slider over the saturation of an HSV colour while hue and value stay fixed. Setters
 * go through SetComponent with an upper limit for each component, and the strip image is cached
 * under the layout, hue and value it was built from. Saturation is the axis itself, so moving the
 * slider leaves the image valid.
 */
#include "SColorPicker.h"
#include "RGBHSVUtils.h"

namespace {
constexpr int kMax = 255;
constexpr int kPositions = 255;

// Positions run from 0 to 254, so the strip begins at grey and ends one step short of full
// saturation.
TColor ColourAt(int i, int hue, int value) { return HSVToColor(hue, i, value); }
}  // namespace

TSColorPicker::TSColorPicker(QWidget* parent) : TComponentSlider(parent, kMax, false, QStringLiteral("%s"), kPositions)
{
    resize(267, 22);
    ArrowOffset = ValueToArrowOffset(255);
    {
        TNotifyBatch quiet(*this, false);
        SetSaturation(255);
        SetHintFormat("Saturation: %s");
    }
    RebuildGradient();
}

QImage TSColorPicker::BuildGradient(TTrackBarLayout layout, int hue, int value)
{
    return SliderGradient(layout, kPositions, [=](int i) { return ColourAt(i, hue, value); });
}

void TSColorPicker::RebuildGradient() const
{
    if (!FGradient.isNull() && FGradientKey.layout == Layout() && FGradientKey.hue == FHue && FGradientKey.value == FValue)
        return;
    FGradient = BuildGradient(Layout(), FHue, FValue);
    FGradientKey = {Layout(), FHue, FValue};
}

void TSColorPicker::SetHue(int value) { SetComponent(FHue, value, 360); }

void TSColorPicker::SetSaturation(int value) { SetComponent(FSaturation, value, kMax); }

void TSColorPicker::SetValue(int value) { SetComponent(FValue, value, 255); }

TColor TSColorPicker::SelectedColor() const { return HSVToColor(FHue, FSaturation, FValue); }

void TSColorPicker::SetSelectedColor(TColor value)
{
    int h, s, v;
    RGBToHSV(GetRValue(value), GetGValue(value), GetBValue(value), h, s, v);
    // Declared before the setters so that it covers all three changes of one new colour.
    TNotifyBatch batch(*this, true);
    SetHue(h);
    SetSaturation(s);
    SetValue(v);
}

TColor TSColorPicker::GradientColour(int position) const { return ColourAt(position, FHue, FValue); }

TGradientInputs TSColorPicker::GradientInputs() const { return {FHue, FValue}; }

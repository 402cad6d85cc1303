/*
 * Paints a strip of hues at one saturation and value and converts the slider's three components to
 * and from a colour. The setters go through the base slider's SetComponent, and the finished strip
 * is kept with the layout, saturation and value it was drawn for.
 */
#include "HColorPicker.h"
#include "RGBHSVUtils.h"

namespace {
constexpr int kMax = 360;
constexpr int kPositions = 360;

TColor ColourAt(int i, int saturation, int value) { return HSVToColor(i, saturation, value); }
}  // namespace

THColorPicker::THColorPicker(QWidget* parent) : TComponentSlider(parent, kMax, false, QStringLiteral("%h"), kPositions)
{
    resize(267, 22);
    ArrowOffset = ValueToArrowOffset(0);
    {
        TNotifyBatch quiet(*this, false);
        SetHue(0);
        SetHintFormat("Hue: %h");
    }
    RebuildGradient();
}

QImage THColorPicker::BuildGradient(TTrackBarLayout layout, int saturation, int value)
{
    return SliderGradient(layout, kPositions, [=](int i) { return ColourAt(i, saturation, value); });
}

void THColorPicker::RebuildGradient() const
{
    // Hue is left out of the comparison because it does not change the strip, so moving along the
    // slider reuses the image; a new saturation of 200 instead of 255 forces a redraw.
    if (!FGradient.isNull() && FGradientKey.layout == Layout() && FGradientKey.saturation == FSaturation &&
        FGradientKey.value == FValue)
        return;
    FGradient = BuildGradient(Layout(), FSaturation, FValue);
    FGradientKey = {Layout(), FSaturation, FValue};
}

void THColorPicker::SetHue(int value) { SetComponent(FHue, value, kMax); }

void THColorPicker::SetSaturation(int value) { SetComponent(FSaturation, value, 255); }

void THColorPicker::SetValue(int value) { SetComponent(FValue, value, 255); }

TColor THColorPicker::SelectedColor() const { return HSVToColor(FHue, FSaturation, FValue); }

void THColorPicker::SetSelectedColor(TColor value)
{
    int h, s, v;
    RGBToHSV(GetRValue(value), GetGValue(value), GetBValue(value), h, s, v);
    // The batch object lives until the function returns, so it spans the three setters.
    TNotifyBatch batch(*this, true);
    SetHue(h);
    SetSaturation(s);
    SetValue(v);
}

TColor THColorPicker::GradientColour(int position) const { return ColourAt(position, FSaturation, FValue); }

TGradientInputs THColorPicker::GradientInputs() const { return {FSaturation, FValue}; }

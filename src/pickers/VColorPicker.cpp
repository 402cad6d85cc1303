/*
 * Edits and draws the V part of an HSV colour as a slider. The setters hand their field and its
 * upper limit to SetComponent, and the overrides give the base class the strip image, the colour
 * at a position and the inputs that image depends on. The image is cached with the layout, hue and
 * saturation it was built from, so a change of value alone leaves it valid.
 */
#include "VColorPicker.h"
#include "RGBHSVUtils.h"

namespace {
constexpr int kMax = 255;
constexpr int kPositions = 255;

// Position 0 gives value 255 and position 254 gives 1, so value 0 has no place among the 255
// positions.
TColor ColourAt(int i, int hue, int saturation) { return HSVToColor(hue, saturation, 255 - i); }
}  // namespace

TVColorPicker::TVColorPicker(QWidget* parent) : TComponentSlider(parent, kMax, true, QStringLiteral("%v"), kPositions)
{
    resize(22, 267);
    SetLayout(TTrackBarLayout::lyVertical);
    ArrowOffset = ValueToArrowOffset(255);
    {
        TNotifyBatch quiet(*this, false);
        SetValue(255);
        SetHintFormat("Value: %v");
    }
    RebuildGradient();
}

QImage TVColorPicker::BuildGradient(TTrackBarLayout layout, int hue, int saturation)
{
    return SliderGradient(layout, kPositions, [=](int i) { return ColourAt(i, hue, saturation); });
}

void TVColorPicker::RebuildGradient() const
{
    // The key starts out zeroed, which equals the initial hue and saturation, so the null test is
    // what guarantees the first build.
    if (!FGradient.isNull() && FGradientKey.layout == Layout() && FGradientKey.hue == FHue &&
        FGradientKey.saturation == FSaturation)
        return;
    FGradient = BuildGradient(Layout(), FHue, FSaturation);
    FGradientKey = {Layout(), FHue, FSaturation};
}

void TVColorPicker::SetHue(int value) { SetComponent(FHue, value, 360); }

void TVColorPicker::SetSaturation(int value) { SetComponent(FSaturation, value, 255); }

void TVColorPicker::SetValue(int value) { SetComponent(FValue, value, kMax); }

TColor TVColorPicker::SelectedColor() const { return HSVToColor(FHue, FSaturation, FValue); }

void TVColorPicker::SetSelectedColor(TColor value)
{
    int h, s, v;
    RGBToHSV(GetRValue(value), GetGValue(value), GetBValue(value), h, s, v);
    // Lives to the end of the function, so it spans all three setters.
    TNotifyBatch batch(*this, true);
    SetHue(h);
    SetSaturation(s);
    SetValue(v);
}

TColor TVColorPicker::GradientColour(int position) const { return ColourAt(position, FHue, FSaturation); }

TGradientInputs TVColorPicker::GradientInputs() const { return {FHue, FSaturation}; }

#include "LColorPicker.h"
#include "RGBHSLUtils.h"

namespace {
constexpr int kMax = 240;
constexpr int kPositions = 240;
constexpr int kHueMax = 239;
constexpr int kSaturationMax = 240;

int Limit(int v, int high) { return v < 0 ? 0 : (v > high ? high : v); }
}  // namespace

TLColorPicker::TLColorPicker(QWidget* parent) : TTrackBarPicker(parent)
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
    return SliderGradient(layout, kPositions, [=](int i) { return HSLRangeToRGB(hue, saturation, 240 - i); });
}

void TLColorPicker::RebuildGradient() const
{
    if (!FGradient.isNull() && FGradientKey.layout == Layout() && FGradientKey.hue == FHue &&
        FGradientKey.saturation == FSaturation && FGradientKey.ranges[0] == HueRange &&
        FGradientKey.ranges[1] == SaturationRange && FGradientKey.ranges[2] == LuminanceRange)
        return;
    FGradient = BuildGradient(Layout(), FHue, FSaturation);
    FGradientKey = {Layout(), FHue, FSaturation, {HueRange, SaturationRange, LuminanceRange}};
}

void TLColorPicker::SetHue(int value)
{
    value = Limit(value, kHueMax);
    if (value == FHue) return;
    FHue = value;
    update();
    if (NotifyChanges) RaiseChange();
}

void TLColorPicker::SetSaturation(int value)
{
    value = Limit(value, kSaturationMax);
    if (value == FSaturation) return;
    FSaturation = value;
    update();
    if (NotifyChanges) RaiseChange();
}

void TLColorPicker::SetLuminance(int value)
{
    value = Limit(value, kMax);
    if (value == FLuminance) return;
    FLuminance = value;
    ArrowOffset = ValueToArrowOffset(value);
    update();
    if (NotifyChanges) RaiseChange();
}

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

int TLColorPicker::ValueToArrowOffset(int value) const
{
    return SliderValueToArrowOffset(value, kMax, Layout() == TTrackBarLayout::lyHorizontal ? width() : height(), true);
}

int TLColorPicker::ArrowOffsetToValue(int offset) const
{
    return SliderArrowOffsetToValue(offset, kMax, Layout() == TTrackBarLayout::lyHorizontal ? width() : height(), true);
}

int TLColorPicker::GetArrowOffset() { return ValueToArrowOffset(FLuminance); }

QString TLColorPicker::GetHintText()
{
    return HintFormat().replace(QStringLiteral("%l"), QString::number(FLuminance), Qt::CaseSensitive);
}

// Offset 0 is the top luminance, so the keys step against the value to move the arrow their way.
void TLColorPicker::PerformAction(TSliderAction action)
{
    const int inc = Increment();
    switch (action) {
    case TSliderAction::saResize: SetLuminance(FLuminance); break;
    case TSliderAction::saPaint:
        RebuildGradient();
        StretchIntoStrip(FGradient);
        break;
    case TSliderAction::saMouseMove:
    case TSliderAction::saMouseDown:
    case TSliderAction::saMouseUp: FLuminance = ArrowOffsetToValue(ArrowOffset); break;
    case TSliderAction::saWheelUp: SetLuminance(FLuminance + inc); break;
    case TSliderAction::saWheelDown: SetLuminance(FLuminance - inc); break;
    case TSliderAction::saUpKey:
    case TSliderAction::saLeftKey: SetLuminance(FLuminance + inc); break;
    case TSliderAction::saDownKey:
    case TSliderAction::saRightKey: SetLuminance(FLuminance - inc); break;
    case TSliderAction::saCtrlUpKey:
    case TSliderAction::saCtrlLeftKey: SetLuminance(kMax); break;
    case TSliderAction::saCtrlDownKey:
    case TSliderAction::saCtrlRightKey: SetLuminance(0); break;
    case TSliderAction::saLayoutChanged: RebuildGradient(); break;
    }
}

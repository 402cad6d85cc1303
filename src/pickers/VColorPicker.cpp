#include "VColorPicker.h"
#include "RGBHSVUtils.h"

namespace {
constexpr int kMax = 255;
constexpr int kPositions = 255;

int Limit(int v, int high) { return v < 0 ? 0 : (v > high ? high : v); }
}  // namespace

TVColorPicker::TVColorPicker(QWidget* parent) : TTrackBarPicker(parent)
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
    return SliderGradient(layout, kPositions, [=](int i) { return HSVToColor(hue, saturation, 255 - i); });
}

void TVColorPicker::RebuildGradient() const
{
    if (!FGradient.isNull() && FGradientKey.layout == Layout() && FGradientKey.hue == FHue &&
        FGradientKey.saturation == FSaturation)
        return;
    FGradient = BuildGradient(Layout(), FHue, FSaturation);
    FGradientKey = {Layout(), FHue, FSaturation};
}

void TVColorPicker::SetHue(int value)
{
    value = Limit(value, 360);
    if (value == FHue) return;
    FHue = value;
    update();
    if (NotifyChanges) RaiseChange();
}

void TVColorPicker::SetSaturation(int value)
{
    value = Limit(value, 255);
    if (value == FSaturation) return;
    FSaturation = value;
    update();
    if (NotifyChanges) RaiseChange();
}

void TVColorPicker::SetValue(int value)
{
    value = Limit(value, kMax);
    if (value == FValue) return;
    FValue = value;
    ArrowOffset = ValueToArrowOffset(value);
    update();
    if (NotifyChanges) RaiseChange();
}

TColor TVColorPicker::SelectedColor() const { return HSVToColor(FHue, FSaturation, FValue); }

void TVColorPicker::SetSelectedColor(TColor value)
{
    int h, s, v;
    RGBToHSV(GetRValue(value), GetGValue(value), GetBValue(value), h, s, v);
    TNotifyBatch batch(*this, true);
    SetHue(h);
    SetSaturation(s);
    SetValue(v);
}

int TVColorPicker::ValueToArrowOffset(int value) const
{
    return SliderValueToArrowOffset(value, kMax, Layout() == TTrackBarLayout::lyHorizontal ? width() : height(), true);
}

int TVColorPicker::ArrowOffsetToValue(int offset) const
{
    return SliderArrowOffsetToValue(offset, kMax, Layout() == TTrackBarLayout::lyHorizontal ? width() : height(), true);
}

int TVColorPicker::GetArrowOffset() { return ValueToArrowOffset(FValue); }

QString TVColorPicker::GetHintText()
{
    return HintFormat().replace(QStringLiteral("%v"), QString::number(FValue), Qt::CaseSensitive);
}

// Offset 0 is the top value, so the keys step against the value to move the arrow their way.
void TVColorPicker::PerformAction(TSliderAction action)
{
    const int inc = Increment();
    switch (action) {
    case TSliderAction::saResize: SetValue(FValue); break;
    case TSliderAction::saPaint:
        RebuildGradient();
        StretchIntoStrip(FGradient);
        break;
    case TSliderAction::saMouseMove:
    case TSliderAction::saMouseDown:
    case TSliderAction::saMouseUp: FValue = ArrowOffsetToValue(ArrowOffset); break;
    case TSliderAction::saWheelUp: SetValue(FValue + inc); break;
    case TSliderAction::saWheelDown: SetValue(FValue - inc); break;
    case TSliderAction::saUpKey:
    case TSliderAction::saLeftKey: SetValue(FValue + inc); break;
    case TSliderAction::saDownKey:
    case TSliderAction::saRightKey: SetValue(FValue - inc); break;
    case TSliderAction::saCtrlUpKey:
    case TSliderAction::saCtrlLeftKey: SetValue(kMax); break;
    case TSliderAction::saCtrlDownKey:
    case TSliderAction::saCtrlRightKey: SetValue(0); break;
    case TSliderAction::saLayoutChanged: RebuildGradient(); break;
    }
}

#include "SColorPicker.h"
#include "RGBHSVUtils.h"

namespace {
constexpr int kMax = 255;
constexpr int kPositions = 255;

int Limit(int v, int high) { return v < 0 ? 0 : (v > high ? high : v); }
}  // namespace

TSColorPicker::TSColorPicker(QWidget* parent) : TTrackBarPicker(parent)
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
    return SliderGradient(layout, kPositions, [=](int i) { return HSVToColor(hue, i, value); });
}

void TSColorPicker::RebuildGradient() const
{
    if (!FGradient.isNull() && FGradientKey.layout == Layout() && FGradientKey.hue == FHue && FGradientKey.value == FValue)
        return;
    FGradient = BuildGradient(Layout(), FHue, FValue);
    FGradientKey = {Layout(), FHue, FValue};
}

void TSColorPicker::SetHue(int value)
{
    value = Limit(value, 360);
    if (value == FHue) return;
    FHue = value;
    update();
    if (NotifyChanges) RaiseChange();
}

void TSColorPicker::SetSaturation(int value)
{
    value = Limit(value, kMax);
    if (value == FSaturation) return;
    FSaturation = value;
    ArrowOffset = ValueToArrowOffset(value);
    update();
    if (NotifyChanges) RaiseChange();
}

void TSColorPicker::SetValue(int value)
{
    value = Limit(value, 255);
    if (value == FValue) return;
    FValue = value;
    update();
    if (NotifyChanges) RaiseChange();
}

TColor TSColorPicker::SelectedColor() const { return HSVToColor(FHue, FSaturation, FValue); }

void TSColorPicker::SetSelectedColor(TColor value)
{
    int h, s, v;
    RGBToHSV(GetRValue(value), GetGValue(value), GetBValue(value), h, s, v);
    TNotifyBatch batch(*this, true);
    SetHue(h);
    SetSaturation(s);
    SetValue(v);
}

int TSColorPicker::ValueToArrowOffset(int value) const
{
    return SliderValueToArrowOffset(value, kMax, Layout() == TTrackBarLayout::lyHorizontal ? width() : height(), false);
}

int TSColorPicker::ArrowOffsetToValue(int offset) const
{
    return SliderArrowOffsetToValue(offset, kMax, Layout() == TTrackBarLayout::lyHorizontal ? width() : height(), false);
}

int TSColorPicker::GetArrowOffset() { return ValueToArrowOffset(FSaturation); }

QString TSColorPicker::GetHintText()
{
    return HintFormat().replace(QStringLiteral("%s"), QString::number(FSaturation), Qt::CaseSensitive);
}

void TSColorPicker::PerformAction(TSliderAction action)
{
    const int inc = Increment();
    switch (action) {
    case TSliderAction::saResize: SetSaturation(FSaturation); break;
    case TSliderAction::saPaint:
        RebuildGradient();
        StretchIntoStrip(FGradient);
        break;
    case TSliderAction::saMouseMove:
    case TSliderAction::saMouseDown:
    case TSliderAction::saMouseUp: FSaturation = ArrowOffsetToValue(ArrowOffset); break;
    case TSliderAction::saWheelUp: SetSaturation(FSaturation + inc); break;
    case TSliderAction::saWheelDown: SetSaturation(FSaturation - inc); break;
    case TSliderAction::saUpKey:
    case TSliderAction::saLeftKey: SetSaturation(FSaturation - inc); break;
    case TSliderAction::saDownKey:
    case TSliderAction::saRightKey: SetSaturation(FSaturation + inc); break;
    case TSliderAction::saCtrlUpKey:
    case TSliderAction::saCtrlLeftKey: SetSaturation(0); break;
    case TSliderAction::saCtrlDownKey:
    case TSliderAction::saCtrlRightKey: SetSaturation(kMax); break;
    case TSliderAction::saLayoutChanged: RebuildGradient(); break;
    }
}

#include "HColorPicker.h"
#include "RGBHSVUtils.h"

namespace {
constexpr int kMax = 360;
constexpr int kPositions = 360;

int Limit(int v, int high) { return v < 0 ? 0 : (v > high ? high : v); }
}  // namespace

THColorPicker::THColorPicker(QWidget* parent) : TTrackBarPicker(parent)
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
    return SliderGradient(layout, kPositions, [=](int i) { return HSVToColor(i, saturation, value); });
}

void THColorPicker::RebuildGradient() const
{
    if (!FGradient.isNull() && FGradientKey.layout == Layout() && FGradientKey.saturation == FSaturation &&
        FGradientKey.value == FValue)
        return;
    FGradient = BuildGradient(Layout(), FSaturation, FValue);
    FGradientKey = {Layout(), FSaturation, FValue};
}

void THColorPicker::SetHue(int value)
{
    value = Limit(value, kMax);
    if (value == FHue) return;
    FHue = value;
    ArrowOffset = ValueToArrowOffset(value);
    update();
    if (NotifyChanges) RaiseChange();
}

void THColorPicker::SetSaturation(int value)
{
    value = Limit(value, 255);
    if (value == FSaturation) return;
    FSaturation = value;
    update();
    if (NotifyChanges) RaiseChange();
}

void THColorPicker::SetValue(int value)
{
    value = Limit(value, 255);
    if (value == FValue) return;
    FValue = value;
    update();
    if (NotifyChanges) RaiseChange();
}

TColor THColorPicker::SelectedColor() const { return HSVToColor(FHue, FSaturation, FValue); }

void THColorPicker::SetSelectedColor(TColor value)
{
    int h, s, v;
    RGBToHSV(GetRValue(value), GetGValue(value), GetBValue(value), h, s, v);
    TNotifyBatch batch(*this, true);
    SetHue(h);
    SetSaturation(s);
    SetValue(v);
}

int THColorPicker::ValueToArrowOffset(int value) const
{
    return SliderValueToArrowOffset(value, kMax, Layout() == TTrackBarLayout::lyHorizontal ? width() : height(), false);
}

int THColorPicker::ArrowOffsetToValue(int offset) const
{
    return SliderArrowOffsetToValue(offset, kMax, Layout() == TTrackBarLayout::lyHorizontal ? width() : height(), false);
}

int THColorPicker::GetArrowOffset() { return ValueToArrowOffset(FHue); }

QString THColorPicker::GetHintText()
{
    return HintFormat().replace(QStringLiteral("%h"), QString::number(FHue), Qt::CaseSensitive);
}

void THColorPicker::PerformAction(TSliderAction action)
{
    const int inc = Increment();
    switch (action) {
    case TSliderAction::saResize: SetHue(FHue); break;
    case TSliderAction::saPaint:
        RebuildGradient();
        StretchIntoStrip(FGradient);
        break;
    case TSliderAction::saMouseMove:
    case TSliderAction::saMouseDown:
    case TSliderAction::saMouseUp: FHue = ArrowOffsetToValue(ArrowOffset); break;
    case TSliderAction::saWheelUp: SetHue(FHue + inc); break;
    case TSliderAction::saWheelDown: SetHue(FHue - inc); break;
    case TSliderAction::saUpKey:
    case TSliderAction::saLeftKey: SetHue(FHue - inc); break;
    case TSliderAction::saDownKey:
    case TSliderAction::saRightKey: SetHue(FHue + inc); break;
    case TSliderAction::saCtrlUpKey:
    case TSliderAction::saCtrlLeftKey: SetHue(0); break;
    case TSliderAction::saCtrlDownKey:
    case TSliderAction::saCtrlRightKey: SetHue(kMax); break;
    case TSliderAction::saLayoutChanged: RebuildGradient(); break;
    }
}

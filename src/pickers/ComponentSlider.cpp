/*
 * Turns slider actions into changes of one component and keeps the arrow in step with it. Keys and
 * wheel go through SetComponent, which limits the value, moves the arrow, repaints and reports;
 * mouse actions go the other way and read the value from the arrow's offset. Derived classes
 * supply the component by reference, and both directions use the same Max, axis length and
 * inversion.
 */
#include "ComponentSlider.h"

TComponentSlider::TComponentSlider(QWidget* parent, int max, bool inverted, const QString& hintTag, int positions)
    : TTrackBarPicker(parent), Max(max), Positions(positions), Inverted(inverted), HintTag(hintTag)
{
}

void TComponentSlider::SetComponent(int& field, int value, int high)
{
    value = value < 0 ? 0 : (value > high ? high : value);
    if (value == field) return;
    field = value;
    // Compared by address: a fixed component with an equal value must not move the arrow, and a
    // caller must pass the field itself, not a copy.
    if (&field == &SliderValue()) ArrowOffset = ValueToArrowOffset(value);
    Invalidate();
    if (NotifyChanges) RaiseChange();
}

int TComponentSlider::ValueToArrowOffset(int value) const
{
    return SliderValueToArrowOffset(value, Max, AxisLength(), Inverted);
}

int TComponentSlider::ArrowOffsetToValue(int offset) const
{
    return SliderArrowOffsetToValue(offset, Max, AxisLength(), Inverted);
}

int TComponentSlider::GetArrowOffset() { return ValueToArrowOffset(SliderValue()); }

QString TComponentSlider::GetHintText()
{
    return HintFormat().replace(HintTag, QString::number(SliderValue()), Qt::CaseSensitive);
}

void TComponentSlider::PerformAction(TSliderAction action)
{
    int& value = SliderValue();
    const int inc = Increment();
    // With Inverted, Max 255, an increment of 1 and value 100, the up key gives 100 - (-1) = 101,
    // nearer offset 0. The wheel ignores the inversion.
    const int step = Inverted ? -inc : inc;  // towards the bottom or right end of the axis
    const int first = Inverted ? Max : 0;    // the value at offset 0
    const int last = Inverted ? 0 : Max;
    switch (action) {
    case TSliderAction::saResize: SetComponent(value, value, Max); break;
    case TSliderAction::saPaint:
        PaintGradient(Positions, GradientInputs(), [this](int i) { return GradientColour(i); });
        break;
    case TSliderAction::saMouseMove:
    case TSliderAction::saMouseDown:
    // ArrowOffset must already hold the new position; this stores directly, without SetComponent's
    // notice.
    case TSliderAction::saMouseUp: value = ArrowOffsetToValue(ArrowOffset); break;
    case TSliderAction::saWheelUp: SetComponent(value, value + inc, Max); break;
    case TSliderAction::saWheelDown: SetComponent(value, value - inc, Max); break;
    case TSliderAction::saUpKey:
    case TSliderAction::saLeftKey: SetComponent(value, value - step, Max); break;
    case TSliderAction::saDownKey:
    case TSliderAction::saRightKey: SetComponent(value, value + step, Max); break;
    case TSliderAction::saCtrlUpKey:
    case TSliderAction::saCtrlLeftKey: SetComponent(value, first, Max); break;
    case TSliderAction::saCtrlDownKey:
    case TSliderAction::saCtrlRightKey: SetComponent(value, last, Max); break;
    case TSliderAction::saLayoutChanged: StripGradient(); break;
    }
}

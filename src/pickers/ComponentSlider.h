#pragma once
// A colour slider whose arrow shows one colour component: the shared setter, mapping, hint and actions.
// A derived slider names the component, its gradient and the other components it holds fixed.
#include "TrackBarPicker.h"
#include <QImage>
#include <QString>

class TComponentSlider : public TTrackBarPicker {
    Q_OBJECT
public:
    // inverted: offset 0 is the top value, so the keys step against the value to move the arrow their way.
    // positions: the gradient's length along the axis.
    TComponentSlider(QWidget* parent, int max, bool inverted, const QString& hintTag, int positions);

protected:
    virtual int& SliderValue() = 0;                    // the component under the arrow
    virtual const QImage& StripGradient() const = 0;  // rebuilt when stale
    // The gradient's colour at a position, as StripGradient holds it, and what the colours depend on.
    virtual TColor GradientColour(int position) const = 0;
    virtual TGradientInputs GradientInputs() const = 0;

    // Limit, compare, store, move the arrow (for the component under it), update, raise.
    void SetComponent(int& field, int value, int high);
    int ValueToArrowOffset(int value) const;
    int ArrowOffsetToValue(int offset) const;

    void PerformAction(TSliderAction action) override;
    int GetArrowOffset() override;
    QString GetHintText() override;

private:
    int AxisLength() const { return Layout() == TTrackBarLayout::lyHorizontal ? width() : height(); }

    const int Max;
    const int Positions;
    const bool Inverted;
    const QString HintTag;
};

#pragma once
// The value (brightness) of an HSV colour, with hue and saturation fixed; value 255 at the start.
#include "ColorTypes.h"
#include "ComponentSlider.h"
#include <QImage>

class TVColorPicker : public TComponentSlider {
    Q_OBJECT
public:
    explicit TVColorPicker(QWidget* parent = nullptr);

    int Hue() const { return FHue; }
    void SetHue(int value);
    int Saturation() const { return FSaturation; }
    void SetSaturation(int value);
    int Value() const { return FValue; }
    void SetValue(int value);
    TColor SelectedColor() const;
    void SetSelectedColor(TColor value);

    // Values 255 down to 1 along the axis at the fixed hue and saturation.
    static QImage BuildGradient(TTrackBarLayout layout, int hue, int saturation);
    const QImage& Gradient() const { RebuildGradient(); return FGradient; }

protected:
    int& SliderValue() override { return FValue; }
    const QImage& StripGradient() const override { return Gradient(); }
    TColor GradientColour(int position) const override;
    TGradientInputs GradientInputs() const override;

private:
    void RebuildGradient() const;  // built when shown or asked for, not on every set

    int FHue = 0;
    int FSaturation = 0;
    int FValue = 255;
    mutable QImage FGradient;
    mutable struct { TTrackBarLayout layout; int hue; int saturation; } FGradientKey{};
};

#pragma once
// The saturation of an HSV colour, with hue and value fixed.
#include "ColorTypes.h"
#include "ComponentSlider.h"
#include <QImage>

class TSColorPicker : public TComponentSlider {
    Q_OBJECT
public:
    explicit TSColorPicker(QWidget* parent = nullptr);

    int Hue() const { return FHue; }
    void SetHue(int value);
    int Saturation() const { return FSaturation; }
    void SetSaturation(int value);
    int Value() const { return FValue; }
    void SetValue(int value);
    TColor SelectedColor() const;
    void SetSelectedColor(TColor value);

    // Saturations 0..254 along the axis at the fixed hue and value.
    static QImage BuildGradient(TTrackBarLayout layout, int hue, int value);
    const QImage& Gradient() const { RebuildGradient(); return FGradient; }

protected:
    int& SliderValue() override { return FSaturation; }
    const QImage& StripGradient() const override { return Gradient(); }
    TColor GradientColour(int position) const override;
    TGradientInputs GradientInputs() const override;

private:
    void RebuildGradient() const;  // built when shown or asked for, not on every set

    int FHue = 0;
    int FSaturation = 255;
    int FValue = 255;
    mutable QImage FGradient;
    mutable struct { TTrackBarLayout layout; int hue; int value; } FGradientKey{};
};

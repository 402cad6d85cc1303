#pragma once
// The luminance of an HSL colour in the program-wide HSL ranges, with hue and saturation fixed;
// luminance 240 at the start. Its own limits stay 239, 240 and 240 whatever the ranges hold.
#include "ColorTypes.h"
#include "ComponentSlider.h"
#include <QImage>

class TLColorPicker : public TComponentSlider {
    Q_OBJECT
public:
    explicit TLColorPicker(QWidget* parent = nullptr);

    int Hue() const { return FHue; }
    void SetHue(int value);
    int Saturation() const { return FSaturation; }
    void SetSaturation(int value);
    int Luminance() const { return FLuminance; }
    void SetLuminance(int value);
    TColor SelectedColor() const;
    void SetSelectedColor(TColor value);

    // Luminances 240 down to 1 along the axis at the fixed hue and saturation, in the current ranges.
    static QImage BuildGradient(TTrackBarLayout layout, int hue, int saturation);
    const QImage& Gradient() const { RebuildGradient(); return FGradient; }

protected:
    int& SliderValue() override { return FLuminance; }
    const QImage& StripGradient() const override { return Gradient(); }
    TColor GradientColour(int position) const override;
    TGradientInputs GradientInputs() const override;

private:
    void RebuildGradient() const;  // built when shown or asked for, not on every set

    int FHue = 0;
    int FSaturation = 240;
    int FLuminance = 120;
    mutable QImage FGradient;
    mutable struct { TTrackBarLayout layout; int hue; int saturation; int ranges[3]; } FGradientKey{};
};

/*
 * Joins a hue/saturation plane and a luminance slider into one colour chooser. A change in the
 * plane copies hue and saturation to the slider, which holds the combined colour; a change in the
 * slider hands its luminance to the plane's hints. Both paths end in RefreshValues, which copies
 * the slider's components and raises OnChange.
 */
#include "HSLColorPicker.h"
#include "HSColorPicker.h"
#include "LColorPicker.h"
#include "RGBHSLUtils.h"

THSLColorPicker::THSLColorPicker(QWidget* parent) : TCompositePicker(parent)
{
    FHSPicker = new THSColorPicker(this);
    FLuminanceIncrement = 1;
    // These positions equal what PlaceChildren gives for a 297 by 271 composite: 297 - 42 = 255,
    // 271 - 16 = 255 and 297 - 40 = 257.
    FHSPicker->setGeometry(0, 8, 255, 255);
    FHSPicker->OnChange = [this](QObject* s) { HSPickerChange(s); };
    RelayInput(FHSPicker);

    FLPicker = new TLColorPicker(this);
    FLPicker->setGeometry(257, 0, 26, 271);
    FLPicker->SetArrowPlacement(TSliderPlacement::spAfter);
    FLPicker->SetNewArrowStyle(true);
    FLPicker->OnChange = [this](QObject* s) { LPickerChange(s); };
    RelayInput(FLPicker);
    RelayWheel(FLPicker);
    ShowMenuOver(FLPicker, FLPickerPopupMenu);

    FHue = 0;
    FSaturation = 240;
    FLuminance = 120;
    FRed = 255;
    FGreen = 0;
    FBlue = 0;
    FHSPickerHintFormat = QStringLiteral("H: %h S: %s\rHex: %hex");
    FLPickerHintFormat = QStringLiteral("Luminance: %l");
    RebuildBackBuffer();
}

void THSLColorPicker::SetSelectedColor(TColor value)
{
    FSelectedColor = value;
    // The slider takes the colour as three HSL components, the plane takes it whole. The component
    // copies are not written here but in RefreshValues, when a child reports a change.
    FLPicker->SetHue(GetHValue(value));
    FLPicker->SetSaturation(GetSValue(value));
    FLPicker->SetLuminance(GetLValue(value));
    FHSPicker->SetSelectedColor(value);
}

void THSLColorPicker::SetLuminance(int value)
{
    // The stored copy lasts until the next refresh, which replaces it with the slider's own
    // luminance.
    FLuminance = value;
    FLPicker->SetLuminance(value);
}

void THSLColorPicker::SetLuminanceIncrement(int value)
{
    FLuminanceIncrement = value;
    FLPicker->SetIncrement(value);
}

void THSLColorPicker::SetHSPickerHintFormat(const QString& value)
{
    FHSPickerHintFormat = value;
    FHSPicker->SetHintFormat(value);
}

void THSLColorPicker::SetLPickerHintFormat(const QString& value)
{
    FLPickerHintFormat = value;
    FLPicker->SetHintFormat(value);
}

void THSLColorPicker::SetHSPickerPopupMenu(QMenu* value)
{
    FHSPickerPopupMenu = value;
    FHSPicker->SetPopupMenu(value);
}

// Storing the pointer is enough here, since the constructor passed this field to ShowMenuOver by
// reference.
void THSLColorPicker::SetLPickerPopupMenu(QMenu* value) { FLPickerPopupMenu = value; }

void THSLColorPicker::SetHSPickerCursor(Qt::CursorShape value)
{
    FHSPickerCursor = value;
    FHSPicker->setCursor(value);
}

void THSLColorPicker::SetLPickerCursor(Qt::CursorShape value)
{
    FLPickerCursor = value;
    FLPicker->setCursor(value);
}

// The children follow the composite's hint setting, as if they took it from their parent.
void THSLColorPicker::SetShowHint(bool value)
{
    FShowHint = value;
    FHSPicker->SetShowHint(value);
    FLPicker->SetShowHint(value);
}

void THSLColorPicker::HSPickerChange(QObject*)
{
    FLPicker->SetHue(FHSPicker->HueValue());
    FLPicker->SetSaturation(FHSPicker->SaturationValue());
    RefreshValues();
}

void THSLColorPicker::LPickerChange(QObject*)
{
    // Plane hints then describe colours at the luminance chosen on the slider.
    FHSPicker->SetHintLuminance(FLPicker->Luminance());
    FSelectedColor = FLPicker->SelectedColor();
    RefreshValues();
}

void THSLColorPicker::RefreshValues()
{
    FHue = FLPicker->Hue();
    FSaturation = FLPicker->Saturation();
    FLuminance = FLPicker->Luminance();
    // Red, green and blue come from the slider's colour, so they match the three components read
    // just above.
    const TColor c = FLPicker->SelectedColor();
    FRed = GetRValue(c);
    FGreen = GetGValue(c);
    FBlue = GetBValue(c);
    if (OnChange) OnChange(this);
}

void THSLColorPicker::PlaceChildren()
{
    const int w = width(), h = height();
    // Leaves two pixels between plane and slider and fourteen to the right of the slider. The
    // lower bound of 0 keeps a very small composite from giving the plane a negative size.
    FHSPicker->setGeometry(0, 8, std::max(w - 42, 0), std::max(h - 16, 0));
    FLPicker->setGeometry(w - 40, 0, 26, h);
}

QWidget* THSLColorPicker::FocusChild() const { return FHSPicker; }

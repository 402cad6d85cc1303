/*
 * Joins a saturation and luminance square with a hue slider and keeps one selected colour for
 * both. A change in either child arrives at its handler: the slider's hue is passed on to the
 * square, the square's colour becomes FSelectedColor, and RefreshValues then copies the components
 * from the children and raises OnChange. The constructor creates both children, and later calls
 * use them without a null check.
 */
#include "SLHColorPicker.h"
#include "HColorPicker.h"
#include "RGBHSLUtils.h"
#include "SLColorPicker.h"

TSLHColorPicker::TSLHColorPicker(QWidget* parent) : TCompositePicker(parent)
{
    FSelectedColor = 255;

    FHPicker = new THColorPicker(this);
    FHPicker->setGeometry(257, 0, 26, 271);
    FHPicker->SetLayout(TTrackBarLayout::lyVertical);
    FHPicker->SetArrowPlacement(TSliderPlacement::spAfter);
    FHPicker->SetNewArrowStyle(true);
    FHPicker->OnChange = [this](QObject* s) { HPickerChange(s); };
    RelayInput(FHPicker);
    RelayWheel(FHPicker);
    ShowMenuOver(FHPicker, FHPickerPopupMenu);

    FSLPicker = new TSLColorPicker(this);
    FSLPicker->setGeometry(0, 8, 255, 255);
    FSLPicker->SetSelectedColor(255);
    FSLPicker->OnChange = [this](QObject* s) { SLPickerChange(s); };
    RelayInput(FSLPicker);

    FHue = 0;
    FSaturation = 255;
    FLuminance = 255;
    FRed = 255;
    FGreen = 0;
    FBlue = 0;
    FHPickerHintFormat = QStringLiteral("Hue: %h");
    FSLPickerHintFormat = QStringLiteral("S: %s L: %l\rHex: %hex");
    RebuildBackBuffer();
}

void TSLHColorPicker::SetSelectedColor(TColor value)
{
    FSelectedColor = value;
    // The square comes last and raises nothing, so the hue it derives from the colour replaces
    // whatever the slider passed on.
    FHPicker->SetHue(GetHValue(value));
    FSLPicker->SetSelectedColor(value);
}

void TSLHColorPicker::SetHue(int value)
{
    FHue = value;
    // The square may answer through SLPickerChange, which stores the new colour; if the slider
    // then passes the same hue back, the square ignores it and the exchange ends.
    FSLPicker->SetHue(value);
    FHPicker->SetHue(value);
}

void TSLHColorPicker::SetHPickerHintFormat(const QString& value)
{
    FHPickerHintFormat = value;
    FHPicker->SetHintFormat(value);
}

void TSLHColorPicker::SetSLPickerHintFormat(const QString& value)
{
    FSLPickerHintFormat = value;
    FSLPicker->SetHintFormat(value);
}

void TSLHColorPicker::SetSLPickerPopupMenu(QMenu* value)
{
    FSLPickerPopupMenu = value;
    FSLPicker->SetPopupMenu(value);
}

void TSLHColorPicker::SetHPickerCursor(Qt::CursorShape value)
{
    FHPickerCursor = value;
    FHPicker->setCursor(value);
}

void TSLHColorPicker::SetSLPickerCursor(Qt::CursorShape value)
{
    FSLPickerCursor = value;
    FSLPicker->setCursor(value);
}

// The children follow the composite's hint setting, as if they took it from their parent.
void TSLHColorPicker::SetShowHint(bool value)
{
    FShowHint = value;
    FHPicker->SetShowHint(value);
    FSLPicker->SetShowHint(value);
}

void TSLHColorPicker::HPickerChange(QObject*)
{
    // A new hue comes back through SLPickerChange, which updates FSelectedColor.
    FSLPicker->SetHue(FHPicker->Hue());
    RefreshValues();
}

void TSLHColorPicker::SLPickerChange(QObject*)
{
    FSelectedColor = FSLPicker->SelectedColor();
    RefreshValues();
}

void TSLHColorPicker::RefreshValues()
{
    FHue = FHPicker->Hue();
    FSaturation = FSLPicker->Saturation();
    FLuminance = FSLPicker->Luminance();
    const TColor c = FSLPicker->SelectedColor();
    FRed = GetRValue(c);
    FGreen = GetGValue(c);
    FBlue = GetBValue(c);
    if (OnChange) OnChange(this);
}

void TSLHColorPicker::PlaceChildren()
{
    const int w = width(), h = height();
    // Matches the constructor's geometry: 297 x 271 gives the square 255 x 255 and puts the slider
    // at x = 257. std::max keeps the square's size from going negative in a small control.
    FSLPicker->setGeometry(0, 8, std::max(w - 42, 0), std::max(h - 16, 0));
    FHPicker->setGeometry(w - 40, 0, 26, h);
}

QWidget* TSLHColorPicker::FocusChild() const { return FHPicker; }

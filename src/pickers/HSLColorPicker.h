/*
 * Declares a composite that owns two child pickers and offers their settings and the resulting
 * colour as its own. Setters store a copy in the composite and, where the child has a matching
 * setting, pass it on. Component getters answer from copies written when a child reports a change.
 */
#pragma once
// A hue/saturation plane with a luminance slider on its right, publishing the chosen HSL colour.
#include "ColorTypes.h"
#include "CompositePicker.h"
#include <QString>

class QMenu;
// Forward declarations suffice for the pointers held here; a caller that uses the children through
// HSPicker or LPicker must include their headers.
class THSColorPicker;
class TLColorPicker;

class THSLColorPicker : public TCompositePicker {
    Q_OBJECT
public:
    explicit THSLColorPicker(QWidget* parent = nullptr);

    TColor SelectedColor() const { return FSelectedColor; }
    void SetSelectedColor(TColor value);
    int LuminanceIncrement() const { return FLuminanceIncrement; }
    void SetLuminanceIncrement(int value);
    // Returns the composite's copy, so a format set directly on the child does not show up here.
    QString HSPickerHintFormat() const { return FHSPickerHintFormat; }
    void SetHSPickerHintFormat(const QString& value);
    QString LPickerHintFormat() const { return FLPickerHintFormat; }
    void SetLPickerHintFormat(const QString& value);
    QMenu* HSPickerPopupMenu() const { return FHSPickerPopupMenu; }
    void SetHSPickerPopupMenu(QMenu* value);
    QMenu* LPickerPopupMenu() const { return FLPickerPopupMenu; }
    void SetLPickerPopupMenu(QMenu* value);
    Qt::CursorShape HSPickerCursor() const { return FHSPickerCursor; }
    void SetHSPickerCursor(Qt::CursorShape value);
    Qt::CursorShape LPickerCursor() const { return FLPickerCursor; }
    void SetLPickerCursor(Qt::CursorShape value);
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool value);

    // Copies of the slider's components at the last refresh; Luminance is also writable.
    int Hue() const { return FHue; }
    int Saturation() const { return FSaturation; }
    int Luminance() const { return FLuminance; }
    void SetLuminance(int value);
    int Red() const { return FRed; }
    int Green() const { return FGreen; }
    int Blue() const { return FBlue; }

    // The children belong to the composite through Qt parentage, so callers must not delete them.
    THSColorPicker* HSPicker() const { return FHSPicker; }
    TLColorPicker* LPicker() const { return FLPicker; }

protected:
    void PlaceChildren() override;
    QWidget* FocusChild() const override;

private:
    void HSPickerChange(QObject* sender);
    void LPickerChange(QObject* sender);
    void RefreshValues();

    // 255 is pure red and agrees with the defaults below: hue 0, saturation 240, luminance 120 and
    // red 255.
    TColor FSelectedColor = 255;
    int FLuminanceIncrement = 1;
    QString FHSPickerHintFormat;
    QString FLPickerHintFormat;
    // Plain pointers that start null; the class declares no destructor to delete the menus, so
    // whoever created them keeps that duty.
    QMenu* FHSPickerPopupMenu = nullptr;
    QMenu* FLPickerPopupMenu = nullptr;
    Qt::CursorShape FHSPickerCursor = Qt::ArrowCursor;
    Qt::CursorShape FLPickerCursor = Qt::ArrowCursor;
    bool FShowHint = true;
    int FHue = 0;
    int FSaturation = 240;
    int FLuminance = 120;
    int FRed = 255;
    int FGreen = 0;
    int FBlue = 0;
    THSColorPicker* FHSPicker = nullptr;
    TLColorPicker* FLPicker = nullptr;
};

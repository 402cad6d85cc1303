/*
 * Publishes one colour chosen with two child pickers and lets the owner set hints, menus and
 * cursors for each of them. The separate components are copies that RefreshValues fills from the
 * children, while the selected colour is stored on its own, by its setter or when the square
 * reports a change.
 */
#pragma once
// A saturation/luminance square with a hue slider on its right, publishing the chosen colour.
// Creating one switches the program-wide HSL ranges to 360/255/255 (through the square).
#include "ColorTypes.h"
#include "CompositePicker.h"
#include <QString>

class QMenu;
class TSLColorPicker;
class THColorPicker;

class TSLHColorPicker : public TCompositePicker {
    Q_OBJECT
public:
    explicit TSLHColorPicker(QWidget* parent = nullptr);

    TColor SelectedColor() const { return FSelectedColor; }
    void SetSelectedColor(TColor value);
    QString HPickerHintFormat() const { return FHPickerHintFormat; }
    void SetHPickerHintFormat(const QString& value);
    QString SLPickerHintFormat() const { return FSLPickerHintFormat; }
    void SetSLPickerHintFormat(const QString& value);
    QMenu* HPickerPopupMenu() const { return FHPickerPopupMenu; }
    // Only stores the menu; the constructor hands the field to ShowMenuOver, while the square is
    // given its menu directly by its own setter.
    void SetHPickerPopupMenu(QMenu* value) { FHPickerPopupMenu = value; }
    QMenu* SLPickerPopupMenu() const { return FSLPickerPopupMenu; }
    void SetSLPickerPopupMenu(QMenu* value);
    Qt::CursorShape HPickerCursor() const { return FHPickerCursor; }
    void SetHPickerCursor(Qt::CursorShape value);
    Qt::CursorShape SLPickerCursor() const { return FSLPickerCursor; }
    void SetSLPickerCursor(Qt::CursorShape value);
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool value);

    // Copies of the children's components at the last refresh; Hue is also writable.
    int Hue() const { return FHue; }
    // Stores the value as given; the next refresh replaces it with the hue the slider holds.
    void SetHue(int value);
    int Saturation() const { return FSaturation; }
    int Luminance() const { return FLuminance; }
    int Red() const { return FRed; }
    int Green() const { return FGreen; }
    int Blue() const { return FBlue; }

    THColorPicker* HPicker() const { return FHPicker; }
    TSLColorPicker* SLPicker() const { return FSLPicker; }

protected:
    void PlaceChildren() override;
    QWidget* FocusChild() const override;

private:
    void HPickerChange(QObject* sender);
    void SLPickerChange(QObject* sender);
    // Copies the components first and raises OnChange last, so a handler reads the updated values.
    void RefreshValues();

    // 255 is pure red, as the low byte holds the red channel; it agrees with the starting FRed,
    // FGreen and FBlue.
    TColor FSelectedColor = 255;
    QString FHPickerHintFormat;
    QString FSLPickerHintFormat;
    QMenu* FHPickerPopupMenu = nullptr;
    QMenu* FSLPickerPopupMenu = nullptr;
    Qt::CursorShape FHPickerCursor = Qt::ArrowCursor;
    Qt::CursorShape FSLPickerCursor = Qt::ArrowCursor;
    bool FShowHint = true;
    int FHue = 0;
    int FSaturation = 255;
    int FLuminance = 255;
    int FRed = 255;
    int FGreen = 0;
    int FBlue = 0;
    // Created with this widget as parent, so Qt deletes both children with it.
    THColorPicker* FHPicker = nullptr;
    TSLColorPicker* FSLPicker = nullptr;
};

// The mixer: the pickers' input grabs the current chip and gives it their colour; the refresh
// brings the pickers back in step with the chip while nobody works them.
#include "HColorPicker.h"
#include "HSLColorPicker.h"
#include "HexaColorPicker.h"
#include "Magnifier.h"
#include "Main.h"
#include "QtColor.h"
#include "SColorPicker.h"
#include "SLHColorPicker.h"
#include "VColorPicker.h"
#include <QCoreApplication>
#include <QLineEdit>
#include <QTabWidget>

namespace {
constexpr int WheelNotch = 120;
constexpr const char* WheelRemainder = "tintoralWheelRemainder";

void ProcessPendingEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

bool IsArrowKey(int key)
{
    return key == Qt::Key_Left || key == Qt::Key_Up || key == Qt::Key_Right || key == Qt::Key_Down;
}


// +1 or -1 for one step; 0 while a fine-grained wheel has not yet turned a whole notch.
// The remainder lives on the control, so each picker counts its own notches.
int WheelStep(QObject* sender, int delta)
{
    if (delta == 0) return -1;
    // A whole notch steps on its own: a leftover of finer turns, either way, never swallows it.
    const bool notch = delta >= WheelNotch || delta <= -WheelNotch;
    const int sum = notch ? delta : (sender ? sender->property(WheelRemainder).toInt() : 0) + delta;
    const bool whole = sum >= WheelNotch || sum <= -WheelNotch;
    if (sender) sender->setProperty(WheelRemainder, whole ? 0 : sum);
    if (!whole) return 0;
    return sum > 0 ? 1 : -1;
}
}

// --- refresh ---

void TfrmMain::RefreshMixer()
{
    const TColor chip = CurrentChip->Color();
    if (!HSVSlidersActive) {
        HueColorPicker->SetSelectedColor(chip);
        SatColorPicker->SetSelectedColor(chip);
        ValColorPicker->SetSelectedColor(chip);
    }
    ValColorPicker->SetHue(HueColorPicker->Hue());
    ValColorPicker->SetSaturation(SatColorPicker->Saturation());
    SatColorPicker->SetHue(HueColorPicker->Hue());
    SatColorPicker->SetValue(ValColorPicker->Value());
    HueColorPicker->SetSaturation(SatColorPicker->Saturation());
    HueColorPicker->SetValue(ValColorPicker->Value());

    SetEditText(txtHue, QString::number(HueColorPicker->Hue()));
    SetEditText(txtSaturation, QString::number(SatColorPicker->Saturation()));
    SetEditText(txtValue, QString::number(ValColorPicker->Value()));

    QWidget* page = pagesMixer->currentWidget();
    if (page == tabSliders) {
        RedColorPicker->SetValue(int(pntMagnify->Red()));
        GreenColorPicker->SetValue(int(pntMagnify->Green()));
        BlueColorPicker->SetValue(int(pntMagnify->Blue()));
    } else if (page == tabHue) {
        if (!SLHActive) SLHColorPicker->SetSelectedColor(chip);
    } else if (page == tabRainbow) {
        if (!HSLActive) HSLColorPicker->SetSelectedColor(chip);
    } else if (page == tabHex) {
        // The hexagon repaints on every write; an unchanged colour would cost a repaint each tick.
        if (!HexActive && HexColorPicker->SelectedColor() != chip) HexColorPicker->SetSelectedColor(chip);
    }
}

// --- taking a picker's colour ---

void TfrmMain::TakeHexColor()
{
    // The hexagon's no-colour (between cells, or a wheel step with no cell selected) leaves the chip as it is.
    if (HexColorPicker->SelectedColor() == clNone) return;
    SetGrabbed(true);
    CurrentChip->SetColor(HexColorPicker->SelectedColor());
    SyncMagnifier();
    RefreshDisplays(true);
}

void TfrmMain::TakeHSLColor()
{
    // The plane reports a pointer or key move at its next paint; let that arrive before reading.
    ProcessPendingEvents();
    SetGrabbed(true);
    CurrentChip->SetColor(HSLColorPicker->SelectedColor());
    SyncMagnifier();
    RefreshDisplays(true);
}

void TfrmMain::TakeSLHColor()
{
    ProcessPendingEvents();
    SetGrabbed(true);
    CurrentChip->SetColor(SLHColorPicker->SelectedColor());
    SyncMagnifier();
    RefreshDisplays(true);
}

void TfrmMain::TakeRGBSliders()
{
    SetGrabbed(true);
    CurrentChip->SetColor(TColor(BlueColorPicker->Value()) * 65536 + TColor(GreenColorPicker->Value()) * 256 +
                          TColor(RedColorPicker->Value()));
    SyncMagnifier();
    ProcessPendingEvents();
    RefreshDisplays(true);
}

void TfrmMain::TakeHSVSliders()
{
    SetGrabbed(true);
    ValColorPicker->SetSaturation(SatColorPicker->Saturation());
    ValColorPicker->SetHue(HueColorPicker->Hue());
    CurrentChip->SetColor(ValColorPicker->SelectedColor());
    SyncMagnifier();
    ProcessPendingEvents();
    RefreshDisplays(true);
}

// --- hexagon ---

void TfrmMain::HexColorPickerMouseDown(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int)
{
    HexActive = true;
    if (HexColorPicker->CursorOverCells()) {
        // Between cells there is no colour to take; a drag from there onto the cells still takes them.
        if (HexColorPicker->ColorUnderCursor() == clNone) return;
        HexColorPicker->SetSelectedColor(HexColorPicker->ColorUnderCursor());
    }
    TakeHexColor();
}

void TfrmMain::HexColorPickerMouseMove(QObject*, Qt::KeyboardModifiers, int, int)
{
    if (HexActive && CurrentChip->Color() != HexColorPicker->SelectedColor()) TakeHexColor();
}

void TfrmMain::HexColorPickerMouseUp(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int)
{
    // The hexagon follows the pointer after it reports a move, so the last cell of a drag is taken here.
    if (HexActive && CurrentChip->Color() != HexColorPicker->SelectedColor()) TakeHexColor();
    HexActive = false;
}

void TfrmMain::HexColorPickerKeyDown(QObject*, int& Key, Qt::KeyboardModifiers)
{
    if (IsArrowKey(Key)) {
        HexActive = true;
        TakeHexColor();
    } else {
        HexActive = false;
    }
}

void TfrmMain::HexColorPickerKeyUp(QObject*, int&, Qt::KeyboardModifiers)
{
    HexActive = false;
}

void TfrmMain::HexColorPickerMouseWheel(QObject* Sender, Qt::KeyboardModifiers, int WheelDelta, QPoint, bool& Handled)
{
    Handled = true;
    const int step = WheelStep(Sender, WheelDelta);
    if (step == 0) return;
    HexActive = true;
    HexColorPicker->SetIntensity(HexColorPicker->Intensity() + step);
    TakeHexColor();
    HexActive = false;
}

// --- hue/saturation plane with luminance slider ---

void TfrmMain::HSLColorPickerMouseDown(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int)
{
    HSLActive = true;
    ProcessPendingEvents();
    TakeHSLColor();
}

void TfrmMain::HSLColorPickerMouseMove(QObject*, Qt::KeyboardModifiers, int, int)
{
    if (!HSLActive) return;
    ProcessPendingEvents();
    // A release processed just now ends the drag.
    if (HSLActive && CurrentChip->Color() != HSLColorPicker->SelectedColor()) TakeHSLColor();
}

void TfrmMain::HSLColorPickerMouseUp(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int)
{
    if (HSLActive) {
        ProcessPendingEvents();
        if (HSLActive && CurrentChip->Color() != HSLColorPicker->SelectedColor()) TakeHSLColor();
    }
    HSLActive = false;
}

void TfrmMain::HSLColorPickerKeyDown(QObject*, int& Key, Qt::KeyboardModifiers)
{
    if (IsArrowKey(Key)) {
        HSLActive = true;
        TakeHSLColor();
    } else {
        HSLActive = false;
    }
}

void TfrmMain::HSLColorPickerKeyUp(QObject*, int&, Qt::KeyboardModifiers)
{
    HSLActive = false;
}

void TfrmMain::HSLColorPickerMouseWheel(QObject* Sender, Qt::KeyboardModifiers, int WheelDelta, QPoint, bool& Handled)
{
    Handled = true;
    const int step = WheelStep(Sender, WheelDelta);
    if (step == 0) return;
    HSLActive = true;
    HSLColorPicker->SetLuminance(HSLColorPicker->Luminance() + step);
    TakeHSLColor();
    HSLActive = false;
}

// --- saturation/luminance square with hue slider ---

void TfrmMain::SLHColorPickerMouseDown(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int)
{
    SLHActive = true;
    TakeSLHColor();
}

void TfrmMain::SLHColorPickerMouseMove(QObject*, Qt::KeyboardModifiers, int, int)
{
    if (!SLHActive) return;
    // The hue slider reports a drag at its next paint; compare with the colour it leads to.
    ProcessPendingEvents();
    if (SLHActive && CurrentChip->Color() != SLHColorPicker->SelectedColor()) TakeSLHColor();
}

void TfrmMain::SLHColorPickerMouseUp(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int)
{
    // The hue slider reports the release position at its next paint; take it if it moved the colour.
    if (SLHActive) {
        ProcessPendingEvents();
        if (SLHActive && CurrentChip->Color() != SLHColorPicker->SelectedColor()) TakeSLHColor();
    }
    SLHActive = false;
}

void TfrmMain::SLHColorPickerKeyDown(QObject*, int& Key, Qt::KeyboardModifiers)
{
    if (IsArrowKey(Key)) {
        SLHActive = true;
        TakeSLHColor();
    } else {
        SLHActive = false;
    }
}

void TfrmMain::SLHColorPickerKeyUp(QObject*, int&, Qt::KeyboardModifiers)
{
    SLHActive = false;
}

void TfrmMain::SLHColorPickerMouseWheel(QObject* Sender, Qt::KeyboardModifiers, int WheelDelta, QPoint, bool& Handled)
{
    Handled = true;
    const int step = WheelStep(Sender, WheelDelta);
    if (step == 0) return;
    SLHActive = true;
    SLHColorPicker->SetHue(SLHColorPicker->Hue() - step);
    TakeSLHColor();
    SLHActive = false;
}

// --- red, green and blue sliders ---

void TfrmMain::RGBSliderMouseDown(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int)
{
    RGBSlidersActive = true;
    TakeRGBSliders();
}

void TfrmMain::RGBSliderMouseMove(QObject* Sender, Qt::KeyboardModifiers, int, int)
{
    if (!RGBSlidersActive) return;
    auto* slider = qobject_cast<TVColorPicker*>(Sender);
    if (slider && slider->SelectedColor() != CurrentChip->Color()) TakeRGBSliders();
}

void TfrmMain::RGBSliderMouseUp(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int)
{
    RGBSlidersActive = false;
}

void TfrmMain::RGBSliderKeyDown(QObject*, int& Key, Qt::KeyboardModifiers)
{
    if (IsArrowKey(Key)) {
        RGBSlidersActive = true;
        TakeRGBSliders();
    } else {
        RGBSlidersActive = false;
    }
}

void TfrmMain::RGBSliderKeyUp(QObject*, int&, Qt::KeyboardModifiers)
{
    RGBSlidersActive = false;
}

void TfrmMain::RGBSliderMouseWheel(QObject* Sender, Qt::KeyboardModifiers, int WheelDelta, QPoint, bool& Handled)
{
    Handled = true;
    auto* slider = qobject_cast<TVColorPicker*>(Sender);
    if (!slider) return;
    const int step = WheelStep(Sender, WheelDelta);
    if (step == 0) return;
    RGBSlidersActive = true;
    slider->SetValue(slider->Value() + step);
    TakeRGBSliders();
    RGBSlidersActive = false;
}

// --- hue, saturation and value sliders ---

void TfrmMain::HSLSliderMouseDown(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int)
{
    HSVSlidersActive = true;
    TakeHSVSliders();
}

void TfrmMain::HSLSliderMouseMove(QObject*, Qt::KeyboardModifiers, int, int)
{
    if (HSVSlidersActive) TakeHSVSliders();
}

void TfrmMain::HSLSliderMouseUp(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int)
{
    HSVSlidersActive = false;
}

void TfrmMain::HSLSliderKeyDown(QObject*, int& Key, Qt::KeyboardModifiers)
{
    if (IsArrowKey(Key)) {
        HSVSlidersActive = true;
        TakeHSVSliders();
    } else {
        HSVSlidersActive = false;
    }
}

void TfrmMain::HSLSliderKeyUp(QObject*, int&, Qt::KeyboardModifiers)
{
    HSVSlidersActive = false;
}

void TfrmMain::HueColorPickerMouseWheel(QObject* Sender, Qt::KeyboardModifiers, int WheelDelta, QPoint, bool& Handled)
{
    Handled = true;
    const int step = WheelStep(Sender, WheelDelta);
    if (step == 0) return;
    HSVSlidersActive = true;
    HueColorPicker->SetHue(HueColorPicker->Hue() - step);
    TakeHSVSliders();
    HSVSlidersActive = false;
}

void TfrmMain::SatColorPickerMouseWheel(QObject* Sender, Qt::KeyboardModifiers, int WheelDelta, QPoint, bool& Handled)
{
    Handled = true;
    const int step = WheelStep(Sender, WheelDelta);
    if (step == 0) return;
    HSVSlidersActive = true;
    SatColorPicker->SetSaturation(SatColorPicker->Saturation() - step);
    TakeHSVSliders();
    HSVSlidersActive = false;
}

void TfrmMain::ValColorPickerMouseWheel(QObject* Sender, Qt::KeyboardModifiers, int WheelDelta, QPoint, bool& Handled)
{
    Handled = true;
    const int step = WheelStep(Sender, WheelDelta);
    if (step == 0) return;
    HSVSlidersActive = true;
    ValColorPicker->SetValue(ValColorPicker->Value() + step);
    TakeHSVSliders();
    HSVSlidersActive = false;
}

// --- pages ---

void TfrmMain::pagesMixerChange(QObject*)
{
    FocusFirstChip();
}

void TfrmMain::tabHexShow(QObject*)
{
    HexColorPicker->SetSelectedColor(CurrentChip->Color());
}

void TfrmMain::tabRainbowShow(QObject*)
{
    HSLColorPicker->SetSelectedColor(CurrentChip->Color());
}

void TfrmMain::tabHueShow(QObject*)
{
    SLHColorPicker->SetSelectedColor(CurrentChip->Color());
}

void TfrmMain::tabSlidersShow(QObject*)
{
    RedColorPicker->SetValue(int(pntMagnify->Red()));
    GreenColorPicker->SetValue(int(pntMagnify->Green()));
    BlueColorPicker->SetValue(int(pntMagnify->Blue()));
}

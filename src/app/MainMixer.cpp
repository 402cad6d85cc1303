#include "Main.h"

void TfrmMain::CreateMixerPickers()
{
}

void TfrmMain::RefreshMixer()
{
}

void TfrmMain::TakeHexColor()
{
}

void TfrmMain::TakeHSLColor()
{
}

void TfrmMain::TakeSLHColor()
{
}

void TfrmMain::TakeRGBSliders()
{
}

void TfrmMain::TakeHSVSliders()
{
}

void TfrmMain::HexColorPickerMouseDown(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int)
{
}

void TfrmMain::HexColorPickerMouseMove(QObject*, Qt::KeyboardModifiers, int, int)
{
}

void TfrmMain::HexColorPickerMouseUp(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int)
{
}

void TfrmMain::HexColorPickerKeyDown(QObject*, int&, Qt::KeyboardModifiers)
{
}

void TfrmMain::HexColorPickerKeyUp(QObject*, int&, Qt::KeyboardModifiers)
{
}

void TfrmMain::HexColorPickerMouseWheel(QObject*, Qt::KeyboardModifiers, int, QPoint, bool&)
{
}

void TfrmMain::HSLColorPickerMouseDown(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int)
{
}

void TfrmMain::HSLColorPickerMouseMove(QObject*, Qt::KeyboardModifiers, int, int)
{
}

void TfrmMain::HSLColorPickerMouseUp(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int)
{
}

void TfrmMain::HSLColorPickerKeyDown(QObject*, int&, Qt::KeyboardModifiers)
{
}

void TfrmMain::HSLColorPickerKeyUp(QObject*, int&, Qt::KeyboardModifiers)
{
}

void TfrmMain::HSLColorPickerMouseWheel(QObject*, Qt::KeyboardModifiers, int, QPoint, bool&)
{
}

void TfrmMain::SLHColorPickerMouseDown(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int)
{
}

void TfrmMain::SLHColorPickerMouseMove(QObject*, Qt::KeyboardModifiers, int, int)
{
}

void TfrmMain::SLHColorPickerMouseUp(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int)
{
}

void TfrmMain::SLHColorPickerKeyDown(QObject*, int&, Qt::KeyboardModifiers)
{
}

void TfrmMain::SLHColorPickerKeyUp(QObject*, int&, Qt::KeyboardModifiers)
{
}

void TfrmMain::SLHColorPickerMouseWheel(QObject*, Qt::KeyboardModifiers, int, QPoint, bool&)
{
}

void TfrmMain::RGBSliderMouseDown(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int)
{
}

void TfrmMain::RGBSliderMouseMove(QObject*, Qt::KeyboardModifiers, int, int)
{
}

void TfrmMain::RGBSliderMouseUp(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int)
{
}

void TfrmMain::RGBSliderKeyDown(QObject*, int&, Qt::KeyboardModifiers)
{
}

void TfrmMain::RGBSliderKeyUp(QObject*, int&, Qt::KeyboardModifiers)
{
}

void TfrmMain::RGBSliderMouseWheel(QObject*, Qt::KeyboardModifiers, int, QPoint, bool&)
{
}

void TfrmMain::HSLSliderMouseDown(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int)
{
}

void TfrmMain::HSLSliderMouseMove(QObject*, Qt::KeyboardModifiers, int, int)
{
}

void TfrmMain::HSLSliderMouseUp(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int)
{
}

void TfrmMain::HSLSliderKeyDown(QObject*, int&, Qt::KeyboardModifiers)
{
}

void TfrmMain::HSLSliderKeyUp(QObject*, int&, Qt::KeyboardModifiers)
{
}

void TfrmMain::HueColorPickerMouseWheel(QObject*, Qt::KeyboardModifiers, int, QPoint, bool&)
{
}

void TfrmMain::SatColorPickerMouseWheel(QObject*, Qt::KeyboardModifiers, int, QPoint, bool&)
{
}

void TfrmMain::ValColorPickerMouseWheel(QObject*, Qt::KeyboardModifiers, int, QPoint, bool&)
{
}

void TfrmMain::pagesMixerChange(QObject*)
{
}

void TfrmMain::tabHexShow(QObject*)
{
}

void TfrmMain::tabRainbowShow(QObject*)
{
}

void TfrmMain::tabHueShow(QObject*)
{
}

void TfrmMain::tabSlidersShow(QObject*)
{
}

// The four mixer pages' picker controls and the binding of their events to the window.
#include "HColorPicker.h"
#include "HSLColorPicker.h"
#include "HexaColorPicker.h"
#include "Main.h"
#include "SColorPicker.h"
#include "SLHColorPicker.h"
#include "VColorPicker.h"
#include <QTabWidget>

namespace {
// Builds the pickers on the four mixer pages and routes their input to the window's handlers. Each
// control is created on its tab page, named, placed and given a starting colour, then its six
// event slots are filled with lambdas that call member functions of the window. The tab pages must
// exist before this runs, and it must run before the mixer refresh or any mixer handler, since
// those use the picker pointers unchecked.
template <typename T>
T* Named(T* w, const char* name)
{
    // The pointer comes back with its concrete type, so creating, naming and storing a picker fit
    // in one expression.
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// Only the type, name, left edge and hint differ between the six sliders. Each is 26 wide and the
// callers step x by 31 (10, 41, 72 and so on up to 165), which leaves a gap of 5.
template <typename TSlider>
TSlider* VerticalSlider(QWidget* page, const char* name, int x, const QString& hint)
{
    auto* s = Named(new TSlider(page), name);
    s->SetLayout(TTrackBarLayout::lyVertical);
    s->SetNewArrowStyle(true);
    s->SetHintFormat(hint);
    s->setGeometry(x, 26, 26, 143);
    return s;
}

// Every picker publishes the same six input events; the window binds each to its own handler.
template <typename TPicker>
void BindInput(TfrmMain* w, TPicker* p,
               void (TfrmMain::*down)(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int),
               void (TfrmMain::*move)(QObject*, Qt::KeyboardModifiers, int, int),
               void (TfrmMain::*up)(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int),
               void (TfrmMain::*keyDown)(QObject*, int&, Qt::KeyboardModifiers),
               void (TfrmMain::*keyUp)(QObject*, int&, Qt::KeyboardModifiers),
               void (TfrmMain::*wheel)(QObject*, Qt::KeyboardModifiers, int, QPoint, bool&))
{
    // The lambdas hold the window as a plain pointer, so it must outlive any event the picker can
    // still raise.
    p->OnMouseDown = [w, down](QObject* s, Qt::MouseButton b, Qt::KeyboardModifiers m, int x, int y) { (w->*down)(s, b, m, x, y); };
    p->OnMouseMove = [w, move](QObject* s, Qt::KeyboardModifiers m, int x, int y) { (w->*move)(s, m, x, y); };
    p->OnMouseUp = [w, up](QObject* s, Qt::MouseButton b, Qt::KeyboardModifiers m, int x, int y) { (w->*up)(s, b, m, x, y); };
    // The key goes through by reference, so a change made by a handler would reach the picker.
    p->OnKeyDown = [w, keyDown](QObject* s, int& k, Qt::KeyboardModifiers m) { (w->*keyDown)(s, k, m); };
    p->OnKeyUp = [w, keyUp](QObject* s, int& k, Qt::KeyboardModifiers m) { (w->*keyUp)(s, k, m); };
    // The flag must stay a reference: the wheel handlers set it to true, and a copy would lose
    // that answer.
    p->OnMouseWheel = [w, wheel](QObject* s, Qt::KeyboardModifiers m, int d, QPoint pos, bool& h) { (w->*wheel)(s, m, d, pos, h); };
}
}

void TfrmMain::CreateMixerPickers()
{
    HexColorPicker = Named(new THexaColorPicker(tabHex), "HexColorPicker");
    HexColorPicker->setGeometry(17, 31, 142, 138);
    // Here %h fills the hex field, while in the two hue hints below it is the hue and hex is
    // written %hex, so the formats can't be swapped between pickers.
    HexColorPicker->SetHintFormat("RGB(%r, %g, %b)\rHex: %h");

    HSLColorPicker = Named(new THSLColorPicker(tabRainbow), "HSLColorPicker");
    HSLColorPicker->setGeometry(10, 26, 169, 143);
    HSLColorPicker->SetHSPickerHintFormat("H: %h S: %s\rHex: %hex");
    HSLColorPicker->SetLPickerHintFormat("Luminance: %l");

    // Its square switches the program's HSL ranges to 360/255/255 for good.
    SLHColorPicker = Named(new TSLHColorPicker(tabHue), "SLHColorPicker");
    SLHColorPicker->setGeometry(10, 26, 169, 143);
    SLHColorPicker->SetHPickerHintFormat("Hue: %h");
    SLHColorPicker->SetSLPickerHintFormat("S: %s L: %l\rHex: %hex");
    // A starting colour only; tabHueShow replaces it with the current chip's colour.
    SLHColorPicker->SetSelectedColor(RGB(255, 0, 255));

    HueColorPicker = VerticalSlider<THColorPicker>(tabSliders, "HueColorPicker", 10, "Hue: %h");
    SatColorPicker = VerticalSlider<TSColorPicker>(tabSliders, "SatColorPicker", 41, "Saturation: %s");
    SatColorPicker->SetSaturation(0);
    SatColorPicker->SetSelectedColor(RGB(255, 255, 255));
    ValColorPicker = VerticalSlider<TVColorPicker>(tabSliders, "ValColorPicker", 72, "Value: %v");
    ValColorPicker->SetSelectedColor(RGB(255, 255, 255));
    RedColorPicker = VerticalSlider<TVColorPicker>(tabSliders, "RedColorPicker", 103, "Value: %v");
    // The red, green and blue sliders are value sliders with fixed hue and full saturation, so the
    // value serves as the channel level: at hue 120, a value of 128 shows as (0, 128, 0). Later
    // updates write only their value, which keeps these settings in force.
    RedColorPicker->SetSaturation(255);
    GreenColorPicker = VerticalSlider<TVColorPicker>(tabSliders, "GreenColorPicker", 134, "Value: %v");
    GreenColorPicker->SetHue(120);
    GreenColorPicker->SetSaturation(255);
    GreenColorPicker->SetSelectedColor(RGB(0, 255, 0));
    BlueColorPicker = VerticalSlider<TVColorPicker>(tabSliders, "BlueColorPicker", 165, "Value: %v");
    BlueColorPicker->SetHue(240);
    BlueColorPicker->SetSaturation(255);
    BlueColorPicker->SetSelectedColor(RGB(0, 0, 255));

    // Each page has its own handlers because each keeps its own active flag, which stops
    // RefreshMixer from overwriting a picker while it is being worked.
    BindInput(this, HexColorPicker, &TfrmMain::HexColorPickerMouseDown, &TfrmMain::HexColorPickerMouseMove,
              &TfrmMain::HexColorPickerMouseUp, &TfrmMain::HexColorPickerKeyDown, &TfrmMain::HexColorPickerKeyUp,
              &TfrmMain::HexColorPickerMouseWheel);
    BindInput(this, HSLColorPicker, &TfrmMain::HSLColorPickerMouseDown, &TfrmMain::HSLColorPickerMouseMove,
              &TfrmMain::HSLColorPickerMouseUp, &TfrmMain::HSLColorPickerKeyDown, &TfrmMain::HSLColorPickerKeyUp,
              &TfrmMain::HSLColorPickerMouseWheel);
    BindInput(this, SLHColorPicker, &TfrmMain::SLHColorPickerMouseDown, &TfrmMain::SLHColorPickerMouseMove,
              &TfrmMain::SLHColorPickerMouseUp, &TfrmMain::SLHColorPickerKeyDown, &TfrmMain::SLHColorPickerKeyUp,
              &TfrmMain::SLHColorPickerMouseWheel);
    // One set of handlers serves all three, as TakeRGBSliders reads every channel and the wheel
    // handler finds its slider through the sender. ValColorPicker has the same type but must stay
    // out of this loop, or its input would set the chip from the RGB sliders.
    for (TVColorPicker* s : {RedColorPicker, GreenColorPicker, BlueColorPicker})
        BindInput(this, s, &TfrmMain::RGBSliderMouseDown, &TfrmMain::RGBSliderMouseMove, &TfrmMain::RGBSliderMouseUp,
                  &TfrmMain::RGBSliderKeyDown, &TfrmMain::RGBSliderKeyUp, &TfrmMain::RGBSliderMouseWheel);
    // Hue, saturation and value share all but the wheel handler. The wheel needs one each because
    // a step up lowers hue and saturation but raises value.
    BindInput(this, HueColorPicker, &TfrmMain::HSLSliderMouseDown, &TfrmMain::HSLSliderMouseMove,
              &TfrmMain::HSLSliderMouseUp, &TfrmMain::HSLSliderKeyDown, &TfrmMain::HSLSliderKeyUp,
              &TfrmMain::HueColorPickerMouseWheel);
    BindInput(this, SatColorPicker, &TfrmMain::HSLSliderMouseDown, &TfrmMain::HSLSliderMouseMove,
              &TfrmMain::HSLSliderMouseUp, &TfrmMain::HSLSliderKeyDown, &TfrmMain::HSLSliderKeyUp,
              &TfrmMain::SatColorPickerMouseWheel);
    BindInput(this, ValColorPicker, &TfrmMain::HSLSliderMouseDown, &TfrmMain::HSLSliderMouseMove,
              &TfrmMain::HSLSliderMouseUp, &TfrmMain::HSLSliderKeyDown, &TfrmMain::HSLSliderKeyUp,
              &TfrmMain::ValColorPickerMouseWheel);
}

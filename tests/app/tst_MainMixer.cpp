/*
 * Drives a main window built on a fake platform and checks that its pickers and sliders, the
 * current chip and the magnifier stay in step. The table tests call the pickers' callbacks
 * directly through a TGroup, so only the window's handlers are at work; the later tests send Qt
 * mouse, wheel and key events to the widgets, so the pickers' own hit testing and painting take
 * part. init() leaves a fresh window whose current chip is live, with Tag 0 and the colour Sky, so
 * a Tag of 1 or another colour shows that a handler took something. The active flags in the window
 * are the state the handlers share: while a group's flag is set the picker leads and moves are
 * taken, and once it is clear the picker follows the chip again.
 */
#include "FakePlatform.h"
#include "HColorPicker.h"
#include "HSColorPicker.h"
#include "HSLColorPicker.h"
#include "HexaColorPicker.h"
#include "Magnifier.h"
#include "Main.h"
#include "RGBHSVUtils.h"
#include "SColorPicker.h"
#include "SLColorPicker.h"
#include "SLHColorPicker.h"
#include "TestHelpers.h"
#include "VColorPicker.h"
#include <QLineEdit>
#include <QTabWidget>
#include <QtTest>
#include <functional>
#include <memory>

namespace {
// init() paints the whole fake screen with it, so a chip that still shows it in a table test has
// taken nothing.
constexpr TColor Sky = RGB(30, 144, 255);

// One picker group as the table tests drive it, through the events the picker raises.
struct TGroup {
    QWidget* picker = nullptr;
    // Points into the window that init() built, so a group is good only within the test that made
    // it. Red, green and blue share one flag; hue, saturation and value share another.
    bool* flag = nullptr;
    // Works through the picker's setters. The tests count on setters alone leaving the chip as it
    // is, so that a later change of the chip comes from the event under test.
    std::function<void()> makeDifferent;  // gives the picker a colour the chip does not have
    std::function<TColor()> colour;       // the colour its take routine stores
    std::function<void(Qt::MouseButton)> down, up;
    std::function<void()> move;
    std::function<void(int)> keyDown, keyUp;
    std::function<bool(int)> wheel;       // returns Handled
    std::function<int()> wheelValue;      // the property one wheel step changes
    // Either +1 or -1, multiplied by the wheel's direction. For the hue slider at 100, a delta of
    // 120 expects 100 + 1 * -1 = 99.
    int stepUp = 0;                       // its change for a positive delta
};

// Fills in what is alike for the picker classes; Group() adds the flag, the colours and the wheel
// property. P needs these callbacks with these parameters and must convert to QWidget*. Calling a
// callback skips the picker's own event handling, so the picker keeps the colour that
// makeDifferent() gave it while the window reacts.
template <typename P>
void BindEvents(TGroup& g, P* p)
{
    g.picker = p;
    // The fixed coordinates do not decide the outcome: the tests compare the chip with colour(),
    // which reads the picker's state and not a position.
    g.down = [p](Qt::MouseButton b) { p->OnMouseDown(p, b, {}, 5, 5); };
    g.up = [p](Qt::MouseButton b) { p->OnMouseUp(p, b, {}, 5, 5); };
    g.move = [p] { p->OnMouseMove(p, {}, 6, 6); };
    g.keyDown = [p](int key) { p->OnKeyDown(p, key, {}); };
    g.keyUp = [p](int key) { p->OnKeyUp(p, key, {}); };
    g.wheel = [p](int delta) {
        // Starts as false and goes in by reference, so a true result can only have been set by the
        // handler.
        bool handled = false;
        p->OnMouseWheel(p, {}, delta, QPoint(), handled);
        return handled;
    };
}

// Delivers one event synchronously: the handlers have run when it returns, and the caller can
// check at once. As in Qt itself, button is the one whose state changed and held is the set still
// down after the event, which is why the helpers below differ in these two arguments.
void SendMouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}
void Press(QWidget* w, QPoint at) { SendMouse(w, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton); }
// A move changes no button, so only the held left button tells this drag from the plain move in
// Hover().
void DragTo(QWidget* w, QPoint at) { SendMouse(w, QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton); }
void Hover(QWidget* w, QPoint at) { SendMouse(w, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton); }
// The released button is already out of the held set, the reverse of Press().
void Release(QWidget* w, QPoint at) { SendMouse(w, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton); }

// delta is in Qt's eighths of a degree, so 120 is one notch of a common wheel. The pixel delta
// stays null, which leaves the angle as the only thing the widget can go by. Unlike TGroup::wheel,
// this passes through the widget's own gathering of small deltas.
void Wheel(QWidget* w, int delta)
{
    const QPoint at(w->width() / 2, w->height() / 2);
    QWheelEvent e(QPointF(at), QPointF(w->mapToGlobal(at)), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
}
}

// Qt Test runs init() before and cleanup() after each test function and each table row, and fills
// a test's table from the slot of the same name ending in _data. No test may therefore rely on a
// chip colour or flag left by another.
class tst_MainMixer : public QObject {
    Q_OBJECT
private slots:
    void buildingTheWindowSwitchesTheHslRanges();
    void init();
    void cleanup();

    void mouseDownSetsTheFlagGrabsAndTakes_data();
    void mouseDownSetsTheFlagGrabsAndTakes();
    void moveWithTheFlagClearDoesNothing_data();
    void moveWithTheFlagClearDoesNothing();
    void moveWithTheFlagSetTakes_data();
    void moveWithTheFlagSetTakes();
    void mouseUpClearsTheFlag_data();
    void mouseUpClearsTheFlag();
    void arrowKeyTakesAndShiftAloneClears_data();
    void arrowKeyTakesAndShiftAloneClears();
    void oneWheelEventStepsOnce_data();
    void oneWheelEventStepsOnce();
    void fineWheelStepsOncePerWholeNotch();
    void wholeNotchStepsOnceWhateverTheLeftover_data();
    void wholeNotchStepsOnceWhateverTheLeftover();

    void hsvSlidersFollowTheChipUnlessActive();
    void crossUpdateGivesEachSliderTheOtherTwo();
    void visiblePagePickerFollowsAndHiddenOnesCatchUpWhenShown();
    void switchingToSlidersSetsRgbFromTheMagnifier();

    void pressOnAHexagonCellGrabsAndDragFollowsCells();
    void pressBetweenCellsLeavesTheChip();
    void wheelNotchOverTheHexagonRaisesIntensity();
    void wheelOnHueAndValueSliders();
    void draggingTheRedSliderKeepsGreenAndBlue();
    void draggingTheHueSliderTakesTheValueSlidersColour();
    void dragOnTheRainbowPlaneFollowsThePointer();
    void dragOnTheHueSquareAndSliderFollowsThePointer();
    void arrowKeyOnAFocusedPickerTakesItsNewColour();

private:
    TGroup Group(const QString& name);
    void SetChip(TColor c);  // grabs the current chip with colour c and refreshes everything
    void ShowPage(QWidget* page);

    // Declared before guard and w, which are both given its address, so that it is destroyed after
    // them.
    TFakePlatform fake;
    std::unique_ptr<TCurrentPlatformGuard> guard;
    std::unique_ptr<TfrmMain> w;
};

// init() has already built one window, so the globals may hold the wanted ranges before this test
// begins. Setting other values first makes sure that building the second window is what changes
// them to 360, 255 and 255.
void tst_MainMixer::buildingTheWindowSwitchesTheHslRanges()
{
    HueRange = 239;
    SaturationRange = 240;
    LuminanceRange = 240;
    TFakePlatform local;
    // Never shown, so the geometry, hints and start page checked below come from construction
    // alone.
    TfrmMain fresh(&local);
    QCOMPARE(HueRange, 360);
    QCOMPARE(SaturationRange, 255);
    QCOMPARE(LuminanceRange, 255);
    QCOMPARE(fresh.pagesMixer->currentWidget(), fresh.tabHex);
    QCOMPARE(fresh.pagesMixer->tabPosition(), QTabWidget::West);
    QCOMPARE(fresh.HexColorPicker->geometry(), QRect(17, 31, 142, 138));
    QCOMPARE(fresh.HSLColorPicker->geometry(), QRect(10, 26, 169, 143));
    QCOMPARE(fresh.SLHColorPicker->geometry(), QRect(10, 26, 169, 143));
    QCOMPARE(fresh.ValColorPicker->geometry(), QRect(72, 26, 26, 143));
    QCOMPARE(fresh.BlueColorPicker->geometry(), QRect(165, 26, 26, 143));
    // A widget's geometry is relative to its parent, so the rectangles above mean the right place
    // only together with these parents.
    QCOMPARE(fresh.HexColorPicker->parentWidget(), fresh.tabHex);
    QCOMPARE(fresh.SLHColorPicker->parentWidget(), fresh.tabHue);
    QCOMPARE(fresh.RedColorPicker->parentWidget(), fresh.tabSliders);
    QCOMPARE(fresh.HexColorPicker->HintFormat(), QString("RGB(%r, %g, %b)\rHex: %h"));
    QCOMPARE(fresh.SLHColorPicker->SLPickerHintFormat(), QString("S: %s L: %l\rHex: %hex"));
    // On the 360 range, 120 is pure green and 240 pure blue, so these sliders depend on the ranges
    // having been switched.
    QCOMPARE(fresh.GreenColorPicker->Hue(), 120);
    QCOMPARE(fresh.BlueColorPicker->Hue(), 240);
    QCOMPARE(fresh.RedColorPicker->Saturation(), 255);
    QCOMPARE(fresh.SatColorPicker->Saturation(), 0);
}

void tst_MainMixer::init()
{
    // Assigning a new value clears what the last test painted or set but keeps the address. It
    // must happen while no window uses the object, which cleanup() sees to.
    fake = TFakePlatform();
    fake.Paint(QSize(200, 200), [](int, int) { return Sky; });
    // Lies inside the painted 200 x 200 area, so the live chip picks up Sky.
    fake.Pointer = QPoint(50, 50);
    guard = std::make_unique<TCurrentPlatformGuard>(&fake);
    w = std::make_unique<TfrmMain>(&fake);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    // Without this a tick could run in any test that lets events through and change the window
    // between an action and its check.
    w->timTintoral->stop();
    w->SelectChip(1);
    // Checking the starting point here makes a wrong start fail in init(), where it is easy to
    // read, and Qt Test then does not run the test itself.
    QCOMPARE_COLOR(w->CurrentChip->Color(), Sky);
    QCOMPARE(w->CurrentChip->Tag, 0);
}

// The window goes first, while the platform it was built on is still in place. Leaving either
// object alive would let the next init() overwrite the fake platform underneath it.
void tst_MainMixer::cleanup()
{
    w.reset();
    guard.reset();
}

// Sets no active flag itself, so for the pickers this is a colour change that came from elsewhere.
// The magnifier is brought up to date before the refresh because the RGB sliders take their values
// from it.
void tst_MainMixer::SetChip(TColor c)
{
    w->SetGrabbed(true);
    w->CurrentChip->SetColor(c);
    w->SyncMagnifier();
    w->RefreshDisplays(true);
}

// Processing events lets the work queued by the page change, such as painting, run before the
// caller looks at the pickers.
void tst_MainMixer::ShowPage(QWidget* page)
{
    w->pagesMixer->setCurrentWidget(page);
    QCoreApplication::processEvents();
}

// Turns a row name into the window's live picker, its flag and the ways to read it. The last
// branches have no test for the name: what matches nothing above is treated as "value", so a new
// name in a table needs its own branch here.
TGroup tst_MainMixer::Group(const QString& name)
{
    TGroup g;
    if (name == "hexagon") {
        THexaColorPicker* p = w->HexColorPicker;
        BindEvents(g, p);
        g.flag = &w->HexActive;
        // Uses the colour of an existing cell, because a colour that matches no cell leaves the
        // hexagon without a selection and the handler with nothing to take;
        // pressBetweenCellsLeavesTheChip relies on that.
        g.makeDifferent = [p] { p->SetSelectedColor(p->ColorCells()[20].Color); };
        g.colour = [p] { return p->SelectedColor(); };
        g.wheelValue = [p] { return p->Intensity(); };
        g.stepUp = +1;
    } else if (name == "rainbow") {
        THSLColorPicker* p = w->HSLColorPicker;
        BindEvents(g, p);
        g.flag = &w->HSLActive;
        g.makeDifferent = [p] { p->SetSelectedColor(RGB(200, 60, 90)); };
        g.colour = [p] { return p->SelectedColor(); };
        g.wheelValue = [p] { return p->Luminance(); };
        g.stepUp = +1;
    } else if (name == "hue square") {
        TSLHColorPicker* p = w->SLHColorPicker;
        BindEvents(g, p);
        g.flag = &w->SLHActive;
        g.makeDifferent = [p] { p->SetSelectedColor(RGB(60, 200, 90)); };
        g.colour = [p] { return p->SelectedColor(); };
        g.wheelValue = [p] { return p->Hue(); };
        // A wheel turn upwards lowers the hue here, while on the hexagon and the rainbow it raises
        // the stepped property.
        g.stepUp = -1;
    } else if (name == "red" || name == "green" || name == "blue") {
        TVColorPicker* p = name == "red" ? w->RedColorPicker : name == "green" ? w->GreenColorPicker : w->BlueColorPicker;
        BindEvents(g, p);
        g.flag = &w->RGBSlidersActive;
        TfrmMain* win = w.get();
        // Sets the whole triple, since the group's colour is made of three sliders. The three
        // values differ from each other, so channels taken in the wrong order would show.
        g.makeDifferent = [win] {
            win->RedColorPicker->SetValue(10);
            win->GreenColorPicker->SetValue(20);
            win->BlueColorPicker->SetValue(30);
        };
        g.colour = [win] {
            return RGB(win->RedColorPicker->Value(), win->GreenColorPicker->Value(), win->BlueColorPicker->Value());
        };
        g.wheelValue = [p] { return p->Value(); };
        g.stepUp = +1;
    } else {
        TfrmMain* win = w.get();
        g.flag = &w->HSVSlidersActive;
        g.makeDifferent = [win] {
            win->HueColorPicker->SetHue(100);
            win->SatColorPicker->SetSaturation(150);
            win->ValColorPicker->SetValue(200);
        };
        // Takes from each slider the one component it is there to change. The other two components
        // a slider carries are copies of its neighbours', brought into line by a refresh, as
        // crossUpdateGivesEachSliderTheOtherTwo checks.
        g.colour = [win] { return HSVToColor(win->HueColorPicker->Hue(), win->SatColorPicker->Saturation(), win->ValColorPicker->Value()); };
        if (name == "hue") {
            BindEvents(g, w->HueColorPicker);
            g.wheelValue = [win] { return win->HueColorPicker->Hue(); };
            g.stepUp = -1;
        } else if (name == "saturation") {
            BindEvents(g, w->SatColorPicker);
            g.wheelValue = [win] { return win->SatColorPicker->Saturation(); };
            g.stepUp = -1;
        } else {
            BindEvents(g, w->ValColorPicker);
            g.wheelValue = [win] { return win->ValColorPicker->Value(); };
            g.stepUp = +1;
        }
    }
    return g;
}

// Shared by the five tests that treat the nine pickers alike. The row carries the group's name, so
// a failure tells which picker it was.
static void GroupRows()
{
    QTest::addColumn<QString>("group");
    for (const char* g : {"hexagon", "rainbow", "hue square", "red", "green", "blue", "hue", "saturation", "value"})
        QTest::newRow(g) << QString(g);
}

void tst_MainMixer::mouseDownSetsTheFlagGrabsAndTakes_data() { GroupRows(); }

// The callback does not move the picker, so the picker gets its colour beforehand and the handler
// has to do the rest: set the flag, grab the chip and copy the colour.
void tst_MainMixer::mouseDownSetsTheFlagGrabsAndTakes()
{
    QFETCH(QString, group);
    TGroup g = Group(group);
    g.makeDifferent();
    // If the picker already showed Sky, an untouched chip would pass the colour checks below.
    QVERIFY(g.colour() != Sky);
    g.down(Qt::LeftButton);
    QVERIFY(*g.flag);
    QCOMPARE(w->CurrentChip->Tag, 1);
    QCOMPARE(w->CurrentChip->Caption(), QString("Grab"));
    QCOMPARE_COLOR(w->CurrentChip->Color(), g.colour());
    // The magnifier has to change along with the chip, as the RGB sliders are later set from it.
    QCOMPARE_COLOR(w->pntMagnify->CurColor(), g.colour());
}

void tst_MainMixer::moveWithTheFlagClearDoesNothing_data() { GroupRows(); }

// Stands for hovering: a move that no press came before must leave the chip live and the flag
// clear, even though picker and chip differ.
void tst_MainMixer::moveWithTheFlagClearDoesNothing()
{
    QFETCH(QString, group);
    TGroup g = Group(group);
    g.makeDifferent();
    g.move();
    QCOMPARE(w->CurrentChip->Tag, 0);
    QCOMPARE_COLOR(w->CurrentChip->Color(), Sky);
    QVERIFY(!*g.flag);
}

void tst_MainMixer::moveWithTheFlagSetTakes_data() { GroupRows(); }

// Sets the flag by hand instead of pressing, since a press would take a colour itself. The take
// seen at the end can then come only from the move.
void tst_MainMixer::moveWithTheFlagSetTakes()
{
    QFETCH(QString, group);
    TGroup g = Group(group);
    *g.flag = true;
    g.makeDifferent();
    g.move();
    QCOMPARE(w->CurrentChip->Tag, 1);
    QCOMPARE_COLOR(w->CurrentChip->Color(), g.colour());
}

void tst_MainMixer::mouseUpClearsTheFlag_data() { GroupRows(); }

void tst_MainMixer::mouseUpClearsTheFlag()
{
    QFETCH(QString, group);
    TGroup g = Group(group);
    g.down(Qt::LeftButton);
    QVERIFY(*g.flag);
    g.up(Qt::LeftButton);
    QVERIFY(!*g.flag);
    // Released, the picker follows the chip again.
    const TColor before = w->CurrentChip->Color();
    // The picker now differs from the chip again, so a handler that still took colours after the
    // release would change the chip here.
    g.makeDifferent();
    g.move();
    QCOMPARE_COLOR(w->CurrentChip->Color(), before);
}

void tst_MainMixer::arrowKeyTakesAndShiftAloneClears_data() { GroupRows(); }

// Two key sequences. An arrow key takes the colour and holds the flag until it is let go; then
// Shift arrives while an arrow is still held and must clear the flag without taking the picker's
// newer colour.
void tst_MainMixer::arrowKeyTakesAndShiftAloneClears()
{
    QFETCH(QString, group);
    TGroup g = Group(group);
    g.makeDifferent();
    g.keyDown(Qt::Key_Left);
    QVERIFY(*g.flag);
    QCOMPARE(w->CurrentChip->Tag, 1);
    QCOMPARE_COLOR(w->CurrentChip->Color(), g.colour());
    g.keyUp(Qt::Key_Left);
    QVERIFY(!*g.flag);

    const TColor taken = w->CurrentChip->Color();
    g.keyDown(Qt::Key_Down);
    QVERIFY(*g.flag);
    // Sets the same fixed values as before, so the picker may end up with the colour already
    // taken. A wrong take on Shift can be seen only where the two differ.
    g.makeDifferent();
    if (g.colour() == taken) return;  // nothing left to tell apart
    g.keyDown(Qt::Key_Shift);
    QVERIFY(!*g.flag);
    QCOMPARE_COLOR(w->CurrentChip->Color(), taken);
}

// One event makes one step whatever its size: 360 is three notches but still expects one step, and
// -480 expects one step down. A delta of 0 counts as down, so only a delta above zero is up.
void tst_MainMixer::oneWheelEventStepsOnce_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("direction");
    for (const char* g : {"hexagon", "rainbow", "hue square", "red", "hue", "saturation", "value"})
        for (const auto& [delta, direction] : {std::pair{120, 1}, {360, 1}, {-120, -1}, {-480, -1}, {0, -1}})
            QTest::addRow("%s %d", g, delta) << QString(g) << delta << direction;
}

void tst_MainMixer::oneWheelEventStepsOnce()
{
    QFETCH(QString, group);
    QFETCH(int, delta);
    QFETCH(int, direction);
    TGroup g = Group(group);
    g.makeDifferent();
    // A middle value leaves room for a step either way.
    if (group == "hexagon") w->HexColorPicker->SetIntensity(50);
    const int before = g.wheelValue();
    QVERIFY(g.wheel(delta));
    // For the value slider at 200, a delta of -480 expects 200 + -1 * 1 = 199. For saturation at
    // 150 the same delta expects 150 + -1 * -1 = 151.
    QCOMPARE(g.wheelValue(), before + direction * g.stepUp);
    // No later event ends a wheel step as a release ends a press, so the handler has to leave the
    // flag clear itself.
    QVERIFY(!*g.flag);
    QCOMPARE(w->CurrentChip->Tag, 1);
    QCOMPARE_COLOR(w->CurrentChip->Color(), g.colour());
}

// Seven events of 15 add up to 105, short of a notch, and must neither step nor grab. The eighth
// makes 120, and the value goes from 100 to 101.
void tst_MainMixer::fineWheelStepsOncePerWholeNotch()
{
    w->ValColorPicker->SetValue(100);
    for (int i = 0; i < 7; ++i) Wheel(w->ValColorPicker, 15);
    QCOMPARE(w->ValColorPicker->Value(), 100);
    QCOMPARE(w->CurrentChip->Tag, 0);
    Wheel(w->ValColorPicker, 15);
    QCOMPARE(w->ValColorPicker->Value(), 101);
    QCOMPARE(w->CurrentChip->Tag, 1);
}

// A plain running sum would fail the first two rows: 60 - 120 = -60 and -90 + 120 = 30 are both
// short of a notch, yet the full notch must step. In the third row 60 + 120 = 180 must still give
// one step and not two.
void tst_MainMixer::wholeNotchStepsOnceWhateverTheLeftover_data()
{
    QTest::addColumn<int>("leftover");
    QTest::addColumn<int>("notch");
    QTest::addColumn<int>("direction");
    QTest::newRow("up leftover, notch down") << 60 << -120 << -1;
    QTest::newRow("down leftover, notch up") << -90 << 120 << 1;
    QTest::newRow("up leftover, notch up") << 60 << 120 << 1;
}

void tst_MainMixer::wholeNotchStepsOnceWhateverTheLeftover()
{
    QFETCH(int, leftover);
    QFETCH(int, notch);
    QFETCH(int, direction);
    w->ValColorPicker->SetValue(100);
    Wheel(w->ValColorPicker, leftover);
    // The leftover by itself is under a notch in either direction, so nothing may have moved yet.
    QCOMPARE(w->ValColorPicker->Value(), 100);
    Wheel(w->ValColorPicker, notch);
    QCOMPARE(w->ValColorPicker->Value(), 100 + direction);
    // The notch used up the leftover: the next notch steps once more.
    Wheel(w->ValColorPicker, notch);
    QCOMPARE(w->ValColorPicker->Value(), 100 + 2 * direction);
}

void tst_MainMixer::hsvSlidersFollowTheChipUnlessActive()
{
    const TColor c = RGB(200, 100, 50);
    SetChip(c);
    int h, s, v;
    // The expected numbers come from the same conversion and ranges as the window uses, so
    // rounding cannot make them differ.
    RGBToHSV(200, 100, 50, h, s, v);
    QCOMPARE(w->HueColorPicker->Hue(), h);
    QCOMPARE(w->SatColorPicker->Saturation(), s);
    QCOMPARE(w->ValColorPicker->Value(), v);
    QCOMPARE(w->txtHue->CurrentText(), QString::number(h));
    QCOMPARE(w->txtSaturation->CurrentText(), QString::number(s));
    QCOMPARE(w->txtValue->CurrentText(), QString::number(v));

    // With the flag set, a refresh for another colour must leave the three sliders where they are.
    w->HSVSlidersActive = true;
    SetChip(RGB(10, 20, 200));
    QCOMPARE(w->HueColorPicker->Hue(), h);
    QCOMPARE(w->SatColorPicker->Saturation(), s);
    QCOMPARE(w->ValColorPicker->Value(), v);
}

// The flag is set before the sliders move, so the refresh keeps hue 100, saturation 150 and value
// 200 and hands each slider the two it does not own. Without the flag the refresh would bring the
// sliders back to the chip's colour.
void tst_MainMixer::crossUpdateGivesEachSliderTheOtherTwo()
{
    w->HSVSlidersActive = true;
    w->HueColorPicker->SetHue(100);
    w->SatColorPicker->SetSaturation(150);
    w->ValColorPicker->SetValue(200);
    w->RefreshDisplays(true);
    QCOMPARE(w->ValColorPicker->Hue(), 100);
    QCOMPARE(w->ValColorPicker->Saturation(), 150);
    QCOMPARE(w->SatColorPicker->Hue(), 100);
    QCOMPARE(w->SatColorPicker->Value(), 200);
    QCOMPARE(w->HueColorPicker->Saturation(), 150);
    QCOMPARE(w->HueColorPicker->Value(), 200);
    // The texts follow the sliders and not the chip here: the chip still holds Sky, whose hue is
    // about 210.
    QCOMPARE(w->txtHue->CurrentText(), QString("100"));
    QCOMPARE(w->txtSaturation->CurrentText(), QString("150"));
    QCOMPARE(w->txtValue->CurrentText(), QString("200"));
}

// A refresh reaches only the picker on the shown page. The hidden ones keep their old colour, and
// showing their page brings them to the chip's; the test walks Hex, Rainbow, Hue and back to Hex.
void tst_MainMixer::visiblePagePickerFollowsAndHiddenOnesCatchUpWhenShown()
{
    const TColor cell = w->HexColorPicker->ColorCells()[30].Color;
    const TColor hslBefore = w->HSLColorPicker->SelectedColor();
    const TColor slhBefore = w->SLHColorPicker->SelectedColor();
    SetChip(cell);
    QCOMPARE_COLOR(w->HexColorPicker->SelectedColor(), cell);
    QVERIFY(w->HexColorPicker->SelectionFound());
    QCOMPARE_COLOR(w->HSLColorPicker->SelectedColor(), hslBefore);
    QCOMPARE_COLOR(w->SLHColorPicker->SelectedColor(), slhBefore);

    w->HexActive = true;
    SetChip(RGB(1, 2, 3));
    QCOMPARE_COLOR(w->HexColorPicker->SelectedColor(), cell);
    w->HexActive = false;

    // A second picker given the same colour supplies the expected value, because what a picker
    // returns after its own conversion need not be exactly RGB(1, 2, 3).
    THSLColorPicker hslWanted;
    hslWanted.SetSelectedColor(RGB(1, 2, 3));
    ShowPage(w->tabRainbow);
    QCOMPARE_COLOR(w->HSLColorPicker->SelectedColor(), hslWanted.SelectedColor());
    QCOMPARE_COLOR(w->SLHColorPicker->SelectedColor(), slhBefore);

    // The composite's own colour passes through an intermediate; its square shows the chip.
    TSLColorPicker squareWanted;
    squareWanted.SetSelectedColor(RGB(1, 2, 3));
    ShowPage(w->tabHue);
    QCOMPARE_COLOR(w->SLHColorPicker->SLPicker()->SelectedColor(), squareWanted.SelectedColor());

    // While shown, the page's picker follows every refresh unless its flag is set.
    TSLColorPicker squareNext;
    squareNext.SetSelectedColor(RGB(120, 130, 20));
    SetChip(RGB(120, 130, 20));
    QCOMPARE_COLOR(w->SLHColorPicker->SLPicker()->SelectedColor(), squareNext.SelectedColor());
    w->SLHActive = true;
    SetChip(RGB(7, 7, 70));
    QCOMPARE_COLOR(w->SLHColorPicker->SLPicker()->SelectedColor(), squareNext.SelectedColor());
    w->SLHActive = false;

    // Back on "Hex", the hexagon shows the chip with its cell selected.
    const TColor other = w->HexColorPicker->ColorCells()[77].Color;
    SetChip(other);
    // The Hue page is still the shown one, so the hexagon keeps its old cell until the switch.
    QCOMPARE_COLOR(w->HexColorPicker->SelectedColor(), cell);
    ShowPage(w->tabHex);
    QCOMPARE_COLOR(w->HexColorPicker->SelectedColor(), other);
    QVERIFY(w->HexColorPicker->SelectionFound());
    // The code is one more than the index in ColorCells(): cell 77 has code 78.
    QCOMPARE(w->HexColorPicker->SelectionCode(), 78);
}

void tst_MainMixer::switchingToSlidersSetsRgbFromTheMagnifier()
{
    // A widget reports focus only while its window is active, and the test ends with a focus
    // check.
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    SetChip(RGB(10, 20, 30));
    // Puts the hidden slider off the chip's red of 10, so that reading 10 after the switch shows
    // that the switch set it.
    w->RedColorPicker->SetValue(200);
    w->HSLColorPicker->setFocus();
    ShowPage(w->tabSliders);
    QCOMPARE(w->RedColorPicker->Value(), 10);
    QCOMPARE(w->GreenColorPicker->Value(), 20);
    QCOMPARE(w->BlueColorPicker->Value(), 30);
    QVERIFY(w->txtColor[0]->hasFocus());

    // On the page the sliders follow the magnifier whatever the flags.
    w->RGBSlidersActive = true;
    SetChip(RGB(40, 50, 60));
    QCOMPARE(w->RedColorPicker->Value(), 40);
    QCOMPARE(w->BlueColorPicker->Value(), 60);
}

void tst_MainMixer::pressOnAHexagonCellGrabsAndDragFollowsCells()
{
    THexaColorPicker* hex = w->HexColorPicker;
    const TCombArray& cells = hex->ColorCells();
    const QPoint centre = hex->Layout().HexCentre();
    // A cell's Position is an offset from the centre of the hexagon, so the centre is added to get
    // widget coordinates.
    const QPoint a = centre + cells[5].Position, b = centre + cells[40].Position, c = centre + cells[90].Position;
    const TColor ca = cells[5].Color, cb = cells[40].Color, cc = cells[90].Color;

    Hover(hex, a);
    Press(hex, a);
    QCOMPARE(w->CurrentChip->Tag, 1);
    QCOMPARE(w->CurrentChip->Caption(), QString("Grab"));
    QCOMPARE_COLOR(w->CurrentChip->Color(), ca);
    // Retries for a while, as the title may be updated only when the event loop runs.
    QTRY_COMPARE(w->windowTitle(), "Tintoral - " + w->txtRGB->CurrentText());

    // The chip may trail the pointer by one move. The second move to the same place brings in cell
    // 40, as the release does for cell 90 below.
    DragTo(hex, b);
    DragTo(hex, b);
    QCOMPARE_COLOR(w->CurrentChip->Color(), cb);
    DragTo(hex, c);
    Release(hex, c);  // the drag's last cell arrives with the release
    QCOMPARE_COLOR(w->CurrentChip->Color(), cc);
    QVERIFY(!w->HexActive);

    // Released, refreshes bring the hexagon back to the chip.
    SetChip(ca);
    QCOMPARE_COLOR(hex->SelectedColor(), ca);
}

// The hexagon can be pressed or turned by wheel while it has no colour to give, and clNone must
// then not reach the chip. The press must also leave the chip live, with Tag 0.
void tst_MainMixer::pressBetweenCellsLeavesTheChip()
{
    THexaColorPicker* hex = w->HexColorPicker;
    const TRectL r = hex->Layout().HexagonRect;
    const QPoint corner(r.left + 1, r.top + 1);  // inside the honeycomb's rectangle, outside every cell
    Hover(hex, corner);
    QVERIFY(hex->CursorOverCells());
    QCOMPARE_COLOR(hex->ColorUnderCursor(), clNone);
    Press(hex, corner);
    Release(hex, corner);
    QCOMPARE(w->CurrentChip->Tag, 0);
    QCOMPARE_COLOR(w->CurrentChip->Color(), Sky);

    // A wheel step with no cell selected has no colour either.
    SetChip(RGB(1, 2, 3));
    QVERIFY(!hex->SelectionFound());
    Wheel(hex, 120);
    QCOMPARE_COLOR(w->CurrentChip->Color(), RGB(1, 2, 3));
    QVERIFY(!w->HexActive);
}

void tst_MainMixer::wheelNotchOverTheHexagonRaisesIntensity()
{
    THexaColorPicker* hex = w->HexColorPicker;
    hex->SetIntensity(50);
    hex->SetSelectedColor(hex->ColorCells()[12].Color);
    Wheel(hex, 120);
    QCOMPARE(hex->Intensity(), 51);
    // Cell 12 is read again after the step, so the selection has to agree with the cell as it is
    // at the new intensity.
    QCOMPARE_COLOR(hex->SelectedColor(), hex->ColorCells()[12].Color);
    QCOMPARE_COLOR(w->CurrentChip->Color(), hex->ColorCells()[12].Color);
    QCOMPARE(w->CurrentChip->Tag, 1);
    QVERIFY(!w->HexActive);
}

// RGB(200, 100, 50) has hue 20 and value 200, so one notch up expects hue 19, and one on the value
// slider then expects 201. The hue slider runs against the wheel, the value slider with it.
void tst_MainMixer::wheelOnHueAndValueSliders()
{
    ShowPage(w->tabSliders);
    SetChip(RGB(200, 100, 50));
    const int hue = w->HueColorPicker->Hue(), value = w->ValColorPicker->Value();
    Wheel(w->HueColorPicker, 120);
    QCOMPARE(w->HueColorPicker->Hue(), hue - 1);
    QCOMPARE_COLOR(w->CurrentChip->Color(), HSVToColor(hue - 1, w->SatColorPicker->Saturation(), value));
    Wheel(w->ValColorPicker, 120);
    QCOMPARE(w->ValColorPicker->Value(), value + 1);
    QVERIFY(!w->HSVSlidersActive);
}

void tst_MainMixer::draggingTheRedSliderKeepsGreenAndBlue()
{
    ShowPage(w->tabSliders);
    SetChip(RGB(10, 20, 30));
    TVColorPicker* red = w->RedColorPicker;
    Press(red, QPoint(13, 40));
    const int v1 = red->Value();
    // Makes sure the pressed spot does not stand for the old value, or the colour check after it
    // would prove nothing.
    QVERIFY(v1 != 10);
    QCOMPARE_COLOR(w->CurrentChip->Color(), RGB(v1, 20, 30));
    DragTo(red, QPoint(13, 100));
    const int v2 = red->Value();
    QVERIFY(v2 != v1);
    QCOMPARE_COLOR(w->CurrentChip->Color(), RGB(v2, 20, 30));
    Release(red, QPoint(13, 100));
    QVERIFY(!w->RGBSlidersActive);
    QCOMPARE(w->GreenColorPicker->Value(), 20);
    QCOMPARE(w->BlueColorPicker->Value(), 30);
}

void tst_MainMixer::draggingTheHueSliderTakesTheValueSlidersColour()
{
    ShowPage(w->tabSliders);
    SetChip(RGB(200, 100, 50));
    // Read before the drag, so that the check holds the other two sliders to their old values
    // while the hue moves.
    const int s = w->SatColorPicker->Saturation(), v = w->ValColorPicker->Value();
    THColorPicker* hue = w->HueColorPicker;
    Press(hue, QPoint(13, 30));
    DragTo(hue, QPoint(13, 90));
    const int h = hue->Hue();
    QCOMPARE_COLOR(w->CurrentChip->Color(), HSVToColor(h, s, v));
    // The value slider also carries hue and saturation, so once it has the new hue its own colour
    // is that of the whole group.
    QCOMPARE_COLOR(w->CurrentChip->Color(), w->ValColorPicker->SelectedColor());
    // The other two sliders draw their gradients for the new hue.
    QCOMPARE(w->SatColorPicker->Hue(), h);
    QCOMPARE(w->ValColorPicker->Hue(), h);
    Release(hue, QPoint(13, 90));
    QVERIFY(!w->HSVSlidersActive);
}

void tst_MainMixer::dragOnTheRainbowPlaneFollowsThePointer()
{
    ShowPage(w->tabRainbow);
    // Gives the newly shown page time to paint before the mouse events start.
    QTest::qWait(20);
    THSColorPicker* plane = w->HSLColorPicker->HSPicker();
    Press(plane, QPoint(20, 20));
    QCOMPARE(w->CurrentChip->Tag, 1);
    const TColor first = w->CurrentChip->Color();
    QVERIFY(first != Sky);
    QCOMPARE_COLOR(first, w->HSLColorPicker->SelectedColor());
    DragTo(plane, QPoint(100, 60));
    const TColor second = w->CurrentChip->Color();
    QVERIFY(second != first);
    QCOMPARE_COLOR(second, w->HSLColorPicker->SelectedColor());
    // A release away from the last move still lands on the chip.
    Release(plane, QPoint(60, 100));
    QVERIFY(w->CurrentChip->Color() != second);
    QCOMPARE_COLOR(w->CurrentChip->Color(), w->HSLColorPicker->SelectedColor());
    QVERIFY(!w->HSLActive);
}

void tst_MainMixer::dragOnTheHueSquareAndSliderFollowsThePointer()
{
    ShowPage(w->tabHue);
    QTest::qWait(20);
    TSLColorPicker* square = w->SLHColorPicker->SLPicker();
    Press(square, QPoint(100, 20));
    const TColor first = w->CurrentChip->Color();
    QCOMPARE(w->CurrentChip->Tag, 1);
    QCOMPARE_COLOR(first, w->SLHColorPicker->SelectedColor());
    DragTo(square, QPoint(40, 80));
    QVERIFY(w->CurrentChip->Color() != first);
    QCOMPARE_COLOR(w->CurrentChip->Color(), w->SLHColorPicker->SelectedColor());
    Release(square, QPoint(40, 80));

    // The hue slider tells the composite at its next paint; the take waits for that.
    THColorPicker* slider = w->SLHColorPicker->HPicker();
    const TColor beforeHue = w->CurrentChip->Color();
    Press(slider, QPoint(13, 30));
    DragTo(slider, QPoint(13, 100));
    // No events are processed between the drag and this check, so the handler must have brought
    // the composite up to date before returning.
    QVERIFY(w->CurrentChip->Color() != beforeHue);
    QCOMPARE(w->SLHColorPicker->Hue(), slider->Hue());
    QCOMPARE_COLOR(w->CurrentChip->Color(), w->SLHColorPicker->SelectedColor());
    Release(slider, QPoint(13, 100));
    QVERIFY(!w->SLHActive);
}

void tst_MainMixer::arrowKeyOnAFocusedPickerTakesItsNewColour()
{
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    THexaColorPicker* hex = w->HexColorPicker;
    SetChip(hex->ColorCells()[0].Color);
    hex->setFocus();
    QTest::keyPress(hex, Qt::Key_Right);
    QVERIFY(w->CurrentChip->Color() != hex->ColorCells()[0].Color);
    QCOMPARE_COLOR(w->CurrentChip->Color(), hex->SelectedColor());
    // The flag stays set while the key is down and clears only with the key's release.
    QVERIFY(w->HexActive);
    QTest::keyRelease(hex, Qt::Key_Right);
    QVERIFY(!w->HexActive);

    // The plane reports a key step at its next paint; the chip still gets the stepped colour.
    ShowPage(w->tabRainbow);
    SetChip(RGB(200, 60, 90));
    QTest::qWait(20);
    THSColorPicker* plane = w->HSLColorPicker->HSPicker();
    plane->setFocus();
    QTest::qWait(20);
    const TColor before = w->CurrentChip->Color();
    QTest::keyPress(plane, Qt::Key_Left, Qt::ControlModifier);
    // Checked before any events are processed, so the chip must already hold the stepped colour;
    // the later comparison makes sure that a late report does not part the chip from the picker.
    QVERIFY(w->CurrentChip->Color() != before);
    QCoreApplication::processEvents();  // whatever the plane still had to report
    QCOMPARE_COLOR(w->CurrentChip->Color(), w->HSLColorPicker->SelectedColor());
    QTest::keyRelease(plane, Qt::Key_Left, Qt::ControlModifier);
    QVERIFY(!w->HSLActive);
}

// The .moc file is included below because the class with Q_OBJECT is defined in this source file
// and not in a header.
QTEST_MAIN(tst_MainMixer)
#include "tst_MainMixer.moc"

/*
 * Checks the composite picker, which joins a saturation and value square with a vertical hue
 * slider. A change in either child makes the composite take over the children's values, work out
 * its colour and raise its own OnChange with itself as sender. Several tests therefore compare
 * whole sequences of reports, since one action can raise two and the first may show a
 * half-finished state. Mouse, wheel and key events of the children also surface through the
 * composite's callbacks. Tests of painting, focus or input show the widget first, and each test
 * sets the program-wide ranges before it creates a picker.
 */
#include "HColorPicker.h"
#include "RGBHSLUtils.h"
#include "SLColorPicker.h"
#include "SLHColorPicker.h"
#include "TestHelpers.h"
#include <QMouseEvent>
#include <QWheelEvent>
#include <QtTest>
#include <QSpontaneKeyEvent>

namespace {
// Marked as coming from the window system, since only such wheel events travel on to the parent.
void Wheel(QWidget* w, QPoint p, int delta)
{
    QWheelEvent e(p, w->mapToGlobal(p), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&e);
    qApp->notify(w, &e);  // sendEvent would clear the mark
}

// Expected colour for a point of the square, where the third component is the HSV value and not
// the HSL luminance. Call it with the ranges at 360, 255, 255, as the tests do.
TColor SquareColour(int h, int s, int v) { return RGBTripleToColor(HSVRangeToRGBTriple(h, s, v)); }

// Notes the composite's components at the moment of each report, so passing states are seen as
// well as the final one. Attach it after the setup, or the setup's own changes are logged too. The
// handler refers to both this log and the picker, so both must exist whenever a change can be
// raised.
struct TChangeLog {
    QStringList entries;
    void Attach(TSLHColorPicker& c)
    {
        c.OnChange = [this, &c](QObject* sender) {
            QCOMPARE(sender, &c);
            entries << QString("H%1 S%2 L%3").arg(c.Hue()).arg(c.Saturation()).arg(c.Luminance());
        };
    }
};
}

class tst_SLHColorPicker : public QObject {
    Q_OBJECT
private slots:
    void constructingSwitchesProgramRanges();
    void childrenFollowLayoutTable_data();
    void childrenFollowLayoutTable();
    void grabShowsSquareAndSliderWhereLaidOut();
    void colourWithSliderHueStaysExactAndSilent();
    void colourWithNewHueLeavesIntermediateColour();
    void hueBeyondSliderLimitIsKeptWhileChildrenStay();
    void hueDragOnSliderRecoloursSquare();
    void eachSquareReportRaisesOneChange();
    void wheelOverSliderRaisesOnlyCompositeEvents();
    void childEventsComeFromComposite();
    void pressInGapRaisesCompositesOwnMouseDown();
    void pressInGapLeavesFocusWhereItWas();
    void tabFocusGoesToHueSlider();
    void configurationReachesChildren();
};

void tst_SLHColorPicker::constructingSwitchesProgramRanges()
{
    THSLRangeGuard ranges(239, 240, 240);
    TSLHColorPicker c;
    QCOMPARE(HueRange, 360);
    QCOMPARE(SaturationRange, 255);
    QCOMPARE(LuminanceRange, 255);
    // The hue of this red with a trace of blue is about 359.8 and rounds to 360, the top of the
    // range, without wrapping to 0.
    QCOMPARE(GetHValue(RGB(255, 0, 1)), 360);
    QCOMPARE_COLOR(c.SelectedColor(), 255);
    QCOMPARE(c.Hue(), 0);
    // The composite starts on pure red, unlike a square on its own, which starts with saturation
    // 0.
    QCOMPARE(c.Saturation(), 255);
    QCOMPARE(c.Luminance(), 255);
    QCOMPARE_COLOR(c.SLPicker()->SelectedColor(), 255);
}

void tst_SLHColorPicker::childrenFollowLayoutTable_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("square");
    QTest::addColumn<QRect>("slider");
    // In both rows the square is 42 less than the width and 16 less than the height: 297 - 42 =
    // 271 - 16 = 255, and 169 - 42 = 143 - 16 = 127. The slider begins 2 pixels to the right of
    // the square and takes the full height.
    QTest::newRow("default") << QSize(297, 271) << QRect(0, 8, 255, 255) << QRect(257, 0, 26, 271);
    QTest::newRow("main window") << QSize(169, 143) << QRect(0, 8, 127, 127) << QRect(129, 0, 26, 143);
}

void tst_SLHColorPicker::childrenFollowLayoutTable()
{
    QFETCH(QSize, size);
    QFETCH(QRect, square);
    QFETCH(QRect, slider);
    THSLRangeGuard ranges(360, 255, 255);
    TSLHColorPicker c;
    QCOMPARE(c.size(), QSize(297, 271));
    c.show();
    QVERIFY(QTest::qWaitForWindowExposed(&c));
    // A detour through another size, because resizing to the current size would cause no new
    // layout and the default row would prove nothing.
    c.resize(200, 200);
    c.resize(size);
    QCOMPARE(c.SLPicker()->geometry(), square);
    QCOMPARE(c.HPicker()->geometry(), slider);
    QCOMPARE(c.HPicker()->Layout(), TTrackBarLayout::lyVertical);
    QCOMPARE(c.HPicker()->ArrowPlacement(), TSliderPlacement::spAfter);
    QVERIFY(c.HPicker()->NewArrowStyle());
    // The gradient keeps its 360 rows at either height; the stretch to the strip happens when it
    // is drawn.
    QCOMPARE(c.HPicker()->Gradient().size(), QSize(12, 360));
}

void tst_SLHColorPicker::grabShowsSquareAndSliderWhereLaidOut()
{
    THSLRangeGuard ranges(360, 255, 255);
    TSLHColorPicker c;
    c.resize(169, 143);
    c.show();
    QVERIFY(QTest::qWaitForWindowExposed(&c));
    // All three pictures are brought to one format, since images that differ in format do not
    // compare equal.
    const QImage whole = c.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage square = c.SLPicker()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage slider = c.HPicker()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(whole.copy(0, 8, 127, 127), square);
    QCOMPARE(whole.copy(129, 0, 26, 143), slider);
    QCOMPARE_COLOR(RGB32ToColor(whole.pixel(20, 8)), SquareColour(0, 40, 255));  // top row, nearest column 40
    const TColor back = RGB32ToColor(c.palette().color(c.backgroundRole()).rgb());
    // Column 128 lies in the gap between the square, which ends at 126, and the slider, which
    // starts at 129. Column 160 lies to the right of the slider, which ends at 154.
    QCOMPARE_COLOR(RGB32ToColor(whole.pixel(128, 70)), back);
    QCOMPARE_COLOR(RGB32ToColor(whole.pixel(160, 70)), back);
}

void tst_SLHColorPicker::colourWithSliderHueStaysExactAndSilent()
{
    THSLRangeGuard ranges(360, 255, 255);
    TSLHColorPicker c;
    TChangeLog log;
    log.Attach(c);
    // The value is 200 and the saturation 255 * 100 / 200 = 127.5, rounded to 128. The composite
    // must hand back the colour it was given, not one worked out again from the rounded parts.
    const TColor k = RGB(200, 100, 100);  // hue 0, as the slider shows
    c.SetSelectedColor(k);
    QCOMPARE_COLOR(c.SelectedColor(), k);
    QCOMPARE(log.entries, QStringList());
    QCOMPARE(c.SLPicker()->Saturation(), 128);
    QCOMPARE(c.SLPicker()->Luminance(), 200);
    QCOMPARE(c.Saturation(), 255);  // the copies wait for the square's next report
}

void tst_SLHColorPicker::colourWithNewHueLeavesIntermediateColour()
{
    THSLRangeGuard ranges(360, 255, 255);
    TSLHColorPicker c;
    TChangeLog log;
    log.Attach(c);
    c.SetSelectedColor(RGB(10, 20, 30));  // hue 210
    QCOMPARE(c.HPicker()->Hue(), 210);
    QCOMPARE(c.SLPicker()->Hue(), 210);
    QCOMPARE(c.SLPicker()->Saturation(), 170);
    QCOMPARE(c.SLPicker()->Luminance(), 30);
    // The new hue is reported while the square still has saturation and value 255, so the
    // composite computes a strong blue. The square then takes 170 and 30 without a report, and the
    // composite's colour stays at this in-between one.
    const TColor between = SquareColour(210, 255, 255);
    QCOMPARE_COLOR(c.SelectedColor(), between);
    QCOMPARE(c.Red(), GetRValue(between));
    QCOMPARE(c.Green(), GetGValue(between));
    QCOMPARE(c.Blue(), GetBValue(between));
    QCOMPARE(log.entries, QStringList({"H210 S255 L255", "H210 S255 L255"}));
}

void tst_SLHColorPicker::hueBeyondSliderLimitIsKeptWhileChildrenStay()
{
    THSLRangeGuard ranges(360, 255, 255);
    TSLHColorPicker c;
    TChangeLog log;
    log.Attach(c);
    c.SetHue(360);
    // The square reports first, while the slider still shows hue 0.
    QCOMPARE(log.entries, QStringList({"H0 S255 L255", "H360 S255 L255"}));
    QCOMPARE(c.SLPicker()->Hue(), 360);
    QCOMPARE(c.HPicker()->Hue(), 360);
    log.entries.clear();
    // The composite keeps 361 itself, while both children clamp it to 360, which they already
    // have. No child changes, so nothing is reported, and going back to 360 is silent for the same
    // reason.
    c.SetHue(361);
    QCOMPARE(c.Hue(), 361);
    QCOMPARE(c.SLPicker()->Hue(), 360);
    QCOMPARE(c.HPicker()->Hue(), 360);
    c.SetHue(360);
    QCOMPARE(c.Hue(), 360);
    QCOMPARE(log.entries, QStringList());
}

void tst_SLHColorPicker::hueDragOnSliderRecoloursSquare()
{
    THSLRangeGuard ranges(360, 255, 255);
    TSLHColorPicker c;
    c.show();
    QVERIFY(QTest::qWaitForWindowExposed(&c));
    // Set before the log is attached, and different from the starting 255, so the later reports
    // show that a new hue leaves these two alone.
    c.SLPicker()->SetSaturation(100);
    c.SLPicker()->SetLuminance(200);
    TChangeLog log;
    log.Attach(c);
    QTest::mousePress(c.HPicker(), Qt::LeftButton, {}, QPoint(5, 140));
    const int hue = c.HPicker()->Hue();
    QVERIFY(hue > 0);
    QCOMPARE(c.SLPicker()->Hue(), 0);  // follows with the slider's next paint
    // Lets the pending paint run; the slider raises its change from there, not from the press.
    QCoreApplication::processEvents();
    QCOMPARE(c.SLPicker()->Hue(), hue);
    QCOMPARE_COLOR(c.SelectedColor(), SquareColour(hue, 100, 200));
    // Both reports carry the new hue, unlike after SetHue, because the slider already holds it
    // when the square is recoloured.
    QCOMPARE(log.entries, QStringList({QString("H%1 S100 L200").arg(hue), QString("H%1 S100 L200").arg(hue)}));
    QTest::mouseRelease(c.HPicker(), Qt::LeftButton, {}, QPoint(5, 140));
}

void tst_SLHColorPicker::eachSquareReportRaisesOneChange()
{
    THSLRangeGuard ranges(360, 255, 255);
    TSLHColorPicker c;
    c.show();
    QVERIFY(QTest::qWaitForWindowExposed(&c));
    TChangeLog log;
    log.Attach(c);
    // On the 255 by 255 square, x 100 is saturation 100 and y 55 is value 255 - 55 = 200. The
    // release selects the same point again and reports it although nothing changed.
    QTest::mouseClick(c.SLPicker(), Qt::LeftButton, {}, QPoint(100, 55));
    QCOMPARE(log.entries, QStringList({"H0 S100 L200", "H0 S100 L200"}));  // press and release
    QCOMPARE_COLOR(c.SelectedColor(), SquareColour(0, 100, 200));
}

void tst_SLHColorPicker::wheelOverSliderRaisesOnlyCompositeEvents()
{
    THSLRangeGuard ranges(360, 255, 255);
    TSLHColorPicker c;
    c.show();
    QVERIFY(QTest::qWaitForWindowExposed(&c));
    QStringList log;
    bool markHandled = false;
    c.OnMouseWheel = [&](QObject* sender, Qt::KeyboardModifiers, int delta, QPoint, bool& handled) {
        log << QString("wheel %1 %2").arg(sender == &c).arg(delta);
        // The general wheel event comes first, and its handled flag decides whether the up or down
        // event follows. The sign of delta picks which of the two it is.
        handled = markHandled;
    };
    c.OnMouseWheelUp = [&](QObject* sender, Qt::KeyboardModifiers, QPoint, bool& handled) {
        log << QString("up %1").arg(sender == &c);
        handled = true;
    };
    c.OnMouseWheelDown = [&](QObject* sender, Qt::KeyboardModifiers, QPoint, bool& handled) {
        log << QString("down %1").arg(sender == &c);
        handled = true;
    };
    Wheel(c.HPicker(), QPoint(5, 100), 120);
    Wheel(c.HPicker(), QPoint(5, 100), -120);
    QCOMPARE(c.HPicker()->Hue(), 0);
    QCOMPARE(log, QStringList({"wheel 1 120", "up 1", "wheel 1 -120", "down 1"}));
    log.clear();
    // Now the general handler claims the wheel, so no up event may follow.
    markHandled = true;
    Wheel(c.HPicker(), QPoint(5, 100), 120);
    QCOMPARE(log, QStringList({"wheel 1 120"}));
    log.clear();
    markHandled = false;
    Wheel(c.SLPicker(), QPoint(50, 50), -120);  // the square takes no wheel: it reaches the composite
    QCOMPARE(log, QStringList({"wheel 1 -120", "down 1"}));
    QCOMPARE(c.Hue(), 0);
}

void tst_SLHColorPicker::childEventsComeFromComposite()
{
    THSLRangeGuard ranges(360, 255, 255);
    TSLHColorPicker c;
    c.show();
    QVERIFY(QTest::qWaitForWindowExposed(&c));
    QStringList log;
    c.OnMouseDown = [&](QObject* s, Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) { log << QString("down %1 %2 %3").arg(s == &c).arg(x).arg(y); };
    c.OnKeyDown = [&](QObject* s, int& k, Qt::KeyboardModifiers) { log << QString("key %1 %2").arg(s == &c).arg(k == Qt::Key_Left); };
    c.OnKeyUp = [&](QObject* s, int&, Qt::KeyboardModifiers) { log << QString("keyup %1").arg(s == &c); };
    QTest::mousePress(c.SLPicker(), Qt::LeftButton, {}, QPoint(30, 40));
    QTest::mouseRelease(c.SLPicker(), Qt::LeftButton, {}, QPoint(30, 40));
    QTest::keyClick(c.SLPicker(), Qt::Key_Left);
    QTest::mousePress(c.HPicker(), Qt::LeftButton, {}, QPoint(5, 50));
    QTest::mouseRelease(c.HPicker(), Qt::LeftButton, {}, QPoint(5, 50));
    // Positions are those of the child and are not shifted to the composite: y stays 40 although
    // the square begins 8 pixels down, and x stays 5 although the slider begins at 257. An arrow
    // press is reported twice, its release once.
    QCOMPARE(log, QStringList({"down 1 30 40", "key 1 1", "key 1 1", "keyup 1", "down 1 5 50"}));
}

void tst_SLHColorPicker::pressInGapRaisesCompositesOwnMouseDown()
{
    THSLRangeGuard ranges(360, 255, 255);
    TSLHColorPicker c;
    c.show();
    QVERIFY(QTest::qWaitForWindowExposed(&c));
    QStringList log;
    c.OnMouseDown = [&](QObject* s, Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
        log << QString("%1 %2 %3").arg(s == &c).arg(x).arg(y);
    };
    // With the default size, x 256 falls between the square, which ends at 254, and the slider,
    // which starts at 257, so the press lands on the composite itself.
    QTest::mousePress(&c, Qt::LeftButton, {}, QPoint(256, 30));
    QCOMPARE(log, QStringList({"1 256 30"}));
    QTest::mouseRelease(&c, Qt::LeftButton, {}, QPoint(256, 30));
}

void tst_SLHColorPicker::pressInGapLeavesFocusWhereItWas()
{
    THSLRangeGuard ranges(360, 255, 255);
    QWidget window;
    auto* before = new QWidget(&window);
    // A neighbour that can hold the focus is needed to see whether a click in the gap takes it
    // away.
    before->setFocusPolicy(Qt::StrongFocus);
    auto* c = new TSLHColorPicker(&window);
    c->move(0, 30);
    window.resize(320, 320);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    before->setFocus();
    QCoreApplication::processEvents();
    int changes = 0;
    c->OnChange = [&](QObject*) { ++changes; };
    QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(256, 100));
    QCoreApplication::processEvents();
    QVERIFY(before->hasFocus());
    QCOMPARE(changes, 0);
}

void tst_SLHColorPicker::tabFocusGoesToHueSlider()
{
    THSLRangeGuard ranges(360, 255, 255);
    QWidget window;
    auto* before = new QWidget(&window);
    before->setFocusPolicy(Qt::StrongFocus);
    auto* c = new TSLHColorPicker(&window);
    c->move(0, 30);
    window.resize(320, 320);
    window.show();
    // Without an active window hasFocus() stays false, so the focus checks have to wait for this.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    before->setFocus();
    // Tab visits the slider before the square, and the composite itself is no stop of its own.
    // Backtab walks the same path in reverse.
    QTest::keyClick(before, Qt::Key_Tab);
    QVERIFY(c->HPicker()->hasFocus());
    QTest::keyClick(c->HPicker(), Qt::Key_Tab);
    QVERIFY(c->SLPicker()->hasFocus());
    QTest::keyClick(c->SLPicker(), Qt::Key_Backtab);
    QVERIFY(c->HPicker()->hasFocus());
    QTest::keyClick(c->HPicker(), Qt::Key_Backtab);
    QVERIFY(before->hasFocus());
}

void tst_SLHColorPicker::configurationReachesChildren()
{
    THSLRangeGuard ranges(360, 255, 255);
    TSLHColorPicker c;
    QCOMPARE(c.HPickerHintFormat(), QString("Hue: %h"));
    QCOMPARE(c.SLPickerHintFormat(), QString("S: %s L: %l\rHex: %hex"));
    QCOMPARE(c.SLPicker()->HintFormat(), QString("H: %h S: %s L: %l\rHex: %hex"));  // stored only, until assigned
    // This is the text the composite already holds, yet it must still be passed on. A setter that
    // skipped equal values would leave the square with its own default format, which also shows
    // the hue.
    c.SetSLPickerHintFormat("S: %s L: %l\rHex: %hex");
    c.SetHPickerHintFormat("hue %h");
    c.SetSLPickerCursor(Qt::CrossCursor);
    QCOMPARE(c.SLPicker()->HintFormat(), QString("S: %s L: %l\rHex: %hex"));
    QCOMPARE(c.HPicker()->HintFormat(), QString("hue %h"));
    QCOMPARE(c.SLPicker()->cursor().shape(), Qt::CrossCursor);
    QCOMPARE(c.HPicker()->Increment(), 1);
}

QTEST_MAIN(tst_SLHColorPicker)
#include "tst_SLHColorPicker.moc"

/*
 * Tests the composite HSL picker, which joins a hue and saturation plane with a luminance slider.
 * A test changes the colour through the composite, through one of the children or by simulated
 * input, then compares colours, child state and a log of change reports. Together they pin down
 * how a change travels: a slider change is reported at once, while a plane change waits for the
 * plane's next paint, then passes through the slider and is limited to its ranges. Each test body
 * sets the ranges 360, 255 and 255 before it builds the picker, because the expected numbers
 * depend on them.
 */
#include "HSColorPicker.h"
#include "HSLColorPicker.h"
#include "LColorPicker.h"
#include "RGBHSLUtils.h"
#include "TestHelpers.h"
#include <QMouseEvent>
#include <QWheelEvent>
#include <QtTest>
#include <QSpontaneKeyEvent>

namespace {
// Marked as coming from the window system, since only such wheel events travel on to the parent.
void Wheel(QWidget* w, QPoint p, int delta)
{
    // The turn goes in as angle delta, where 120 is one notch of a common wheel; the pixel delta
    // stays empty.
    QWheelEvent e(p, w->mapToGlobal(p), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&e);
    qApp->notify(w, &e);  // sendEvent would clear the mark
}

// Turns change reports into text, so that one list comparison checks their number, order and
// values together.
struct TChangeLog {
    QStringList entries;
    void Attach(THSLColorPicker& c)
    {
        // The callback holds this log's address and a reference to the picker, so neither may move
        // while reports can still arrive. A failing QCOMPARE returns from the callback alone: the
        // entry is then missing, but the test body goes on.
        c.OnChange = [this, &c](QObject* sender) {
            QCOMPARE(sender, &c);
            entries << QString("H%1 S%2 L%3").arg(c.Hue()).arg(c.Saturation()).arg(c.Luminance());
        };
    }
};
}

class tst_HSLColorPicker : public QObject {
    Q_OBJECT
private slots:
    // QtTest pairs this slot with the one of the same name without _data and runs that one once
    // per row.
    void childrenFollowLayoutTable_data();
    void childrenFollowLayoutTable();
    void grabShowsPlaneAndSliderWhereLaidOut();
    void colourSliderAlreadyHoldsStaysExact();
    void limitedSliderValuesReplaceSelectedColor();
    void luminanceBeyondSliderLimitIsKeptUntilSliderMoves();
    void planeChangeReportsOncePerSliderComponentAndOnceMore();
    void pointerChangeArrivesWithPlanesNextPaint();
    void luminanceIncrementStepsSliderKeys();
    void wheelOverSliderRaisesOnlyCompositeEvents();
    void childEventsComeFromComposite();
    void pressInGapRaisesCompositesOwnMouseDown();
    void pressInGapLeavesFocusWhereItWas();
    void tabFocusGoesToPlane();
    void configurationReachesChildren();
};

void tst_HSLColorPicker::childrenFollowLayoutTable_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("plane");
    QTest::addColumn<QRect>("slider");
    // Across, 255 for the plane, 2 for the gap and 26 for the slider make 283 of 297, which leaves
    // 14 pixels free on the right. Down, the plane has 8 pixels above and below it: 8 + 255 + 8 =
    // 271. The smaller size keeps the same margins around a plane of 127.
    QTest::newRow("default") << QSize(297, 271) << QRect(0, 8, 255, 255) << QRect(257, 0, 26, 271);
    QTest::newRow("main window") << QSize(169, 143) << QRect(0, 8, 127, 127) << QRect(129, 0, 26, 143);
    QTest::newRow("back to default") << QSize(297, 271) << QRect(0, 8, 255, 255) << QRect(257, 0, 26, 271);
}

void tst_HSLColorPicker::childrenFollowLayoutTable()
{
    QFETCH(QSize, size);
    QFETCH(QRect, plane);
    QFETCH(QRect, slider);
    THSLRangeGuard ranges(360, 255, 255);
    THSLColorPicker c;
    QCOMPARE(c.size(), QSize(297, 271));
    c.show();
    QVERIFY(QTest::qWaitForWindowExposed(&c));
    // The detour through the small size makes the 297 by 271 rows prove that the children grow
    // back; a layout done just once would fail. In the small row the second resize changes
    // nothing.
    c.resize(169, 143);
    c.resize(size);
    QCOMPARE(c.HSPicker()->geometry(), plane);
    QCOMPARE(c.LPicker()->geometry(), slider);
    QCOMPARE(c.LPicker()->Layout(), TTrackBarLayout::lyVertical);
    QCOMPARE(c.LPicker()->ArrowPlacement(), TSliderPlacement::spAfter);
    QVERIFY(c.LPicker()->NewArrowStyle());
}

void tst_HSLColorPicker::grabShowsPlaneAndSliderWhereLaidOut()
{
    THSLRangeGuard ranges(360, 255, 255);
    THSLColorPicker c;
    c.resize(169, 143);
    c.show();
    QVERIFY(QTest::qWaitForWindowExposed(&c));
    // The three grabs are brought to one pixel format, so the comparisons below depend on pixels
    // and not on how each grab was stored.
    const QImage whole = c.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage plane = c.HSPicker()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage slider = c.LPicker()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(whole.copy(0, 8, 127, 127), plane);
    QCOMPARE(whole.copy(129, 0, 26, 143), slider);
    const TColor back = RGB32ToColor(c.palette().color(c.backgroundRole()).rgb());
    // At this size the plane ends at column 126 and the slider covers columns 129 to 154, so 127
    // lies between them and 160 beyond both. Row 2 is inside the 8 pixels above the plane.
    QCOMPARE_COLOR(RGB32ToColor(whole.pixel(127, 70)), back);  // the gap
    QCOMPARE_COLOR(RGB32ToColor(whole.pixel(160, 70)), back);  // right of the slider
    QCOMPARE_COLOR(RGB32ToColor(whole.pixel(60, 2)), back);    // above the plane
}

void tst_HSLColorPicker::colourSliderAlreadyHoldsStaysExact()
{
    THSLRangeGuard ranges(360, 255, 255);
    THSLColorPicker c;
    TChangeLog log;
    log.Attach(c);
    // Red is 233, green and blue are 7. Luminance is (233 + 7) / 2 = 120, and saturation is 226 /
    // 240 of 255, which rounds to 240.
    const TColor k = 0x0707E9;  // hue 0, saturation 240, luminance 120: the slider's own start
    c.SetSelectedColor(k);
    QCOMPARE_COLOR(c.SelectedColor(), k);
    QCOMPARE(log.entries, QStringList());
    // Grabbing makes the plane paint, and that sends its pending report. The slider has nothing to
    // change, so one entry appears and the exact colour must survive it.
    c.HSPicker()->grab();
    QCOMPARE(log.entries, QStringList({"H0 S240 L120"}));
    QCOMPARE_COLOR(c.SelectedColor(), k);
}

// The plane can hold hue 300 and saturation 255, but the slider stops at 239 and 240. The
// composite then takes its colour from the slider's limited values, while the plane keeps the full
// ones, so the two children differ on purpose here.
void tst_HSLColorPicker::limitedSliderValuesReplaceSelectedColor()
{
    THSLRangeGuard ranges(360, 255, 255);
    THSLColorPicker c;
    TChangeLog log;
    log.Attach(c);
    c.SetSelectedColor(RGB(255, 0, 255));  // hue 300, saturation 255, luminance 128
    QCOMPARE(c.LPicker()->Hue(), 239);
    QCOMPARE(c.LPicker()->Saturation(), 240);
    QCOMPARE(c.LPicker()->Luminance(), 128);
    QCOMPARE_COLOR(c.SelectedColor(), HSLRangeToRGB(239, 240, 128));
    QCOMPARE(c.HSPicker()->HueValue(), 300);
    QCOMPARE(c.HSPicker()->SaturationValue(), 255);
    // Hue is passed to the slider before luminance, so the first entry still shows the old
    // luminance of 120. These two reports come without a paint of the plane.
    QCOMPARE(log.entries, QStringList({"H239 S240 L120", "H239 S240 L128"}));  // saturation was already 240
    const TColor c0 = HSLRangeToRGB(239, 240, 128);
    QCOMPARE(c.Red(), GetRValue(c0));
    QCOMPARE(c.Green(), GetGValue(c0));
    QCOMPARE(c.Blue(), GetBValue(c0));
}

// The composite stores a luminance of its own, which can pass the slider's limit of 240. At 241
// the slider stays at 240, so nothing moves and nothing is reported; the next value that does move
// the slider brings both back together.
void tst_HSLColorPicker::luminanceBeyondSliderLimitIsKeptUntilSliderMoves()
{
    THSLRangeGuard ranges(360, 255, 255);
    THSLColorPicker c;
    c.SetLuminance(240);
    QCOMPARE(c.LPicker()->Luminance(), 240);
    TChangeLog log;
    log.Attach(c);
    c.SetLuminance(241);
    QCOMPARE(c.Luminance(), 241);
    QCOMPARE(c.LPicker()->Luminance(), 240);
    QCOMPARE(log.entries, QStringList());
    c.SetLuminance(239);
    QCOMPARE(c.Luminance(), 239);
    QCOMPARE(c.LPicker()->Luminance(), 239);
    QCOMPARE(log.entries, QStringList({"H0 S240 L239"}));
    // The plane is told the luminance too, since its hint can show a colour that depends on it.
    QCOMPARE(c.HSPicker()->HintLuminance(), 239);
    QCOMPARE_COLOR(c.SelectedColor(), HSLRangeToRGB(0, 240, 239));
}

// A plane change reaches the slider one component at a time. Hue gives the first entry, with the
// old saturation of 240, saturation the second, and a closing report repeats the final state as
// the third.
void tst_HSLColorPicker::planeChangeReportsOncePerSliderComponentAndOnceMore()
{
    THSLRangeGuard ranges(360, 255, 255);
    THSLColorPicker c;
    TChangeLog log;
    log.Attach(c);
    const TColor k = HSLRangeToRGB(100, 200, 120);
    c.HSPicker()->SetSelectedColor(k);
    QCOMPARE(log.entries, QStringList());
    c.HSPicker()->grab();
    // Converting 100, 200, 120 to RGB rounds, so the expected hue and saturation are read back
    // from the colour itself.
    const int h = GetHValue(k), s = GetSValue(k);
    QCOMPARE(log.entries, QStringList({QString("H%1 S240 L120").arg(h), QString("H%1 S%2 L120").arg(h).arg(s),
                                       QString("H%1 S%2 L120").arg(h).arg(s)}));
    QCOMPARE_COLOR(c.SelectedColor(), HSLRangeToRGB(h, s, 120));
    log.entries.clear();
    c.HSPicker()->grab();  // nothing left to change: one report
    QCOMPARE(log.entries.size(), 1);
}

void tst_HSLColorPicker::pointerChangeArrivesWithPlanesNextPaint()
{
    THSLRangeGuard ranges(360, 255, 255);
    THSLColorPicker c;
    c.show();
    QVERIFY(QTest::qWaitForWindowExposed(&c));
    TChangeLog log;
    log.Attach(c);
    // Both colours are captured inside the mouse-down callback, the one moment when the plane
    // already has the new colour and the composite still shows the old one.
    TColor seenInMouseDown = 0;
    TColor planeInMouseDown = 0;
    c.OnMouseDown = [&](QObject* sender, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
        QCOMPARE(sender, &c);
        seenInMouseDown = c.SelectedColor();
        planeInMouseDown = c.HSPicker()->SelectedColor();
    };
    const TColor before = c.SelectedColor();
    QTest::mousePress(c.HSPicker(), Qt::LeftButton, {}, QPoint(200, 100));
    const TColor picked = c.HSPicker()->PlaneColorAt(200, 100);
    QCOMPARE_COLOR(planeInMouseDown, picked);
    QCOMPARE_COLOR(seenInMouseDown, before);
    QCOMPARE(log.entries, QStringList());
    QCoreApplication::processEvents();  // the plane paints and reports
    // The exact count is left open, because it depends on which components the picked colour
    // changes and on how often the plane paints.
    QVERIFY(log.entries.size() >= 1);
    // The slider's upper limits apply to picked colours as well, hence 239 for hue and 240 for
    // saturation.
    QCOMPARE(c.LPicker()->Hue(), std::min(GetHValue(picked), 239));
    QCOMPARE(c.LPicker()->Saturation(), std::min(GetSValue(picked), 240));
    QCOMPARE_COLOR(c.SelectedColor(), c.LPicker()->SelectedColor());
    QTest::mouseRelease(c.HSPicker(), Qt::LeftButton, {}, QPoint(200, 100));
}

void tst_HSLColorPicker::luminanceIncrementStepsSliderKeys()
{
    THSLRangeGuard ranges(360, 255, 255);
    THSLColorPicker c;
    c.show();
    QVERIFY(QTest::qWaitForWindowExposed(&c));
    c.SetLuminanceIncrement(5);
    QCOMPARE(c.LPicker()->Increment(), 5);
    c.LPicker()->setFocus();
    TChangeLog log;
    log.Attach(c);
    // The slider starts at 120, so a step of 5 gives 125, and the key down returns it to 120. Each
    // key gives one report.
    QTest::keyClick(c.LPicker(), Qt::Key_Up);
    QCOMPARE(c.LPicker()->Luminance(), 125);
    QCOMPARE(c.Luminance(), 125);
    QTest::keyClick(c.LPicker(), Qt::Key_Down);
    QCOMPARE(c.Luminance(), 120);
    QCOMPARE(log.entries, QStringList({"H0 S240 L125", "H0 S240 L120"}));
}

void tst_HSLColorPicker::wheelOverSliderRaisesOnlyCompositeEvents()
{
    THSLRangeGuard ranges(360, 255, 255);
    THSLColorPicker c;
    c.show();
    QVERIFY(QTest::qWaitForWindowExposed(&c));
    QStringList log;
    // Lets the same callback first pass the wheel on and later claim it.
    bool markHandled = false;
    c.OnMouseWheel = [&](QObject* sender, Qt::KeyboardModifiers, int delta, QPoint, bool& handled) {
        log << QString("wheel %1 %2").arg(sender == &c).arg(delta);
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
    Wheel(c.LPicker(), QPoint(5, 100), 120);
    Wheel(c.LPicker(), QPoint(5, 100), -120);
    // The slider must not step by itself under the wheel. The general event comes first, and the
    // up or down event follows because the general one was not handled.
    QCOMPARE(c.LPicker()->Luminance(), 120);
    QCOMPARE(log, QStringList({"wheel 1 120", "up 1", "wheel 1 -120", "down 1"}));
    log.clear();
    markHandled = true;
    Wheel(c.LPicker(), QPoint(5, 100), 120);
    // A handled general event stops there, so no up event follows it.
    QCOMPARE(log, QStringList({"wheel 1 120"}));
    log.clear();
    markHandled = false;
    Wheel(c.HSPicker(), QPoint(50, 50), 60);  // the plane takes no wheel: it reaches the composite
    Wheel(c.HSPicker(), QPoint(50, 50), 60);
    // Half notches add up: each 60 raises the general event, but the up event waits until the sum
    // reaches 120.
    QCOMPARE(log, QStringList({"wheel 1 60", "wheel 1 60", "up 1"}));
}

void tst_HSLColorPicker::childEventsComeFromComposite()
{
    THSLRangeGuard ranges(360, 255, 255);
    THSLColorPicker c;
    c.show();
    QVERIFY(QTest::qWaitForWindowExposed(&c));
    QStringList log;
    c.OnMouseDown = [&](QObject* s, Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) { log << QString("down %1 %2 %3").arg(s == &c).arg(x).arg(y); };
    c.OnMouseUp = [&](QObject* s, Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) { log << QString("up %1 %2 %3").arg(s == &c).arg(x).arg(y); };
    c.OnKeyDown = [&](QObject* s, int& k, Qt::KeyboardModifiers) { log << QString("key %1 %2").arg(s == &c).arg(k == Qt::Key_Right); };
    c.OnKeyUp = [&](QObject* s, int&, Qt::KeyboardModifiers) { log << QString("keyup %1").arg(s == &c); };
    QTest::mouseClick(c.HSPicker(), Qt::LeftButton, {}, QPoint(30, 40));
    QTest::keyClick(c.HSPicker(), Qt::Key_Right);
    QTest::mouseClick(c.LPicker(), Qt::LeftButton, {}, QPoint(5, 50));
    // Positions stay in the child's own coordinates. The plane's 30, 40 would be 30, 48 in the
    // composite, and the slider's 5, 50 would be 262, 50. One click of the arrow key yields two
    // key-down entries and one key-up.
    QCOMPARE(log, QStringList({"down 1 30 40", "up 1 30 40", "key 1 1", "key 1 1", "keyup 1", "down 1 5 50", "up 1 5 50"}));
}

void tst_HSLColorPicker::pressInGapRaisesCompositesOwnMouseDown()
{
    THSLRangeGuard ranges(360, 255, 255);
    THSLColorPicker c;
    c.show();
    QVERIFY(QTest::qWaitForWindowExposed(&c));
    QStringList log;
    c.OnMouseDown = [&](QObject* s, Qt::MouseButton b, Qt::KeyboardModifiers, int x, int y) {
        log << QString("%1 %2 %3 %4").arg(s == &c).arg(b == Qt::LeftButton).arg(x).arg(y);
    };
    const TColor before = c.SelectedColor();
    // At the default size the plane ends at column 254 and the slider begins at 257, so 256 hits
    // the composite itself.
    QTest::mousePress(&c, Qt::LeftButton, {}, QPoint(256, 100));
    QCOMPARE(log, QStringList({"1 1 256 100"}));
    QCOMPARE_COLOR(c.SelectedColor(), before);
    QTest::mouseRelease(&c, Qt::LeftButton, {}, QPoint(256, 100));
}

void tst_HSLColorPicker::pressInGapLeavesFocusWhereItWas()
{
    THSLRangeGuard ranges(360, 255, 255);
    QWidget window;
    auto* before = new QWidget(&window);
    before->setFocusPolicy(Qt::StrongFocus);
    auto* c = new THSLColorPicker(&window);
    c->move(0, 30);
    window.resize(320, 320);
    window.show();
    // Focus checks need an active window, since hasFocus stays false in an inactive one.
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

// Walks the tab chain both ways. The composite must not be a stop of its own, or Backtab from the
// plane would land on it and return to the plane.
void tst_HSLColorPicker::tabFocusGoesToPlane()
{
    THSLRangeGuard ranges(360, 255, 255);
    QWidget window;
    auto* before = new QWidget(&window);
    before->setFocusPolicy(Qt::StrongFocus);
    auto* c = new THSLColorPicker(&window);
    c->move(0, 30);
    window.resize(320, 320);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    before->setFocus();
    QTest::keyClick(before, Qt::Key_Tab);
    QVERIFY(c->HSPicker()->hasFocus());
    QTest::keyClick(c->HSPicker(), Qt::Key_Tab);
    QVERIFY(c->LPicker()->hasFocus());
    QTest::keyClick(c->LPicker(), Qt::Key_Backtab);
    QVERIFY(c->HSPicker()->hasFocus());
    QTest::keyClick(c->HSPicker(), Qt::Key_Backtab);  // out past the composite, not back into the plane
    QVERIFY(before->hasFocus());
}

void tst_HSLColorPicker::configurationReachesChildren()
{
    THSLRangeGuard ranges(360, 255, 255);
    THSLColorPicker c;
    // The defaults are read before any setter runs, and the children must already hold them after
    // construction.
    QCOMPARE(c.HSPickerHintFormat(), QString("H: %h S: %s\rHex: %hex"));
    QCOMPARE(c.LPickerHintFormat(), QString("Luminance: %l"));
    QCOMPARE(c.HSPicker()->HintFormat(), c.HSPickerHintFormat());
    QCOMPARE(c.LPicker()->HintFormat(), c.LPickerHintFormat());
    c.SetHSPickerHintFormat("%h/%s");
    c.SetLPickerHintFormat("L=%l");
    c.SetHSPickerCursor(Qt::CrossCursor);
    c.SetLPickerCursor(Qt::SizeVerCursor);
    QCOMPARE(c.HSPicker()->HintFormat(), QString("%h/%s"));
    QCOMPARE(c.LPicker()->HintFormat(), QString("L=%l"));
    QCOMPARE(c.HSPicker()->cursor().shape(), Qt::CrossCursor);
    QCOMPARE(c.LPicker()->cursor().shape(), Qt::SizeVerCursor);
    c.SetShowHint(false);
    QVERIFY(!c.HSPicker()->ShowHint());
    QVERIFY(!c.LPicker()->ShowHint());
}

QTEST_MAIN(tst_HSLColorPicker)
#include "tst_HSLColorPicker.moc"

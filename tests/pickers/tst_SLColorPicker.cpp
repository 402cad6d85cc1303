/*
 * Exercises the saturation and value square on its own: its image, marker, mouse and key input,
 * hints and owner callbacks. Small helpers build Qt events and deliver them synchronously, so a
 * test can check the square's state straight after the call. The colour ranges are program-wide,
 * so each test sets up a THSLRangeGuard before it creates a square. Expected positions mostly rest
 * on the default size of 255 by 255, where the marker's x equals the saturation and its y equals
 * 255 minus the luminance. Expected colours are TColor numbers with red in the low byte, so
 * 0x0000FF is red.
 */
#include "FakePlatform.h"
#include "RGBHSLUtils.h"
#include "SLColorPicker.h"
#include "TestHelpers.h"
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QToolTip>
#include <QtTest>

namespace {
// Pass Qt::LeftButton as held to make the move a drag. The event goes straight to the widget and
// is not clipped to its area, which lets tests send points just past the edge, such as x 255 on a
// square 255 wide.
void Move(QWidget* w, QPoint p, Qt::MouseButtons held = Qt::NoButton)
{
    // A move event names no button of its own; the ones held down travel in the separate buttons
    // argument.
    QMouseEvent e(QEvent::MouseMove, p, w->mapToGlobal(p), Qt::NoButton, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// The tip fades out on a timer, so a sentinel text shows whether the control put up a hint of its own.
QString HintOf(QWidget* w, QPoint p)
{
    const QString sentinel = QStringLiteral("no hint");
    QToolTip::showText(w->mapToGlobal(p), sentinel, w);
    QHelpEvent e(QEvent::ToolTip, p, w->mapToGlobal(p));
    QApplication::sendEvent(w, &e);
    // A hidden tip and an untouched sentinel both come back as an empty string, so callers need
    // just one test for "no hint".
    const QString text = QToolTip::isVisible() ? QToolTip::text() : QString();
    return text == sentinel ? QString() : text;
}

// QTest reads a null point as the widget's centre, so presses at (0, 0) go in by hand.
void Press(QWidget* w, QPoint p, Qt::MouseButton button = Qt::LeftButton)
{
    QMouseEvent e(QEvent::MouseButtonPress, p, w->mapToGlobal(p), button, button, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

void Release(QWidget* w, QPoint p, Qt::MouseButton button = Qt::LeftButton)
{
    // The released button is named, but the set of buttons still down is empty, as Qt defines it
    // for a release.
    QMouseEvent e(QEvent::MouseButtonRelease, p, w->mapToGlobal(p), button, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Counts exact matches, with no tolerance for blended edge pixels. Points outside the image are
// skipped, so a box around a marker near the border may overlap it. QRect::bottom() and right()
// are the last row and column inside the area, hence the <= in both loops.
int CountPixels(const QImage& image, QRect area, TColor colour)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.rect().contains(x, y) && RGB32ToColor(image.pixel(x, y)) == colour) ++n;
    return n;
}
}

class tst_SLColorPicker : public QObject {
    Q_OBJECT
private slots:
    void constructingSquareSwitchesProgramRanges();
    void hueZeroSquareRunsFromWhiteToRedAboveBlack();
    void selectedColorSetsComponentsSilently();
    void propertyWritesReportOnlyChanges();
    void fullSaturationZeroValueMarkerSitsOnFarCorner();
    void markerPenContrastsWithColourBeneath();
    void pressSelectsAndReportsEvenWithoutChange();
    void pointerMarkerStaysUntilValueChanges();
    void dragOutsideSquareSelectsNothing();
    void keyMovesStayInsideSquare_data();
    void keyMovesStayInsideSquare();
    void hintDescribesColourAtLastPointerPosition();
    void hintSuppressedWithShowHintOff();
    void keyPressAndContextPopupReachOwner();
    void arrowKeysEndAtTheSquare();
};

void tst_SLColorPicker::constructingSquareSwitchesProgramRanges()
{
    // Start from ranges that differ from the square's own, so that the checks after construction
    // can show a switch. With 240 as full scale, luminance 120 is exactly half and gives pure red.
    THSLRangeGuard ranges(239, 240, 240);
    QCOMPARE_COLOR(HSLRangeToRGB(0, 240, 120), 0x0000FF);
    TSLColorPicker square;
    QCOMPARE(HueRange, 360);
    QCOMPARE(SaturationRange, 255);
    QCOMPARE(LuminanceRange, 255);
    // Half of 255 is 127.5, so luminance 128 lies slightly above the middle: twice 128 less 255
    // leaves 1 in green and blue.
    QCOMPARE_COLOR(HSLRangeToRGB(0, 255, 128), RGB(255, 1, 1));
    QCOMPARE(square.size(), QSize(255, 255));
}

void tst_SLColorPicker::hueZeroSquareRunsFromWhiteToRedAboveBlack()
{
    THSLRangeGuard ranges(360, 255, 255);
    // The image has 256 columns and rows, one for each value from 0 to 255. Column c stands for
    // saturation c and row r for value 255 - r, so row 255 is black whatever the saturation.
    const QImage image = MakeSLSquareImage(0);
    QCOMPARE(image.size(), QSize(256, 256));
    QCOMPARE_COLOR(RGB32ToColor(image.pixel(0, 0)), 0xFFFFFF);
    QCOMPARE_COLOR(RGB32ToColor(image.pixel(255, 0)), 0x0000FF);
    for (int c = 0; c < 256; ++c) QCOMPARE_COLOR(RGB32ToColor(image.pixel(c, 255)), 0);
    QCOMPARE_COLOR(RGB32ToColor(MakeSLSquareImage(120).pixel(255, 0)), 0x00FF00);

    TSLColorPicker square;
    square.SetHue(240);
    QCOMPARE_COLOR(RGB32ToColor(square.SquareBitmap().pixel(255, 0)), 0xFF0000);
}

void tst_SLColorPicker::selectedColorSetsComponentsSilently()
{
    THSLRangeGuard ranges(360, 255, 255);
    TSLColorPicker square;
    int changes = 0;
    square.OnChange = [&](QObject*) { ++changes; };
    // The largest part, 30, becomes the luminance. The spread of 20 gives saturation 255 * 20 / 30
    // = 170, and blue being largest gives hue 240 - 30 = 210. The marker then goes to y 255 - 30 =
    // 225.
    square.SetSelectedColor(RGB(10, 20, 30));
    QCOMPARE(square.Hue(), 210);
    QCOMPARE(square.Saturation(), 170);
    QCOMPARE(square.Luminance(), 30);
    QCOMPARE(changes, 0);
    QCOMPARE(square.MarkerPos(), QPoint(170, 225));
    square.SetHue(100);
    QCOMPARE(changes, 1);  // notification is back on afterwards
}

void tst_SLColorPicker::propertyWritesReportOnlyChanges()
{
    THSLRangeGuard ranges(360, 255, 255);
    TSLColorPicker square;
    int changes = 0;
    square.OnChange = [&](QObject*) { ++changes; };
    // Values are clamped before they are compared with the old ones. 400 becomes 360 and reports
    // once; the second 360 changes nothing, and -3 and 300 clamp to the starting saturation 0 and
    // luminance 255, so they stay silent too.
    square.SetHue(400);
    QCOMPARE(square.Hue(), 360);
    square.SetHue(360);
    square.SetSaturation(-3);
    square.SetLuminance(300);
    QCOMPARE(changes, 1);
    square.SetSaturation(128);
    QCOMPARE(square.MarkerPos(), QPoint(128, 0));
    QCOMPARE(changes, 2);
}

void tst_SLColorPicker::fullSaturationZeroValueMarkerSitsOnFarCorner()
{
    THSLRangeGuard ranges(360, 255, 255);
    TSLColorPicker square;
    square.SetSaturation(255);
    square.SetLuminance(0);
    // The last pixel of the widget is at 254, 254, so the marker's centre lies one past the
    // corner. Part of its circle must still show in the last ten rows and columns.
    QCOMPARE(square.MarkerPos(), QPoint(255, 255));
    const QImage shot = square.grab().toImage();
    QVERIFY(CountPixels(shot, QRect(245, 245, 10, 10), 0xFFFFFF) > 0);  // white circle on black
}

void tst_SLColorPicker::markerPenContrastsWithColourBeneath()
{
    THSLRangeGuard ranges(360, 255, 255);
    TSLColorPicker square;
    square.SetSaturation(50);
    square.SetLuminance(240);  // light: black pen
    QImage shot = square.grab().toImage();
    const QPoint m = square.MarkerPos();
    // The box reaches six pixels from the marker to each side, 13 by 13 in all.
    QVERIFY(CountPixels(shot, QRect(m - QPoint(6, 6), QSize(13, 13)), 0) >= 12);
    square.SetLuminance(60);  // dark: white pen
    shot = square.grab().toImage();
    const QPoint d = square.MarkerPos();
    QVERIFY(CountPixels(shot, QRect(d - QPoint(6, 6), QSize(13, 13)), 0xFFFFFF) >= 12);
    // Rows within six pixels of the marker have values of about 54 to 66, so no black comes from
    // the square itself; a black pixel here would mean the wrong pen.
    QCOMPARE(CountPixels(shot, QRect(d - QPoint(6, 6), QSize(13, 13)), 0), 0);
}

void tst_SLColorPicker::pressSelectsAndReportsEvenWithoutChange()
{
    TFakePlatform fake;
    TCurrentPlatformGuard current(&fake);
    THSLRangeGuard ranges(360, 255, 255);
    TSLColorPicker square;
    square.show();
    QVERIFY(QTest::qWaitForWindowExposed(&square));
    QStringList log;
    square.OnChange = [&](QObject*) { log << "change"; };
    square.OnMouseDown = [&](QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
        log << QString("down %1 %2 s%3").arg(x).arg(y).arg(square.Saturation());
    };
    // The top left corner stands for saturation 0 and luminance 255, which the square already has.
    // The press must report all the same, and OnChange must come before OnMouseDown so that the
    // owner's handler reads the selected colour.
    Press(&square, QPoint(0, 0));
    QCOMPARE(square.Saturation(), 0);
    QCOMPARE(square.Luminance(), 255);
    QCOMPARE_COLOR(square.SelectedColor(), 0xFFFFFF);
    QCOMPARE(log, QStringList({"change", "down 0 0 s0"}));
    QCOMPARE(fake.Confinements.size(), 1);
    // While the button is down the pointer is confined to the square's rectangle in screen
    // coordinates, and the release ends that.
    QCOMPARE(fake.Confinements[0], QRect(square.mapToGlobal(QPoint(0, 0)), square.size()));
    QVERIFY(square.hasFocus());
    Release(&square, QPoint(0, 0));
    QCOMPARE(fake.Releases, 1);
}

void tst_SLColorPicker::pointerMarkerStaysUntilValueChanges()
{
    THSLRangeGuard ranges(360, 255, 255);
    TSLColorPicker square;
    square.resize(600, 255);
    square.show();
    QVERIFY(QTest::qWaitForWindowExposed(&square));
    // At width 600 several x share one saturation: 302 * 255 / 600 rounds to 128, and 128 * 600 /
    // 255 leads back to 301. The press changes the value, so the marker is placed from it; the
    // release at the same point changes nothing, so the marker keeps the pointer's 302.
    Press(&square, QPoint(302, 0));  // saturation 128, whose own spot is 301
    QCOMPARE(square.Saturation(), 128);
    QCOMPARE(square.MarkerPos(), QPoint(301, 0));
    Release(&square, QPoint(302, 0));
    QCOMPARE(square.Saturation(), 128);
    QCOMPARE(square.MarkerPos(), QPoint(302, 0));
}

void tst_SLColorPicker::dragOutsideSquareSelectsNothing()
{
    THSLRangeGuard ranges(360, 255, 255);
    TSLColorPicker square;
    square.show();
    QVERIFY(QTest::qWaitForWindowExposed(&square));
    int changes = 0;
    square.OnChange = [&](QObject*) { ++changes; };
    Move(&square, QPoint(100, 100), Qt::LeftButton);
    QCOMPARE(changes, 1);
    QCOMPARE(square.Saturation(), 100);
    // Columns run from 0 to 254, so x 255 is just outside. The position is still remembered for
    // hints, but the colour and the marker stay at 100, 100.
    Move(&square, QPoint(255, 100), Qt::LeftButton);
    QCOMPARE(changes, 1);
    QCOMPARE(square.LastMousePos(), QPoint(255, 100));
    QCOMPARE(square.MarkerPos(), QPoint(100, 100));
}

// Each row gives the starting components, the key, and the marker and number of changes expected.
// Luminance 128 puts the marker at y 127. A plain arrow moves by 1 and Ctrl makes it 10; a move
// past the edge is refused whole, not shortened, so Ctrl+Left from 5 stays at 5 while from 10 it
// reaches 0.
void tst_SLColorPicker::keyMovesStayInsideSquare_data()
{
    QTest::addColumn<int>("saturation");
    QTest::addColumn<int>("luminance");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("ctrl");
    QTest::addColumn<QPoint>("marker");
    QTest::addColumn<int>("changes");
    QTest::newRow("left at x 0 refused") << 0 << 128 << int(Qt::Key_Left) << false << QPoint(0, 127) << 0;
    QTest::newRow("ctrl+left at x 5 refused") << 5 << 128 << int(Qt::Key_Left) << true << QPoint(5, 127) << 0;
    QTest::newRow("ctrl+left at x 10 reaches 0") << 10 << 128 << int(Qt::Key_Left) << true << QPoint(0, 127) << 1;
    QTest::newRow("right reaches the width") << 254 << 128 << int(Qt::Key_Right) << false << QPoint(255, 127) << 1;
    QTest::newRow("right at the width refused") << 255 << 128 << int(Qt::Key_Right) << false << QPoint(255, 127) << 0;
    QTest::newRow("up at y 0 refused") << 50 << 255 << int(Qt::Key_Up) << false << QPoint(50, 0) << 0;
    QTest::newRow("ctrl+down reaches the height") << 50 << 10 << int(Qt::Key_Down) << true << QPoint(50, 255) << 1;
    QTest::newRow("down at the height refused") << 50 << 0 << int(Qt::Key_Down) << false << QPoint(50, 255) << 0;
}

void tst_SLColorPicker::keyMovesStayInsideSquare()
{
    QFETCH(int, saturation);
    QFETCH(int, luminance);
    QFETCH(int, key);
    QFETCH(bool, ctrl);
    QFETCH(QPoint, marker);
    QFETCH(int, changes);
    THSLRangeGuard ranges(360, 255, 255);
    TSLColorPicker square;
    square.show();
    QVERIFY(QTest::qWaitForWindowExposed(&square));
    square.SetSaturation(saturation);
    square.SetLuminance(luminance);
    int seen = 0;
    QStringList keys;
    // Attached after the starting values are set, so that those writes are not counted.
    square.OnChange = [&](QObject*) { ++seen; };
    square.OnKeyDown = [&](QObject* sender, int& k, Qt::KeyboardModifiers) {
        QCOMPARE(sender, &square);
        // QTest sends a separate press of the Control key before a Ctrl combination, and it
        // reaches this handler too.
        if (k != Qt::Key_Control) keys << QString::number(k);
    };
    QTest::keyClick(&square, Qt::Key(key), ctrl ? Qt::ControlModifier : Qt::NoModifier);
    QCOMPARE(square.MarkerPos(), marker);
    QCOMPARE(seen, changes);
    // One arrow press calls OnKeyDown twice, also when the move is refused.
    QCOMPARE(keys, QStringList({QString::number(key), QString::number(key)}));
    // The marker may reach 255, one past the last pixel, because otherwise full saturation and
    // black could not be reached by keys.
    if (marker.x() == 255) QCOMPARE(square.Saturation(), 255);
    if (marker.y() == 255) QCOMPARE(square.Luminance(), 0);
}

void tst_SLColorPicker::hintDescribesColourAtLastPointerPosition()
{
    THSLRangeGuard ranges(360, 255, 255);
    TSLColorPicker square;
    square.show();
    QVERIFY(QTest::qWaitForWindowExposed(&square));
    Move(&square, QPoint(255, 0));  // only the right edge line is pure red
    // The hint gives HSL numbers, not the square's own value: pure red has L 128 here although its
    // value is 255. The hex digits are in red, green, blue order, unlike a TColor.
    QCOMPARE(square.BuildHintText(), QString("H: 0 S: 255 L: 128\rHex: FF0000"));
    // The tip event's own position, 254, is ignored in favour of the last move to 255. The
    // carriage return in the format becomes a line feed in the tip.
    QCOMPARE(HintOf(&square, QPoint(254, 0)), QString("H: 0 S: 255 L: 128\nHex: FF0000"));
    // %hex begins with %h, so it has to be replaced as a whole, or "0ex" would appear.
    // Placeholders are case-sensitive, and %L stays as it is.
    square.SetHintFormat("%hex %h %s %l %L");
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&square, &leave);
    QCOMPARE(square.LastMousePos(), QPoint(0, 0));
    QCOMPARE(HintOf(&square, QPoint(100, 100)), QString("FFFFFF 0 0 255 %L"));
}

void tst_SLColorPicker::hintSuppressedWithShowHintOff()
{
    THSLRangeGuard ranges(360, 255, 255);
    TSLColorPicker square;
    square.show();
    QVERIFY(QTest::qWaitForWindowExposed(&square));
    Move(&square, QPoint(10, 10));
    // Shows that this point does give a hint, so the empty result below can be put down to
    // SetShowHint.
    QVERIFY(!HintOf(&square, QPoint(10, 10)).isEmpty());
    square.SetShowHint(false);
    QVERIFY(HintOf(&square, QPoint(10, 10)).isEmpty());
}

void tst_SLColorPicker::keyPressAndContextPopupReachOwner()
{
    THSLRangeGuard ranges(360, 255, 255);
    TSLColorPicker w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QStringList log;
    w.OnKeyDown = [&](QObject*, int& k, Qt::KeyboardModifiers) { log << QString("down %1").arg(k == Qt::Key_A ? "a" : "arrow"); };
    w.OnKeyPress = [&](QObject* s, QChar& c) { log << QString("press %1 %2").arg(s == &w).arg(c); };
    QTest::keyClick(&w, Qt::Key_A);
    QTest::keyClick(&w, Qt::Key_Right);  // no character, no press
    // The letter is reported once as a key and once as a character, while the arrow is reported
    // twice as a key and never as a character.
    QCOMPARE(log, QStringList({"down a", "press 1 a", "down arrow", "down arrow"}));
    QMenu menu;
    w.SetPopupMenu(&menu);
    bool take = true;
    w.OnContextPopup = [&](QObject*, QPoint p, bool& handled) {
        log << QString("popup %1 %2").arg(p.x()).arg(p.y());
        handled = take;
    };
    log.clear();
    QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(20, 30), w.mapToGlobal(QPoint(20, 30)));
    QApplication::sendEvent(&w, &request);
    QCOMPARE(log, QStringList({"popup 20 30"}));
    QVERIFY(!menu.isVisible());
    // With handled left false the menu opens. It has to open without blocking, or sendEvent would
    // not return to the check that follows.
    take = false;
    QApplication::sendEvent(&w, &request);
    QVERIFY(menu.isVisible());
    menu.hide();
}

// The window turns arrow keys that reach it into pointer nudges; the control uses them itself.
void tst_SLColorPicker::arrowKeysEndAtTheSquare()
{
    THSLRangeGuard ranges(360, 255, 255);
    struct TWindow : QWidget {
        QList<int> keys;
        void keyPressEvent(QKeyEvent* e) override { keys << e->key(); }
    } window;
    auto* w = new TSLColorPicker(&window);
    window.resize(300, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    w->setFocus();
    QTest::keyClick(w, Qt::Key_Left);  // refused or clamped at the left edge, still the control's
    QTest::keyClick(w, Qt::Key_Right, Qt::ControlModifier);
    QTest::keyClick(w, Qt::Key_Down);
    QTest::keyClick(w, Qt::Key_Up);
    QTest::keyClick(w, Qt::Key_A);
    // Qt passes a key event that a widget ignores to its parent, so this list holds what the
    // square let through. Control is there because QTest presses it for Ctrl+Right.
    QCOMPARE(window.keys, QList<int>({Qt::Key_Control, Qt::Key_A}));  // other keys go on
}

QTEST_MAIN(tst_SLColorPicker)
#include "tst_SLColorPicker.moc"

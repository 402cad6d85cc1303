/*
 * Checks a colour plane with hue across and saturation down, along with its cross-shaped marker,
 * mouse and key input, hover hint and events passed to the owner. Clicks and key steps store a
 * colour taken from the plane. The hue and saturation properties and the marker's final place
 * follow when the control paints, so many tests call grab() before reading them. Expected colours
 * come from a freshly built plane image, which depends on the global HSL ranges. A range guard
 * therefore has to be in force before the control or the image is made.
 */
#include "FakePlatform.h"
#include "HSColorPicker.h"
#include "RGBHSLUtils.h"
#include "TestHelpers.h"
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QToolTip>
#include <QtTest>
#include <memory>

namespace {
// Returns null when the window does not appear, because QVERIFY leaves with a plain return and
// cannot be used in a function that returns a value. Callers must check the pointer. At the
// default size one widget pixel is one plane pixel, so points can be compared directly.
std::unique_ptr<THSColorPicker> ShownPlane(QSize size = QSize(239, 240))
{
    auto plane = std::make_unique<THSColorPicker>();
    plane->resize(size);
    plane->show();
    if (!QTest::qWaitForWindowExposed(plane.get())) return nullptr;
    return plane;
}

void Move(QWidget* w, QPoint p, Qt::MouseButtons held = Qt::NoButton)
{
    // A move is not caused by a button, so the button argument is NoButton and the held buttons go
    // in separately.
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
    const QString text = QToolTip::isVisible() ? QToolTip::text() : QString();
    // Empty covers both outcomes without a hint: the tip was hidden, or the sentinel is still
    // there because the control showed nothing.
    return text == sentinel ? QString() : text;
}

// Builds the whole image again on each call, using the ranges in force at that moment. It matches
// a control's plane only under the ranges that control was built with.
TColor PlanePixel(int x, int y) { return RGB32ToColor(MakeHSPlaneImage().pixel(x, y)); }
}

class tst_HSColorPicker : public QObject {
    Q_OBJECT
private slots:
    void planeShowsHuesAcrossAndSaturationsDown();
    void planeIsBuiltOnceWhenTheWindowIsCreated();
    void redAfterConstructionDrawsMarkerAtTopLeft();
    void markerTurnsBlackWithFocus();
    void markerPositionUsesExtendedQuotients_data();
    void markerPositionUsesExtendedQuotients();
    void valueAssignmentsAreLimited_data();
    void valueAssignmentsAreLimited();
    void clickSelectsPlaneColourUnderOldMarkerArm();
    void leftPressConfinesPointerUntilRelease();
    void keyStepsSelectPlaneColourAtNewPoint_data();
    void keyStepsSelectPlaneColourAtNewPoint();
    void everyRepaintReportsChange();
    void stretchedPlaneReportsColourShownAtPoint();
    void hintNamesHoveredColourAtHintLuminance();
    void hintSuppressedWithShowHintOffAndAbsentOutside();
    void keyPressAndContextPopupReachOwner();
    void arrowKeysEndAtThePlane();
};

void tst_HSColorPicker::planeShowsHuesAcrossAndSaturationsDown()
{
    THSLRangeGuard ranges(360, 255, 255);
    const QImage plane = MakeHSPlaneImage();
    QCOMPARE(plane.size(), QSize(239, 240));
    QCOMPARE(plane.format(), QImage::Format_RGB32);
    QCOMPARE_COLOR(RGB32ToColor(plane.pixel(0, 0)), HSLRangeToRGB(0, 240, 120));
    // Column x is hue x and row y is saturation 240 - y, so the last pixel is hue 238 with
    // saturation 1. Luminance is 120 throughout.
    QCOMPARE_COLOR(RGB32ToColor(plane.pixel(238, 239)), HSLRangeToRGB(238, 1, 120));
    // The lowest byte of a TColor is red, so this is red 233, green 7, blue 7. It is not pure red,
    // because saturation 240 and luminance 120 are measured here against 255.
    QCOMPARE_COLOR(RGB32ToColor(plane.pixel(0, 0)), 0x0707E9);
}

void tst_HSColorPicker::planeIsBuiltOnceWhenTheWindowIsCreated()
{
    THSLRangeGuard ranges(360, 255, 255);
    auto plane = ShownPlane();
    QVERIFY(plane);
    const TColor before = plane->PlaneColorAt(0, 0);
    THSLRangeGuard later(239, 240, 240);
    QCOMPARE_COLOR(plane->PlaneColorAt(0, 0), before);
    // Under the later ranges the same arguments give another colour, so the check above would fail
    // if the plane had been rebuilt.
    QVERIFY(before != HSLRangeToRGB(0, 240, 120));
}

void tst_HSColorPicker::redAfterConstructionDrawsMarkerAtTopLeft()
{
    THSLRangeGuard ranges(360, 255, 255);
    THSColorPicker plane;
    QCOMPARE(plane.size(), QSize(239, 240));
    QCOMPARE_COLOR(plane.SelectedColor(), 255);
    plane.SetSelectedColor(255);
    QCOMPARE(plane.HueValue(), 0);
    QCOMPARE(plane.SaturationValue(), 255);
    // Saturation 255 lies above the plane's top row, which is 240, so the marker starts at 240 -
    // 255 = -15. It keeps that position until the control paints, which brings it back to the
    // edge.
    QCOMPARE(plane.MarkerPos(), QPoint(0, -15));
    const QImage shot = plane.grab().toImage();
    QCOMPARE(plane.MarkerPos(), QPoint(0, 0));
    QCOMPARE(plane.LastMarkerPos(), QPoint(0, 0));
    QCOMPARE_COLOR(RGB32ToColor(shot.pixel(4, 0)), 0xFFFFFF);  // right arm, white without focus
    QCOMPARE_COLOR(RGB32ToColor(shot.pixel(0, 4)), 0xFFFFFF);  // bottom arm
    QCOMPARE_COLOR(RGB32ToColor(shot.pixel(0, 0)), PlanePixel(0, 0));
    // The arms start 4 pixels from the centre. Pixels 0 to 3 show the plane, so the selected spot
    // itself stays visible.
    QCOMPARE_COLOR(RGB32ToColor(shot.pixel(3, 0)), PlanePixel(3, 0));
}

void tst_HSColorPicker::markerTurnsBlackWithFocus()
{
    THSLRangeGuard ranges(360, 255, 255);
    THSColorPicker plane;
    plane.show();
    // A widget gets keyboard focus only in an active window, so waiting for exposure would not be
    // enough here.
    QVERIFY(QTest::qWaitForWindowActive(&plane));
    // Lands well inside the plane, so all four arms fit and the offsets below stay within the
    // image.
    plane.SetSelectedColor(HSLRangeToRGB(100, 120, 120));
    plane.setFocus();
    QVERIFY(plane.hasFocus());
    const QPoint m = plane.MarkerPos();
    QImage shot = plane.grab().toImage();
    QCOMPARE_COLOR(RGB32ToColor(shot.pixel(m + QPoint(5, 0))), 0);
    QCOMPARE_COLOR(RGB32ToColor(shot.pixel(m + QPoint(-2, -10))), 0);
    QCOMPARE_COLOR(RGB32ToColor(shot.pixel(m)), PlanePixel(m.x(), m.y()));  // the centre stays clear
    QCOMPARE_COLOR(RGB32ToColor(shot.pixel(m + QPoint(-1, -1))), PlanePixel(m.x() - 1, m.y() - 1));
    plane.clearFocus();
    shot = plane.grab().toImage();
    QCOMPARE_COLOR(RGB32ToColor(shot.pixel(m + QPoint(5, 0))), 0xFFFFFF);
}

void tst_HSColorPicker::markerPositionUsesExtendedQuotients_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<TColor>("color");
    QTest::addColumn<QPoint>("marker");
    // RGB(9, 25, 25): hue 180, saturation 120; 120 * (127 / 240) is a hair below 63.5 in extended precision.
    QTest::newRow("main window size") << QSize(127, 127) << RGB(9, 25, 25) << QPoint(96, 63);
    QTest::newRow("plane size") << QSize(239, 240) << RGB(9, 25, 25) << QPoint(180, 120);
    // The row is 120 * 255 / 240 = 127.5, which goes up to 128, while the 63.5 of the first row
    // goes down to 63. The column is 180 * 255 / 239 = 192.05, hence 192.
    QTest::newRow("default composite size") << QSize(255, 255) << RGB(9, 25, 25) << QPoint(192, 128);
}

void tst_HSColorPicker::markerPositionUsesExtendedQuotients()
{
    QFETCH(QSize, size);
    QFETCH(TColor, color);
    QFETCH(QPoint, marker);
    THSLRangeGuard ranges(360, 255, 255);
    THSColorPicker plane;
    plane.resize(size);
    plane.SetSelectedColor(color);
    QCOMPARE(plane.SaturationValue(), 120);
    QCOMPARE(plane.MarkerPos(), marker);
}

void tst_HSColorPicker::valueAssignmentsAreLimited_data()
{
    QTest::addColumn<bool>("hue");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("convertedHue");
    QTest::addColumn<int>("convertedSaturation");
    // Starting from red: hue 0, saturation 255.
    QTest::newRow("saturation 300") << false << 300 << 0 << 240;
    QTest::newRow("saturation -5") << false << -5 << 0 << 0;
    // Only the assigned component is limited. The saturation of 255 left over from red goes into
    // the conversion as it is, above the 240 that an assignment would allow.
    QTest::newRow("hue 250") << true << 250 << 239 << 255;
    QTest::newRow("hue -1") << true << -1 << 0 << 255;
}

void tst_HSColorPicker::valueAssignmentsAreLimited()
{
    QFETCH(bool, hue);
    QFETCH(int, value);
    QFETCH(int, convertedHue);
    QFETCH(int, convertedSaturation);
    THSLRangeGuard ranges(360, 255, 255);
    THSColorPicker plane;
    plane.SetSelectedColor(255);
    if (hue) plane.SetHueValue(value);
    else plane.SetSaturationValue(value);
    const TColor expected = HSLRangeToRGB(convertedHue, convertedSaturation, 120);
    QCOMPARE_COLOR(plane.SelectedColor(), expected);
    // Hue and saturation are read back from the converted colour, so they need not equal the
    // limited numbers that went in.
    QCOMPARE(plane.HueValue(), GetHValue(expected));
    QCOMPARE(plane.SaturationValue(), GetSValue(expected));
}

void tst_HSColorPicker::clickSelectsPlaneColourUnderOldMarkerArm()
{
    THSLRangeGuard ranges(360, 255, 255);
    auto plane = ShownPlane();
    QVERIFY(plane);
    QTest::mouseClick(plane.get(), Qt::LeftButton, {}, QPoint(100, 100));
    plane->grab();
    QCOMPARE(plane->LastMarkerPos(), QPoint(100, 100));
    // The marker painted at (100, 100) covers this pixel. The colour has to come from the plane
    // image, since reading it from the screen would return the marker's white or black.
    QTest::mouseClick(plane.get(), Qt::LeftButton, {}, QPoint(92, 99));  // on the old left arm
    QCOMPARE_COLOR(plane->SelectedColor(), PlanePixel(92, 99));
    QVERIFY(plane->hasFocus());
}

void tst_HSColorPicker::leftPressConfinesPointerUntilRelease()
{
    // Declared first so that it outlives both the guard that makes it current and the control that
    // calls it.
    TFakePlatform fake;
    TCurrentPlatformGuard current(&fake);
    THSLRangeGuard ranges(360, 255, 255);
    auto plane = ShownPlane();
    QVERIFY(plane);
    QTest::mousePress(plane.get(), Qt::LeftButton, {}, QPoint(10, 20));
    QCOMPARE(fake.Confinements.size(), 1);
    // The confinement is the whole control in screen coordinates, not the press point or the local
    // rectangle.
    QCOMPARE(fake.Confinements[0], QRect(plane->mapToGlobal(QPoint(0, 0)), plane->size()));
    QTest::mouseRelease(plane.get(), Qt::LeftButton, {}, QPoint(10, 20));
    QCOMPARE(fake.Releases, 1);
    QTest::mousePress(plane.get(), Qt::RightButton, {}, QPoint(10, 20));
    QCOMPARE(fake.Confinements.size(), 1);
}

void tst_HSColorPicker::keyStepsSelectPlaneColourAtNewPoint_data()
{
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("ctrl");
    QTest::addColumn<QPoint>("marker");
    QTest::addColumn<QPoint>("picked");
    QTest::newRow("ctrl+left onto left arm") << QPoint(100, 100) << int(Qt::Key_Left) << true << QPoint(90, 100) << QPoint(90, 100);
    QTest::newRow("ctrl+up onto top arm") << QPoint(100, 100) << int(Qt::Key_Up) << true << QPoint(100, 90) << QPoint(100, 90);
    QTest::newRow("right") << QPoint(100, 100) << int(Qt::Key_Right) << false << QPoint(101, 100) << QPoint(101, 100);
    QTest::newRow("down") << QPoint(100, 100) << int(Qt::Key_Down) << false << QPoint(100, 101) << QPoint(100, 101);
    // The step itself is not limited: the marker goes to -1 while the colour is taken from the
    // nearest plane pixel, column 0. With Ctrl the step is 10, so row 235 below becomes 245 and
    // picks row 239.
    QTest::newRow("left off the plane picks the edge") << QPoint(0, 50) << int(Qt::Key_Left) << false << QPoint(-1, 50) << QPoint(0, 50);
    QTest::newRow("ctrl+down off the plane") << QPoint(30, 235) << int(Qt::Key_Down) << true << QPoint(30, 245) << QPoint(30, 239);
}

void tst_HSColorPicker::keyStepsSelectPlaneColourAtNewPoint()
{
    QFETCH(QPoint, start);
    QFETCH(int, key);
    QFETCH(bool, ctrl);
    QFETCH(QPoint, marker);
    QFETCH(QPoint, picked);
    THSLRangeGuard ranges(360, 255, 255);
    auto plane = ShownPlane();
    QVERIFY(plane);
    QTest::mouseClick(plane.get(), Qt::LeftButton, {}, start);
    plane->grab();
    QStringList log;
    plane->OnKeyDown = [&](QObject*, int& k, Qt::KeyboardModifiers) {
        // With a Ctrl modifier, keyClick also sends a press of the Ctrl key itself, which would
        // add entries to the log.
        if (k != Qt::Key_Control) log << QString::number(k);
    };
    QTest::keyClick(plane.get(), Qt::Key(key), ctrl ? Qt::ControlModifier : Qt::NoModifier);
    QCOMPARE(plane->MarkerPos(), marker);
    QCOMPARE_COLOR(plane->SelectedColor(), PlanePixel(picked.x(), picked.y()));
    QCOMPARE(log, QStringList({QString::number(key), QString::number(key)}));  // own notice, then the ordinary one
    // Painting brings a marker that stepped off the plane back to the picked pixel. Until then
    // MarkerPos still reports the outside position.
    plane->grab();
    QCOMPARE(plane->LastMarkerPos(), picked);
}

void tst_HSColorPicker::everyRepaintReportsChange()
{
    THSLRangeGuard ranges(360, 255, 255);
    THSColorPicker plane;
    int changes = 0;
    int hueSeen = -1;
    plane.OnChange = [&](QObject* sender) {
        QCOMPARE(sender, &plane);
        // Reads the hue inside the callback, to show that the property is already up to date when
        // the owner is told.
        hueSeen = plane.HueValue();
        ++changes;
    };
    plane.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plane));
    QVERIFY(changes >= 1);  // the first paint after showing
    changes = 0;
    plane.grab();
    plane.grab();
    QCOMPARE(changes, 2);
    QTest::mouseClick(&plane, Qt::LeftButton, {}, QPoint(120, 10));
    QCOMPARE(plane.HueValue(), 0);  // the click stores only the colour
    // No events are processed between this reset and the count, so a repaint still queued from the
    // click cannot add to it.
    changes = 0;
    plane.grab();
    QCOMPARE(changes, 1);
    QCOMPARE(hueSeen, GetHValue(PlanePixel(120, 10)));
}

void tst_HSColorPicker::stretchedPlaneReportsColourShownAtPoint()
{
    THSLRangeGuard ranges(360, 255, 255);
    auto plane = ShownPlane(QSize(127, 127));
    QVERIFY(plane);
    // The marker's arms reach 10 pixels from its centre, so at the bottom edge they stay clear of
    // the sampled points, whose lowest row is 100.
    plane->SetSelectedColor(RGB(128, 128, 128));  // saturation 0: marker far below, at the bottom edge
    const QImage shot = plane->grab().toImage();
    for (QPoint p : {QPoint(0, 0), QPoint(126, 0), QPoint(63, 40), QPoint(126, 100)})
        QCOMPARE_COLOR(plane->PlaneColorAt(p.x(), p.y()), RGB32ToColor(shot.pixel(p)));
    // Column 126 of 127 stands for plane column 126 * 239 / 127 = 237.1, so the last widget column
    // shows 237 and not 238.
    QCOMPARE_COLOR(plane->PlaneColorAt(126, 0), PlanePixel(237, 0));
}

void tst_HSColorPicker::hintNamesHoveredColourAtHintLuminance()
{
    THSLRangeGuard ranges(360, 255, 255);
    auto plane = ShownPlane();
    QVERIFY(plane);
    // The format puts %hex directly before %h. The longer placeholder has to be replaced first, or
    // %hex would turn into the hue followed by "ex".
    plane->SetHintFormat("%hex|%h|%s|%hex%h|%H");
    plane->SetHintLuminance(128);
    Move(plane.get(), QPoint(0, 0));
    QCOMPARE_COLOR(plane->HoverColor(), 0x0707E9);
    // The hex text is written red first and shows the colour at luminance 128, F80808, rather than
    // the hovered E90707. The 0 after the second F80808 is the hue.
    QCOMPARE(plane->BuildHintText(), QString("F80808|0|241|F808080|%H"));
    QCOMPARE(HintOf(plane.get(), QPoint(0, 0)), QString("F80808|0|241|F808080|%H"));
    plane->SetHintFormat("H: %h S: %s\rHex: %hex");
    QCOMPARE(plane->BuildHintText(), QString("H: 0 S: 241\rHex: F80808"));
}

void tst_HSColorPicker::hintSuppressedWithShowHintOffAndAbsentOutside()
{
    THSLRangeGuard ranges(360, 255, 255);
    auto plane = ShownPlane();
    QVERIFY(plane);
    Move(plane.get(), QPoint(5, 5));
    QVERIFY(!HintOf(plane.get(), QPoint(5, 5)).isEmpty());
    plane->SetShowHint(false);
    QVERIFY(HintOf(plane.get(), QPoint(5, 5)).isEmpty());
    // Switched on again so that the empty hints below come from the missing hover colour and not
    // from this setting.
    plane->SetShowHint(true);
    Move(plane.get(), QPoint(300, 5));
    QCOMPARE(plane->HoverColor(), clNone);
    QVERIFY(HintOf(plane.get(), QPoint(300, 5)).isEmpty());
    Move(plane.get(), QPoint(5, 5));
    QEvent leave(QEvent::Leave);
    // The last move was inside the plane, so only the leave event can have cleared the hover
    // colour.
    QApplication::sendEvent(plane.get(), &leave);
    QCOMPARE(plane->HoverColor(), clNone);
    QVERIFY(HintOf(plane.get(), QPoint(5, 5)).isEmpty());
}

void tst_HSColorPicker::keyPressAndContextPopupReachOwner()
{
    THSLRangeGuard ranges(360, 255, 255);
    auto plane = ShownPlane();
    QVERIFY(plane);
    THSColorPicker& w = *plane;
    QStringList log;
    w.OnKeyDown = [&](QObject*, int& k, Qt::KeyboardModifiers) { log << QString("down %1").arg(k == Qt::Key_A ? "a" : "arrow"); };
    w.OnKeyPress = [&](QObject* s, QChar& c) { log << QString("press %1 %2").arg(s == &w).arg(c); };
    QTest::keyClick(&w, Qt::Key_A);
    // An arrow key is reported twice, once by the control's own step and once as an ordinary key,
    // while a letter is reported once and then as a character.
    QTest::keyClick(&w, Qt::Key_Right);  // no character, no press
    QCOMPARE(log, QStringList({"down a", "press 1 a", "down arrow", "down arrow"}));
    QMenu menu;
    w.SetPopupMenu(&menu);
    bool take = true;
    w.OnContextPopup = [&](QObject*, QPoint p, bool& handled) {
        log << QString("popup %1 %2").arg(p.x()).arg(p.y());
        // Setting handled keeps the assigned menu closed. The second request leaves it false, and
        // the menu opens.
        handled = take;
    };
    log.clear();
    QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(20, 30), w.mapToGlobal(QPoint(20, 30)));
    QApplication::sendEvent(&w, &request);
    QCOMPARE(log, QStringList({"popup 20 30"}));
    QVERIFY(!menu.isVisible());
    take = false;
    QApplication::sendEvent(&w, &request);
    // The menu is open although sendEvent has already returned, so showing it does not block the
    // caller.
    QVERIFY(menu.isVisible());
    menu.hide();
}

// The window turns arrow keys that reach it into pointer nudges; the control uses them itself.
void tst_HSColorPicker::arrowKeysEndAtThePlane()
{
    THSLRangeGuard ranges(360, 255, 255);
    // Qt passes a key press on to the parent when the child ignores it, so this list holds just
    // the keys the control did not use.
    struct TWindow : QWidget {
        QList<int> keys;
        void keyPressEvent(QKeyEvent* e) override { keys << e->key(); }
    } window;
    auto* w = new THSColorPicker(&window);
    window.resize(300, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    w->setFocus();
    QTest::keyClick(w, Qt::Key_Left);  // refused or clamped at the left edge, still the control's
    QTest::keyClick(w, Qt::Key_Right, Qt::ControlModifier);
    QTest::keyClick(w, Qt::Key_Down);
    QTest::keyClick(w, Qt::Key_Up);
    QTest::keyClick(w, Qt::Key_A);
    // The Ctrl entry is the modifier's own press from Ctrl+Right. The Right key itself does not
    // arrive.
    QCOMPARE(window.keys, QList<int>({Qt::Key_Control, Qt::Key_A}));  // other keys go on
}

QTEST_MAIN(tst_HSColorPicker)
#include "tst_HSColorPicker.moc"

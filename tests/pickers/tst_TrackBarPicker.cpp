// Geometry, input and change notification shared by every colour slider.
#include "FakePlatform.h"
#include "HColorPicker.h"
#include "RGBHSVUtils.h"
#include "TestHelpers.h"
#include "TrackBarPicker.h"
#include "VColorPicker.h"
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolTip>
#include <QtTest>

// Registers the enum with Qt's meta-type system, so that its values can travel through the
// QVariant-based columns of addColumn and QFETCH. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(TTrackBarLayout)
Q_DECLARE_METATYPE(TSliderPlacement)

namespace {
// Takes r and b as exclusive edges and turns them into a size. Edges(6, 0, 261, 12) is therefore
// 255 wide and 12 high, and its last column is 260.
QRect Edges(int l, int t, int r, int b) { return QRect(l, t, r - l, b - t); }

// Delivers the event synchronously, so its handlers have run by the time this returns. p is in
// widget coordinates. button is the one that caused the event and held is the set still down
// afterwards: a move passes NoButton as its cause, and a release leaves its own button out of
// held.
void SendMouse(QWidget* w, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, QPoint p)
{
    QMouseEvent e(type, QPointF(p), QPointF(w->mapToGlobal(p)), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Returns whether the key was taken. A QKeyEvent starts out accepted, so false means the widget
// ignored it, which is what lets Qt offer a key to the parent widget.
bool SendKey(QWidget* w, int key, Qt::KeyboardModifiers mods)
{
    QKeyEvent e(QEvent::KeyPress, key, mods);
    QApplication::sendEvent(w, &e);
    return e.isAccepted();
}

// delta is in Qt's eighths of a degree, where 120 is one notch of an ordinary wheel and a positive
// value turns away from the user. The pixel delta stays null, so a step can come from the angle
// alone.
void SendWheel(QWidget* w, int delta)
{
    const QPoint p(10, 5);
    QWheelEvent e(QPointF(p), QPointF(w->mapToGlobal(p)), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
}

// QToolTip gives no access to its window, so the tip is looked up among the top-level widgets by
// the object name Qt gives it. The result is in screen coordinates, or (-1, -1) when no tip is
// showing.
QPoint TipPosition()
{
    for (QWidget* tip : QApplication::topLevelWidgets())
        if (tip->objectName() == QLatin1String("qtooltip_label") && tip->isVisible()) return tip->pos();
    return QPoint(-1, -1);
}

// Records the order of the slider's events, with the value each handler saw.
struct TEventLog {
    QStringList entries;
    // Replaces these five handlers of the slider. They hold the log and the slider by reference,
    // so both must be alive whenever an event is delivered or the slider is painted.
    void Attach(THColorPicker& s)
    {
        // The hue is read when the handler runs, not when it is attached, so an entry tells
        // whether the value had already moved at the moment of the call.
        s.OnChange = [this, &s](QObject*) { entries << QString("change %1").arg(s.Hue()); };
        s.OnMouseDown = [this, &s](QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
            entries << QString("down %1").arg(s.Hue());
        };
        s.OnMouseMove = [this, &s](QObject*, Qt::KeyboardModifiers, int, int) { entries << QString("move %1").arg(s.Hue()); };
        s.OnMouseUp = [this, &s](QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
            entries << QString("up %1").arg(s.Hue());
        };
        s.OnKeyDown = [this, &s](QObject*, int&, Qt::KeyboardModifiers) { entries << QString("key %1").arg(s.Hue()); };
    }
};
}  // namespace

// Each test builds its own sliders, so no value or handler carries over from one to the next. A
// hue slider stands in for the common behaviour, and a value slider joins it where the direction
// of travel differs. Functions ending in _data fill the rows for the test of the same name.
class tst_TrackBarPicker : public QObject {
    Q_OBJECT
private slots:
    void stripFollowsLayoutPlacementAndStyle_data();
    void stripFollowsLayoutPlacementAndStyle();
    void arrowPolygonsFollowHeldCentre_data();
    void arrowPolygonsFollowHeldCentre();
    void newArrowStyleMovesStripOnlyWhenChanged();
    void bothPlacementDrawsAnArrowOnEachSide();
    void tinyHorizontalSliderStillPaints_data();
    void tinyHorizontalSliderStillPaints();
    void pressBeyondTheEndsHoldsOffset_data();
    void pressBeyondTheEndsHoldsOffset();
    void pointerActionsReportChangeAfterNextPaint();
    void otherButtonsChangeNothingButEndConfinement();
    void arrowKeysFollowTable_data();
    void arrowKeysFollowTable();
    void keysReachTheWindow();
    void oneWheelNotchIsOneStep();
    void wheelHandlersCanBeReplaced();
    void hintShowsTextAndCanBeRefused();
    void triangleArrowsDarkenWithFocus();
};

void tst_TrackBarPicker::stripFollowsLayoutPlacementAndStyle_data()
{
    QTest::addColumn<TTrackBarLayout>("layout");
    QTest::addColumn<TSliderPlacement>("placement");
    QTest::addColumn<bool>("newStyle");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("strip");
    using L = TTrackBarLayout;
    using P = TSliderPlacement;
    // Along its axis the strip gives up 6 pixels at each end for triangle arrows and 8 for the new
    // ones: a length of 267 leaves 6 to 261, or 8 to 259. Across the axis, each side with an arrow
    // costs 10 or 11 pixels, so a height of 22 leaves 12 or 11 for the strip.
    QTest::newRow("h after triangle") << L::lyHorizontal << P::spAfter << false << QSize(267, 22) << Edges(6, 0, 261, 12);
    QTest::newRow("h after new") << L::lyHorizontal << P::spAfter << true << QSize(267, 22) << Edges(8, 0, 259, 11);
    QTest::newRow("h before triangle") << L::lyHorizontal << P::spBefore << false << QSize(267, 22) << Edges(6, 10, 261, 22);
    QTest::newRow("h before new") << L::lyHorizontal << P::spBefore << true << QSize(267, 22) << Edges(8, 11, 259, 22);
    QTest::newRow("h both triangle") << L::lyHorizontal << P::spBoth << false << QSize(267, 32) << Edges(6, 10, 261, 22);
    // Two new-style arrows take 11 pixels each, so a height of 32 leaves a strip 10 thick, from 11
    // to 21.
    QTest::newRow("h both new") << L::lyHorizontal << P::spBoth << true << QSize(267, 32) << Edges(8, 11, 259, 21);
    QTest::newRow("v after triangle") << L::lyVertical << P::spAfter << false << QSize(22, 267) << Edges(0, 6, 12, 261);
    // The same margins apply with the axes swapped: 26 - 11 gives the right edge 15, and 143 - 8
    // gives the bottom edge 135.
    QTest::newRow("v after new") << L::lyVertical << P::spAfter << true << QSize(26, 143) << Edges(0, 8, 15, 135);
    QTest::newRow("v before triangle") << L::lyVertical << P::spBefore << false << QSize(22, 267) << Edges(10, 6, 22, 261);
    QTest::newRow("v before new") << L::lyVertical << P::spBefore << true << QSize(26, 143) << Edges(11, 8, 26, 135);
    QTest::newRow("v both triangle") << L::lyVertical << P::spBoth << false << QSize(32, 100) << Edges(10, 6, 22, 94);
    QTest::newRow("v both new") << L::lyVertical << P::spBoth << true << QSize(32, 100) << Edges(11, 8, 21, 92);
}

void tst_TrackBarPicker::stripFollowsLayoutPlacementAndStyle()
{
    QFETCH(TTrackBarLayout, layout);
    QFETCH(TSliderPlacement, placement);
    QFETCH(bool, newStyle);
    QFETCH(QSize, size);
    QFETCH(QRect, strip);
    // The free function is checked first, then a real slider with the same settings, so a failure
    // shows whether the arithmetic or the widget's use of it has gone astray.
    QCOMPARE(TrackBarStripRect(layout, placement, newStyle, size), strip);

    THColorPicker slider;
    slider.resize(size);
    slider.SetLayout(layout);
    slider.SetArrowPlacement(placement);
    slider.SetNewArrowStyle(newStyle);
    // Painting first means the rectangle compared is the one in force once the slider has drawn
    // itself with the new settings.
    slider.grab();
    QCOMPARE(slider.StripRectangle(), strip);
}

void tst_TrackBarPicker::arrowPolygonsFollowHeldCentre_data()
{
    QTest::addColumn<TTrackBarLayout>("layout");
    QTest::addColumn<bool>("before");
    QTest::addColumn<bool>("newStyle");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QPolygon>("polygon");
    using L = TTrackBarLayout;
    const QSize h(267, 22), v(26, 143);
    // A triangle has its tip 3 pixels beyond the strip and its base 4 pixels to either side of the
    // centre. Offset 0 puts the centre on the strip's first column, 6, and an offset of -5 is held
    // to the same place.
    QTest::newRow("h after triangle at start") << L::lyHorizontal << false << false << h << 0
        << QPolygon({QPoint(6, 15), QPoint(2, 21), QPoint(10, 21)});
    QTest::newRow("h after triangle held low") << L::lyHorizontal << false << false << h << -5
        << QPolygon({QPoint(6, 15), QPoint(2, 21), QPoint(10, 21)});
    // Offset 300 would put the centre at 306. It is held at 261, which is the width of 267 less
    // the end margin of 6.
    QTest::newRow("h after triangle held high") << L::lyHorizontal << false << false << h << 300
        << QPolygon({QPoint(261, 15), QPoint(257, 21), QPoint(265, 21)});
    QTest::newRow("h before triangle") << L::lyHorizontal << true << false << h << 20
        << QPolygon({QPoint(26, 6), QPoint(22, 0), QPoint(30, 0)});
    // New-style centres count from 8 on a horizontal slider, so offset 10 gives 18. The shape has
    // seven points: the tip, then a body with its two far corners cut off.
    QTest::newRow("h before new") << L::lyHorizontal << true << true << h << 10
        << QPolygon({QPoint(18, 8), QPoint(22, 4), QPoint(22, 2), QPoint(21, 1), QPoint(15, 1), QPoint(14, 2), QPoint(14, 4)});
    // This is the arrow of the row above turned by half a circle, so its points run the other way
    // along x. The order matters, because polygons are compared point by point.
    QTest::newRow("h after new") << L::lyHorizontal << false << true << h << 10
        << QPolygon({QPoint(18, 13), QPoint(14, 17), QPoint(14, 19), QPoint(15, 20), QPoint(21, 20), QPoint(22, 19), QPoint(22, 17)});
    // On a vertical slider a new-style centre is 7 plus the offset, so 66 gives 73. The next two
    // rows show the limits: offset 0 would give 7 and is held at 8, and 131 would give 138 and is
    // held at 134.
    QTest::newRow("v after new") << L::lyVertical << false << true << v << 66
        << QPolygon({QPoint(17, 73), QPoint(21, 69), QPoint(23, 69), QPoint(24, 70), QPoint(24, 76), QPoint(23, 77), QPoint(21, 77)});
    QTest::newRow("v after new held low") << L::lyVertical << false << true << v << 0
        << QPolygon({QPoint(17, 8), QPoint(21, 4), QPoint(23, 4), QPoint(24, 5), QPoint(24, 11), QPoint(23, 12), QPoint(21, 12)});
    QTest::newRow("v after new held high") << L::lyVertical << false << true << v << 131
        << QPolygon({QPoint(17, 134), QPoint(21, 130), QPoint(23, 130), QPoint(24, 131), QPoint(24, 137), QPoint(23, 138), QPoint(21, 138)});
    // A mirror image of the arrow on the other side: each pair of x values adds up to 25, the last
    // column of a slider 26 wide, while the y values stay the same.
    QTest::newRow("v before new") << L::lyVertical << true << true << v << 66
        << QPolygon({QPoint(8, 73), QPoint(4, 69), QPoint(2, 69), QPoint(1, 70), QPoint(1, 76), QPoint(2, 77), QPoint(4, 77)});
    QTest::newRow("v before triangle") << L::lyVertical << true << false << QSize(22, 267) << 20
        << QPolygon({QPoint(6, 26), QPoint(0, 22), QPoint(0, 30)});
    // The upper limit for a vertical triangle is 260 in a length of 267, one pixel short of the
    // 261 a horizontal one reaches.
    QTest::newRow("v after triangle held high") << L::lyVertical << false << false << QSize(22, 267) << 400
        << QPolygon({QPoint(15, 260), QPoint(21, 256), QPoint(21, 264)});
}

void tst_TrackBarPicker::arrowPolygonsFollowHeldCentre()
{
    QFETCH(TTrackBarLayout, layout);
    QFETCH(bool, before);
    QFETCH(bool, newStyle);
    QFETCH(QSize, size);
    QFETCH(int, offset);
    QFETCH(QPolygon, polygon);
    // Limits are applied when the offset becomes a centre, and the polygon is then built around
    // that centre. The rows with offsets out of range therefore test the two functions as a pair.
    const int centre = TrackBarArrowCentre(layout, newStyle, size, offset);
    QCOMPARE(TrackBarArrowPolygon(layout, before, newStyle, size, centre), polygon);
}

void tst_TrackBarPicker::newArrowStyleMovesStripOnlyWhenChanged()
{
    THColorPicker slider;
    int changes = 0;
    slider.OnChange = [&](QObject*) { ++changes; };
    // Style, layout and placement are set explicitly, so that the first rectangle does not depend
    // on the slider's defaults.
    slider.SetNewArrowStyle(false);
    slider.SetLayout(TTrackBarLayout::lyHorizontal);
    slider.SetArrowPlacement(TSliderPlacement::spAfter);
    slider.grab();
    QCOMPARE(slider.StripRectangle(), Edges(6, 0, 261, 12));
    slider.SetNewArrowStyle(true);
    slider.grab();
    QCOMPARE(slider.StripRectangle(), Edges(8, 0, 259, 11));
    // Pointer changes are reported during a paint, so the count is read after both grabs. A new
    // arrow style moves the strip but leaves the value alone, and so must not raise OnChange.
    QCOMPARE(changes, 0);
}

void tst_TrackBarPicker::bothPlacementDrawsAnArrowOnEachSide()
{
    THColorPicker slider;
    slider.resize(267, 32);
    slider.SetArrowPlacement(TSliderPlacement::spBoth);
    slider.SetHue(180);
    const QImage img = slider.grab().toImage();
    // The corner is clear of both arrows: a triangle's centre is held at 6 or more, so its base
    // starts no further left than column 2.
    const QRgb background = img.pixel(0, 0);
    // With triangle arrows the strip starts at column 6, so x is the centre of both arrows and
    // also the strip column that is sampled at the end.
    const int x = 6 + SliderValueToArrowOffset(180, 360, 267, false);
    // Row 3 lies halfway between the upper arrow's base at row 0 and its tip at row 6. Grey is the
    // fill of a triangle while the slider has no focus.
    QCOMPARE(img.pixel(x, 3), qRgb(128, 128, 128));   // above the strip
    QCOMPARE(img.pixel(x, 28), qRgb(128, 128, 128));  // below it
    // Six pixels aside is beyond the base's half width of 4, which shows that the grey belongs to
    // an arrow and not to a band along the whole slider.
    QCOMPARE(img.pixel(x - 6, 3), background);
    QCOMPARE_COLOR(RGB32ToColor(img.pixel(x, 15)), HSVToColor(181, 255, 255));  // strip column 128 of 255 shows position 181 of 360
}

void tst_TrackBarPicker::tinyHorizontalSliderStillPaints_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("pressX");
    // The two end margins of 6 use up all 12 pixels, so the strip has no width left. At 10 and 1
    // the margins are wider than the slider itself. Each press lands on the last pixel.
    QTest::newRow("12 wide") << 12 << 11;
    QTest::newRow("10 wide") << 10 << 9;
    QTest::newRow("1 wide") << 1 << 0;
}

void tst_TrackBarPicker::tinyHorizontalSliderStillPaints()
{
    QFETCH(int, width);
    QFETCH(int, pressX);
    THColorPicker slider;
    slider.resize(width, 22);
    // The press comes before any paint, so the position must become a hue although there is no
    // travel to divide by. Which hue results is left open, as long as it is within range.
    SendMouse(&slider, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, QPoint(pressX, 5));
    QVERIFY(slider.Hue() >= 0 && slider.Hue() <= 360);
    const QImage img = slider.grab().toImage();
    QCOMPARE(img.size(), QSize(width, 22));
    // At a width of 12 the lower limit 6 and the upper limit 12 - 6 coincide, so the tip is at
    // column 6 whatever hue the press produced.
    if (width == 12) QCOMPARE(img.pixel(6, 15), qRgb(128, 128, 128));  // the arrow tip held at the limit
}

void tst_TrackBarPicker::pressBeyondTheEndsHoldsOffset_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("hue");
    // The offset is x less the end margin of 6, so x = 0 gives -6, which is held to 0 and yields
    // the same hue as a press at the margin.
    QTest::newRow("at the left edge") << 0 << 0;
    QTest::newRow("at the end margin") << 6 << 0;
    QTest::newRow("at the last pixel") << 266 << 360;  // offset 260 maps past the top and is held
    QTest::newRow("beyond the right edge") << 400 << 360;
}

void tst_TrackBarPicker::pressBeyondTheEndsHoldsOffset()
{
    QFETCH(int, x);
    QFETCH(int, hue);
    THColorPicker slider;
    // A start between the two ends makes every row need a real change, so a press that was ignored
    // would fail in each.
    slider.SetHue(100);
    SendMouse(&slider, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, QPoint(x, 5));
    QCOMPARE(slider.Hue(), hue);
}

void tst_TrackBarPicker::pointerActionsReportChangeAfterNextPaint()
{
    // The fake platform records confinements and releases of the pointer. It is declared ahead of
    // the guard and the slider, so it is destroyed after both.
    TFakePlatform platform;
    TCurrentPlatformGuard guard(&platform);
    THColorPicker slider;
    TEventLog log;
    log.Attach(slider);
    // The offsets are the pointer positions used below less the end margin: x = 106 gives 100, 56
    // gives 50 and 26 gives 20.
    const int hueAt106 = SliderArrowOffsetToValue(100, 360, 267, false);
    const int hueAt56 = SliderArrowOffsetToValue(50, 360, 267, false);
    const int hueAt26 = SliderArrowOffsetToValue(20, 360, 267, false);

    SendMouse(&slider, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, QPoint(106, 5));
    // Comparing the whole list before any paint shows two things: the down handler already sees
    // the new hue, and OnChange has not been raised yet. The drag and the release below are
    // checked the same way.
    QCOMPARE(log.entries, QStringList{QString("down %1").arg(hueAt106)});
    slider.grab();
    QCOMPARE(log.entries.last(), QString("change %1").arg(hueAt106));

    log.entries.clear();
    SendMouse(&slider, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, QPoint(56, 5));
    QCOMPARE(log.entries, QStringList{QString("move %1").arg(hueAt56)});
    // By the first move of the drag the pointer has been confined exactly once, to an area the
    // size of the slider.
    QCOMPARE(platform.Confinements.size(), 1);
    QCOMPARE(platform.Confinements.first().size(), slider.size());
    slider.grab();
    QCOMPARE(log.entries.last(), QString("change %1").arg(hueAt56));

    log.entries.clear();
    // No move led to x = 26, so the release itself has to take its own position as the final
    // value.
    SendMouse(&slider, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, QPoint(26, 5));
    QCOMPARE(log.entries, QStringList{QString("up %1").arg(hueAt26)});
    QCOMPARE(platform.Releases, 1);
    slider.grab();
    QCOMPARE(log.entries.last(), QString("change %1").arg(hueAt26));

    log.entries.clear();
    // With no button held, the move is reported with the old hue. The paint comes before the
    // comparison, so that a change still waiting to be raised would show up in the list.
    SendMouse(&slider, QEvent::MouseMove, Qt::NoButton, Qt::NoButton, QPoint(200, 5));
    slider.grab();
    QCOMPARE(log.entries, QStringList{QString("move %1").arg(hueAt26)});  // a hover moves nothing
}

void tst_TrackBarPicker::otherButtonsChangeNothingButEndConfinement()
{
    TFakePlatform platform;
    TCurrentPlatformGuard guard(&platform);
    THColorPicker slider;
    slider.SetHue(100);
    TEventLog log;
    log.Attach(slider);
    for (Qt::MouseButton b : {Qt::RightButton, Qt::MiddleButton}) {
        SendMouse(&slider, QEvent::MouseButtonPress, b, b, QPoint(30, 5));
        SendMouse(&slider, QEvent::MouseButtonRelease, b, Qt::NoButton, QPoint(30, 5));
    }
    // Painting gives any change left waiting by these clicks its chance to be raised before the
    // log is checked.
    slider.grab();
    QCOMPARE(slider.Hue(), 100);
    QVERIFY(log.entries.isEmpty());
    // One release of the pointer is counted for each click, although nothing had been confined.
    QCOMPARE(platform.Releases, 2);

    // A right click during a left drag ends the confinement the drag started.
    SendMouse(&slider, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, QPoint(30, 5));
    // The drag has to move before the right click, so that there is a confinement to end.
    SendMouse(&slider, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, QPoint(40, 5));
    QVERIFY(platform.Confined);
    const int dragged = slider.Hue();
    log.entries.clear();
    // The right click lands at 90 while the drag stopped at 40, so a slider that followed it would
    // show a different hue. The held sets keep the left button down throughout.
    SendMouse(&slider, QEvent::MouseButtonPress, Qt::RightButton, Qt::LeftButton | Qt::RightButton, QPoint(90, 5));
    SendMouse(&slider, QEvent::MouseButtonRelease, Qt::RightButton, Qt::LeftButton, QPoint(90, 5));
    QVERIFY(!platform.Confined);
    QCOMPARE(slider.Hue(), dragged);
    // Nothing is painted after the log is cleared, so the change still due from the drag cannot
    // appear here.
    QCOMPARE(log.entries, QStringList());
}

void tst_TrackBarPicker::arrowKeysFollowTable_data()
{
    QTest::addColumn<bool>("valueSlider");
    QTest::addColumn<TTrackBarLayout>("layout");
    QTest::addColumn<int>("increment");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("expected");
    QTest::addColumn<bool>("raised");
    using L = TTrackBarLayout;
    const int none = Qt::NoModifier, ctrl = Qt::ControlModifier;
    // A plain arrow moves by the increment and Ctrl goes straight to the end. OnChange is raised
    // even when the value is already at its limit, as the next row shows with hue 0.
    QTest::newRow("right steps a hue") << false << L::lyHorizontal << 1 << 5 << int(Qt::Key_Right) << none << 6 << true;
    QTest::newRow("left at the limit still raises") << false << L::lyHorizontal << 1 << 0 << int(Qt::Key_Left) << none << 0 << true;
    QTest::newRow("ctrl right goes to the end") << false << L::lyHorizontal << 1 << 5 << int(Qt::Key_Right) << ctrl << 360 << true;
    QTest::newRow("ctrl left goes to the start") << false << L::lyHorizontal << 1 << 50 << int(Qt::Key_Left) << ctrl << 0 << true;
    // An arrow across the slider's axis changes nothing and is not passed to OnKeyDown either, so
    // these rows expect an empty log.
    QTest::newRow("up on a horizontal slider") << false << L::lyHorizontal << 1 << 5 << int(Qt::Key_Up) << none << 5 << false;
    QTest::newRow("left on a vertical slider") << false << L::lyVertical << 1 << 5 << int(Qt::Key_Left) << none << 5 << false;
    // A vertical hue slider has 0 at the top, so Up lowers the hue and Ctrl+Up goes to 0.
    QTest::newRow("up on a vertical hue") << false << L::lyVertical << 1 << 5 << int(Qt::Key_Up) << none << 4 << true;
    QTest::newRow("ctrl shift up acts as ctrl up") << false << L::lyVertical << 1 << 100 << int(Qt::Key_Up)
        << int(Qt::ControlModifier | Qt::ShiftModifier) << 0 << true;
    QTest::newRow("ctrl down on a vertical hue") << false << L::lyVertical << 1 << 100 << int(Qt::Key_Down) << ctrl << 360 << true;
    // The value slider runs the opposite way to the hue slider. Up gives 250 + 10 = 260, which is
    // held at 255, and Right on a horizontal one lowers 100 to 99.
    QTest::newRow("increment 10 held at the top") << true << L::lyVertical << 10 << 250 << int(Qt::Key_Up) << none << 255 << true;
    QTest::newRow("increment 10 down") << true << L::lyVertical << 10 << 250 << int(Qt::Key_Down) << none << 240 << true;
    QTest::newRow("ctrl down on a value slider") << true << L::lyVertical << 1 << 100 << int(Qt::Key_Down) << ctrl << 0 << true;
    QTest::newRow("right on a horizontal value slider") << true << L::lyHorizontal << 1 << 100 << int(Qt::Key_Right) << none << 99 << true;
}

void tst_TrackBarPicker::arrowKeysFollowTable()
{
    QFETCH(bool, valueSlider);
    QFETCH(TTrackBarLayout, layout);
    QFETCH(int, increment);
    QFETCH(int, start);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, expected);
    QFETCH(bool, raised);
    THColorPicker hue;
    TVColorPicker value;
    // Both sliders exist in every row, and the reference picks the one under test through its base
    // class. The cast gives the two branches a common type.
    TTrackBarPicker& slider = valueSlider ? static_cast<TTrackBarPicker&>(value) : hue;
    slider.SetLayout(layout);
    slider.SetIncrement(increment);
    hue.SetHue(start);
    value.SetValue(start);
    QStringList log;
    auto current = [&] { return valueSlider ? value.Value() : hue.Hue(); };
    // Attached after the start value is set, so setting it leaves no entry. A QCOMPARE that fails
    // in here leaves just the handler, so the missing entry then makes the log comparison fail as
    // well.
    slider.OnChange = [&](QObject* s) { QCOMPARE(s, &slider); log << QString("change %1").arg(current()); };
    slider.OnKeyDown = [&](QObject*, int& k, Qt::KeyboardModifiers) { QCOMPARE(k, key); log << "key"; };
    SendKey(&slider, key, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(current(), expected);
    // The key goes on into the ordinary key-down processing, which reports it a second time.
    const QStringList expectedLog = raised ? QStringList{QString("change %1").arg(expected), "key", "key"} : QStringList();
    // There is no grab before this check: a key step raises OnChange at once, unlike a pointer
    // action, and does so ahead of OnKeyDown.
    QCOMPARE(log, expectedLog);
}

void tst_TrackBarPicker::keysReachTheWindow()
{
    THColorPicker slider;
    // Keys the slider has no use for must come back ignored, with or without a modifier, so that
    // shortcuts of the window keep working while a slider has the focus.
    QVERIFY(!SendKey(&slider, Qt::Key_F1, Qt::NoModifier));
    QVERIFY(!SendKey(&slider, Qt::Key_G, Qt::ControlModifier));
    // Every arrow ends at a focused slider: the window must not nudge the pointer for any of them,
    // whether it steps the value or lies across the slider's axis.
    QVERIFY(SendKey(&slider, Qt::Key_Up, Qt::NoModifier));
    QVERIFY(SendKey(&slider, Qt::Key_Right, Qt::NoModifier));
    slider.SetLayout(TTrackBarLayout::lyVertical);
    QVERIFY(SendKey(&slider, Qt::Key_Down, Qt::ControlModifier));
    QVERIFY(SendKey(&slider, Qt::Key_Left, Qt::NoModifier));
    // A handler that clears the key takes it.
    slider.OnKeyDown = [](QObject*, int& k, Qt::KeyboardModifiers) { k = 0; };
    QVERIFY(SendKey(&slider, Qt::Key_F2, Qt::NoModifier));
}

void tst_TrackBarPicker::oneWheelNotchIsOneStep()
{
    THColorPicker slider;
    slider.SetHue(100);
    int changes = 0;
    slider.OnChange = [&](QObject*) { ++changes; };
    // Half a notch moves nothing but is remembered, so the second 60 completes the 120 needed for
    // one step.
    SendWheel(&slider, 60);
    QCOMPARE(slider.Hue(), 100);
    SendWheel(&slider, 60);
    QCOMPARE(slider.Hue(), 101);
    QCOMPARE(changes, 1);
    // Two notches in one event are taken as two steps, 101 to 99, each with its own OnChange,
    // which brings the count from 1 to 3.
    SendWheel(&slider, -240);
    QCOMPARE(slider.Hue(), 99);
    QCOMPARE(changes, 3);
    slider.SetHue(360);
    // The count restarts after SetHue, so whatever setting the hue may raise is not mistaken for
    // the wheel's.
    changes = 0;
    SendWheel(&slider, 120);
    QCOMPARE(slider.Hue(), 360);
    QCOMPARE(changes, 1);  // also at the limit

    TVColorPicker value;
    value.SetValue(100);
    SendWheel(&value, 120);
    QCOMPARE(value.Value(), 101);  // the wheel up raises the value, whichever way the arrow goes
}

void tst_TrackBarPicker::wheelHandlersCanBeReplaced()
{
    THColorPicker slider;
    slider.SetHue(100);
    int ups = 0;
    // Setting handled suppresses the slider's own step, so the hue stays at 100 although a full
    // notch arrived.
    slider.OnMouseWheelUp = [&](QObject*, Qt::KeyboardModifiers, QPoint, bool& handled) { ++ups; handled = true; };
    SendWheel(&slider, 120);
    QCOMPARE(ups, 1);
    QCOMPARE(slider.Hue(), 100);

    // The general wheel handler comes first. Once it reports the event as handled, OnMouseWheelUp
    // is not called, and its count stays at 1.
    slider.OnMouseWheel = [](QObject*, Qt::KeyboardModifiers, int, QPoint, bool& handled) { handled = true; };
    SendWheel(&slider, 120);
    QCOMPARE(ups, 1);
}

void tst_TrackBarPicker::hintShowsTextAndCanBeRefused()
{
    THColorPicker slider;
    // The tip is a real window placed in screen coordinates, so the slider has to be on screen
    // first.
    slider.show();
    QVERIFY(QTest::qWaitForWindowExposed(&slider));
    slider.SetHue(42);
    QHelpEvent help(QEvent::ToolTip, QPoint(50, 5), slider.mapToGlobal(QPoint(50, 5)));
    QApplication::sendEvent(&slider, &help);
    QVERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QString("Hue: 42"));
    // The tip sits 8 pixels left of the pointer, 50 - 8 = 42, and 2 pixels below the slider's
    // height of 22.
    QCOMPARE(TipPosition(), slider.mapToGlobal(QPoint(42, 24)));  // just below a horizontal slider
    slider.SetHue(50);
    // The new text need not be there as soon as the hue is set, so this runs the event loop and
    // retries until it appears.
    QTRY_COMPARE(QToolTip::text(), QString("Hue: 50"));  // kept current while the pointer rests
    QCOMPARE(TipPosition(), slider.mapToGlobal(QPoint(42, 24)));
    QToolTip::hideText();

    slider.SetLayout(TTrackBarLayout::lyVertical);
    slider.resize(22, 267);
    QHelpEvent right(QEvent::ToolTip, QPoint(5, 100), slider.mapToGlobal(QPoint(5, 100)));
    QApplication::sendEvent(&slider, &right);
    // The same distances with the axes swapped: 22 + 2 across, and 100 - 8 = 92 along.
    QCOMPARE(TipPosition(), slider.mapToGlobal(QPoint(24, 92)));  // just right of a vertical one
    SendMouse(&slider, QEvent::MouseMove, Qt::NoButton, Qt::NoButton, QPoint(5, 120));
    QCOMPARE(TipPosition(), slider.mapToGlobal(QPoint(24, 112)));  // follows the pointer
    QToolTip::hideText();

    slider.SetShowHint(false);
    QHelpEvent refused(QEvent::ToolTip, QPoint(50, 5), slider.mapToGlobal(QPoint(50, 5)));
    QApplication::sendEvent(&slider, &refused);
    // A help event starts out accepted, so the slider has to ignore it explicitly when hints are
    // off.
    QVERIFY(!refused.isAccepted());
}

void tst_TrackBarPicker::triangleArrowsDarkenWithFocus()
{
    QWidget window;
    THColorPicker slider(&window);
    QWidget other(&window);
    other.setFocusPolicy(Qt::StrongFocus);
    other.move(0, 40);
    window.show();
    // A widget has the keyboard focus only while its window is active, so waiting for exposure
    // would not be enough here.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Moves the focus to a sibling, so the first picture is certain to show the slider without it.
    other.setFocus();
    // With the hue at 0, (6, 15) is the tip of the triangle, as in the first row of the polygon
    // table.
    QCOMPARE(slider.grab().toImage().pixel(6, 15), qRgb(128, 128, 128));
    slider.setFocus();
    QVERIFY(slider.hasFocus());
    QCOMPARE(slider.grab().toImage().pixel(6, 15), qRgb(0, 0, 0));
}

// Widgets need a QApplication, which this main creates. The moc file is included below because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(tst_TrackBarPicker)
#include "tst_TrackBarPicker.moc"

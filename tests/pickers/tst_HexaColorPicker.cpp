/*
 * Tests the hexagonal colour picker: its layout, keyboard, mouse, wheel, hints and painting. Most
 * cases use a fixture that shows a picker of 142 by 138 and logs its events as words, so a list
 * comparison checks the order of events as well as their number. Fixed pixel positions in the
 * tests belong to that size. Selections are compared by code: a honeycomb cell has its index plus
 * one, the large white cell -1, the large black cell -17, and 0 means that no cell matches.
 * Painting is checked against a second picture rendered without a selection, in which the outline
 * shows up as inverted pixels.
 */
#include "HexaColorPicker.h"
#include "HexaPicture.h"
#include "TestHelpers.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QToolTip>
#include <QWheelEvent>
#include <QtTest>
#include <memory>

namespace {

constexpr TColor White = RGB(255, 255, 255);
constexpr TColor Black = RGB(0, 0, 0);
constexpr TColor Magenta = RGB(255, 0, 255);

// A shown picker at the main window's size with every event logged in order.
struct TFixture {
    // Shown and sized before the callbacks are set, so the log starts empty. The callbacks keep
    // this fixture's address, so it must stay where it was built.
    std::unique_ptr<THexaColorPicker> picker = std::make_unique<THexaColorPicker>();
    QStringList log;
    explicit TFixture(int w = 142, int h = 138)
    {
        picker->resize(w, h);
        picker->show();
        auto* p = picker.get();
        p->OnChange = [this](QObject*) { log << "Change"; };
        p->OnIntensityChange = [this](QObject*) { log << "Intensity"; };
        p->OnMouseDown = [this](QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) { log << "Down"; };
        p->OnMouseUp = [this](QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) { log << "Up"; };
        p->OnKeyDown = [this](QObject*, int&, Qt::KeyboardModifiers) { log << "Key"; };
    }
    QPoint Centre() const { return picker->Layout().HexCentre(); }
    // Honeycomb positions are relative to the centre of the hexagon, grey positions to an origin
    // of their own, so the two must not be mixed.
    QPoint ColorCellAt(int index) const { return Centre() + picker->ColorCells()[index].Position; }
    QPoint GrayCellAt(int index) const { return picker->Layout().GrayOrigin() + picker->GrayCells()[index].Position; }
    int NavOf(TColor c) const
    {
        for (const TCombCell& cell : picker->ColorCells())
            if (cell.Color == c) return cell.NavOrder;
        return 0;
    }
    // Positive numbers belong to the honeycomb and negative ones to the small greys at indices 1
    // to 15; the large cells have no number here. Cell colours depend on the intensity, so set
    // that first. Without a match the result is clNone.
    TColor ColorOfNav(int n) const
    {
        if (n > 0) {
            for (const TCombCell& cell : picker->ColorCells())
                if (cell.NavOrder == n) return cell.Color;
        }
        for (int i = 1; i <= 15; ++i)
            if (picker->GrayCells()[i].NavOrder == n) return picker->GrayCells()[i].Color;
        return clNone;
    }
    // These four call the handlers directly and skip Qt's event delivery, so a drag can use points
    // outside the widget, such as row -40 or 300. A move counts as a drag or a hover by the button
    // passed in.
    void Press(QPoint p) { picker->MouseDown(Qt::LeftButton, {}, p.x(), p.y()); }
    void Drag(QPoint p) { picker->MouseMove(Qt::LeftButton, {}, p.x(), p.y()); }
    void Hover(QPoint p) { picker->MouseMove(Qt::NoButton, {}, p.x(), p.y()); }
    void Release(QPoint p) { picker->MouseUp(Qt::LeftButton, {}, p.x(), p.y()); }
    void Key(int key, Qt::KeyboardModifiers m = {}) { QTest::keyClick(picker.get(), Qt::Key(key), m); }
};

// Renders the picker's present state with the selection left unset. Sizes, cells, intensity and
// palette colours must match what the picker itself paints with, or InvertedArea would find
// differences that are no outline.
QImage PictureWithoutSelection(THexaColorPicker& p)
{
    THexaPictureInput in;
    in.Width = p.width();
    in.ControlHeight = p.height();
    in.SliderWidth = p.SliderWidth();
    in.Layout = p.Layout();
    // The input holds pointers to the picker's own cells, so the picker has to outlive the render
    // call.
    in.ColorCells = &p.ColorCells();
    in.GrayCells = &p.GrayCells();
    in.IntensityFactor = p.IntensityFactor();
    in.Background = p.palette().color(QPalette::Window).rgb();
    in.ArrowFill = p.palette().color(QPalette::Base).rgb();
    in.ArrowOutline = p.palette().color(QPalette::Dark).rgb();
    return RenderHexaPicture(in);
}

// Pixels that differ from the unselected picture: all must be exact inversions.
QRect InvertedArea(THexaColorPicker& p)
{
    const QImage plain = PictureWithoutSelection(p);
    const QImage shown = p.Picture();
    QRect area;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x)
            if (plain.pixel(x, y) != shown.pixel(x, y)) {
                // An exclusive or with 0x00FFFFFF flips the three colour bytes and leaves alpha
                // alone, so any other result means a pixel was changed in some other way.
                if ((plain.pixel(x, y) ^ shown.pixel(x, y)) != 0x00FFFFFFu) return QRect(-1, -1, 1, 1);
                area |= QRect(x, y, 1, 1);
            }
    return area;
}

}  // namespace

// Functions with a _data partner run once per row, each time with a new picker, so no row depends
// on the one before.
class tst_HexaColorPicker : public QObject {
    Q_OBJECT
private slots:
    void constructionSelectsBlackAtDefaultSize()
    {
        THexaColorPicker p;
        QCOMPARE(p.size(), QSize(204, 206));
        QCOMPARE(p.Layout().HexRadius, 91);
        QCOMPARE(p.Intensity(), 100);
        QCOMPARE_COLOR(p.SelectedColor(), Black);
        // The large black cell is the starting selection, which other tests rely on when they
        // select nothing themselves.
        QCOMPARE(p.SelectionCode(), -17);
        QCOMPARE(p.HintFormat(), QStringLiteral("RGB(%r, %g, %b)\rHex: %h"));
        QCOMPARE(p.minimumSize(), QSize(93, 85));
    }

    void resizeRefitsRadiusAboveMinimum()
    {
        TFixture f(142, 138);
        QCOMPARE(f.picker->Layout().HexRadius, 60);
        QCOMPARE(f.picker->Layout().CellSize, 11);
        f.picker->resize(93, 85);
        QCOMPARE(f.picker->Layout().HexRadius, 36);
    }

    void navigationKeys_data()
    {
        QTest::addColumn<int>("intensity");
        QTest::addColumn<int>("startNav");  // 0: keep the black cell of construction
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("expectedNav");
        QTest::newRow("right from centre") << 100 << 64 << int(Qt::Key_Right) << 65;
        // The order is a ring: after 127 Right goes to -1, and after -15 back to 1. Left runs the
        // same ring backwards, from 1 to -15.
        QTest::newRow("right from 127") << 100 << 127 << int(Qt::Key_Right) << -1;
        QTest::newRow("right from -15") << 100 << -15 << int(Qt::Key_Right) << 1;
        QTest::newRow("left from 1") << 100 << 1 << int(Qt::Key_Left) << -15;
        // The large black cell has no place in the ring, so the arrows start from the centre,
        // number 64, and reach 65 or 63.
        QTest::newRow("right from black") << 100 << 0 << int(Qt::Key_Right) << 65;
        QTest::newRow("left from black") << 100 << 0 << int(Qt::Key_Left) << 63;
        // At 6 the centre's grey is the darkest small grey, so navigation goes on from that grey.
        QTest::newRow("centre that is a grey, intensity 6") << 6 << 64 << int(Qt::Key_Right) << -9;
    }
    void navigationKeys()
    {
        QFETCH(int, intensity);
        QFETCH(int, startNav);
        QFETCH(int, key);
        QFETCH(int, expectedNav);
        TFixture f;
        // Intensity comes first because it changes the cell colours, and the start cell is then
        // looked up by its colour at that intensity.
        f.picker->SetIntensity(intensity);
        if (startNav != 0) f.picker->SetSelectedColor(f.ColorOfNav(startNav));
        f.log.clear();
        f.Key(key);
        QCOMPARE_COLOR(f.picker->SelectedColor(), f.ColorOfNav(expectedNav));
        // The selection changes before the owner hears of the key. One click of an arrow gives one
        // change and two key-down entries.
        QCOMPARE(f.log, QStringList({"Change", "Key", "Key"}));
    }

    // The ring has 127 honeycomb numbers and 15 greys, so 142 steps must lead back to 64. Leaving
    // the start also shows that the large white cell, which is what a white selection finds,
    // continues as the centre does.
    void rightCycleVisitsEveryNumberAtFullIntensity()
    {
        TFixture f;
        f.picker->SetSelectedColor(White);
        int n = 64;
        for (int step = 0; step < 142; ++step) {
            n = NextNavOrder(n);
            f.Key(Qt::Key_Right);
            QCOMPARE_COLOR(f.picker->SelectedColor(), f.ColorOfNav(n));
        }
        QCOMPARE(n, 64);
        QCOMPARE(f.picker->SelectionCode(), -1);  // the white centre is found as the large white cell
    }

    void ctrlArrowsPickLargeCellsAndIntensityEnds_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("intensity");
        QTest::addColumn<QStringList>("events");
        // The first "Key" is the Ctrl key's own press, which the picker passes on.
        QTest::newRow("ctrl+left white") << int(Qt::Key_Left) << -1 << 50 << QStringList{"Key", "Change", "Key", "Key"};
        QTest::newRow("ctrl+right black") << int(Qt::Key_Right) << -17 << 50 << QStringList{"Key", "Change", "Key", "Key"};
        // Ctrl with Up or Down goes straight to 100 or 0, and the colour change is reported before
        // the intensity. The code stays 0, since the starting colour is in no cell.
        QTest::newRow("ctrl+up") << int(Qt::Key_Up) << 0 << 100 << QStringList{"Key", "Change", "Intensity", "Key", "Key"};
        QTest::newRow("ctrl+down") << int(Qt::Key_Down) << 0 << 0 << QStringList{"Key", "Change", "Intensity", "Key", "Key"};
    }
    void ctrlArrowsPickLargeCellsAndIntensityEnds()
    {
        QFETCH(int, key);
        QFETCH(int, code);
        QFETCH(int, intensity);
        QFETCH(QStringList, events);
        TFixture f;
        f.picker->SetIntensity(50);
        // Starting outside the cells shows that the result does not depend on the cell selected
        // before.
        f.picker->SetSelectedColor(RGB(1, 2, 3));  // in no cell
        f.log.clear();
        f.Key(key, Qt::ControlModifier);
        QCOMPARE(f.picker->SelectionCode(), code);
        QCOMPARE(f.picker->Intensity(), intensity);
        QCOMPARE(f.log, events);
    }

    void otherKeysPassToTheOwner()
    {
        TFixture f;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QApplication::sendEvent(f.picker.get(), &press);
        // An ignored key event travels on to the parent widget, which is how the owner gets keys
        // the picker has no use for. The arrow below is accepted and so stops here.
        QVERIFY(!press.isAccepted());
        QCOMPARE(f.log, QStringList({"Key"}));
        QKeyEvent arrow(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
        QApplication::sendEvent(f.picker.get(), &arrow);
        QVERIFY(arrow.isAccepted());
    }

    void keyPressAndContextPopupReachOwner()
    {
        TFixture f;
        QStringList seen;
        f.picker->OnKeyPress = [&](QObject* s, QChar& c) { seen << QString("press %1 %2").arg(s == f.picker.get()).arg(c); };
        f.Key(Qt::Key_A);
        f.Key(Qt::Key_Right);  // no character, no press
        QMenu menu;
        f.picker->SetPopupMenu(&menu);
        // Shared with the callback by reference, so the second request can be left unhandled
        // without setting a new callback.
        bool take = true;
        f.picker->OnContextPopup = [&](QObject*, QPoint p, bool& handled) {
            seen << QString("popup %1 %2").arg(p.x()).arg(p.y());
            handled = take;
        };
        QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(20, 30), f.picker->mapToGlobal(QPoint(20, 30)));
        QApplication::sendEvent(f.picker.get(), &request);
        // A handled request keeps the menu closed. The same request left unhandled opens it, and
        // the menu must open without blocking, because the test reads its visibility right after
        // the event returns.
        QVERIFY(!menu.isVisible());
        take = false;
        QApplication::sendEvent(f.picker.get(), &request);
        QVERIFY(menu.isVisible());
        menu.hide();
        QCOMPARE(seen, QStringList({"press 1 a", "popup 20 30", "popup 20 30"}));
    }

    // Full intensity makes the centre white, the same colour as the large white cell, and the
    // search by colour settles on the large cell. The release reports the change again although
    // the colour is the same, and it ends the drag.
    void clickOnWhiteCentreSelectsLargeWhiteAndReportsTwice()
    {
        TFixture f;
        const QPoint c = f.Centre();
        QTest::mousePress(f.picker.get(), Qt::LeftButton, {}, c);
        QCOMPARE(f.picker->SelectionCode(), -1);
        QCOMPARE(f.log, QStringList({"Down", "Change"}));
        QTest::mouseRelease(f.picker.get(), Qt::LeftButton, {}, c);
        QCOMPARE(f.log, QStringList({"Down", "Change", "Up", "Change"}));
        QCOMPARE_COLOR(f.picker->SelectedColor(), White);
        QCOMPARE(f.picker->DragArea(), 0);
        // Both the centre and the white cell are outlined.
        const QRect inverted = InvertedArea(*f.picker);
        // The box covers both points only if inverted pixels reach from the centre down to the
        // white cell, which a single outline would not do.
        QVERIFY(inverted.contains(QPoint(c.x(), c.y() - 5)));
        QVERIFY(inverted.contains(f.GrayCellAt(HexWhiteCell) + QPoint(0, 11)));
    }

    // The area is fixed at the press: 1 is the honeycomb, 2 the greys, 3 the intensity bar and 0
    // no drag. Moves into another area leave the selection alone until the release.
    void dragStaysInTheAreaWhereItBegan_data()
    {
        QTest::addColumn<QPoint>("press");
        QTest::addColumn<QPoint>("drag");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("area");
        // The press hits no cell, so black, -17, stays selected, yet it still claims the grey
        // area. The centre at 60, 53 is then ignored.
        QTest::newRow("grey gap then honeycomb") << QPoint(24, 129) << QPoint(60, 53) << -17 << 2;
        QTest::newRow("centre then grey below the honeycomb") << QPoint(60, 53) << QPoint(43, 115) << -1 << 1;
        QTest::newRow("grey to grey") << QPoint(43, 115) << QPoint(53, 115) << -6 << 2;
        // Corner cells lie 21 indices apart from index 16 on, so red is index 37 and its code 38.
        QTest::newRow("magenta to red corner") << QPoint(112, 53) << QPoint(86, 98) << 38 << 1;
    }
    void dragStaysInTheAreaWhereItBegan()
    {
        QFETCH(QPoint, press);
        QFETCH(QPoint, drag);
        QFETCH(int, code);
        QFETCH(int, area);
        TFixture f;
        f.Press(press);
        f.Drag(drag);
        QCOMPARE(f.picker->SelectionCode(), code);
        QCOMPARE(f.picker->DragArea(), area);
    }

    void sliderWidthRefitsTheControl()
    {
        THexaColorPicker p;
        p.SetSliderWidth(20);
        // A change of slider width resizes the control and fits the hexagon anew: the width grows
        // from 204 to 214, the radius drops from 91 to 90, and a slider width of 20 gives a bar 30
        // wide.
        QCOMPARE(p.size(), QSize(214, 205));
        QCOMPARE(p.Layout().HexRadius, 90);
        QCOMPARE(p.Layout().IntensityBarRect.Width(), 30);
    }

    void ownerSeesHoverBeforeThePressIsHandled()
    {
        TFixture f;
        TColor seenHover = 0, seenSelected = 0;
        bool seenOver = false;
        // Within the callback the hover colour is already magenta while the selection is still
        // black, so an owner can compare old and new before the press takes effect.
        f.picker->OnMouseDown = [&](QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
            seenHover = f.picker->ColorUnderCursor();
            seenOver = f.picker->CursorOverCells();
            seenSelected = f.picker->SelectedColor();
        };
        const QPoint corner = f.ColorCellAt(16);
        // The hover state comes from the move, so the move has to precede the press.
        QTest::mouseMove(f.picker.get(), corner);
        QTest::mousePress(f.picker.get(), Qt::LeftButton, {}, corner);
        QCOMPARE_COLOR(seenHover, Magenta);
        QVERIFY(seenOver);
        QCOMPARE_COLOR(seenSelected, Black);
        QCOMPARE_COLOR(f.picker->SelectedColor(), Magenta);
        QCOMPARE(f.picker->SelectionCode(), 17);
    }

    void hoverStates_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<TColor>("color");
        QTest::addColumn<bool>("over");
        QTest::newRow("magenta corner") << QPoint(60 + 52, 53) << Magenta << true;
        // Being over the cells is judged by area and not by a hit: a gap between cells counts as
        // over but has no colour. The bar counts as neither.
        QTest::newRow("between greys") << QPoint(24, 129) << clNone << true;
        QTest::newRow("honeycomb rectangle off the cells") << QPoint(2, 2) << clNone << true;
        QTest::newRow("bar") << QPoint(125, 50) << clNone << false;
        QTest::newRow("black cell") << QPoint(124, 120) << Black << true;
    }
    void hoverStates()
    {
        QFETCH(QPoint, at);
        QFETCH(TColor, color);
        QFETCH(bool, over);
        TFixture f;
        // Starts on the white centre, so a row that expects clNone proves that the old hover
        // colour is cleared and was not merely never set.
        f.Hover(QPoint(60, 53));
        f.Hover(at);
        QCOMPARE_COLOR(f.picker->ColorUnderCursor(), color);
        QCOMPARE(f.picker->CursorOverCells(), over);
        // Hovering must not raise a change or any other logged event.
        QVERIFY(f.log.isEmpty());
    }

    void barDragClampsAndFollowsWithinBarColumns_data()
    {
        QTest::addColumn<QList<QPoint>>("path");  // press, then drag moves
        QTest::addColumn<int>("intensity");
        // Row 11 is the top of the scale and gives 100; row 56 gives 51. Rows above or below the
        // scale are clamped to 100 or 0, so a drag may overshoot.
        QTest::newRow("press at top") << QList<QPoint>{{125, 11}} << 100;
        QTest::newRow("middle") << QList<QPoint>{{125, 56}} << 51;
        QTest::newRow("above the top") << QList<QPoint>{{125, 56}, {125, -40}} << 100;
        QTest::newRow("below the bottom") << QList<QPoint>{{125, 56}, {125, 300}} << 0;
        // Column 142 is one past the last pixel column but still counts as the bar, whereas column
        // 119 on the left does not.
        QTest::newRow("right edge still in") << QList<QPoint>{{125, 56}, {142, 102}} << 0;
        QTest::newRow("left of the bar ignored") << QList<QPoint>{{125, 56}, {119, 102}} << 51;
    }
    void barDragClampsAndFollowsWithinBarColumns()
    {
        QFETCH(QList<QPoint>, path);
        QFETCH(int, intensity);
        TFixture f;
        f.Press(path.first());
        for (int i = 1; i < path.size(); ++i) f.Drag(path[i]);
        QCOMPARE(f.picker->Intensity(), intensity);
        QCOMPARE(f.picker->DragArea(), 3);
        QStringList expected{"Down"};
        // A last point left of column 120 is ignored and adds no events. For 125, 56 then 119, 102
        // that leaves one step: Down, Change, Intensity.
        const int steps = path.size() - (path.back().x() < 120 ? 1 : 0);
        for (int i = 0; i < steps; ++i) expected << "Change" << "Intensity";
        // Compared before the release, so the log holds no Up entry yet.
        QCOMPARE(f.log, expected);
        f.Release(path.back());
        QCOMPARE(f.picker->DragArea(), 0);
    }

    void intensityChanges_data()
    {
        QTest::addColumn<int>("set");
        QTest::addColumn<int>("expected");
        QTest::newRow("150 clamps") << 150 << 100;
        QTest::newRow("-5 clamps") << -5 << 0;
        // Setting the same value still reports both events, so owners cannot take a report as
        // proof of a new value.
        QTest::newRow("unchanged still reports") << 100 << 100;
        QTest::newRow("75") << 75 << 75;
    }
    void intensityChanges()
    {
        QFETCH(int, set);
        QFETCH(int, expected);
        TFixture f;
        f.picker->SetSelectedColor(f.picker->ColorCells()[1].Color);
        f.log.clear();
        f.picker->SetIntensity(set);
        QCOMPARE(f.picker->Intensity(), expected);
        // The selection is tied to the cell, not to the colour: index 1 keeps code 2 at each
        // intensity, and the selected colour is read again from the recoloured cell.
        QCOMPARE(f.log, QStringList({"Change", "Intensity"}));
        // The selection keeps its index and takes the colour now found there.
        QCOMPARE(f.picker->SelectionCode(), 2);
        QCOMPARE_COLOR(f.picker->SelectedColor(), f.picker->ColorCells()[1].Color);
    }

    // A colour outside the cells is held as given, with code 0. With no cell to read a new colour
    // from, the next intensity change replaces it with clNone.
    void unmatchedColourIsHeldAndLaterCleared()
    {
        TFixture f;
        f.picker->SetSelectedColor(RGB(1, 2, 3));
        QCOMPARE_COLOR(f.picker->SelectedColor(), RGB(1, 2, 3));
        QVERIFY(!f.picker->SelectionFound());
        QCOMPARE(f.picker->SelectionCode(), 0);
        f.picker->SetIntensity(90);
        QCOMPARE_COLOR(f.picker->SelectedColor(), clNone);
    }

    void upStepsStopAtTop()
    {
        TFixture f;
        f.picker->IntensityIncrement = 10;
        f.picker->SetIntensity(95);
        f.log.clear();
        f.Key(Qt::Key_Up);
        // 95 plus the step of 10 is cut to 100. The second press cannot raise it further but gives
        // the same events.
        QCOMPARE(f.picker->Intensity(), 100);
        f.Key(Qt::Key_Up);
        QCOMPARE(f.picker->Intensity(), 100);
        QCOMPARE(f.log, QStringList({"Change", "Intensity", "Key", "Key", "Change", "Intensity", "Key", "Key"}));
    }

    void wheelStepsOncePerNotchUnlessOwnerHandles()
    {
        TFixture f;
        f.picker->SetIntensity(50);
        auto wheel = [&](int delta) {
            QWheelEvent e(QPointF(60, 53), f.picker->mapToGlobal(QPointF(60, 53)), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(f.picker.get(), &e);
        };
        // A notch is 120. The first 60 is kept and changes nothing; the second completes the notch
        // and moves 50 to 51. Two full notches back then give 49.
        wheel(60);
        QCOMPARE(f.picker->Intensity(), 50);
        wheel(60);
        QCOMPARE(f.picker->Intensity(), 51);
        wheel(-120);
        wheel(-120);
        QCOMPARE(f.picker->Intensity(), 49);
        int seenDelta = 0;
        f.picker->OnMouseWheel = [&](QObject*, Qt::KeyboardModifiers, int d, QPoint, bool& handled) {
            seenDelta = d;
            // Handling the general wheel event suppresses the step, so the intensity stays at 49.
            handled = true;
        };
        wheel(120);
        QCOMPARE(seenDelta, 120);
        QCOMPARE(f.picker->Intensity(), 49);
    }

    void grabShowsCellsSelectionAndArrow_data()
    {
        QTest::addColumn<int>("intensity");
        QTest::addColumn<int>("tipY");
        // The arrow travels 90 rows, from row 11 at intensity 100 down to row 101 at 0.
        QTest::newRow("full") << 100 << 11;
        QTest::newRow("none") << 0 << 101;
    }
    void grabShowsCellsSelectionAndArrow()
    {
        QFETCH(int, intensity);
        QFETCH(int, tipY);
        TFixture f;
        f.picker->SetIntensity(intensity);
        // Selected after the intensity is set, because the colour of cell 1 depends on it. The
        // centre and the corners sampled below stay free of the outline this way.
        f.picker->SetSelectedColor(f.picker->ColorCells()[1].Color);
        const QImage img = f.picker->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(img.size(), QSize(142, 138));
        // Intensity darkens the centre from white to black, but the six corner cells keep their
        // pure colours at both ends of the scale.
        QCOMPARE_COLOR(RGB32ToColor(img.pixel(f.Centre())), intensity == 100 ? White : Black);
        const TColor corners[6] = {Magenta, RGB(255, 0, 0), RGB(255, 255, 0), RGB(0, 255, 0), RGB(0, 255, 255), RGB(0, 0, 255)};
        for (int i = 0; i < 6; ++i) QCOMPARE_COLOR(RGB32ToColor(img.pixel(f.ColorCellAt(16 + 21 * i))), corners[i]);
        const QRect inverted = InvertedArea(*f.picker);
        // Rules out both failure results of InvertedArea: no difference at all, and a change that
        // is no inversion.
        QVERIFY(inverted.isValid() && inverted.top() >= 0);
        const QRect cell = HexCellPolygon(f.ColorCellAt(1).x(), f.ColorCellAt(1).y(), 11).boundingRect();
        // The outline may pass the cell's bounds by up to 2 pixels but must also span at least its
        // full width, so a partly drawn outline fails. The 11 is the cell size at this control
        // size.
        QVERIFY(cell.adjusted(-2, -2, 2, 2).contains(inverted));
        QVERIFY(inverted.width() >= cell.width());
        const QRgb outline = f.picker->palette().color(QPalette::Dark).rgb();
        QCOMPARE(img.pixel(142 - 8, tipY), outline);
        // The rows beside the tip must differ, which shows that the arrow comes to a point of one
        // pixel exactly at the expected row.
        QVERIFY(img.pixel(142 - 8, tipY - 1) != outline);
        QVERIFY(img.pixel(142 - 8, tipY + 1) != outline);
        QCOMPARE(qRed(img.pixel(125, 56)), 127);  // the bar's middle row
    }

    void hintsDescribeCellAndIntensity()
    {
        TFixture f;
        const QPoint corner = f.ColorCellAt(16);
        // Hints are built from the last hover, so each HintFor call needs a move to the wanted
        // place first.
        f.Hover(corner);
        QCOMPARE(f.picker->FormatCellHint(Magenta), QStringLiteral("RGB(255, 0, 255)\rHex: FF00FF"));
        auto reply = f.picker->HintFor(corner, false);
        QCOMPARE(reply.Answer, THexaColorPicker::THintAnswer::Show);
        QCOMPARE(reply.Text, QStringLiteral("RGB(255, 0, 255)\rHex: FF00FF"));
        // Cell hints leave their placement to the platform, while the intensity hint sets its own.
        QVERIFY(!reply.Positioned);

        f.Hover(QPoint(125, 60));
        reply = f.picker->HintFor(QPoint(125, 60), false);
        QCOMPARE(reply.Text, QStringLiteral("Intensity: 100%"));
        QVERIFY(reply.Positioned);
        // The intensity hint sits at the control's right edge, 8 pixels above the cursor: 60 - 8 =
        // 52.
        QCOMPARE(reply.Position, QPoint(142, 52));
        f.picker->SetIntensity(75);
        QCOMPARE(f.picker->HintFor(QPoint(125, 60), false).Text, QStringLiteral("Intensity: 75%"));

        QHelpEvent help(QEvent::ToolTip, QPoint(125, 60), f.picker->mapToGlobal(QPoint(125, 60)));
        QApplication::sendEvent(f.picker.get(), &help);
        QCOMPARE(QToolTip::text(), QStringLiteral("Intensity: 75%"));
        // QToolTip offers its text but not its position, so the visible label is found among the
        // top-level widgets by class name. QToolTip also shifts the label from the point it is
        // given, which is why the final position is checked here.
        QWidget* tip = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->inherits("QTipLabel")) tip = w;
        QVERIFY(tip);
        QCOMPARE(tip->pos(), f.picker->mapToGlobal(QPoint(142, 52)));
        QToolTip::hideText();
    }

    void hintFallsBackToOwnerOrPlatform()
    {
        TFixture f;
        int seenCell = 0;
        f.picker->OnHint = [&](QObject*, int cell, QString& hint) {
            seenCell = cell;
            hint = QStringLiteral("elsewhere");
        };
        f.Hover(QPoint(2, 2));  // no cell, not the bar: the platform's own hint applies
        QCOMPARE(f.picker->HintFor(QPoint(2, 2), false).Answer, THexaColorPicker::THintAnswer::Default);
        f.Hover(f.Centre());
        // The point passed in is off the cells, yet a hint appears, because the hover still rests
        // on the centre. The owner receives cell -1, the large white cell, and may replace the
        // text.
        auto reply = f.picker->HintFor(QPoint(2, 2), false);
        QCOMPARE(reply.Answer, THexaColorPicker::THintAnswer::Show);
        QCOMPARE(reply.Text, QStringLiteral("elsewhere"));
        QCOMPARE(seenCell, -1);
        // While the button is held the hint names the selected cell, here the large black one.
        reply = f.picker->HintFor(f.GrayCellAt(3), true);
        // The held button makes the selection count instead of the hover, and the callback's
        // replacement text does not appear.
        QCOMPARE(reply.Text, QStringLiteral("RGB(0, 0, 0)\rHex: 000000"));
        f.picker->SetShowHint(false);
        // Hints that are switched off answer Hide and not Default, so the platform's own hint does
        // not appear in their place.
        QCOMPARE(f.picker->HintFor(f.Centre(), false).Answer, THexaColorPicker::THintAnswer::Hide);
    }
};

QTEST_MAIN(tst_HexaColorPicker)
#include "tst_HexaColorPicker.moc"

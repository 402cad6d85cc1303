/*
 * Checks the hexagon picker's geometry and colour tables against fixed pixel numbers, without
 * creating a widget. Layout runs from control size to radius to rectangles; the cell builders then
 * give positions relative to the hexagon's centre or the gray row's origin, which the hit tests
 * turn back into cell indices. Qt Test calls each slot once per row of the matching _data slot.
 * Colour cells use a fixed order, centre first and then six sectors, so most expectations address
 * cells by index. AssignNavOrders must run before NavOrder is read.
 */
#include "HexaGeometry.h"
#include "HexaPicture.h"
#include "TestHelpers.h"

#include <QtTest>
#include <algorithm>
#include <set>

namespace {

TColorVector Inner(int intensity)
{
    // Dividing as TExtended keeps the fraction: 50 gives 0.5, where an integer division would turn
    // 1 to 99 into 0. The narrowing to TSingle comes last, so the quotient is rounded to single
    // precision once.
    const TSingle f = TSingle(TExtended(intensity) / 100);
    return {f, f, f};
}

// Build index of the cell k steps along ray i's ring j.
int CellIndex(int sector, int ring, int k)
{
    // A sector holds 1 + 2 + ... + 6 = 21 cells and index 0 is the centre, which makes 1 + 6 * 21
    // = 127. Rings count from 1 and k runs from 0 to ring - 1. Sector 1, ring 6, k 0 gives 1 + 21
    // + 15 = 37.
    return 1 + 21 * sector + ring * (ring - 1) / 2 + k;
}

}  // namespace

class tst_HexaGeometry : public QObject {
    Q_OBJECT
private slots:
    void layoutFollowsControlSize_data()
    {
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("h");
        QTest::addColumn<int>("radius");
        QTest::addColumn<int>("cellSize");
        QTest::addColumn<QRect>("hex");   // left, top, right, bottom
        QTest::addColumn<QRect>("gray");
        QTest::addColumn<QRect>("bar");
        QTest::addColumn<QPoint>("centre");
        QTest::addColumn<int>("grayStep");
        QTest::addColumn<int>("grayDrop");
        QTest::addColumn<QPoint>("black");  // client coordinates
        // QRect serves here as a holder of four edges. Built from two points it returns right and
        // bottom unchanged, whereas its width() would be one more than right - left.
        auto ltrb = [](int l, int t, int r, int b) { return QRect(QPoint(l, t), QPoint(r, b)); };
        QTest::newRow("204x206") << 204 << 206 << 91 << 16 << ltrb(0, -11, 182, 171) << ltrb(0, 167, 214, 203)
                                 << ltrb(182, 16, 204, 155) << QPoint(91, 80) << 7 << 12 << QPoint(176, 183);
        QTest::newRow("142x138") << 142 << 138 << 60 << 11 << ltrb(0, -7, 120, 113) << ltrb(0, 109, 147, 135)
                                 << ltrb(120, 11, 142, 102) << QPoint(60, 53) << 5 << 8 << QPoint(124, 120);
        // The bar starts at twice the radius and is 22 wide in these rows, so here it ends at 72 +
        // 22 = 94, one past the control's width. The hexagon's top is negative because its square
        // is taller than the space above the gray row; the centre is the middle of that square:
        // (-4 + 68) / 2 = 32.
        QTest::newRow("93x85 (half rounds to even)") << 93 << 85 << 36 << 7 << ltrb(0, -4, 72, 68) << ltrb(0, 64, 94, 82)
                                                     << ltrb(72, 7, 94, 61) << QPoint(36, 32) << 3 << 5 << QPoint(76, 71);
    }
    void layoutFollowsControlSize()
    {
        QFETCH(int, w);
        QFETCH(int, h);
        QFETCH(int, radius);
        QFETCH(int, cellSize);
        QFETCH(QRect, hex);
        QFETCH(QRect, gray);
        QFETCH(QRect, bar);
        QFETCH(QPoint, centre);
        QFETCH(int, grayStep);
        QFETCH(int, grayDrop);
        QFETCH(QPoint, black);
        QCOMPARE(HexRadiusForSize(w, h, 12), radius);
        const THexaLayout l = ComputeHexaLayout(radius, 12);
        auto asLtrb = [](const TRectL& r) { return QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom)); };
        QCOMPARE(l.CellSize, cellSize);
        QCOMPARE(asLtrb(l.HexagonRect), hex);
        QCOMPARE(asLtrb(l.GrayRowRect), gray);
        QCOMPARE(asLtrb(l.IntensityBarRect), bar);
        QCOMPARE(l.HexCentre(), centre);
        QCOMPARE(HexGrayStep(cellSize), grayStep);
        QCOMPARE(HexGrayLineOffset(cellSize), grayDrop);
        const TCombArray grays = BuildGrayCells(cellSize);
        QCOMPARE(l.GrayOrigin() + grays[HexBlackCell].Position, black);
    }

    void rowRightOfCentreBlendsToMagenta_data()
    {
        QTest::addColumn<int>("intensity");
        QTest::addColumn<QList<TColor>>("row");  // centre, then rings 1..6 along the right ray
        // Exact arithmetic would put ring 3 at 127.5, which rounds to the even 128. The expected
        // 127 pins the small error that repeated single precision steps build up.
        QTest::newRow("100 (float stepping leaves 127)")
            << 100 << QList<TColor>{RGB(255, 255, 255), RGB(255, 212, 255), RGB(255, 170, 255), RGB(255, 127, 255),
                                    RGB(255, 85, 255), RGB(255, 42, 255), RGB(255, 0, 255)};
        QTest::newRow("50") << 50 << QList<TColor>{RGB(128, 128, 128), RGB(149, 106, 149)};
        QTest::newRow("0 (255 x in extended)") << 0 << QList<TColor>{RGB(0, 0, 0), RGB(43, 0, 43)};
    }
    void rowRightOfCentreBlendsToMagenta()
    {
        QFETCH(int, intensity);
        QFETCH(QList<TColor>, row);
        for (int radius : {91, 60, 36}) {
            const TCombArray cells = BuildColorCells(radius, Inner(intensity));
            QCOMPARE(int(cells.size()), 127);
            // The centre needs its own case, since CellIndex(0, 0, 0) yields 1, the first cell of
            // ring 1. Short rows check just the rings they list.
            for (int j = 0; j < row.size(); ++j) QCOMPARE_COLOR(cells[j == 0 ? 0 : CellIndex(0, j, 0)].Color, row[j]);
        }
    }

    void cornersStayPureAndAllColoursDiffer()
    {
        const TColor corners[6] = {RGB(255, 0, 255), RGB(255, 0, 0), RGB(255, 255, 0),
                                   RGB(0, 255, 0),   RGB(0, 255, 255), RGB(0, 0, 255)};
        for (int intensity = 0; intensity <= 100; ++intensity) {
            const TCombArray cells = BuildColorCells(60, Inner(intensity));
            // Ring 6 ends the blend, so the centre's intensity must not reach it. The six corners
            // are at indices 16, 37, 58, 79, 100 and 121.
            for (int i = 0; i < 6; ++i) QCOMPARE_COLOR(cells[CellIndex(i, 6, 0)].Color, corners[i]);
            if (intensity == 0 || intensity == 50 || intensity == 100) {
                std::set<TColor> distinct;
                for (const TCombCell& c : cells) distinct.insert(c.Color);
                QCOMPARE(int(distinct.size()), 127);
            }
        }
    }

    void cornersLieOnTheHexagon()
    {
        const TCombArray cells = BuildColorCells(60, Inner(100));
        // Offsets from the centre with y growing downwards, so the corners run clockwise on screen
        // from the right. Each is about 52 from the centre, as 26 and 45 give 51.97.
        const QPoint expected[6] = {{52, 0}, {26, 45}, {-26, 45}, {-52, 0}, {-26, -45}, {26, -45}};
        for (int i = 0; i < 6; ++i) QCOMPARE(cells[CellIndex(i, 6, 0)].Position, expected[i]);
    }

    void grayLevelsAreFixed()
    {
        const TCombArray grays = BuildGrayCells(11);
        QCOMPARE(int(grays.size()), 17);
        QCOMPARE_COLOR(grays[0].Color, RGB(255, 255, 255));
        for (int n = 1; n <= 15; ++n) {
            // The 15 levels fall from 225 at n = 1 to 15 at n = 15, which leaves pure white and
            // black to the two end cells.
            const int level = 15 * (16 - n);
            QCOMPARE_COLOR(grays[n].Color, RGB(level, level, level));
            const bool upper = (n - 1) % 2 == 0;
            // Odd n are on the upper line and even n on the lower, 8 pixels down, the line offset
            // the layout test expects for cell size 11.
            QCOMPARE(grays[n].Position.y(), upper ? 6 : 14);
        }
        QCOMPARE_COLOR(grays[16].Color, RGB(0, 0, 0));
    }

    void navigationNumbersFollowReadingOrder()
    {
        TCombArray reference;
        for (int radius : {91, 60, 36}) {
            TCombArray cells = BuildColorCells(radius, Inner(100));
            TCombArray grays = BuildGrayCells(ComputeHexaLayout(radius, 12).CellSize);
            AssignNavOrders(cells, grays);
            // Rows of 7 to 12 cells above the middle one take numbers 1 to 57, so the middle row
            // is 58 to 70 with the centre at 64. Index 3 lies one row down, hence 78.
            const int first[7] = {64, 65, 66, 78, 67, 79, 90};
            for (int i = 0; i < 7; ++i) QCOMPARE(cells[i].NavOrder, first[i]);
            std::vector<int> middle;
            for (const TCombCell& c : cells)
                if (c.Position.y() == 0) middle.push_back(c.NavOrder);
            std::sort(middle.begin(), middle.end());
            QCOMPARE(int(middle.size()), 13);
            QCOMPARE(middle.front(), 58);
            QCOMPARE(middle.back(), 70);
            std::set<int> all;
            for (const TCombCell& c : cells) all.insert(c.NavOrder);
            // 127 distinct numbers with lowest 1 and highest 127 leave no gap and no duplicate.
            QCOMPARE(int(all.size()), 127);
            QCOMPARE(*all.begin(), 1);
            QCOMPARE(*all.rbegin(), 127);
            // The first radius has nothing to compare with; each later one must number its cells
            // as the radius before it did.
            if (!reference.empty())
                for (int i = 0; i < 127; ++i) QCOMPARE(cells[i].NavOrder, reference[i].NavOrder);
            reference = cells;
            // The upper line takes -1 to -8, then the lower line -9 to -15. White's 0 and black's
            // 64 fall outside that range, and 64 is also the centre colour's number, so a number
            // alone does not identify a cell across both arrays.
            const int grayOrders[17] = {0, -1, -9, -2, -10, -3, -11, -4, -12, -5, -13, -6, -14, -7, -15, -8, 64};
            for (int i = 0; i < 17; ++i) QCOMPARE(grays[i].NavOrder, grayOrders[i]);
        }
        // Top row left to right, read from the pixel positions at a size without vertical ties.
        TCombArray cells = BuildColorCells(91, Inner(100));
        TCombArray grays = BuildGrayCells(16);
        AssignNavOrders(cells, grays);
        std::vector<TCombCell> top;
        const int minY = std::min_element(cells.begin(), cells.end(), [](auto& a, auto& b) {
                             return a.Position.y() < b.Position.y();
                         })->Position.y();
        for (const TCombCell& c : cells)
            if (c.Position.y() <= minY + 1) top.push_back(c);
        std::sort(top.begin(), top.end(), [](auto& a, auto& b) { return a.Position.x() < b.Position.x(); });
        QCOMPARE(int(top.size()), 7);
        for (int i = 0; i < 7; ++i) QCOMPARE(top[i].NavOrder, i + 1);
    }

    void navigationCycleWrapsThroughGreys_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("next");
        QTest::addColumn<int>("previous");
        QTest::newRow("centre") << 64 << 65 << 63;
        // Stepping forward through the grays moves away from zero, then from -15 back to 1; 0 is
        // not part of the cycle.
        QTest::newRow("last colour") << 127 << -1 << 126;
        QTest::newRow("first colour") << 1 << 2 << -15;
        QTest::newRow("last grey") << -15 << 1 << -14;
        QTest::newRow("first grey") << -1 << -2 << 127;
        QTest::newRow("upper to lower line") << -8 << -9 << -7;
    }
    void navigationCycleWrapsThroughGreys()
    {
        QFETCH(int, from);
        QFETCH(int, next);
        QFETCH(int, previous);
        QCOMPARE(NextNavOrder(from), next);
        QCOMPARE(PreviousNavOrder(from), previous);
    }

    void cellVerticesRoundHalvesToEven()
    {
        const QPolygon p = HexCellPolygon(60, 53, 11);
        QCOMPARE(p.point(0), QPoint(60, 58));  // 58.5 rounds down to even
        QCOMPARE(p.point(3), QPoint(60, 48));  // 47.5 rounds up to even
        QCOMPARE(p.point(1).x(), 65);
        QCOMPARE(p.point(4).x(), 55);
    }

    void hitRadiusIncludesItsRim_data()
    {
        QTest::addColumn<int>("dx");
        QTest::addColumn<int>("dy");
        QTest::addColumn<int>("expected");
        QTest::newRow("3,4 from centre: r squared") << 3 << 4 << 0;
        // At this radius six rings span 52 pixels, about 9 each, so the hit circles of neighbours
        // overlap. This point is about 4 from the cell on the left, yet the centre is expected.
        QTest::newRow("-5,0") << -5 << 0 << 0;
        QTest::newRow("outside the honeycomb") << -58 << -51 << -1;
    }
    void hitRadiusIncludesItsRim()
    {
        QFETCH(int, dx);
        QFETCH(int, dy);
        QFETCH(int, expected);
        const THexaLayout l = ComputeHexaLayout(60, 12);
        const TCombArray cells = BuildColorCells(60, Inner(100));
        QCOMPARE(FindColorCellAt(l, cells, 60 + dx, 53 + dy), expected);
    }

    void grayHitsUseDoubleRadiusForLargeCells()
    {
        const THexaLayout l = ComputeHexaLayout(60, 12);
        const TCombArray grays = BuildGrayCells(11);
        QCOMPARE(FindGrayCellAt(l, grays, 11 + 11, 109 + 11), HexWhiteCell);      // distance 11 = CellSize
        QCOMPARE(FindGrayCellAt(l, grays, 124 - 11, 109 + 11), HexBlackCell);
        QCOMPARE(FindGrayCellAt(l, grays, 33 + 5, 109 + 6), 1);                   // distance 5 = CellSize div 2
        // Lies 13 across and 9 down from the white cell, nearly 16 away and so beyond its reach of
        // 11.
        QCOMPARE(FindGrayCellAt(l, grays, 24, 129), -1);
    }

    void barGreyLevelsUseFloatStepExtendedProduct_data()
    {
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("level");
        const int ys[] = {11, 20, 32, 44, 56, 68, 80, 92, 101};
        // Between the ends each exact value is a half: y = 20 is 9 rows down, 255 * 81 / 90 =
        // 229.5. Rounding that half to even would give 230, so the expected 229 depends on the
        // precision of the step and the product.
        const int levels[] = {255, 229, 195, 161, 127, 93, 59, 25, 0};
        for (int i = 0; i < 9; ++i) QTest::newRow(qPrintable(QString::number(ys[i]))) << ys[i] << levels[i];
    }
    void barGreyLevelsUseFloatStepExtendedProduct()
    {
        QFETCH(int, y);
        QFETCH(int, level);
        QCOMPARE(HexBarLevel(90, y - 11), level);  // bar rows 11..101 at 142x138
    }

    void arrowFollowsIntensityFromControlTop_data()
    {
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("h");
        QTest::addColumn<int>("intensity");
        QTest::addColumn<int>("tipY");
        QTest::newRow("204x206 full") << 204 << 206 << 100 << 11;
        // The tip travels 138 rows here, as many as the bar's rows 16 to 154, but 5 higher. At
        // 142x138 it coincides with bar rows 11 to 101.
        QTest::newRow("204x206 none") << 204 << 206 << 0 << 149;
        QTest::newRow("142x138 full") << 142 << 138 << 100 << 11;
        QTest::newRow("142x138 none") << 142 << 138 << 0 << 101;
    }
    void arrowFollowsIntensityFromControlTop()
    {
        QFETCH(int, w);
        QFETCH(int, h);
        QFETCH(int, intensity);
        QFETCH(int, tipY);
        const THexaLayout l = ComputeHexaLayout(HexRadiusForSize(w, h, 12), 12);
        // The tip is 5 rows below the arrow's top. Any channel of Inner would do, as the three are
        // equal.
        QCOMPARE(HexArrowTop(l, Inner(intensity).r, h) + 5, tipY);
    }
};

// The guiless main creates a QCoreApplication, so the test needs no display. The moc include after
// it is required because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(tst_HexaGeometry)
#include "tst_HexaGeometry.moc"

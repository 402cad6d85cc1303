// Our windows' rectangles in device pixels: exact at scale 1 and 2, and at fractional scales
// each edge rounded on its own, so side-by-side controls tile and no size drifts by a pixel.
#include "DeviceGeometry.h"
#include <QtTest>
#include <cmath>

class tst_DeviceGeometry : public QObject {
    Q_OBJECT
private slots:
    void edgesMapOnTheirOwn_data();
    void edgesMapOnTheirOwn();
    void neighboursTileAtEveryScale_data();
    void neighboursTileAtEveryScale();
};

void tst_DeviceGeometry::edgesMapOnTheirOwn_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QRect>("logical");
    QTest::addColumn<QPoint>("origin");
    QTest::addColumn<QRect>("device");
    // Each device edge is the logical edge times the ratio, rounded, plus the origin. At scale 1
    // that is a plain shift: 17 + 400 = 417 and 11 + 20 = 31.
    QTest::newRow("scale 1 is the identity") << 1.0 << QRect(17, 11, 25, 31) << QPoint(400, 20) << QRect(417, 31, 25, 31);
    QTest::newRow("scale 2 doubles") << 2.0 << QRect(17, 11, 25, 31) << QPoint(801, 41) << QRect(835, 63, 50, 62);
    // 25.5 and 63 give 26 and 63: 37 wide, where rounding the size on its own would give 38.
    QTest::newRow("1.5, odd place and size") << 1.5 << QRect(17, 11, 25, 31) << QPoint(0, 0) << QRect(26, 17, 37, 46);
    QTest::newRow("1.5, even place") << 1.5 << QRect(16, 10, 26, 32) << QPoint(3, 5) << QRect(27, 20, 39, 48);
    // The edges 3.75 and 12.5 become 4 and 13, so the width is 9; 1.25 and 7.5 become 1 and 8, so
    // the height is 7.
    QTest::newRow("1.25") << 1.25 << QRect(3, 1, 7, 5) << QPoint(0, 0) << QRect(4, 1, 9, 7);
    // Rounding comes before the origin is added: -4.5 goes to -5 and gives 95, whereas 95.5 would
    // have rounded to 96.
    QTest::newRow("left of the origin") << 1.5 << QRect(-3, 0, 5, 1) << QPoint(100, 0) << QRect(95, 0, 8, 2);
}

void tst_DeviceGeometry::edgesMapOnTheirOwn()
{
    QFETCH(qreal, ratio);
    QFETCH(QRect, logical);
    QFETCH(QPoint, origin);
    QFETCH(QRect, device);
    QCOMPARE(LogicalToDeviceRect(logical, ratio, origin), device);
}

void tst_DeviceGeometry::neighboursTileAtEveryScale_data()
{
    QTest::addColumn<qreal>("ratio");
    for (const qreal r : {1.0, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0}) QTest::newRow(qPrintable(QString::number(r))) << r;
}

void tst_DeviceGeometry::neighboursTileAtEveryScale()
{
    QFETCH(qreal, ratio);
    for (int x = 0; x < 40; ++x)
        for (int w = 1; w < 40; ++w) {
            const QRect a = LogicalToDeviceRect(QRect(x, x, w, w), ratio, {});
            // The neighbour starts where a ends on both axes. Its own size of 9 plays no part in
            // the checks.
            const QRect b = LogicalToDeviceRect(QRect(x + w, x + w, 9, 9), ratio, {});
            // QRect::right() is the last column inside the rectangle, hence the + 1.
            QCOMPARE(a.right() + 1, b.left());
            QCOMPARE(a.bottom() + 1, b.top());
            // Each edge moves by at most half a pixel, so the width stays less than one pixel from
            // its exact value.
            QVERIFY2(std::abs(a.width() - w * ratio) < 1.0, qPrintable(QString("x %1 width %2").arg(x).arg(w)));
        }
}

QTEST_GUILESS_MAIN(tst_DeviceGeometry)
#include "tst_DeviceGeometry.moc"

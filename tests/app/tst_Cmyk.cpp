/*
 * Checks RGBToCmykPercent against a table of red, green and blue parts with the whole percentages
 * expected for each. The rows cover the plain colours, halves that depend on single-precision
 * rounding, and a part beyond 255.
 */
#include "Cmyk.h"
#include <QtTest>

class tst_Cmyk : public QObject {
    Q_OBJECT
private slots:
    void percentagesFollowSinglePrecision_data();
    void percentagesFollowSinglePrecision();
};

void tst_Cmyk::percentagesFollowSinglePrecision_data()
{
    QTest::addColumn<uint>("r");
    QTest::addColumn<uint>("g");
    QTest::addColumn<uint>("b");
    QTest::addColumn<int>("c");
    QTest::addColumn<int>("m");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("k");
    QTest::newRow("white") << 255u << 255u << 255u << 0 << 0 << 0 << 0;
    // The largest part is 0 here, so the shares relative to it have no divisor; the colour
    // percentages are expected to be 0.
    QTest::newRow("black") << 0u << 0u << 0u << 0 << 0 << 0 << 100;
    QTest::newRow("pure red") << 255u << 0u << 0u << 0 << 100 << 100 << 0;
    QTest::newRow("grey 128") << 128u << 128u << 128u << 0 << 0 << 0 << 50;
    // The largest part is 200: cyan is 100/200, magenta 50/200, and black 1 - 200/255 = 21.6%,
    // rounded to 22.
    QTest::newRow("steel blue") << 100u << 150u << 200u << 50 << 25 << 0 << 22;
    // Exactly 98.5 and 50.5 in real numbers; the single-precision parts land above and below the half.
    QTest::newRow("single rounds 98.5 up") << 0u << 3u << 200u << 100 << 99 << 0 << 22;
    QTest::newRow("single rounds 50.5 up") << 0u << 99u << 200u << 100 << 51 << 0 << 22;
    // Parts above 255 (an unreadable pixel's blue) give percentages outside 0..100.
    QTest::newRow("blue part 65535") << 255u << 255u << 65535u << 100 << 100 << 0 << -25600;
}

void tst_Cmyk::percentagesFollowSinglePrecision()
{
    QFETCH(uint, r);
    QFETCH(uint, g);
    QFETCH(uint, b);
    QFETCH(int, c);
    QFETCH(int, m);
    QFETCH(int, y);
    QFETCH(int, k);
    const TCmykPercent p = RGBToCmykPercent(r, g, b);
    QCOMPARE(p.Cyan, c);
    QCOMPARE(p.Magenta, m);
    QCOMPARE(p.Yellow, y);
    QCOMPARE(p.Black, k);
}

QTEST_APPLESS_MAIN(tst_Cmyk)
#include "tst_Cmyk.moc"

/*
 * Checks two integer rounding rules that differ for exact halves: Round goes to the even
 * neighbour, while MulDiv goes away from zero. Colour results depend on which of the two is used,
 * so they cannot replace each other.
 */
#include "Numeric.h"
#include <QtTest>

class tst_Numeric : public QObject {
    Q_OBJECT
private slots:
    void roundSendsHalvesToEven_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<int>("expected");
        QTest::newRow("127.5") << 127.5 << 128;
        // Both 126.5 and 127.5 are halves, yet one goes down and the other up, since 126 and 128
        // are the even neighbours.
        QTest::newRow("126.5") << 126.5 << 126;
        QTest::newRow("-0.5") << -0.5 << 0;
        QTest::newRow("-1.5") << -1.5 << -2;
        QTest::newRow("2.4999") << 2.4999 << 2;
        // A value beyond the int range gives the limit; a plain cast would be undefined.
        QTest::newRow("huge saturates") << 1e20 << INT_MAX;
    }
    void roundSendsHalvesToEven()
    {
        QFETCH(double, x);
        QFETCH(int, expected);
        QCOMPARE(Round(x), expected);
    }
    void mulDivSendsHalvesAwayFromZero_data()
    {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<int>("c");
        QTest::addColumn<int>("expected");
        // The quotient is -0.5, which Round would turn into 0.
        QTest::newRow("60*-1/120") << 60 << -1 << 120 << -1;
        QTest::newRow("60*1/120") << 60 << 1 << 120 << 1;
        QTest::newRow("exact") << 10 << 10 << 5 << 20;
        QTest::newRow("below half") << 1 << 1 << 3 << 0;
        QTest::newRow("negative divisor") << 3 << 1 << -2 << -2;
        // The product is 10000000000, too large for 32 bits, although the result fits.
        QTest::newRow("64-bit product") << 100000 << 100000 << 100000 << 100000;
        // Division by zero is reported as -1, which is also a valid result, as the first row
        // shows.
        QTest::newRow("zero divisor") << 5 << 5 << 0 << -1;
    }
    void mulDivSendsHalvesAwayFromZero()
    {
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(int, c);
        QFETCH(int, expected);
        QCOMPARE(MulDiv(a, b, c), expected);
    }
};

QTEST_APPLESS_MAIN(tst_Numeric)
#include "tst_Numeric.moc"

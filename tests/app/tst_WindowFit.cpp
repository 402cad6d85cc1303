/*
 * Checks how window bounds read from storage are turned into a rectangle the user can reach. Every
 * row passes any four integers and a list of monitors to FitToMonitors, with 284 by 74 as the
 * smallest size. The expected results show two separate steps: the size is held between that
 * minimum and the extent of the whole desktop, and the position is moved just far enough to keep
 * part of the caption on a monitor.
 */
#include "WindowFit.h"

#include <QtTest>
#include <climits>

using TMonitors = QList<QRect>;

class tst_WindowFit : public QObject {
    Q_OBJECT
private slots:
    void storedBoundsAreHeldToTheMonitors_data()
    {
        QTest::addColumn<QList<int>>("stored");  // X, Y, Width, Height as read: any values
        QTest::addColumn<TMonitors>("monitors");
        QTest::addColumn<QRect>("fit");
        const TMonitors one{QRect(0, 0, 1280, 1024)};
        // A wide left monitor and a lower, smaller right one.
        const TMonitors two{QRect(0, 0, 1920, 1080), QRect(1920, 300, 1024, 768)};
        QTest::newRow("on the monitor") << QList<int>{200, 150, 284, 639} << one << QRect(200, 150, 284, 639);
        // With x at 1180, exactly 100 pixels remain on a monitor 1280 wide, the least that is
        // accepted.
        QTest::newRow("partly off the right, enough caption left")
            << QList<int>{1180, 100, 284, 639} << one << QRect(1180, 100, 284, 639);
        QTest::newRow("too little caption on the right") << QList<int>{1250, 100, 284, 639} << one << QRect(1180, 100, 284, 639);
        QTest::newRow("bottom off the monitor is fine") << QList<int>{10, 900, 284, 639} << one << QRect(10, 900, 284, 639);
        // The top edge may go no lower than 1000, which leaves 24 of the 1024 pixels for the
        // caption.
        QTest::newRow("caption below the monitor") << QList<int>{10, 1010, 284, 639} << one << QRect(10, 1000, 284, 639);
        QTest::newRow("caption above the monitor") << QList<int>{10, -5, 284, 639} << one << QRect(10, 0, 284, 639);
        // On the left, 100 pixels of a window 284 wide must remain as well, so x stops at 100 -
        // 284 = -184.
        QTest::newRow("far off every monitor") << QList<int>{-30000, 90000, 284, 639} << one << QRect(-184, 1000, 284, 639);
        // INT_MAX plus a width does not fit in an int, so this row also covers overflow in the
        // edge arithmetic.
        QTest::newRow("extreme position") << QList<int>{INT_MAX, INT_MIN, 284, 639} << one << QRect(1180, 0, 284, 639);
        QTest::newRow("larger than the desktop") << QList<int>{0, 0, INT_MAX, 40000} << one << QRect(0, 0, 1280, 1024);
        QTest::newRow("zero size") << QList<int>{5, 5, 0, 0} << one << QRect(5, 5, 284, 74);
        QTest::newRow("negative size") << QList<int>{5, 5, -7, INT_MIN} << one << QRect(5, 5, 284, 74);
        QTest::newRow("on the second monitor") << QList<int>{2000, 400, 284, 639} << two << QRect(2000, 400, 284, 639);
        // The point is above the right monitor, whose top is at 300, so a move down by 200 is
        // enough and x stays.
        QTest::newRow("in the gap above the second monitor goes to the nearer one")
            << QList<int>{2500, 100, 284, 639} << two << QRect(2500, 300, 284, 639);
        // The width is 1920 + 1024 = 2944. The height is 1080, as the right monitor ends higher,
        // at 300 + 768 = 1068.
        QTest::newRow("the desktop spans both monitors")
            << QList<int>{0, 0, 5000, 2000} << two << QRect(0, 0, 2944, 1080);
        // An empty list gives no desktop to measure against, so fixed limits apply, while the
        // minimum height of 74 still holds.
        QTest::newRow("no monitor known: only the bounds the window can hold")
            << QList<int>{INT_MAX, -40000, INT_MAX, 1} << TMonitors{} << QRect(MaxPosition, -MaxPosition, MaxExtent, 74);
    }
    void storedBoundsAreHeldToTheMonitors()
    {
        QFETCH(QList<int>, stored);
        QFETCH(TMonitors, monitors);
        QFETCH(QRect, fit);
        QCOMPARE(FitToMonitors(stored[0], stored[1], stored[2], stored[3], monitors, QSize(284, 74)), fit);
    }
};

QTEST_APPLESS_MAIN(tst_WindowFit)
#include "tst_WindowFit.moc"
